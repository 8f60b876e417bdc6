// Writes the seed corpus for trinka_fuzz_settings into the folder given as the only argument:
// saved files of a few records and the damaged forms the reader must recognise.
#include "core/gamesettings.h"
#include "core/settingsfile.h"
#include "core/texts.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using trinka::GameSettings;

// Cuts the text at each "\r\n" and drops the terminators, so Join can put the lines back with
// either ending; empty text gives no lines.
std::vector<std::string> SplitCrLf(const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// Appends the ending after every line, the last one included, so the result always ends with a
// terminator.
std::string Join(const std::vector<std::string>& lines, const char* end) {
    std::string bytes;
    for (const auto& line : lines)
        bytes += line + end;
    return bytes;
}

// Binary mode writes each "\n" and "\r\n" exactly as given, on every platform.
void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char** argv) {
    // Exits with 2 unless exactly one folder is given.
    if (argc != 2) {
        std::cerr << "usage: trinka_fuzz_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    trinka::InitLanguageList();

    GameSettings defaults;
    // The path handed over lies inside the seed folder and is never created here.
    trinka::SetDefaultSettings(defaults, folder / "no-install-log-here");
    // A second record with many fields moved off their defaults, and names with multi-byte UTF-8,
    // one empty and one of exactly 20 characters.
    GameSettings other = defaults;
    other.PlayerCount = 7;
    other.DeckBack = 6;
    other.OpenCards = other.TrinkaScore = other.InfiniteRounds = other.UseDrawPile = true;
    other.AutoCloseNotify = other.HideKnockSwap = true;
    other.GameSpeed = 0;
    other.Language = 5;
    other.NotifyDelayMs = 200;
    other.PlayerNames = {"Zo\xc3\xab", "Fran\xc3\xa7ois", "Twenty characters ok", "", "x", "\xc3\xbf", "?"};
    other.HighScores[0] = {"Jos\xc3\xa9", "H", "999", "3"};
    other.HighScores[9] = {"", "", "0", "0"};

    const std::vector<std::string> base = SplitCrLf(trinka::EncodeSettingsFile(defaults));
    // Each edit overwrites or truncates fixed line indices and columns of the default lines, so
    // every edit depends on the layout EncodeSettingsFile writes; pop_back leaves one line fewer.
    const std::vector<std::pair<std::string, std::function<void(std::vector<std::string>&)>>> edits = {
        {"one-player", [](auto& l) { l[3][0] = 'B'; }},
        {"language-07", [](auto& l) { l[3].replace(19, 2, "07"); }},
        {"delay-00150", [](auto& l) { l[3].replace(21, 5, "00150"); }},
        {"delay-99999", [](auto& l) { l[3].replace(21, 5, "99999"); }},
        {"data-line-short", [](auto& l) { l[3].resize(9); }},
        {"twenty-lines", [](auto& l) { l.pop_back(); }},
        {"score-line-short", [](auto& l) { l[20].resize(135); }},
        {"long-name", [](auto& l) { l[4] = std::string(40, 'N'); }},
    };

    // The same default record twice, once with CRLF and once with bare LF line ends.
    Write(folder / "defaults.ini", Join(base, "\r\n"));
    Write(folder / "defaults-lf.ini", Join(base, "\n"));
    Write(folder / "other.ini", trinka::EncodeSettingsFile(other));
    for (const auto& [name, edit] : edits) {
        // A fresh copy for each edit, so each seed carries just one change.
        std::vector<std::string> lines = base;
        edit(lines);
        Write(folder / (name + ".ini"), Join(lines, "\r\n"));
    }
    // Two small install logs, one with CRLF and one with LF line ends.
    Write(folder / "install-de.log", "Setup log\r\nLanguage  : DE\r\n");
    Write(folder / "install-es.log", "x\n123456789012es\n");
    return 0;
}
