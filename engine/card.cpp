#include "engine/card.h"

#include "engine/gamestate.h"
#include "settings/gamesettings.h"

#include <algorithm>

namespace trinka {

std::int16_t HandValueOf(Card c0, Card c1, Card c2, bool threeOfAKind) {
    const std::int16_t p0 = CardPoints(c0), p1 = CardPoints(c1), p2 = CardPoints(c2);
    if (SameSuit(c0, c2) && SameSuit(c0, c1)) return static_cast<std::int16_t>(p0 + p1 + p2);
    // Three of a kind can only happen across suits, so the all-one-suit case above never reaches it.
    if (threeOfAKind && SameRank(c0, c1) && SameRank(c0, c2)) return ThreeOfAKindValue;
    // With at most two cards of one suit, the best is a lone card or one suited pair.
    return std::max({p0, p1, p2, PairValue(c0, c1), PairValue(c0, c2), PairValue(c1, c2)});
}

std::int16_t HandValue(const GameState& state, const GameSettings& settings, int seat) {
    const auto first = static_cast<std::size_t>(3 * seat);
    return HandValueOf(state.Hand[first], state.Hand[first + 1], state.Hand[first + 2], settings.ThreeOfAKind);
}

std::string FormatHandValue(std::int16_t value) {
    if (value == ThreeOfAKindValue) return "30\u00bd";
    return std::to_string(value / 10);
}

std::string NumberInText(long value) {
    return (value >= 0 ? " " : "") + std::to_string(value);
}

std::string HandValueInText(std::int16_t value) {
    std::string text = NumberInText(value / 10);
    if (value % 10 != 0) text += "." + std::to_string(std::abs(value % 10));
    return text;
}

} // namespace trinka
