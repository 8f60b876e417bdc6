#include "art/carddeck.h"
#include "art/cardpictures.h"
#include "fixtures.h"

#include <QImage>
#include <QPainter>
#include <array>
#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <thread>
#include <vector>

namespace trinka {
namespace {

using testing::CardDrawnAlone;
using testing::Pixels;

class SharedRender : public ::testing::TestWithParam<qreal> {};

TEST_P(SharedRender, EveryPictureMatchesTheCardDrawnAloneOnOneThread) {
    const qreal dpr = GetParam();
    CardPictureStore store;
    store.BeginRender(dpr);
    EXPECT_FALSE(store.IsRendered());
    store.FinishRender();
    ASSERT_TRUE(store.IsRendered());

    for (int i = 0; i < CardPictureStore::BackDesigns; ++i)
        EXPECT_EQ(Pixels(store.BackDesign(i)),
                  CardDrawnAlone(CardPictureStore::BackDesignId(i), ModeFaceDown, dpr))
            << "back " << i;
    for (Card card = 1; card <= 52; ++card)
        EXPECT_EQ(Pixels(store.Picture(card)),
                  CardDrawnAlone(CardPictureStore::LibraryIndex(card), ModeFaceUp, dpr))
            << "card " << card;
    EXPECT_EQ(Pixels(store.Picture(53)), CardDrawnAlone(54, ModeFaceUp, dpr));
    EXPECT_EQ(Pixels(store.Picture(54)), CardDrawnAlone(55, ModeFaceUp, dpr));
}

INSTANTIATE_TEST_SUITE_P(Ratios, SharedRender, ::testing::Values(1.0, 1.5, 2.0));

TEST(SharedRenderSteps, FinishingWithoutABeginLeavesTheStoreEmpty) {
    CardPictureStore store;
    store.FinishRender();
    EXPECT_FALSE(store.IsRendered());
    EXPECT_TRUE(store.Picture(1).isNull());
}

TEST(SharedRenderSteps, ASecondBeginKeepsARenderAtItsRatioAndDropsOneAtAnother) {
    // The game begins at the screen's ratio before its window exists; the loading window begins
    // again at the window's own, which wins when the two differ.
    for (const qreal second : {1.0, 2.0}) {
        CardPictureStore store;
        store.BeginRender(1.0);
        store.BeginRender(second);
        store.FinishRender();
        ASSERT_TRUE(store.IsRendered());
        EXPECT_EQ(store.Picture(1).devicePixelRatio(), second);
        EXPECT_EQ(store.Picture(1).size(), QSize(CardWidth, CardHeight) * second);
        EXPECT_EQ(Pixels(store.Picture(1)),
                  CardDrawnAlone(CardPictureStore::LibraryIndex(1), ModeFaceUp, second));
    }
}

TEST(SharedRenderSteps, AStoreLeftMidRenderLeavesNothingBehind) {
    // A render begun and never finished (the window closed meanwhile) must not disturb the next.
    for (int i = 0; i < 3; ++i) {
        CardPictureStore store;
        store.BeginRender(1.0);
    }
    CardPictureStore after;
    after.Render(1.0);
    EXPECT_TRUE(after.IsRendered());
}

TEST(SharedShapes, CardsDrawnWhileTheComponentStartsMatchCardsDrawnLater) {
    // cdtTerm drops the shapes and cdtInit builds them again on a helper: drawing at once must
    // wait for that build, on one thread or two.
    const QImage king = CardDrawnAlone(CardPictureStore::LibraryIndex(39), ModeFaceUp, 1.0);
    const QImage back = CardDrawnAlone(CardPictureStore::BackDesignId(4), ModeFaceDown, 1.0);
    int width = CardWidth;
    int height = CardHeight;
    for (int round = 0; round < 3; ++round) {
        cdtTerm();
        ASSERT_TRUE(cdtInit(&width, &height));
        EXPECT_EQ(CardDrawnAlone(CardPictureStore::LibraryIndex(39), ModeFaceUp, 1.0), king) << round;
        cdtTerm();
        ASSERT_TRUE(cdtInit(&width, &height));
        CardPictureStore store;
        store.Render(1.0);
        EXPECT_EQ(Pixels(store.Picture(39)), king) << round;
        EXPECT_EQ(Pixels(store.BackDesign(4)), back) << round;
    }
}

TEST(SharedShapes, TwoThreadsDrawingTheFirstCardsAtOnceDrawWhatOneThreadDrawsLater) {
    // Run alone, this is the process's first drawing: both threads ask for the shapes at the same
    // moment, one builds them and the other waits. Every rank's glyph and every suit is drawn.
    std::array<std::vector<QImage>, 2> drawn;
    std::latch start(2);
    const auto drawAll = [&](std::vector<QImage>& into) {
        start.arrive_and_wait();
        for (int card = 0; card < CardFaces; ++card)
            into.push_back(CardDrawnAlone(card, ModeFaceUp, 1.0));
    };
    std::thread other(drawAll, std::ref(drawn[1]));
    drawAll(drawn[0]);
    other.join();
    for (int card = 0; card < CardFaces; ++card) {
        const QImage later = CardDrawnAlone(card, ModeFaceUp, 1.0);
        EXPECT_EQ(drawn[0][static_cast<std::size_t>(card)], later) << card;
        EXPECT_EQ(drawn[1][static_cast<std::size_t>(card)], later) << card;
    }
}

TEST(SharedShapes, EndingTheComponentWhileAHelperDrawsLeavesItsCardsWhole) {
    // A render begun for a new screen may still be drawing when the window closes and ends the
    // component, which drops the pieces cached while drawing.
    const std::array<int, 3> cards = {CardPictureStore::LibraryIndex(5), CardPictureStore::LibraryIndex(52),
                                      CardPictureStore::LibraryIndex(24)};
    std::array<QImage, 3> expected;
    for (std::size_t i = 0; i < cards.size(); ++i)
        expected[i] = CardDrawnAlone(cards[i], ModeFaceUp, 1.5);
    std::atomic<bool> drawing{true};
    std::atomic<int> wrong{0};
    std::thread helper([&] {
        for (int round = 0; round < 40; ++round)
            for (std::size_t i = 0; i < cards.size(); ++i)
                if (CardDrawnAlone(cards[i], ModeFaceUp, 1.5) != expected[i]) ++wrong;
        drawing = false;
    });
    int ends = 0;
    while (drawing) {
        cdtTerm();
        ++ends;
        std::this_thread::yield();
    }
    helper.join();
    int width = CardWidth;
    int height = CardHeight;
    cdtInit(&width, &height);
    EXPECT_GT(ends, 1);
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace trinka
