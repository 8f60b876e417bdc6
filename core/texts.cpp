/*
 * Looks texts up by id in the id-sorted text table. It falls back to fixed strings for an unknown
 * id, a language outside 0..5, or a missing translation. It also maps a language index to its
 * two-letter code in the second half of LanguageList.
 */
#include "core/texts.h"

#include "core/texttable.h"

#include <algorithm>

namespace trinka {

namespace {

constexpr const char* MissingText = "???";
constexpr const char* UndefinedText = "Undefined text id";

} // namespace

static_assert(sizeof(TextId) == sizeof(std::int16_t));
// Every language code entry must be two characters long.
static_assert(std::ranges::all_of(LanguageList.begin() + LanguageCount, LanguageList.end(),
                                  [](std::string_view code) { return code.size() == 2; }));

void InitLanguageList() {}

std::string GetText(TextId id, int language) {
    const auto table = TextTable();
    // The binary search relies on TextTable being in increasing id order; it finds the first row
    // whose id is not below the requested one.
    const auto row = std::ranges::lower_bound(table, std::int16_t{id}, {}, &TextRow::id);
    if (row == table.end() || row->id != id) {
        // The number takes the place of a sign: a blank before a non-negative id, none before a minus.
        return std::string(UndefinedText) + (id >= 0 ? " " : "") + std::to_string(std::int16_t{id});
    }
    if (language < 0 || language >= LanguageCount) return MissingText;
    const char* text = row->texts[static_cast<std::size_t>(language)];
    return text != nullptr ? text : MissingText;
}

std::string LanguageCode(int language) {
    if (language < 0 || language >= LanguageCount) return {};
    // Language 3 reads entry 9, "nl".
    return std::string(LanguageList[static_cast<std::size_t>(language + LanguageCount)]);
}

} // namespace trinka
