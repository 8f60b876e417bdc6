/*
 * Tests the table view functions against a scripted Table fixture, whose model, state, settings
 * and context are edited directly before each call. Each test reads the TableModel that ShowCoins,
 * ResetTable, DealCards, ComputerTurn or the flash timer leaves behind. ResetTable runs first
 * wherever seats must be active, and a deal follows ShuffleDeck. The pile test sets an observer
 * and queues scripted clicks before StartGame, so the observer sees every computer move and
 * settlement while the queued clicks drive the human's turns.
 */
#include "core/computerturn.h"
#include "core/observer.h"
#include "core/roundloop.h"
#include "core/tableview.h"
#include "scriptedhost.h"

#include <gtest/gtest.h>

namespace trinka {
namespace {

using namespace trinka::testing;

TEST(TableViewTest, CoinsDisappearFromTheLastImageBackwards) {
    // Seat 1's three coin images are Image1[3..5]; all start shown, so each loss should hide
    // exactly one more.
    Table t;
    for (std::size_t k = 0; k < 3; ++k)
        t.model.Image1[3 + k] = true;
    std::vector<std::array<bool, 3>> seen;
    for (int lost = 1; lost <= 3; ++lost) {
        t.state.CoinsLost[1] = static_cast<std::int16_t>(lost);
        ShowCoins(t.ctx);
        seen.push_back({t.model.Image1[3], t.model.Image1[4], t.model.Image1[5]});
    }
    // The hidden images run from the last one backwards: one loss hides index 5, two hide 4 and 5,
    // three hide all.
    EXPECT_EQ(seen, (std::vector<std::array<bool, 3>>{
                        {true, true, false}, {true, false, false}, {false, false, false}}));

    // After the dead man's coin the count goes back to 3 and the seat's images stay hidden.
    t.state.CoinsLost[1] = 3;
    ShowCoins(t.ctx);
    // With the count at 3 again and the images already hidden, ShowCoins must not show any of
    // them.
    EXPECT_FALSE(t.model.Image1[3] || t.model.Image1[4] || t.model.Image1[5]);
}

TEST(TableViewTest, InfiniteRoundsWriteTheLostCounters) {
    Table t;
    t.settings.InfiniteRounds = true;
    // With endless rounds the counts go out as text, so a count past three, such as 999, must
    // still be written in full.
    t.state.CoinsLost = {0, 7, 0, 999, 0, 0, 0};
    t.model.Image1[3] = true;
    ShowCoins(t.ctx);
    EXPECT_EQ(t.model.Label4[1].caption, "7");
    EXPECT_EQ(t.model.Label4[3].caption, "999");
    EXPECT_EQ(t.model.Label3[1].caption, "Lost:");
    EXPECT_TRUE(t.model.Image1[3]) << "no coin images are touched";
}

TEST(TableViewTest, ResetTableShowsBlankPlacesForTheSeatsInPlay) {
    Table t;
    t.settings.PlayerCount = 2;
    t.model.Player[3].picture = 17;
    t.model.Main[1] = Sprite{false, 30, 0, -400};
    t.model.Command1.visible = true;
    ResetTable(t.ctx);
    // Two players take seats 0 and 3, so seat 1's card Player[3] is hidden and seat 3's cards
    // start at Player[9].
    EXPECT_EQ(t.state.SeatActive, (std::array<bool, 7>{true, false, false, true, false, false, false}));
    EXPECT_FALSE(t.model.Player[3].visible);
    EXPECT_TRUE(t.model.Player[9].visible);
    EXPECT_EQ(t.model.Player[9].picture, PictureBlankPlace);
    EXPECT_TRUE(t.model.Main[1].visible);
    EXPECT_EQ(t.model.Main[1].picture, PictureBlankPlace);
    EXPECT_EQ(t.model.Stack.picture, PictureBack);
    EXPECT_FALSE(t.model.Command1.visible);
}

TEST(TableViewTest, DealShowsFacesOnlyWhereCardsAreOpen) {
    struct Case {
        int players;
        bool openCards;
    };
    for (const Case& c : {Case{4, false}, Case{4, true}, Case{7, true}}) {
        Table t;
        t.settings.PlayerCount = static_cast<std::int16_t>(c.players);
        t.settings.OpenCards = c.openCards;
        ResetTable(t.ctx);
        ShuffleDeck(t.state, t.rng);
        DealCards(t.ctx);
        int faces = 0;
        for (std::size_t s = 0; s < SeatCount; ++s) {
            if (!t.state.SeatActive[s]) continue;
            for (std::size_t k = 0; k < 3; ++k) {
                // Faces show for the human's seat always, and for every other active seat only
                // with open cards.
                const bool open = s == HumanSeat || c.openCards;
                EXPECT_EQ(t.model.Player[3 * s + k].picture, open ? t.state.Hand[3 * s + k] : PictureBack)
                    << c.players << " players, open " << c.openCards << ", seat " << s;
                faces += open;
            }
        }
        // Four players with open cards give 12 faces; with closed cards only the human's 3.
        EXPECT_EQ(faces, c.openCards ? 3 * c.players : 3);
        for (const Sprite& m : t.model.Main)
            EXPECT_EQ(m.picture, PictureBack) << "the table cards lie face down until the first turn";
    }
}

// A computer's swap lays its old hand open on the table; its new hand shows only with open cards.
TEST(TableViewTest, ComputerSwapUncoversTheTableCards) {
    for (bool openCards : {false, true}) {
        Table t;
        t.settings.OpenCards = openCards;
        GameState& s = t.state;
        s.CurrentSeat = 3;
        s.RoundNo = 2;
        const auto hand = Cards("2C 3D 4H");
        const auto table = Cards("10S JS QS"); // worth 30: swapped for
        GiveHand(s, 3, hand);
        for (std::size_t k = 0; k < 3; ++k) {
            // Face-down pictures are set beforehand so that the checks below see only what the
            // swap itself wrote.
            t.model.Player[9 + k].picture = PictureBack;
            t.model.Main[k].picture = PictureBack;
        }
        s.TableCards = table;
        EXPECT_EQ(ComputerTurn(t.ctx), Flow::Go);
        ASSERT_EQ(s.KnockSeat, 3) << "the seat swapped";
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(t.model.Main[k].picture, hand[k]) << "open " << openCards;
            EXPECT_EQ(t.model.Player[9 + k].picture, openCards ? table[k] : PictureBack)
                << "open " << openCards;
        }
        EXPECT_EQ(t.model.Label1.caption, "Round 2 -- John swapped");
    }
}

/// Checks that the draw pile shows empty exactly when it is used up, whenever a computer seat
/// begins its move (a human's turn is reported after the move) and at every settlement.
class PileWatcher : public QuietObserver {
  public:
    explicit PileWatcher(const Table& t) : m_state(t.state), m_table(t.model) {}
    int emptySeen = 0;
    int fullSeen = 0;

    void OnTurn(int seat, Action, int, int) override {
        if (seat != HumanSeat) Check();
    }
    void OnSettle(const std::array<std::int16_t, 7>&) override { Check(); }

  private:
    void Check() {
        // DeckPos equal to DeckSize means every card has been drawn.
        const bool empty = m_state.DeckPos == DeckSize;
        // Both counters are checked by the test, so a run that never reached one of the two states
        // fails instead of passing unchecked.
        ++(empty ? emptySeen : fullSeen);
        EXPECT_EQ(m_table.Stack.picture, empty ? PictureEmptyPile : PictureBack)
            << "DeckPos " << m_state.DeckPos;
    }
    const GameState& m_state;
    const TableModel& m_table;
};

TEST(TableViewTest, DrawPileShowsEmptyOnceTheLastCardIsDrawn) {
    Table t;
    t.settings.PlayerCount = 2;
    t.settings.UseDrawPile = true;
    ResetTable(t.ctx);
    PileWatcher watcher(t);
    t.ctx.observer = &watcher;
    // On the human's first turn the pile is made to hold one card, and the human draws it; the
    // game stops at the human's next turn.
    t.Click(OwnCard(0));
    t.Click([](GameState& s) {
        // One card is left in the pile, so the human's draw takes the last card and DeckPos
        // reaches DeckSize.
        s.DeckPos = DeckSize - 1;
        Stack_Click(s);
    });
    t.session.StartGame();
    // An empty click queue shows that both scripted clicks were used, including the draw.
    EXPECT_TRUE(t.host.clicks.empty()) << "the human never drew";
    EXPECT_GT(watcher.emptySeen, 0) << "nobody played after the pile was used up";
    EXPECT_GT(watcher.fullSeen, 0);
}

TEST(TableViewTest, LastTurnMarkerBlinksUntilStopped) {
    Table t;
    t.model.tmrFlash = true;
    // Each tick flips the marker: the first shows it and the second hides it.
    tmrFlash_Timer(t.ctx);
    EXPECT_TRUE(t.model.imgLastTurn);
    tmrFlash_Timer(t.ctx);
    EXPECT_FALSE(t.model.imgLastTurn);
    // The third tick shows the marker again, so the stop below must hide a visible marker as well
    // as halt the timer.
    tmrFlash_Timer(t.ctx);
    StopLastTurnFlash(t.ctx);
    EXPECT_FALSE(t.model.imgLastTurn);
    EXPECT_FALSE(t.model.tmrFlash);
}

} // namespace
} // namespace trinka
