#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace trinka {

/// What the screen reader and the move log say beyond the text table. A phrase may hold
/// the places {0}, {1} and {2}, filled by Say.
enum class Spoken : std::uint8_t {
    FaceDownCard,
    EmptyPlace,
    DrawPile,
    EmptyDrawPile,
    NotInPlay,
    NotAvailable,  ///< {0} a button's caption
    SeatOneCoin,   ///< {0} name
    SeatCoins,     ///< {0} name, {1} coins left
    SeatLost,      ///< {0} name, {1} the lost counter
    Takes,         ///< {0} name, {1} the card taken, {2} the card given
    Knocks,        ///< {0} name
    Swaps,         ///< {0} name
    SwapsBlind,    ///< {0} name
    DrawsUnseen,   ///< {0} name
    Draws,         ///< {0} name, {1} the card drawn, {2} the card it replaces
    HandValue,     ///< {0} name, {1} value
    LosesCoin,     ///< {0} name, {1} coins left
    LosesLastCoin, ///< {0} name: a loss with no coin left
    LosesCounted,  ///< {0} name, {1} the lost counter
    Count
};

/// The phrase in `language` (an index of LanguageList).
std::string_view SpokenText(Spoken phrase, int language);

/// The phrase with its places filled in order.
std::string Say(Spoken phrase, int language, std::initializer_list<std::string_view> args);

} // namespace trinka
