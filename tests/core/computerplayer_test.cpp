#include "play/computerplayer.h"
#include "play/computerturn.h"
#include "scriptedhost.h"

#include <gtest/gtest.h>

namespace trinka {
namespace {

using testing::C;

struct DecisionCase {
    const char* name;
    std::array<Card, 3> hand;
    std::array<Card, 3> table;
    int knockSeat;
    int turnCycle;
    bool pile;
    int threshold;
    Action action;
    int bi;
    int bj;
};

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

class DecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(DecisionTest, FirstMatchingRuleDecides) {
    const DecisionCase& c = GetParam();
    GameSettings settings;
    settings.UseDrawPile = c.pile;
    GameState state;
    const int seat = 3;
    for (std::size_t k = 0; k < 3; ++k)
        state.Hand[9 + k] = c.hand[k];
    state.TableCards = c.table;
    state.KnockSeat = static_cast<std::int16_t>(c.knockSeat);
    state.TurnCycle = static_cast<std::int16_t>(c.turnCycle);
    state.DeckPos = 20;
    const Move m = Decide(state, settings, seat, Evaluate(state, settings, seat), c.threshold);
    EXPECT_EQ(m.action, c.action);
    if (c.action == Action::Exchange || c.action == Action::Draw) {
        EXPECT_EQ(m.bi, c.bi);
    }
    if (c.action == Action::Exchange) {
        EXPECT_EQ(m.bj, c.bj);
    }
}

constexpr auto X = Action::Exchange;
constexpr auto S = Action::Swap;
constexpr auto D = Action::Draw;
constexpr auto K = Action::Knock;
// Hands: "junk" is 2C 3D 4H (worth 4); "kingJunk" is KC 2D 3H (worth 10).
INSTANTIATE_TEST_SUITE_P(
    Rules, DecisionTest,
    ::testing::Values(
        DecisionCase{"R1_AfterSixtyCycles",
                     {C(1, 2), C(2, 3), C(3, 4)},
                     {C(4, 10), C(4, 11), C(4, 12)},
                     -1,
                     61,
                     false,
                     260,
                     K,
                     0,
                     0},
        DecisionCase{"R2_Swap",
                     {C(1, 1), C(1, 13), C(3, 2)},
                     {C(2, 10), C(2, 11), C(2, 12)},
                     -1,
                     0,
                     true,
                     260,
                     S,
                     0,
                     0},
        DecisionCase{"R2_DrawBelow21",
                     {C(1, 5), C(1, 13), C(3, 2)},
                     {C(2, 7), C(2, 8), C(2, 4)},
                     -1,
                     0,
                     true,
                     260,
                     D,
                     2,
                     0},
        DecisionCase{"R2_SwapWithoutPile",
                     {C(1, 5), C(1, 13), C(3, 2)},
                     {C(2, 7), C(2, 8), C(2, 4)},
                     -1,
                     0,
                     false,
                     260,
                     S,
                     0,
                     0},
        DecisionCase{"R3_KnockAt21",
                     {C(1, 1), C(1, 13), C(3, 2)},
                     {C(2, 3), C(4, 4), C(3, 5)},
                     -1,
                     0,
                     false,
                     260,
                     K,
                     0,
                     0},
        DecisionCase{"R3_DrawAt21",
                     {C(1, 1), C(1, 13), C(3, 2)},
                     {C(2, 3), C(4, 4), C(3, 5)},
                     -1,
                     0,
                     true,
                     260,
                     D,
                     2,
                     0},
        DecisionCase{"R3_KnockAt23EvenWithPile",
                     {C(1, 1), C(1, 13), C(1, 2)},
                     {C(2, 3), C(4, 4), C(3, 5)},
                     -1,
                     0,
                     true,
                     260,
                     K,
                     0,
                     0},
        DecisionCase{"R3_StandsAfterAKnock",
                     {C(1, 13), C(2, 2), C(3, 3)},
                     {C(4, 2), C(4, 3), C(4, 4)},
                     1,
                     0,
                     false,
                     260,
                     K,
                     0,
                     0},
        DecisionCase{"R4_ForcedExchangeByCardNumber",
                     {C(1, 13), C(2, 2), C(3, 3)},
                     {C(4, 2), C(4, 3), C(4, 4)},
                     -1,
                     0,
                     false,
                     260,
                     X,
                     0,
                     2},
        DecisionCase{
            "R4_Draw", {C(1, 13), C(2, 2), C(3, 3)}, {C(4, 2), C(4, 3), C(4, 4)}, -1, 0, true, 260, D, 1, 0},
        DecisionCase{"R5_SwapForMoreThan26",
                     {C(1, 2), C(2, 3), C(3, 4)},
                     {C(4, 10), C(4, 11), C(4, 12)},
                     -1,
                     0,
                     false,
                     260,
                     S,
                     0,
                     0},
        DecisionCase{"R6_SwapWeakHand",
                     {C(1, 2), C(2, 3), C(3, 4)},
                     {C(4, 10), C(4, 11), C(4, 3)},
                     -1,
                     0,
                     false,
                     260,
                     S,
                     0,
                     0},
        DecisionCase{"R7_DrawOnLastTurn",
                     {C(1, 2), C(2, 3), C(3, 4)},
                     {C(4, 5), C(4, 6), C(1, 3)},
                     0,
                     0,
                     true,
                     260,
                     D,
                     0,
                     0},
        DecisionCase{"R7_SwapOnLastTurn",
                     {C(1, 2), C(2, 3), C(3, 4)},
                     {C(4, 5), C(4, 6), C(1, 3)},
                     0,
                     0,
                     false,
                     260,
                     S,
                     0,
                     0},
        DecisionCase{"R8_Exchange",
                     {C(1, 2), C(2, 3), C(3, 4)},
                     {C(4, 5), C(4, 6), C(1, 3)},
                     -1,
                     0,
                     true,
                     260,
                     X,
                     0,
                     1},
        DecisionCase{"R8_AlwaysKnocksFrom28",
                     {C(1, 1), C(1, 13), C(1, 9)},
                     {C(1, 12), C(2, 2), C(3, 3)},
                     -1,
                     0,
                     false,
                     279,
                     K,
                     0,
                     0},
        DecisionCase{"R8_KnocksAbove250Threshold245",
                     {C(1, 1), C(1, 13), C(1, 4)},
                     {C(1, 6), C(2, 2), C(3, 3)},
                     -1,
                     0,
                     false,
                     245,
                     K,
                     0,
                     0},
        DecisionCase{"R8_ExchangesAtThreshold250",
                     {C(1, 1), C(1, 13), C(1, 4)},
                     {C(1, 6), C(2, 2), C(3, 3)},
                     -1,
                     0,
                     false,
                     250,
                     X,
                     2,
                     0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EvaluateTest, TiesKeepTheFirstExchangeUnlessALaterOneTakesAnAce) {
    GameSettings settings;
    GameState state;
    state.Hand[3] = C(3, 2), state.Hand[4] = C(1, 3), state.Hand[5] = C(2, 4);
    state.TableCards = {C(4, 13), C(4, 12), C(1, 5)};
    Evaluation e = Evaluate(state, settings, 1);
    EXPECT_EQ(e.VB, 100);
    EXPECT_EQ(e.bi, 0);
    EXPECT_EQ(e.bj, 0);

    // A-D K-S 2-H against Q-D A-S 3-C: three exchanges reach 21; the last one takes the Ace.
    state.Hand[3] = C(2, 1), state.Hand[4] = C(4, 13), state.Hand[5] = C(3, 2);
    state.TableCards = {C(2, 12), C(4, 1), C(1, 3)};
    e = Evaluate(state, settings, 1);
    EXPECT_EQ(e.V0, 110);
    EXPECT_EQ(e.VB, 210);
    EXPECT_EQ(e.bi, 2);
    EXPECT_EQ(e.bj, 1);
    EXPECT_EQ(e.VS, 110);
}

TEST(BlindSwapTest, WeakHandsWithoutAceOrPairGoBlind) {
    struct Case {
        std::array<Card, 3> hand;
        bool threeOfAKind;
        bool swaps;
    };
    const Case cases[] = {
        {{C(1, 2), C(2, 5), C(3, 9)}, true, true},    // worth 9, nothing to keep
        {{C(1, 2), C(2, 5), C(3, 1)}, true, false},   // holds an Ace
        {{C(1, 7), C(2, 7), C(3, 2)}, true, false},   // a pair toward 30½
        {{C(1, 7), C(2, 7), C(3, 2)}, false, true},   // the pair is worth nothing without the rule
        {{C(1, 10), C(2, 13), C(3, 2)}, true, false}, // worth 10 already
    };
    for (const Case& c : cases) {
        GameSettings settings;
        settings.ThreeOfAKind = c.threeOfAKind;
        GameState state;
        for (std::size_t k = 0; k < 3; ++k)
            state.Hand[6 + k] = c.hand[k];
        EXPECT_EQ(WantsBlindSwap(state, settings, 2), c.swaps)
            << c.hand[0] << " " << c.hand[1] << " " << c.hand[2];
    }
}

TEST(ComputerTurnTest, BlindSwapIntoTrinkaEndsTheRoundWithTheTableCovered) {
    testing::Table t;
    GameState& s = t.state;
    s.CurrentSeat = 3;
    s.FirstTurn = true;
    s.RoundNo = 1;
    s.Hand[9] = C(1, 2), s.Hand[10] = C(2, 5), s.Hand[11] = C(3, 9);
    s.TableCards = {C(4, 1), C(4, 13), C(4, 12)};
    for (Sprite& m : t.model.Main)
        m.picture = PictureBack;
    ComputerTurn(t.ctx);
    EXPECT_TRUE(s.RoundOver);
    EXPECT_TRUE(s.FirstTurn);
    EXPECT_EQ(s.KnockSeat, -1);
    for (const Sprite& m : t.model.Main)
        EXPECT_EQ(m.picture, PictureBack);
    ASSERT_EQ(t.host.notices.size(), 1u);
    EXPECT_EQ(t.host.notices[0].text, "John has Trinka !");
    EXPECT_EQ(t.host.notices[0].kind, MsgTrinka);
}

TEST(ComputerTurnTest, KnockAnnouncesOnceAndMarksTheSeat) {
    testing::Table t;
    GameState& s = t.state;
    s.CurrentSeat = 1;
    s.RoundNo = 3;
    s.Hand[3] = C(1, 1), s.Hand[4] = C(1, 13), s.Hand[5] = C(3, 2);
    s.TableCards = {C(2, 3), C(4, 4), C(3, 5)};
    ComputerTurn(t.ctx);
    EXPECT_EQ(s.KnockSeat, 1);
    EXPECT_TRUE(t.model.imgAction[1].visible);
    EXPECT_EQ(t.model.imgAction[1].picture, Marker::Knocked);
    ASSERT_EQ(t.host.notices.size(), 1u);
    EXPECT_EQ(t.host.notices[0].text, "Zorive has knocked\n\nAll other players have one more turn");
    EXPECT_EQ(t.host.notices[0].title, "Player knocked");
    EXPECT_EQ(t.model.Label1.caption, "Round 3 -- Zorive is playing");

    // A second knock by another seat only marks it, and a human who is out hears of nothing.
    s.CurrentSeat = 5;
    s.HumanOut = true;
    for (std::size_t k = 0; k < 3; ++k)
        s.Hand[15 + k] = s.Hand[3 + k];
    ComputerTurn(t.ctx);
    EXPECT_EQ(s.KnockSeat, 1);
    EXPECT_TRUE(t.model.imgAction[5].visible);
    EXPECT_EQ(t.host.notices.size(), 1u);
}

TEST(ComputerTurnTest, ExchangeMovesCardsAndPutsLiftedPicturesBack) {
    testing::Table t;
    GameState& s = t.state;
    s.CurrentSeat = 1;
    s.Hand[3] = C(1, 2), s.Hand[4] = C(2, 3), s.Hand[5] = C(3, 4);
    s.TableCards = {C(4, 5), C(4, 6), C(1, 3)};
    t.rng.Seed(1);
    ComputerTurn(t.ctx);
    EXPECT_EQ(s.Hand[3], C(4, 6));
    EXPECT_EQ(s.TableCards[1], C(1, 2));
    EXPECT_EQ(t.model.Main[1].picture, C(1, 2));
    EXPECT_EQ(t.model.Player[3].picture, PictureBlankPlace) << "closed cards stay closed";
    EXPECT_EQ(t.model.Player[3].dy, 0);
    EXPECT_EQ(t.model.Main[1].dy, 0);
    EXPECT_TRUE(t.host.notices.empty());
}

} // namespace
} // namespace trinka
