/*
 * Tests the deck-back chooser dialog against one picture store that is rendered once and shared by
 * the whole suite. Each test builds a frmDeck over that store and a GameSettings value, shows it,
 * and reads what a user would see. The chosen swatch is the one with a red bar above it, found by
 * sampling a screenshot. Swatch clicks and the two buttons drive the dialog, and the tests then
 * check SelectedIndex, the dialog result, settings.DeckBack and the store's picture 0.
 */
#include "core/texts.h"
#include "ui/frmdeck.h"
#include "ui/twips.h"

#include "fixtures.h"
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace trinka {
namespace {

using namespace trinka::testing;

// The mark of the chosen swatch. RedBars compares sampled pixels with it exactly, so any other
// shade counts as unmarked.
const QColor Selected(192, 0, 0);

class DeckChooser : public ::testing::Test {
  protected:
    // The store is rendered once at 1.0 and kept for every test. Tests that call SetBack therefore
    // leave it changed for later tests, so each of them sets the back it needs first.
    static void SetUpTestSuite() {
        s_store = std::make_unique<CardPictureStore>();
        s_store->Render(1.0);
    }
    static void TearDownTestSuite() { s_store.reset(); }

    CardPictureStore& store() { return *s_store; }

    static QLabel* Swatch(frmDeck& deck, int i) {
        // Swatches are found by object name, so swatch 3 is "Picture1_3". A missing one fails the
        // test but still returns null.
        return Find<QLabel>(deck, QStringLiteral("Picture1_%1").arg(i));
    }

    // The colour in the middle of the bar above swatch i.
    static QColor BarColour(frmDeck& deck, int i) {
        const QImage shot = deck.grab().toImage();
        // For swatch 2 the sample lies at x = Px(2640) + Px(1080) / 2, the middle of its bar, and
        // at y = Px(240).
        return shot.pixelColor(Px(240 + 1200 * i) + Px(1080) / 2, Px(240));
    }

    // Lists every marked index, so a test can tell one mark from none or from several.
    static std::vector<int> RedBars(frmDeck& deck) {
        std::vector<int> red;
        for (int i = 0; i < CardPictureStore::BackDesigns; ++i)
            if (BarColour(deck, i) == Selected) red.push_back(i);
        return red;
    }

    static bool SamePicture(const QPixmap& a, const QPixmap& b) {
        // Both sides are converted to one format, so pixmaps stored differently still compare
        // pixel for pixel.
        return a.toImage().convertToFormat(QImage::Format_ARGB32) ==
               b.toImage().convertToFormat(QImage::Format_ARGB32);
    }

    static std::unique_ptr<CardPictureStore> s_store;
};

std::unique_ptr<CardPictureStore> DeckChooser::s_store;

TEST_F(DeckChooser, OpensWithTheDeckBackMarked) {
    for (std::int16_t back = 0; back < CardPictureStore::BackDesigns; ++back) {
        GameSettings settings;
        settings.DeckBack = back;
        frmDeck deck(store(), settings);
        EXPECT_FALSE(deck.isVisible());
        deck.show();
        EXPECT_EQ(deck.SelectedIndex(), back);
        EXPECT_EQ(RedBars(deck), std::vector<int>{back});
        // The neighbour wraps, so for the last design it checks design 0.
        EXPECT_NE(BarColour(deck, (back + 1) % CardPictureStore::BackDesigns), Selected);
    }
}

TEST_F(DeckChooser, OutOfRangeBackMarksNothingUntilAClick) {
    GameSettings settings;
    // DeckBack 9 lies outside the designs. SelectedIndex then reports 0 while no bar is red, and
    // the first click sets the mark.
    settings.DeckBack = 9;
    frmDeck deck(store(), settings);
    deck.show();
    EXPECT_EQ(deck.SelectedIndex(), 0);
    EXPECT_TRUE(RedBars(deck).empty());
    QTest::mousePress(Swatch(deck, 3), Qt::LeftButton);
    EXPECT_EQ(RedBars(deck), std::vector<int>{3});
}

TEST_F(DeckChooser, AnyMouseButtonSelectsASwatch) {
    GameSettings settings;
    frmDeck deck(store(), settings);
    deck.show();
    // Each press uses a different button and moves the one mark from the previous swatch.
    const std::array<std::pair<Qt::MouseButton, int>, 3> presses = {
        {{Qt::LeftButton, 6}, {Qt::RightButton, 2}, {Qt::MiddleButton, 5}}};
    for (const auto& [button, swatch] : presses) {
        QTest::mousePress(Swatch(deck, swatch), button);
        EXPECT_EQ(deck.SelectedIndex(), swatch);
        EXPECT_EQ(RedBars(deck), std::vector<int>{swatch});
    }
}

TEST_F(DeckChooser, CancelKeepsTheBackButRemembersTheClick) {
    GameSettings settings;
    settings.DeckBack = 1;
    // The store is first set to back 1, so the picture taken as the baseline belongs to the
    // unchanged back.
    store().SetBack(settings.DeckBack);
    const QPixmap before = store().Picture(0);
    frmDeck deck(store(), settings);
    deck.show();
    QTest::mousePress(Swatch(deck, 4), Qt::LeftButton);
    Find<QPushButton>(deck, "cmdCancel")->click();

    EXPECT_FALSE(deck.isVisible());
    EXPECT_EQ(deck.result(), QDialog::Rejected);
    EXPECT_EQ(settings.DeckBack, 1);
    EXPECT_TRUE(SamePicture(store().Picture(0), before));

    // The dialog is shown again without being rebuilt, and the Cancelled click is still the
    // selection.
    deck.show();
    EXPECT_EQ(deck.SelectedIndex(), 4);
    EXPECT_EQ(RedBars(deck), std::vector<int>{4});
}

TEST_F(DeckChooser, OkMakesTheSelectionTheBackAndPictureZero) {
    for (const int chosen : {0, 5, 6}) {
        SCOPED_TRACE(chosen);
        GameSettings settings;
        // The starting back always differs from the one clicked: 3 when 0 is chosen, and otherwise
        // 0.
        settings.DeckBack = chosen == 0 ? 3 : 0;
        store().SetBack(settings.DeckBack);
        frmDeck deck(store(), settings);
        deck.show();
        QTest::mousePress(Swatch(deck, chosen), Qt::LeftButton);
        Find<QPushButton>(deck, "Command1")->click();

        EXPECT_FALSE(deck.isVisible());
        EXPECT_EQ(deck.result(), QDialog::Accepted);
        EXPECT_EQ(settings.DeckBack, chosen);
        EXPECT_TRUE(SamePicture(store().Picture(0), store().BackDesign(chosen)));
    }
}

TEST_F(DeckChooser, SwatchesShowTheTopLeftOfEachBack) {
    GameSettings settings;
    frmDeck deck(store(), settings);
    deck.show();
    for (int i = 0; i < CardPictureStore::BackDesigns; ++i) {
        QLabel* swatch = Swatch(deck, i);
        ASSERT_NE(swatch, nullptr);
        // Each swatch is smaller than a full back. It shows the design drawn from its top-left
        // corner over the window colour.
        EXPECT_EQ(swatch->geometry(), PxRect(240 + 1200 * i, 360, 732, 732));
        QPixmap expected(swatch->size());
        expected.fill(deck.palette().color(QPalette::Window));
        QPainter(&expected).drawPixmap(0, 0, store().BackDesign(i));
        EXPECT_TRUE(SamePicture(swatch->grab(), expected)) << i;
    }
}

TEST_F(DeckChooser, CaptionsFollowTheLanguageAtEachOpening) {
    GameSettings settings;
    frmDeck deck(store(), settings);
    // The dialog is built once, so the captions must be refreshed at every show. The list ends on
    // 0 to check that they return to the first language.
    for (const int language : {0, 1, 3, 5, 0}) {
        SCOPED_TRACE(language);
        settings.Language = static_cast<std::int16_t>(language);
        deck.show();
        EXPECT_EQ(deck.windowTitle(), Text(301, language));
        EXPECT_EQ(Find<QPushButton>(deck, "Command1")->text(), Text(901, language));
        EXPECT_EQ(Find<QPushButton>(deck, "cmdCancel")->text(), Text(902, language));
        deck.hide();
    }
}

} // namespace
} // namespace trinka
