// Feeds arbitrary bytes to the settings reader, both as parsed text and as a real trinka.ini
// and install.log, and checks what every accepted file must satisfy.
#include "core/gamesettings.h"
#include "core/latin1.h"
#include "core/settingsfile.h"
#include "core/texts.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

std::filesystem::path g_folder;
trinka::GameSettings g_defaults;

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "settings fuzz: %s\n", what);
    std::abort();
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    Check(out != nullptr, "cannot write the scratch file");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

void CheckAccepted(const trinka::GameSettings& s) {
    using namespace trinka;
    Check(s.PlayerCount >= 2 && s.PlayerCount <= SeatCount, "player count out of range");
    Check(s.DeckBack >= 0 && s.DeckBack <= 6, "deck back out of range");
    Check(s.CoinPicture >= 0 && s.CoinPicture <= 4, "coin picture out of range");
    Check(s.GameSpeed >= 0 && s.GameSpeed <= 2, "game speed out of range");
    Check(s.Language >= 0 && s.Language <= 5, "language not repaired");
    Check(s.NotifyDelayMs >= 200 && s.NotifyDelayMs <= 10000, "delay not repaired");
    for (const auto& name : s.PlayerNames)
        Check(Utf8Length(name) <= MaxNameLength, "name longer than 20");

    // What was read must survive a save and a load unchanged (a line break inside a name cannot).
    GameSettings expected = s;
    for (auto& name : expected.PlayerNames)
        std::replace(name.begin(), name.end(), '\r', '?');
    GameSettings again;
    Check(ParseSettings(EncodeSettingsFile(s), again), "a saved record does not read back");
    Check(again == expected, "a saved record reads back different");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    trinka::InitLanguageList();
    // A memory file system where there is one: on ext4 every rewrite of a file waits for the disk.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "trinka-fuzz-XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder");
    g_folder = pattern;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_folder, ec);
    });
    trinka::SetDefaultSettings(g_defaults, g_folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trinka;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    GameSettings parsed = g_defaults;
    parsed.PlayerNames[0] = "untouched";
    const GameSettings before = parsed;
    const bool accepted = ParseSettings(bytes, parsed);
    if (accepted) {
        CheckAccepted(parsed);
    } else {
        Check(parsed == before, "a rejected file changed the record");
    }

    // The file reader keeps only line prefixes; it must come to the same record.
    WriteFile(g_folder / "trinka.ini", bytes);
    GameSettings loaded;
    LoadSettings(loaded, g_folder / "trinka.ini");
    std::filesystem::remove(g_folder / "trinka.ini");
    Check(loaded == (accepted ? parsed : g_defaults), "file and text reading disagree");

    WriteFile(g_folder / "install.log", bytes);
    const std::int16_t language = DetectInstallLanguage(g_folder);
    std::filesystem::remove(g_folder / "install.log");
    Check(language >= 0 && language < LanguageCount, "detected language out of range");
    return 0;
}
