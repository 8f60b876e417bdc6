/*
 * Fills two tables at compile time that LookUpHandValue combines. HandTable holds a byte for each
 * ordered triple of slots 0..52, with the best single-suit total in whole points and
 * ThreeOfARankBit for three of a rank. HandTableValues turns that byte into tenths, for three of a
 * kind both off and on. The remaining functions value a seat's hand and turn values into display
 * text.
 */
#include "core/card.h"

#include "core/gamesettings.h"
#include "core/gamestate.h"

#include <cstdlib>

namespace trinka {

namespace detail {

// Written plainly, with raw arrays: the compiler's budget for constant evaluation counts every
// operation, and HandValueOf for 140,608 hands would exceed it.
constinit const std::array<std::uint8_t, HandTableSpan* HandTableSpan* HandTableSpan> HandTable = [] {
    // Triples that contain slot 0 stay 0.
    std::array<std::uint8_t, HandTableSpan * HandTableSpan * HandTableSpan> table{};
    int suit[53] = {}, rank[53] = {}, points[53] = {};
    for (int c = 1; c <= 52; ++c) {
        // Suit and rank here count from 0. Points are whole points, so an Ace gives 110 / 10 = 11.
        suit[c] = (c - 1) / 13;
        rank[c] = (c - 1) % 13;
        points[c] = CardPointTable[static_cast<std::size_t>(rank[c])] / 10;
    }
    std::uint8_t* entry = table.data();
    for (int a = 0; a <= 52; ++a) {
        for (int b = 0; b <= 52; ++b) {
            // entry moves on with c even for skipped triples, so it always stays at index a * 53 *
            // 53 + b * 53 + c.
            for (int c = 0; c <= 52; ++c, ++entry) {
                if (a == 0 || b == 0 || c == 0) continue;
                // The best single-suit total: with at most two cards of one suit, a lone card or a pair.
                int best;
                bool kind = false; // three of a rank are three suits
                if (suit[a] == suit[b] && suit[a] == suit[c]) {
                    // Ace, King and Queen of one suit give 11 + 10 + 10 = 31.
                    best = points[a] + points[b] + points[c];
                } else {
                    kind = rank[a] == rank[b] && rank[a] == rank[c];
                    best = points[a] > points[b] ? points[a] : points[b];
                    best = points[c] > best ? points[c] : best;
                    if (suit[a] == suit[b] && points[a] + points[b] > best) best = points[a] + points[b];
                    if (suit[a] == suit[c] && points[a] + points[c] > best) best = points[a] + points[c];
                    if (suit[b] == suit[c] && points[b] + points[c] > best) best = points[b] + points[c];
                }
                *entry = static_cast<std::uint8_t>(best | (kind ? ThreeOfARankBit : 0));
            }
        }
    }
    return table;
}();

constinit const std::array<std::array<std::int16_t, 128>, 2> HandTableValues = [] {
    std::array<std::array<std::int16_t, 128>, 2> values{};
    for (std::size_t byte = 0; byte < 128; ++byte) {
        // The low six bits, times ten, give back tenths. A byte of 0x40 | 21 gives 210 with three
        // of a kind off and 305 with it on.
        const auto points = static_cast<std::int16_t>((byte & (ThreeOfARankBit - 1)) * 10);
        values[0][byte] = points;
        values[1][byte] = (byte & ThreeOfARankBit) ? ThreeOfAKindValue : points;
    }
    return values;
}();

} // namespace detail

std::int16_t HandValue(const GameState& state, const GameSettings& settings, int seat) {
    // Seat n holds Hand[3n] to Hand[3n + 2], so seat 2 holds 6, 7 and 8.
    const auto first = static_cast<std::size_t>(3 * seat);
    return LookUpHandValue(state.Hand[first], state.Hand[first + 1], state.Hand[first + 2],
                           settings.ThreeOfAKind);
}

std::string FormatHandValue(std::int16_t value) {
    if (value == ThreeOfAKindValue) return "30\u00bd";
    // 170 becomes "17".
    return std::to_string(value / 10);
}

std::string NumberInText(long value) {
    std::string text = std::to_string(value);
    // Negative numbers already have a '-' in that place.
    if (value >= 0) text.insert(text.begin(), ' '); // the sign's place
    return text;
}

std::string HandValueInText(std::int16_t value) {
    // 305 gives " 30" followed by ".5". abs keeps a negative remainder from printing a second '-',
    // so -15 gives "-1.5".
    std::string text = NumberInText(value / 10);
    if (value % 10 != 0) {
        text += '.';
        text += std::to_string(std::abs(value % 10));
    }
    return text;
}

} // namespace trinka
