/*
 * Fills a GameSettings with its defaults, reading the language before anything else so that the
 * default computer names come in it. DetectInstallLanguage reads at most two lines of install.log,
 * each cut to 14 bytes, and compares the two characters at column 12 of the second line with each
 * language code, ignoring case. A missing file, a short file or an unknown code gives language 0.
 */
#include "core/gamesettings.h"

#include "core/linereader.h"
#include "core/texts.h"

#include <algorithm>
#include <cctype>

namespace trinka {
namespace {

constexpr std::size_t LanguageCodeColumn = 12; // 0-based start of characters 13-14

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::int16_t DetectInstallLanguage(const std::filesystem::path& installDir) {
    const auto lines = ReadLinePrefixes(installDir / "install.log", 2, LanguageCodeColumn + 2);
    if (!lines || lines->size() < 2) return 0;
    const std::string& second = (*lines)[1];
    const std::string_view code =
        second.size() > LanguageCodeColumn ? std::string_view(second).substr(LanguageCodeColumn, 2) : "";
    for (int language = 0; language < LanguageCount; ++language) {
        if (EqualIgnoringCase(code, LanguageCode(language))) return static_cast<std::int16_t>(language);
    }
    return 0;
}

void SetDefaultSettings(GameSettings& settings, const std::filesystem::path& installDir) {
    // The language comes first: the default computer names are taken in it.
    const std::int16_t language = DetectInstallLanguage(installDir);
    settings = GameSettings{};
    settings.Language = language;

    // Built rather than assigned from "?": GCC 12 warns falsely (-Wrestrict) on that assignment.
    settings.PlayerNames[0] = std::string(1, '?');
    // Seat 0 is the human's; seat i takes the i-th computer name, so seat 1 gets ComputerName1 and
    // seat 6 ComputerName6.
    for (int i = 1; i < SeatCount; ++i) {
        settings.PlayerNames[i] =
            GetText(static_cast<TextId>(TextId::ComputerName1 + i - 1), settings.Language);
    }

    for (auto& row : settings.HighScores)
        row = {"Vandor", "C", "50", "1"};
}

} // namespace trinka
