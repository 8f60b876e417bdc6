#pragma once

#include "core/texts.h"

#include <array>
#include <span>

namespace trinka {

/// One defined text id with its text per language index; nullptr where that language has none.
struct TextRow {
    std::int16_t id;
    std::array<const char*, LanguageCount> texts;
};

/// Every defined text id, in increasing order of id.
std::span<const TextRow> TextTable();

} // namespace trinka
