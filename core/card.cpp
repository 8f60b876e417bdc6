#include "core/card.h"

#include "core/gamesettings.h"
#include "core/gamestate.h"

#include <cstdlib>

namespace trinka {

std::int16_t HandValue(const GameState& state, const GameSettings& settings, int seat) {
    const auto first = static_cast<std::size_t>(3 * seat);
    return HandValueOf(state.Hand[first], state.Hand[first + 1], state.Hand[first + 2],
                       settings.ThreeOfAKind);
}

std::string FormatHandValue(std::int16_t value) {
    if (value == ThreeOfAKindValue) return "30\u00bd";
    return std::to_string(value / 10);
}

std::string NumberInText(long value) {
    std::string text = std::to_string(value);
    if (value >= 0) text.insert(text.begin(), ' '); // the sign's place
    return text;
}

std::string HandValueInText(std::int16_t value) {
    std::string text = NumberInText(value / 10);
    if (value % 10 != 0) {
        text += '.';
        text += std::to_string(std::abs(value % 10));
    }
    return text;
}

} // namespace trinka
