/*
 * Tests the card encoding and hand values. A table-driven suite checks that HandValueOf and the
 * looked-up table agree on chosen hands in all six slot orders, an exhaustive loop compares both
 * over every ordered triple, and spot checks cover suits, ranks, points, pair values and the shown
 * text. Values are in tenths of points, so 310 shows as 31 and 305 as 30½.
 */
#include "core/card.h"
#include "fixtures.h"

#include <gtest/gtest.h>

namespace trinka {
namespace {

using testing::C;

// One hand, whether the three-of-a-kind option is on, and its expected value in tenths.
struct HandCase {
    const char* name;
    Card a, b, c;
    bool threeOfAKind;
    std::int16_t value;
};

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.name;
}

class HandValueTest : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandValueTest, ValuesTheBestSuitOrThreeOfAKind) {
    const HandCase& h = GetParam();
    // The slot order of the cards never changes the value.
    const std::array<std::array<Card, 3>, 6> orders = {{{h.a, h.b, h.c},
                                                        {h.a, h.c, h.b},
                                                        {h.b, h.a, h.c},
                                                        {h.b, h.c, h.a},
                                                        {h.c, h.a, h.b},
                                                        {h.c, h.b, h.a}}};
    for (const auto& o : orders) {
        EXPECT_EQ(HandValueOf(o[0], o[1], o[2], h.threeOfAKind), h.value) << h.name;
        EXPECT_EQ(LookUpHandValue(o[0], o[1], o[2], h.threeOfAKind), h.value) << h.name << ", looked up";
    }
}

// The table built at compile time holds the value of every three cards, duplicates included.
TEST(HandValueTest, TableHoldsEveryHandsValue) {
    // Counts mismatches instead of asserting each one, so a failure reports one number rather than
    // up to 281,216 messages.
    int wrong = 0;
    for (bool threeOfAKind : {false, true})
        for (Card a = 1; a <= 52; ++a)
            for (Card b = 1; b <= 52; ++b)
                for (Card c = 1; c <= 52; ++c)
                    wrong += LookUpHandValue(a, b, c, threeOfAKind) != HandValueOf(a, b, c, threeOfAKind);
    EXPECT_EQ(wrong, 0);
}

// Example: KingBeatsSmallPair holds the 2 and 3 of Clubs, worth 5 together, against a lone King
// worth 10, so the best suit gives 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandValueTest,
    ::testing::Values(HandCase{"AceKingQueen", C(2, 1), C(2, 13), C(2, 12), true, 310},
                      HandCase{"ThreeSevensOn", C(1, 7), C(2, 7), C(3, 7), true, 305},
                      HandCase{"ThreeSevensOff", C(1, 7), C(2, 7), C(3, 7), false, 70},
                      HandCase{"ThreeAcesOff", C(1, 1), C(2, 1), C(3, 1), false, 110},
                      HandCase{"KingBeatsSmallPair", C(1, 2), C(1, 3), C(2, 13), true, 100},
                      HandCase{"PairBeatsAce", C(3, 9), C(3, 8), C(4, 1), true, 170},
                      HandCase{"OneSuitNeverThreeOfAKind", C(4, 2), C(4, 3), C(4, 4), true, 90},
                      HandCase{"TwoSixOfThreeSuits", C(1, 2), C(2, 6), C(3, 9), true, 90},
                      HandCase{"TenJackQueen", C(1, 10), C(1, 11), C(1, 12), true, 300}),
    testing::CaseName);

TEST(CardTest, SuitRankAndPoints) {
    EXPECT_EQ(CardSuit(1), 1);
    EXPECT_EQ(CardSuit(13), 1);
    EXPECT_EQ(CardSuit(14), 2);
    EXPECT_EQ(CardSuit(52), 4);
    EXPECT_EQ(CardRank(14), 1);
    EXPECT_EQ(CardRank(52), 13);
    // Card 27 is the Ace of Hearts (2·13 + 1), worth 110; 35 is its Nine, worth 90, and 39 its
    // King, worth 100.
    EXPECT_EQ(CardPoints(27), 110);
    EXPECT_EQ(CardPoints(35), 90);
    EXPECT_EQ(CardPoints(39), 100);
    // PairValue sums two cards only when their suits match: the Ace and Ten of Clubs give 210, and
    // different suits give 0.
    EXPECT_EQ(PairValue(C(1, 1), C(1, 10)), 210);
    EXPECT_EQ(PairValue(C(1, 1), C(2, 10)), 0);
}

TEST(CardTest, ShownValues) {
    EXPECT_EQ(FormatHandValue(310), "31");
    EXPECT_EQ(FormatHandValue(170), "17");
    EXPECT_EQ(FormatHandValue(305), "30\u00bd");
    EXPECT_EQ(HandValueInText(170), " 17");
    EXPECT_EQ(HandValueInText(305), " 30.5");
    // The 3 gets a leading space while -1 has none, its minus sign taking that place.
    EXPECT_EQ(NumberInText(3), " 3");
    EXPECT_EQ(NumberInText(-1), "-1");
}

} // namespace
} // namespace trinka
