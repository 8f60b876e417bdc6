#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace trinka {

using TextId = std::int16_t;

inline constexpr int LanguageCount = 6;

/// Display names (entries 0..5) and two-letter codes (entries 6..11) of the six languages.
extern std::array<std::string, 2 * LanguageCount> LanguageList;

/// Fills LanguageList; called once at start-up before the settings are read.
void InitLanguageList();

/// The text `id` in `language` (0..5): "???" where that language has no text for the id,
/// "Undefined text id" and the id for an id the table does not know.
std::string GetText(TextId id, int language);

/// The two-letter code of a language, e.g. "nl" for 3.
std::string LanguageCode(int language);

} // namespace trinka
