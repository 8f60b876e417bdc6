#pragma once

#include <cstdint>
#include <string_view>

namespace trinka {

/// Texts the game shows beyond its text table (the View menu, the keyboard hints), kept apart so
/// that the text table stays exactly as the settings and help pages know it. English, German,
/// Dutch and French have their own; Spanish and Italian, still only begun, read English.
enum class Phrase : std::uint8_t {
    MenuView,
    MenuFullScreen,
    MenuMoves,
    MenuShowHandValue,
    MenuSound,
    KeysHint,
    Count
};

/// The phrase in `language` (an index of LanguageList).
std::string_view PhraseText(Phrase phrase, int language);

} // namespace trinka
