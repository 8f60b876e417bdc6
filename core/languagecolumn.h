#pragma once

#include <array>
#include <cstddef>

namespace trinka {

/// The tables of our own beside the text table have four columns: English, German, Dutch and
/// French. Spanish and Italian, only begun, read English.
inline constexpr std::size_t LanguageColumns = 4;

/// The column of a language index of LanguageList; English for an index out of range.
constexpr std::size_t LanguageColumn(int language) {
    constexpr std::array<std::size_t, 6> column = {0, 1, 0, 2, 0, 3};
    return language >= 0 && language < static_cast<int>(column.size())
               ? column[static_cast<std::size_t>(language)]
               : 0;
}

} // namespace trinka
