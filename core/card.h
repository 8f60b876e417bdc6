#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace trinka {

struct GameSettings;
struct GameState;

/// A card 1..52, suit by suit (1..13 the first suit, Ace to King); 0 marks an empty slot.
using Card = std::int16_t;

inline constexpr Card NoCard = 0;

/// Hand values are whole numbers in tenths of a point, so 30½ needs no fractions.
inline constexpr std::int16_t TrinkaValue = 310;
inline constexpr std::int16_t ThreeOfAKindValue = 305;
/// Above every hand value: where a search for the lowest hand starts.
inline constexpr std::int16_t AboveEveryHand = 320;

/// Points of each rank (index rank - 1) in tenths: Ace 11, pictures 10, numbers their face value.
inline constexpr std::array<std::int16_t, 13> CardPointTable = {110, 20, 30,  40,  50,  60, 70,
                                                                80,  90, 100, 100, 100, 100};

constexpr int CardSuit(Card c) {
    return (c - 1) / 13 + 1;
}
constexpr int CardRank(Card c) {
    return (c - 1) % 13 + 1;
}
constexpr bool SameSuit(Card a, Card b) {
    return CardSuit(a) == CardSuit(b);
}
constexpr bool SameRank(Card a, Card b) {
    return CardRank(a) == CardRank(b);
}
constexpr std::int16_t CardPoints(Card c) {
    return CardPointTable[static_cast<std::size_t>((c - 1) % 13)];
}

namespace detail {
// Suit, rank and points of every card, looked up rather than divided out: hands are valued
// millions of times a second in the simulator.
struct CardFacts {
    std::array<std::int8_t, 53> suit{};
    std::array<std::int8_t, 53> rank{};
    std::array<std::int16_t, 53> points{};
};
inline constexpr CardFacts Facts = [] {
    CardFacts f;
    for (int c = 1; c <= 52; ++c) {
        f.suit[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(CardSuit(static_cast<Card>(c)));
        f.rank[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(CardRank(static_cast<Card>(c)));
        f.points[static_cast<std::size_t>(c)] = CardPoints(static_cast<Card>(c));
    }
    return f;
}();
} // namespace detail

/// Value of two cards that may count together: their sum when they share a suit, else 0.
constexpr std::int16_t PairValue(Card a, Card b) {
    return SameSuit(a, b) ? static_cast<std::int16_t>(CardPoints(a) + CardPoints(b)) : 0;
}

/// Value of three cards: the best single-suit total, or 305 for three of a rank when allowed.
constexpr std::int16_t HandValueOf(Card c0, Card c1, Card c2, bool threeOfAKind) {
    // Written without branches: which suits match is as good as random, and the computer
    // player values nine trial hands a turn.
    const auto& f = detail::Facts;
    const auto i0 = static_cast<std::size_t>(c0), i1 = static_cast<std::size_t>(c1),
               i2 = static_cast<std::size_t>(c2);
    const int s0 = f.suit[i0], s1 = f.suit[i1], s2 = f.suit[i2];
    const int p0 = f.points[i0], p1 = f.points[i1], p2 = f.points[i2];
    const int same01 = -static_cast<int>(s0 == s1), same02 = -static_cast<int>(s0 == s2),
              same12 = -static_cast<int>(s1 == s2); // all ones or all zeros, used as masks
    // With at most two cards of one suit, the best is a lone card or one suited pair.
    int best = std::max(std::max(p0, p1), p2);
    best = std::max(best, (p0 + p1) & same01);
    best = std::max(best, (p0 + p2) & same02);
    best = std::max(best, (p1 + p2) & same12);
    // Three of a kind can only happen across suits, so it never meets the all-one-suit case.
    const int kind =
        -static_cast<int>(threeOfAKind & (f.rank[i0] == f.rank[i1]) & (f.rank[i0] == f.rank[i2]));
    best = (ThreeOfAKindValue & kind) | (best & ~kind);
    const int oneSuit = same01 & same02;
    return static_cast<std::int16_t>(((p0 + p1 + p2) & oneSuit) | (best & ~oneSuit));
}

namespace detail {
// Every hand valued once, at compile time: a byte per three cards (index c0 * 53 * 53 + c1 * 53 +
// c2), the best single-suit total in whole points, plus ThreeOfARankBit for three of a rank. The
// computer player looks up ten hands a decision, with no start-up cost for the table.
inline constexpr std::size_t HandTableSpan = 53;
inline constexpr std::uint8_t ThreeOfARankBit = 0x40;
extern const std::array<std::uint8_t, HandTableSpan * HandTableSpan * HandTableSpan> HandTable;
// Hand values in tenths by table byte: [0] without three of a kind, [1] with it.
extern const std::array<std::array<std::int16_t, 128>, 2> HandTableValues;
} // namespace detail

/// Where the hands that keep cards `a` and `b` begin in the hand table; the third card is added.
constexpr std::size_t HandRow(Card a, Card b) {
    return (static_cast<std::size_t>(a) * detail::HandTableSpan + static_cast<std::size_t>(b)) *
           detail::HandTableSpan;
}

/// The value table for a setting of three of a kind, indexed by a byte of the hand table.
inline const std::array<std::int16_t, 128>& HandValuesFor(bool threeOfAKind) {
    return detail::HandTableValues[threeOfAKind ? 1 : 0];
}

/// HandValueOf, looked up.
inline std::int16_t LookUpHandValue(Card c0, Card c1, Card c2, bool threeOfAKind) {
    return HandValuesFor(threeOfAKind)[detail::HandTable[HandRow(c0, c1) + static_cast<std::size_t>(c2)]];
}

/// Value of the three cards that `seat` holds in the game state.
std::int16_t HandValue(const GameState& state, const GameSettings& settings, int seat);

/// A value as the table shows it: "31", "17", and "30½" for 305.
std::string FormatHandValue(std::int16_t value);

/// A value joined to a message: a leading blank for the sign, a decimal point when needed (" 17", " 30.5").
std::string HandValueInText(std::int16_t value);

/// A whole number joined to a message: a leading blank in the place of the sign (" 3", "-1").
std::string NumberInText(long value);

} // namespace trinka
