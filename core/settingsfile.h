#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace trinka {

struct GameSettings;

inline constexpr const char* SettingsFileName = "trinka.ini";

/// Reads the settings file into `settings`. Never fails: on any problem the settings end up
/// in their defaults (with "install.log" looked for beside the settings file).
void LoadSettings(GameSettings& settings, const std::filesystem::path& file = SettingsFileName);

/// Reads the bytes of a whole settings file. On success `settings` holds every field read, with
/// Language and NotifyDelayMs repaired when out of range; on a read failure (a result that
/// calls for the defaults) it returns false and leaves `settings` as it was.
bool ParseSettings(std::string_view bytes, GameSettings& settings);

/// The exact bytes that SaveSettings writes: 21 Latin-1 lines, each ended by CR LF.
std::string EncodeSettingsFile(const GameSettings& settings);

/// Writes the whole record. The file is replaced only once the new one is complete, so a
/// failed save leaves the previous file as it was; a target that cannot be opened for writing
/// is left alone. Returns false when the file could not be written.
[[nodiscard]] bool SaveSettings(const GameSettings& settings,
                                const std::filesystem::path& file = SettingsFileName);

/// The 26-character packed data line (line 4 of the file).
std::string EncodeDataLine(const GameSettings& settings);

/// Scrambles a 34-character plain row (single-byte text) of row index r (0..9) into 136 code characters.
std::string EncodeScoreRow(std::string_view plainRow, int r);

/// Reverses EncodeScoreRow into the four columns (names in UTF-8); nothing for a broken line.
std::optional<std::array<std::string, 4>> DecodeScoreRow(std::string_view line, int r);

} // namespace trinka
