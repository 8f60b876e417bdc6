#include "core/roundloop.h"
#include "core/computerplayer.h"
#include "core/computerturn.h"
#include "scriptedhost.h"

#include <gtest/gtest.h>

#include <map>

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

// Each rule on both sides of its limits. The case states the values it stands on, so a case that
// drifts off its boundary fails on the values before it can pass on the action.
TEST(DecisionBoundaryTest, EachRuleHoldsExactlyUpToItsLimit) {
    struct Case {
        const char* name;
        std::array<Card, 3> hand;
        std::array<Card, 3> table;
        int knockSeat;
        int turnCycle;
        int deckPos; ///< the pile is in use; 52 means used up
        int V0, VB, VS;
        Move move;
    };
    const std::array<Card, 3> junk = {C(1, 2), C(2, 3), C(3, 4)};
    const std::array<Card, 3> threeSpadesAndTwos = {C(4, 3), C(2, 2), C(3, 2)};
    const Case cases[] = {
        {"R1 not yet at cycle 60", junk, {C(4, 10), C(4, 11), C(4, 12)}, -1, 60, 52, 40, 100, 300, {S}},
        {"R1 at cycle 61", junk, {C(4, 10), C(4, 11), C(4, 12)}, -1, 61, 52, 40, 100, 300, {K}},
        {"R2 draws at VS 200",
         {C(1, 5), C(1, 13), C(3, 2)},
         {C(2, 7), C(2, 9), C(2, 4)},
         -1,
         0,
         20,
         150,
         150,
         200,
         {D, 2}},
        {"R2 swaps at VS 210",
         {C(1, 5), C(1, 13), C(3, 2)},
         {C(2, 7), C(2, 10), C(2, 4)},
         -1,
         0,
         20,
         150,
         150,
         210,
         {S}},
        {"R2 draws with one card left",
         {C(1, 5), C(1, 13), C(3, 2)},
         {C(2, 7), C(2, 9), C(2, 4)},
         -1,
         0,
         51,
         150,
         150,
         200,
         {D, 2}},
        {"R2 swaps with the pile used up",
         {C(1, 5), C(1, 13), C(3, 2)},
         {C(2, 7), C(2, 9), C(2, 4)},
         -1,
         0,
         52,
         150,
         150,
         200,
         {S}},
        {"R4 at V0 200",
         {C(1, 13), C(1, 12), C(2, 2)},
         {C(3, 2), C(4, 3), C(2, 4)},
         -1,
         0,
         52,
         200,
         200,
         40,
         {X, 1, 1}},
        {"R3 at V0 210",
         {C(1, 1), C(1, 13), C(2, 2)},
         {C(3, 2), C(4, 3), C(2, 4)},
         -1,
         0,
         52,
         210,
         210,
         40,
         {K}},
        {"R3 draws at V0 220",
         {C(1, 1), C(1, 9), C(1, 2)},
         {C(2, 3), C(4, 4), C(3, 5)},
         -1,
         0,
         20,
         220,
         200,
         50,
         {D, 2}},
        {"R5 not at VS 260",
         {C(4, 5), C(2, 3), C(3, 4)},
         {C(4, 10), C(4, 11), C(4, 6)},
         -1,
         0,
         52,
         50,
         150,
         260,
         {X, 1, 0}},
        {"R5 at VS 270",
         {C(4, 5), C(2, 3), C(3, 4)},
         {C(4, 10), C(4, 11), C(4, 7)},
         -1,
         0,
         52,
         50,
         150,
         270,
         {S}},
        {"R6 at VB 130 and VS 230",
         threeSpadesAndTwos,
         {C(4, 10), C(4, 9), C(4, 4)},
         -1,
         0,
         52,
         30,
         130,
         230,
         {S}},
        {"R6 not at VB 140",
         threeSpadesAndTwos,
         {C(4, 1), C(4, 8), C(4, 4)},
         -1,
         0,
         52,
         30,
         140,
         230,
         {X, 2, 0}},
        {"R6 not at VS 220",
         threeSpadesAndTwos,
         {C(4, 10), C(4, 8), C(4, 4)},
         -1,
         0,
         52,
         30,
         130,
         220,
         {X, 1, 0}},
        {"R7 draws at VS 140", junk, {C(4, 5), C(4, 6), C(4, 3)}, 0, 0, 20, 40, 60, 140, {D, 0}},
        {"R7 swaps at VS 150", junk, {C(4, 5), C(4, 6), C(4, 4)}, 0, 0, 20, 40, 60, 150, {S}},
    };
    for (const Case& c : cases) {
        GameSettings settings;
        settings.UseDrawPile = true;
        GameState state;
        const int seat = 4;
        for (std::size_t k = 0; k < 3; ++k)
            state.Hand[12 + k] = c.hand[k];
        state.TableCards = c.table;
        state.KnockSeat = static_cast<std::int16_t>(c.knockSeat);
        state.TurnCycle = static_cast<std::int16_t>(c.turnCycle);
        state.DeckPos = static_cast<std::int16_t>(c.deckPos);
        const Evaluation e = Evaluate(state, settings, seat);
        EXPECT_EQ((std::array<int, 3>{e.V0, e.VB, e.VS}), (std::array<int, 3>{c.V0, c.VB, c.VS})) << c.name;
        const Move m = Decide(state, settings, seat, e, 260);
        EXPECT_EQ(m.action, c.move.action) << c.name;
        if (c.move.action == Action::Exchange || c.move.action == Action::Draw) {
            EXPECT_EQ(m.bi, c.move.bi) << c.name;
        }
        if (c.move.action == Action::Exchange) {
            EXPECT_EQ(m.bj, c.move.bj) << c.name;
        }
    }
}

TEST(KnockThresholdTest, IsTwoFortyPlusTheWholePartOfFortyTimesTheLastValue) {
    constexpr float ulp = Random::Scale; // the step between two values of the random source
    struct Case {
        float f;
        int threshold;
    };
    const Case cases[] = {
        {0.0f, 240},         {419430 * ulp, 240}, // 40f = 0.99999905
        {419431 * ulp, 241},                      // 40f = 1.0000014
        {0.5f, 260},         {0.75f - ulp, 269},  // just below 30
        {0.75f, 270},                             // exactly 30
        {1.0f - ulp, 279},                        // the largest value there is
    };
    for (const Case& c : cases)
        EXPECT_EQ(KnockThreshold(c.f), c.threshold) << c.f;
}

// A seat holding 25 knocks when T is 240..249 and exchanges from 250 on. The turn must test the
// T of the shuffle's last value, and draw no value of its own.
TEST(ComputerTurnTest, KnockTestUsesTheShufflesLastRandomValue) {
    std::map<bool, std::uint64_t> seedFor; // T below 250 or not
    for (std::uint64_t seed = 1; seedFor.size() < 2; ++seed) {
        Random reference(seed);
        float last = 0;
        for (int draw = 0; draw < 15 * DeckSize; ++draw)
            last = reference.Next();
        seedFor.try_emplace(240 + static_cast<int>(40.0f * last) < 250, seed);
    }
    for (const auto& [knocks, seed] : seedFor) {
        testing::Table t;
        GameState& s = t.state;
        t.rng.Seed(seed);
        ShuffleDeck(s, t.rng);
        const float last = t.rng.Last();
        s.CurrentSeat = 5;
        s.KnockSeat = -1;
        s.Hand[15] = C(1, 1), s.Hand[16] = C(1, 13), s.Hand[17] = C(1, 4); // 25
        s.TableCards = {C(1, 6), C(2, 2), C(3, 3)};                        // an exchange reaches 27
        EXPECT_EQ(ComputerTurn(t.ctx), Flow::Go);
        EXPECT_EQ(s.KnockSeat == 5, knocks) << "seed " << seed;
        EXPECT_EQ(s.Hand[17], knocks ? C(1, 4) : C(1, 6)) << "seed " << seed;
        EXPECT_EQ(t.rng.Last(), last) << "the turn drew a random value";
    }
}

// A knock or swap that closes the round is announced, unless the human is out or the option
// hides it; the round closes all the same.
TEST(ComputerTurnTest, ClosingMovesAreAnnouncedUnlessHiddenOrTheHumanIsOut) {
    struct Case {
        bool swap;
        bool hideKnockSwap;
        bool humanOut;
        const char* text; ///< nullptr: no notice
        const char* title;
        int kind;
    };
    const Case cases[] = {
        {false, false, false, "Tess has knocked\n\nAll other players have one more turn", "Player knocked",
         MsgKnock},
        {false, true, false, nullptr, nullptr, 0},
        {false, false, true, nullptr, nullptr, 0},
        {true, false, false, "Tess has swapped\n\nAll other players have one more turn", "Player Swapped",
         MsgSwap},
        {true, true, false, nullptr, nullptr, 0},
        {true, false, true, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        testing::Table t;
        t.settings.HideKnockSwap = c.hideKnockSwap;
        GameState& s = t.state;
        s.HumanOut = c.humanOut;
        s.CurrentSeat = 6;
        s.RoundNo = 2;
        if (c.swap) { // R5: the table is worth 30
            s.Hand[18] = C(1, 2), s.Hand[19] = C(2, 3), s.Hand[20] = C(3, 4);
            s.TableCards = {C(4, 10), C(4, 11), C(4, 12)};
        } else { // R3: 21 and nothing better
            s.Hand[18] = C(1, 1), s.Hand[19] = C(1, 13), s.Hand[20] = C(3, 2);
            s.TableCards = {C(2, 3), C(4, 4), C(3, 5)};
        }
        const std::string label = std::string(c.swap ? "swap" : "knock") +
                                  (c.hideKnockSwap ? " hidden" : "") + (c.humanOut ? " human out" : "");
        EXPECT_EQ(ComputerTurn(t.ctx), Flow::Go);
        EXPECT_EQ(s.KnockSeat, 6) << label;
        EXPECT_EQ(t.model.imgAction[6].picture, c.swap ? Marker::Swapped : Marker::Knocked) << label;
        if (c.text == nullptr) {
            EXPECT_TRUE(t.host.notices.empty()) << label;
            continue;
        }
        ASSERT_EQ(t.host.notices.size(), 1u) << label;
        EXPECT_EQ(t.host.notices[0].text, c.text);
        EXPECT_EQ(t.host.notices[0].title, c.title);
        EXPECT_EQ(t.host.notices[0].kind, c.kind);
    }
}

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
    EXPECT_EQ(ComputerTurn(t.ctx), Flow::Go);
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
    EXPECT_EQ(ComputerTurn(t.ctx), Flow::Go);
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
    EXPECT_EQ(ComputerTurn(t.ctx), Flow::Go);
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
    EXPECT_EQ(ComputerTurn(t.ctx), Flow::Go);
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
