#include "core/computerplayer.h"
#include "core/computerturn.h"
#include "core/roundloop.h"
#include "scriptedhost.h"

#include <gtest/gtest.h>

#include <map>

namespace trinka {
namespace {

using testing::C;
using testing::Cards;
using testing::GiveHand;

struct DecisionCase {
    const char* name;
    const char* hand;
    const char* table;
    int knockSeat;
    int turnCycle;
    int pile; ///< where the pile stands (52: used up), or NoPile where it is not played
    int threshold;
    std::array<int, 3> values; ///< V0, VB and VS: what the case stands on
    int rule;                  ///< the rule that decides, 1..8
    Move move;
};

constexpr int NoPile = -1;

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const DecisionCase& c, std::ostream* os) {
    *os << c.name;
}

class DecisionTest : public ::testing::TestWithParam<DecisionCase> {};

// Each case states the values it stands on, so a case that drifts off its rule's limit fails on
// the values before it can pass on the action. Every computer seat decides alike.
TEST_P(DecisionTest, FirstMatchingRuleDecides) {
    const DecisionCase& c = GetParam();
    GameSettings settings;
    settings.UseDrawPile = c.pile != NoPile;
    for (int seat = 1; seat < SeatCount; ++seat) {
        if (seat == c.knockSeat) continue;
        GameState state;
        testing::GiveHand(state, seat, testing::Cards(c.hand));
        state.TableCards = testing::Cards(c.table);
        state.KnockSeat = static_cast<std::int16_t>(c.knockSeat);
        state.TurnCycle = static_cast<std::int16_t>(c.turnCycle);
        state.DeckPos = static_cast<std::int16_t>(c.pile == NoPile ? 20 : c.pile);
        const Evaluation e = Evaluate(state, settings, seat);
        EXPECT_EQ((std::array<int, 3>{e.V0, e.VB, e.VS}), c.values) << "seat " << seat;
        const Move m = Decide(state, settings, seat, e, c.threshold);
        EXPECT_EQ(m.action, c.move.action) << "seat " << seat;
        EXPECT_EQ(m.rule, c.rule) << "seat " << seat;
        if (c.move.action == Action::Exchange || c.move.action == Action::Draw) {
            EXPECT_EQ(m.bi, c.move.bi) << "seat " << seat;
        }
        if (c.move.action == Action::Exchange) {
            EXPECT_EQ(m.bj, c.move.bj) << "seat " << seat;
        }
    }
}

constexpr auto X = Action::Exchange;
constexpr auto S = Action::Swap;
constexpr auto D = Action::Draw;
constexpr auto K = Action::Knock;
// Inputs: hand, table, knock seat, turn cycle, pile, threshold; then V0, VB, VS, the rule that
// decides and the move (action, hand position, table position). "2C 3D 4H" is the junk hand, worth 4.
// clang-format off
const DecisionCase DecisionCases[] = {
    {"R1_NotYetAtCycle60",            "2C 3D 4H", "10S JS QS", -1, 60, 52,     260, {40, 100, 300}, 5,  {S}},
    {"R1_AtCycle61",                  "2C 3D 4H", "10S JS QS", -1, 61, 52,     260, {40, 100, 300}, 1,  {K}},
    {"R1_AfterSixtyCycles",           "2C 3D 4H", "10S JS QS", -1, 61, NoPile, 260, {40, 100, 300}, 1,  {K}},
    {"R2_Swap",                       "AC KC 2H", "10D JD QD", -1, 0,  20,     260, {210, 210, 300}, 2, {S}},
    {"R2_DrawBelow21",                "5C KC 2H", "7D 8D 4D",  -1, 0,  20,     260, {150, 150, 190}, 2, {D, 2}},
    {"R2_SwapWithoutPile",            "5C KC 2H", "7D 8D 4D",  -1, 0,  NoPile, 260, {150, 150, 190}, 2, {S}},
    {"R2_DrawsAtVS200",               "5C KC 2H", "7D 9D 4D",  -1, 0,  20,     260, {150, 150, 200}, 2, {D, 2}},
    {"R2_SwapsAtVS210",               "5C KC 2H", "7D 10D 4D", -1, 0,  20,     260, {150, 150, 210}, 2, {S}},
    {"R2_DrawsWithOneCardLeft",       "5C KC 2H", "7D 9D 4D",  -1, 0,  51,     260, {150, 150, 200}, 2, {D, 2}},
    {"R2_SwapsWithThePileUsedUp",     "5C KC 2H", "7D 9D 4D",  -1, 0,  52,     260, {150, 150, 200}, 2, {S}},
    {"R3_KnockAt21",                  "AC KC 2H", "3D 4S 5H",  -1, 0,  NoPile, 260, {210, 210, 50}, 3,  {K}},
    {"R3_KnocksAtV0210",              "AC KC 2D", "2H 3S 4D",  -1, 0,  52,     260, {210, 210, 40}, 3,  {K}},
    {"R3_DrawAt21",                   "AC KC 2H", "3D 4S 5H",  -1, 0,  20,     260, {210, 210, 50}, 3,  {D, 2}},
    {"R3_DrawsAtV0220",               "AC 9C 2C", "3D 4S 5H",  -1, 0,  20,     260, {220, 200, 50}, 3,  {D, 2}},
    {"R3_KnockAt23EvenWithPile",      "AC KC 2C", "3D 4S 5H",  -1, 0,  20,     260, {230, 210, 50}, 3,  {K}},
    {"R3_StandsAfterAKnock",          "KC 2D 3H", "2S 3S 4S",  1,  0,  NoPile, 260, {100, 100, 90}, 3,  {K}},
    {"R4_ExchangesAtV0200",           "KC QC 2D", "2H 3S 4D",  -1, 0,  52,     260, {200, 200, 40}, 4,  {X, 1, 1}},
    {"R4_ForcedExchangeByCardNumber", "KC 2D 3H", "2S 3S 4S",  -1, 0,  NoPile, 260, {100, 100, 90}, 4,  {X, 0, 2}},
    {"R4_Draw",                       "KC 2D 3H", "2S 3S 4S",  -1, 0,  20,     260, {100, 100, 90}, 4,  {D, 1}},
    {"R5_SwapForMoreThan26",          "2C 3D 4H", "10S JS QS", -1, 0,  NoPile, 260, {40, 100, 300}, 5,  {S}},
    {"R5_NotAtVS260",                 "5S 3D 4H", "10S JS 6S", -1, 0,  52,     260, {50, 150, 260}, 8,  {X, 1, 0}},
    {"R5_SwapsAtVS270",               "5S 3D 4H", "10S JS 7S", -1, 0,  52,     260, {50, 150, 270}, 5,  {S}},
    {"R6_SwapWeakHand",               "2C 3D 4H", "10S JS 3S", -1, 0,  NoPile, 260, {40, 100, 230}, 6,  {S}},
    {"R6_SwapsAtVB130AndVS230",       "3S 2D 2H", "10S 9S 4S", -1, 0,  52,     260, {30, 130, 230}, 6,  {S}},
    {"R6_NotAtVB140",                 "3S 2D 2H", "AS 8S 4S",  -1, 0,  52,     260, {30, 140, 230}, 8,  {X, 2, 0}},
    {"R6_NotAtVS220",                 "3S 2D 2H", "10S 8S 4S", -1, 0,  52,     260, {30, 130, 220}, 8,  {X, 1, 0}},
    {"R7_DrawOnLastTurn",             "2C 3D 4H", "5S 6S 3C",  0,  0,  20,     260, {40, 60, 110}, 7,   {D, 0}},
    {"R7_DrawsAtVS140",               "2C 3D 4H", "5S 6S 3S",  0,  0,  20,     260, {40, 60, 140}, 7,   {D, 0}},
    {"R7_SwapsAtVS150",               "2C 3D 4H", "5S 6S 4S",  0,  0,  20,     260, {40, 60, 150}, 7,   {S}},
    {"R7_SwapOnLastTurn",             "2C 3D 4H", "5S 6S 3C",  0,  0,  NoPile, 260, {40, 60, 110}, 7,   {S}},
    {"R8_Exchange",                   "2C 3D 4H", "5S 6S 3C",  -1, 0,  20,     260, {40, 60, 110}, 8,   {X, 0, 1}},
    {"R8_AlwaysKnocksFrom28",         "AC KC 9C", "QC 2D 3H",  -1, 0,  NoPile, 279, {300, 310, 100}, 8, {K}},
    {"R8_KnocksAbove250Threshold245", "AC KC 4C", "6C 2D 3H",  -1, 0,  NoPile, 245, {250, 270, 60}, 8,  {K}},
    {"R8_ExchangesAtThreshold250",    "AC KC 4C", "6C 2D 3H",  -1, 0,  NoPile, 250, {250, 270, 60}, 8,  {X, 2, 0}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rules, DecisionTest, ::testing::ValuesIn(DecisionCases), testing::CaseName);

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
        GiveHand(s, 5, Cards("AC KC 4C")); // 25
        s.TableCards = Cards("6C 2D 3H");  // an exchange reaches 27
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
            GiveHand(s, 6, Cards("2C 3D 4H"));
            s.TableCards = Cards("10S JS QS");
        } else { // R3: 21 and nothing better
            GiveHand(s, 6, Cards("AC KC 2H"));
            s.TableCards = Cards("3D 4S 5H");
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
    GiveHand(state, 1, Cards("2H 3C 4D"));
    state.TableCards = Cards("KS QS 5C");
    Evaluation e = Evaluate(state, settings, 1);
    EXPECT_EQ(e.VB, 100);
    EXPECT_EQ(e.bi, 0);
    EXPECT_EQ(e.bj, 0);

    // A-D K-S 2-H against Q-D A-S 3-C: three exchanges reach 21; the last one takes the Ace.
    GiveHand(state, 1, Cards("AD KS 2H"));
    state.TableCards = Cards("QD AS 3C");
    e = Evaluate(state, settings, 1);
    EXPECT_EQ(e.V0, 110);
    EXPECT_EQ(e.VB, 210);
    EXPECT_EQ(e.bi, 2);
    EXPECT_EQ(e.bj, 1);
    EXPECT_EQ(e.VS, 110);
}

TEST(BlindSwapTest, WeakHandsWithoutAceOrPairGoBlind) {
    struct Case {
        const char* hand;
        bool threeOfAKind;
        bool swaps;
    };
    const Case cases[] = {
        {"2C 5D 9H", true, true},   // worth 9, nothing to keep
        {"2C 5D AH", true, false},  // holds an Ace
        {"7C 7D 2H", true, false},  // a pair toward 30½
        {"7C 7D 2H", false, true},  // the pair is worth nothing without the rule
        {"10C KD 2H", true, false}, // worth 10 already
    };
    for (const Case& c : cases) {
        GameSettings settings;
        settings.ThreeOfAKind = c.threeOfAKind;
        GameState state;
        GiveHand(state, 2, Cards(c.hand));
        EXPECT_EQ(WantsBlindSwap(state, settings, 2), c.swaps) << c.hand;
    }
}

TEST(ComputerTurnTest, BlindSwapIntoTrinkaEndsTheRoundWithTheTableCovered) {
    testing::Table t;
    GameState& s = t.state;
    s.CurrentSeat = 3;
    s.FirstTurn = true;
    s.RoundNo = 1;
    GiveHand(s, 3, Cards("2C 5D 9H"));
    s.TableCards = Cards("AS KS QS");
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
    GiveHand(s, 1, Cards("AC KC 2H"));
    s.TableCards = Cards("3D 4S 5H");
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
    GiveHand(s, 5, Cards("AC KC 2H"));
    EXPECT_EQ(ComputerTurn(t.ctx), Flow::Go);
    EXPECT_EQ(s.KnockSeat, 1);
    EXPECT_TRUE(t.model.imgAction[5].visible);
    EXPECT_EQ(t.host.notices.size(), 1u);
}

TEST(ComputerTurnTest, ExchangeMovesCardsAndPutsLiftedPicturesBack) {
    testing::Table t;
    GameState& s = t.state;
    s.CurrentSeat = 1;
    GiveHand(s, 1, Cards("2C 3D 4H"));
    s.TableCards = Cards("5S 6S 3C");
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
