/*
 * Reads and writes the settings file as fixed lines: header lines, one data line of letter and
 * fixed-width fields, one line for each seat name, then the high-score rows in a digit code.
 * ParseLines decodes the lines into a copy that replaces the caller's settings only when every
 * check passes, and LoadSettings falls back to the defaults otherwise. EncodeSettingsFile builds
 * the same layout for SaveSettings.
 */
#include "core/settingsfile.h"

#include "core/gamesettings.h"
#include "core/latin1.h"
#include "core/linereader.h"
#include "core/safefile.h"
#include "core/texts.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace trinka {
namespace {

constexpr std::array<const char*, 3> HeaderLines = {
    "[Trinka]", "non-configurable INI file, use Trinka to modify == manual changes may influence performance",
    "[Data]"};
// Covers the header, the data line, the SeatCount names and the score rows; ParseLines rejects a
// file with fewer lines.
constexpr std::size_t FileLineCount = 21;
constexpr std::size_t DataLineIndex = 3;
constexpr std::size_t FirstNameLineIndex = 4;
constexpr std::size_t FirstScoreLineIndex = FirstNameLineIndex + SeatCount;
constexpr const char* LineEnd = "\r\n";

// A 20-wide text, an 8-wide text and two 3-digit numbers: 20+8+3+3 gives PlainRowLength 34, and
// each plain character becomes four code characters, 136 in all.
constexpr std::array<std::size_t, 4> ScoreColumnWidths = {20, 8, 3, 3};
constexpr std::size_t PlainRowLength = 34;
constexpr std::size_t CodeRowLength = 4 * PlainRowLength;
constexpr char ScoreRowEnd = '&';

// No field of the file needs more of a line than a score row; the rest of a line is never read.
constexpr std::size_t LinePrefixKept = 256;

constexpr int LetterBase = 65; // "A"
constexpr std::int16_t MaxDeckBack = 6;
constexpr std::int16_t MaxCoinPicture = 4;

// Leading blanks skipped, digits up to the first other character, no digits gives 0; nothing
// when the value does not fit 16 bits.
std::optional<std::int16_t> DecimalValue(std::string_view text) {
    // E.g. "  12x" gives 12, "" and "x" give 0, and "40000" gives nothing once 4000 grows past
    // 32767.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    int value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::numeric_limits<std::int16_t>::max()) return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

// Characters at 1-based `position` of the data line; a short line gives fewer or none.
std::string_view Field(std::string_view line, std::size_t position, std::size_t width = 1) {
    // A position past the end gives an empty view and substr clips the width; e.g. on a
    // 20-character line, Field(line, 20, 2) gives one character.
    return position - 1 < line.size() ? line.substr(position - 1, width) : std::string_view{};
}

std::optional<std::int16_t> LetterCode(std::string_view line, std::size_t position) {
    const std::string_view field = Field(line, position);
    if (field.empty()) return std::nullopt;
    // The byte minus LetterBase, e.g. 'E' gives 4; a missing character makes the whole line
    // invalid.
    return static_cast<std::int16_t>(static_cast<unsigned char>(field[0]) - LetterBase);
}

std::string ZeroFilled(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string FixedWidth(std::string_view latin1, std::size_t width) {
    // Cut to `width` bytes or padded with blanks, so each column lands at a fixed offset.
    std::string column(latin1.substr(0, width));
    column.resize(width, ' ');
    return column;
}

std::string PlainScoreRow(const std::array<std::string, 4>& row) {
    std::string plain;
    for (std::size_t c = 0; c < row.size(); ++c)
        plain += FixedWidth(Utf8ToLatin1(row[c]), ScoreColumnWidths[c]);
    return plain;
}

bool DecodeDataLine(std::string_view line, GameSettings& s) {
    const auto playerCount = LetterCode(line, 1);
    const auto deckBack = LetterCode(line, 2);
    const auto coinPicture = LetterCode(line, 9);
    // A data line too short to reach positions 1, 2 or 9 is refused; flags past its end read as
    // false.
    if (!playerCount || !deckBack || !coinPicture) return false;
    s.PlayerCount = *playerCount;
    s.DeckBack = *deckBack;
    s.CoinPicture = *coinPicture;
    s.OpenCards = Field(line, 3) == "P";
    s.StopWhenHumanOut = Field(line, 4) == "P";
    s.ThreeOfAKind = Field(line, 5) == "D";
    s.TrinkaScore = Field(line, 6) == "S";
    s.InfiniteRounds = Field(line, 8) == "I";
    s.UseDrawPile = Field(line, 10) == "Y";
    s.DeadMansCoin = Field(line, 11) == "D";
    s.NotifyRoundStart = Field(line, 12, 2) == "AN";
    s.AutoCloseNotify = Field(line, 14) == "A";
    s.HideKnockSwap = Field(line, 15) == "H";
    const auto language = DecimalValue(Field(line, 20, 2));
    const auto delay = DecimalValue(Field(line, 22, 5));
    if (!language || !delay) return false;
    s.Language = *language;
    s.NotifyDelayMs = *delay;
    const std::string_view speed = Field(line, 7);
    s.GameSpeed = speed == "S" ? 2 : speed == "N" ? 1 : 0;
    return true;
}

bool ParseLines(std::span<const std::string_view> lines, GameSettings& settings) {
    if (lines.size() < FileLineCount) return false;
    // Works on a copy, so a refused file leaves `settings` as it was.
    GameSettings read = settings;
    if (!DecodeDataLine(lines[DataLineIndex], read)) return false;
    for (int i = 0; i < SeatCount; ++i) {
        // Each name is cut to MaxNameLength bytes of Latin-1 before conversion.
        read.PlayerNames[i] = Latin1ToUtf8(lines[FirstNameLineIndex + i].substr(0, MaxNameLength));
    }
    for (int r = 0; r < HighScoreRows; ++r) {
        auto row = DecodeScoreRow(lines[FirstScoreLineIndex + r], r);
        if (!row) return false;
        read.HighScores[r] = std::move(*row);
    }
    // Out-of-range counts and picture numbers reject the file, while a bad language or delay below
    // falls back to a default instead.
    if (read.PlayerCount < 2 || read.PlayerCount > SeatCount || read.DeckBack < 0 ||
        read.DeckBack > MaxDeckBack || read.CoinPicture < 0 || read.CoinPicture > MaxCoinPicture) {
        return false;
    }
    if (read.Language < 0 || read.Language >= LanguageCount) read.Language = 0;
    if (read.NotifyDelayMs < MinNotifyDelayMs || read.NotifyDelayMs > MaxNotifyDelayMs)
        read.NotifyDelayMs = DefaultNotifyDelayMs;
    settings = std::move(read);
    return true;
}

} // namespace

std::string EncodeDataLine(const GameSettings& s) {
    std::string line;
    line += static_cast<char>(LetterBase + s.PlayerCount);
    line += static_cast<char>(LetterBase + s.DeckBack);
    line += s.OpenCards ? 'P' : 'C';
    line += s.StopWhenHumanOut ? 'P' : 'N';
    line += s.ThreeOfAKind ? 'D' : 'N';
    line += s.TrinkaScore ? 'S' : 'N';
    line += s.GameSpeed == 0 ? 'F' : s.GameSpeed == 1 ? 'N' : 'S';
    line += s.InfiniteRounds ? 'I' : 'F';
    line += static_cast<char>(LetterBase + s.CoinPicture);
    line += s.UseDrawPile ? 'Y' : 'N';
    line += s.DeadMansCoin ? 'D' : 'Q';
    line += s.NotifyRoundStart ? "AN" : "NO";
    line += s.AutoCloseNotify ? 'A' : 'W';
    line += s.HideKnockSwap ? 'H' : 'S';
    // Positions 16 to 19 hold this fixed text, which DecodeDataLine skips; it reads the language
    // from position 20 and the delay from position 22.
    line += "QRTZ";
    line += ZeroFilled(s.Language, 2);
    line += ZeroFilled(s.NotifyDelayMs, 5);
    return line;
}

std::string EncodeScoreRow(std::string_view plainRow, int r) {
    std::string code;
    code.reserve(4 * plainRow.size());
    for (char ch : plainRow) {
        // Each byte plus 3r becomes four decimal digits, each shifted to digit+100-r; e.g. byte 65
        // in row 1 gives 68, then "0068", then codes 99, 99, 105, 107.
        const int n = static_cast<unsigned char>(ch) + 3 * r;
        for (const char digit : ZeroFilled(n, 4))
            code += static_cast<char>(digit - '0' + 100 - r);
    }
    return code;
}

std::optional<std::array<std::string, 4>> DecodeScoreRow(std::string_view line, int r) {
    // Only the first 136 characters are read; the '&' that closes a saved row is ignored.
    if (line.size() < CodeRowLength) return std::nullopt;
    std::string plain;
    for (std::size_t j = 0; j < PlainRowLength; ++j) {
        // A code character outside the digit range still spells its value as decimal text; the
        // four texts together then rarely make a valid character code.
        std::string number;
        for (std::size_t k = 0; k < 4; ++k) {
            number += std::to_string(static_cast<unsigned char>(line[4 * j + k]) + r - 100);
        }
        const auto value = DecimalValue(number);
        if (!value) return std::nullopt;
        // This reverses the encoding: the codes 99, 99, 105, 107 in row 1 give back "0068", which
        // is 68, and 68-3 = 65.
        const int code = *value - 3 * r;
        if (code < 0 || code > 255) return std::nullopt;
        plain += static_cast<char>(code);
    }
    const std::string_view p = plain;
    // The middle column loses its trailing blanks; the first column keeps its padding.
    std::string_view playedBy = p.substr(20, 8);
    while (!playedBy.empty() && playedBy.back() == ' ')
        playedBy.remove_suffix(1);
    // Three characters stay below 1000, so DecimalValue always yields a value for the two number
    // columns; text not starting with a digit reads as 0.
    return std::array<std::string, 4>{Latin1ToUtf8(p.substr(0, 20)), Latin1ToUtf8(playedBy),
                                      std::to_string(*DecimalValue(p.substr(28, 3))),
                                      std::to_string(*DecimalValue(p.substr(31, 3)))};
}

bool ParseSettings(std::string_view bytes, GameSettings& settings) {
    const std::vector<std::string_view> lines = SplitLines(bytes, FileLineCount);
    return ParseLines(lines, settings);
}

void LoadSettings(GameSettings& settings, const std::filesystem::path& file) {
    // Only the first LinePrefixKept bytes of each line are kept; an unreadable file or any refused
    // field gives the defaults for the file's folder.
    if (const auto lines = ReadLinePrefixes(file, FileLineCount, LinePrefixKept)) {
        const std::vector<std::string_view> views(lines->begin(), lines->end());
        if (ParseLines(views, settings)) return;
    }
    SetDefaultSettings(settings, file.parent_path());
}

std::string EncodeSettingsFile(const GameSettings& settings) {
    std::string out;
    for (const char* header : HeaderLines)
        out.append(header).append(LineEnd);
    out += EncodeDataLine(settings) + LineEnd;
    for (const std::string& name : settings.PlayerNames) {
        std::string latin1 = Utf8ToLatin1(name);
        // A line break inside a name would shift every later line of the file.
        std::replace_if(
            latin1.begin(), latin1.end(), [](char c) { return c == '\r' || c == '\n'; }, '?');
        out += latin1 + LineEnd;
    }
    for (int r = 0; r < HighScoreRows; ++r) {
        // Each row is coded with its own index r, so moving a row to another place without
        // encoding it again would change how it decodes.
        out += EncodeScoreRow(PlainScoreRow(settings.HighScores[r]), r) + ScoreRowEnd + LineEnd;
    }
    return out;
}

bool SaveSettings(const GameSettings& settings, const std::filesystem::path& file) {
    return ReplaceFileContents(file, EncodeSettingsFile(settings));
}

} // namespace trinka
