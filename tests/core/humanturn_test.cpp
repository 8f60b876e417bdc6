/*
 * Drives HumanTurn with clicks queued on a test Table before the call. Each test builds the
 * human's round-2 turn with PrepareHumanTurn and queues the clicks or callbacks to be delivered
 * while the turn waits. It then runs the turn and checks the returned Flow, the game state, the
 * model's sprites and markers, and the host's notices. Callbacks queued among the clicks let a
 * test sample the model in the middle of the turn or change the state, as the game-end test does.
 */
#include "core/humanturn.h"
#include "scriptedhost.h"

#include <gtest/gtest.h>

namespace trinka {
namespace {

using namespace trinka::testing;

/// The human's turn in round 2: a hand worth 10, the table cards still covered, and the pile in
/// card order, so that a draw from position 15 takes card 16.
void PrepareHumanTurn(Table& t) {
    GameState& s = t.state;
    s.CurrentSeat = HumanSeat;
    s.RoundNo = 2;
    GiveHand(s, HumanSeat, Cards("KC 2D 3H"));
    s.TableCards = Cards("2S 3S 4S");
    // All 53 slots, slot 0 included, are filled, so the card at any deck index has the value of
    // that index.
    for (int i = 0; i < 53; ++i)
        s.Deck[static_cast<std::size_t>(i)] = static_cast<Card>(i);
    s.DeckPos = 15;
    // Covering every table sprite lets the tests tell whether the turn uncovered the table.
    for (Sprite& m : t.model.Main)
        m.picture = PictureBack;
}

class HumanTurnTest : public ::testing::Test {
  protected:
    Table t;
    // s aliases t.state and is declared after t, so it binds to a member that has already been
    // initialised.
    GameState& s = t.state;

    void SetUp() override { PrepareHumanTurn(t); }
};

TEST_F(HumanTurnTest, FirstTurnKeepsThenExchangesWithATableCard) {
    s.FirstTurn = true;
    // Clicks that mean nothing yet come first, and cards of other seats: all are passed over.
    for (auto click : {TableCard(0), OwnCard(1), Pile(), Keep(), OwnCard(5), TableCard(2), OwnCard(14),
                       OwnCard(0), TableCard(1)})
        t.Click(click);
    // Only the last pair acts: own card 0 followed by table card 1 exchanges the first hand card
    // with the middle table card, so the old first hand card ends on the table.
    EXPECT_EQ(HumanTurn(t.ctx), Flow::Go);
    EXPECT_FALSE(s.FirstTurn);
    EXPECT_EQ(s.Hand[0], C(4, 3));
    EXPECT_EQ(s.TableCards[1], C(1, 13));
    EXPECT_EQ(t.model.Player[0].picture, C(4, 3));
    EXPECT_EQ(t.model.Main[0].picture, C(4, 2)) << "the first turn uncovers the table";
    EXPECT_EQ(t.model.Main[1].picture, C(1, 13));
    // Once the exchange ends the turn, the selected card's offset and shadow are reset and
    // Command1 is hidden, and the exchange is not counted as a knock.
    EXPECT_EQ(t.model.Player[0].dx, 0);
    EXPECT_FALSE(t.model.Shadow[0]);
    EXPECT_FALSE(t.model.Command1.visible);
    EXPECT_EQ(s.KnockSeat, -1);
    EXPECT_FALSE(t.host.ranOutOfClicks);
}

TEST_F(HumanTurnTest, BlindSwapIntoTrinkaEndsTheTurnWithTheTableCovered) {
    s.FirstTurn = true;
    s.TableCards = Cards("AD KD QD");
    t.Click(SwapButton());
    EXPECT_EQ(HumanTurn(t.ctx), Flow::Go);
    // A swap that yields Trinka ends the round at once without a knock: KnockSeat stays -1, no
    // action marker shows, the table stays covered and exactly one notice is raised.
    EXPECT_TRUE(s.RoundOver);
    EXPECT_EQ(s.KnockSeat, -1);
    EXPECT_FALSE(t.model.imgAction[0].visible);
    EXPECT_EQ(t.model.Main[0].picture, PictureBack);
    ASSERT_EQ(t.host.notices.size(), 1u);
    EXPECT_EQ(t.host.notices[0].text, "Ann has Trinka !");
}

TEST_F(HumanTurnTest, KnockNeedsMoreThanFifteenPointsUntilSomebodyKnocked) {
    struct Case {
        const char* hand;
        int knockSeat;
        bool enabled;
        const char* prompt;
    };
    // The first two hands differ only in 5C against 6C, which puts them on either side of the
    // limit the test name gives. In the third, the earlier knock by seat 4 means the worth of the
    // hand no longer matters.
    const Case cases[] = {
        {"10C 5C 2D", -1, false, "Round 2 -- Select card to discard or Swap"},
        {"10C 6C 2D", -1, true, "Round 2 -- Select card to discard, Knock or Swap"},
        {"2C 5D 9H", 4, true, "Round 2 -- Select card to discard, Knock or Swap"},
    };
    for (const Case& c : cases) {
        Table table;
        PrepareHumanTurn(table);
        GiveHand(table.state, HumanSeat, Cards(c.hand));
        table.state.KnockSeat = static_cast<std::int16_t>(c.knockSeat);
        // A knock is tried first; when it is refused the swap ends the turn.
        table.Click(Keep());
        table.Click(SwapButton());
        std::string prompt;
        bool enabled = false;
        // push_front puts this callback ahead of the queued Keep and Swap, so it samples the
        // prompt and the button state at the turn's first wait, before either click acts.
        table.host.clicks.push_front([&](GameState&) {
            prompt = table.model.Label1.caption;
            enabled = table.model.Command1.enabled;
        });
        EXPECT_EQ(HumanTurn(table.ctx), Flow::Go);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(prompt, c.prompt);
        EXPECT_EQ(table.model.imgAction[0].picture, c.enabled ? Marker::Knocked : Marker::Swapped);
        // Whether the knock is accepted or the swap ends the turn, a round nobody had closed
        // records seat 0 as closer, while an earlier closer stays recorded.
        EXPECT_EQ(table.state.KnockSeat, c.knockSeat == -1 ? 0 : c.knockSeat);
    }
}

// Clicking own card 0 twice selects and then deselects it, and card 2 is selected last, so the
// snapshot shows only card 2 raised, at -80. Keep with 21 points then knocks.
TEST_F(HumanTurnTest, SelectionMovesBetweenOwnCardsAndAKnockFromThereShowsNoMarker) {
    GiveHand(s, HumanSeat, Cards("AC KC 2D")); // worth 21
    std::array<std::int16_t, 3> dx{};
    t.Click(OwnCard(0));
    t.Click(OwnCard(0));
    t.Click(OwnCard(2));
    t.Click([&](GameState&) {
        for (std::size_t i = 0; i < 3; ++i)
            dx[i] = t.model.Player[i].dx;
    });
    t.Click(Keep());
    EXPECT_EQ(HumanTurn(t.ctx), Flow::Go);
    EXPECT_EQ(dx, (std::array<std::int16_t, 3>{0, 0, -80}));
    EXPECT_EQ(s.KnockSeat, 0);
    EXPECT_FALSE(t.model.imgAction[0].visible);
    for (const Sprite& p : t.model.Player)
        EXPECT_EQ(p.dx, 0);
}

// The three cases are the pile switched off, the pile used up (DeckPos at DeckSize), and the pile
// available. Only the last draws; in the others the Pile click is ignored and TableCard(2)
// exchanges hand card 1 with table card 2.
TEST_F(HumanTurnTest, DrawPileCountsOnlyWhileAvailable) {
    struct Case {
        bool usePile;
        int deckPos;
        bool draws;
    };
    for (const Case c : {Case{false, 15, false}, Case{true, DeckSize, false}, Case{true, 15, true}}) {
        Table table;
        PrepareHumanTurn(table);
        GameState& st = table.state;
        st.DeckPos = static_cast<std::int16_t>(c.deckPos);
        table.settings.UseDrawPile = c.usePile;
        table.Click(OwnCard(1));
        // With the pile available, this click draws into the selected hand card 1 and ends the
        // turn, so the TableCard(2) click that follows takes no part.
        table.Click(Pile());
        table.Click(TableCard(2));
        EXPECT_EQ(HumanTurn(table.ctx), Flow::Go);
        if (c.draws) {
            EXPECT_EQ(st.Hand[1], 16);
            EXPECT_EQ(st.DeckPos, 16);
            EXPECT_EQ(st.TableCards[2], C(4, 4)) << "the replaced card leaves the game";
        } else {
            EXPECT_EQ(st.Hand[1], C(4, 4));
            EXPECT_EQ(st.TableCards[2], C(2, 2));
            EXPECT_EQ(st.DeckPos, c.deckPos);
        }
    }
}

// KnockSeat 3 means another seat has already closed the round, so this is the human's last turn:
// the flash runs while the turn waits and is off once it ends.
TEST_F(HumanTurnTest, LastTurnFlashesUntilTheFirstClick) {
    s.KnockSeat = 3;
    bool flashingWhileWaiting = false;
    t.Click([&](GameState& st) {
        flashingWhileWaiting = t.model.tmrFlash;
        // The click is made from inside the callback, so selecting card 1 happens within the first
        // wait; the swap that follows still ends the turn with the Swapped marker.
        Player_Click(st, 1);
    });
    t.Click(SwapButton());
    EXPECT_EQ(HumanTurn(t.ctx), Flow::Go);
    EXPECT_TRUE(flashingWhileWaiting);
    EXPECT_FALSE(t.model.tmrFlash);
    EXPECT_FALSE(t.model.imgLastTurn);
    // The earlier closer stays recorded; a swap on the last turn does not take its place.
    EXPECT_EQ(s.KnockSeat, 3);
    EXPECT_EQ(t.model.imgAction[0].picture, Marker::Swapped);
    EXPECT_EQ(s.Hand[0], C(4, 2));
}

// The stopped turn leaves the table as the stop found it; the reset after the game clears it.
TEST_F(HumanTurnTest, EndGameDuringAWaitReturnsAtOnce) {
    t.Click(OwnCard(2));
    t.Click([](GameState& st) { st.GameAbort = true; });
    const auto hand = s.Hand;
    // GameAbort, set by the second callback while card 2 is still selected, makes the turn return
    // Stopped with the hand unchanged and the selection's shadow and offsets still in place.
    EXPECT_EQ(HumanTurn(t.ctx), Flow::Stopped);
    EXPECT_EQ(s.Hand, hand);
    EXPECT_TRUE(t.model.Shadow[2]);
    EXPECT_EQ(t.model.Player[2].dx, -80);
    EXPECT_EQ(t.model.Player[2].dy, -80);
    EXPECT_TRUE(t.model.Command1.visible);
    EXPECT_FALSE(s.RoundOver);
}

} // namespace
} // namespace trinka
