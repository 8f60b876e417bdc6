/*
 * Checks how a settings record becomes a 21-line file and back: three header lines and the data
 * line, seven Latin-1 player names and ten scrambled high-score rows, each line ended by CR LF.
 * Sample sets every field away from its default, Lines and Join split and rebuild a file so cases
 * can edit single lines, and AsReadBack gives what a load must return. ParseSettings either fills
 * the record or returns false and leaves it untouched, and LoadSettings then falls back to the
 * defaults. Odd files are loaded in a child process so that a hanging load fails instead of
 * stalling the run.
 */
#include "core/gamesettings.h"
#include "core/latin1.h"
#include "core/linereader.h"
#include "core/settingsfile.h"
#include "core/texts.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <tuple>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace trinka {
namespace {

using testing::Defaults;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Every field away from its default, names with characters beyond ASCII.
GameSettings Sample() {
    GameSettings s;
    s.PlayerCount = 6;
    s.DeckBack = 5;
    s.OpenCards = true;
    s.StopWhenHumanOut = false;
    s.ThreeOfAKind = false;
    s.TrinkaScore = true;
    s.GameSpeed = 2;
    s.InfiniteRounds = true;
    s.CoinPicture = 4;
    s.UseDrawPile = true;
    s.DeadMansCoin = false;
    s.NotifyRoundStart = false;
    s.AutoCloseNotify = true;
    s.HideKnockSwap = true;
    s.Language = 3;
    s.NotifyDelayMs = 10000;
    s.PlayerNames = {"Zo\xc3\xab",
                     "Twenty characters ok",
                     "Ana Mar\xc3\xad"
                     "a",
                     "J\xc3\xb6rg",
                     "x",
                     "",
                     "?"};
    // Odd rows get "C" and even rows "Human" in the second column, and each row has its own score,
    // so a swapped or dropped row shows.
    for (int r = 0; r < HighScoreRows; ++r) {
        s.HighScores[r] = {"Fran\xc3\xa7oise " + std::to_string(r), r % 2 ? "C" : "Human",
                           std::to_string(r * 97 + 5), std::to_string(r % 4)};
    }
    return s;
}

// Pads by characters, not bytes, up to MaxNameLength, which is how a loaded name column comes
// back; callers pass names no longer than that.
std::string PadName(const std::string& utf8) {
    return utf8 + std::string(MaxNameLength - Utf8Length(utf8), ' ');
}

// What a load gives back for a saved record: the stored name column keeps its padding.
GameSettings AsReadBack(GameSettings s) {
    // Only the score name column gains blanks; player names come back as saved.
    for (auto& row : s.HighScores)
        row[0] = PadName(row[0]);
    return s;
}

std::vector<std::string> Lines(const GameSettings& s) {
    std::vector<std::string> lines;
    const std::string bytes = EncodeSettingsFile(s);
    // Relies on every line, the last one too, ending in CR LF as the encoder writes it; each piece
    // pushed is one line without its ending.
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string bytes;
    for (const auto& line : lines)
        bytes += line + end;
    return bytes;
}

// Position 1 is the player count as a letter, 'C' for 2 and 'H' for 7 in the field cases below, so
// the default 4 gives 'E'; positions 20 and 21 hold the language and 22 to 26 the delay, both
// zero-padded.
TEST(SettingsFileTest, DefaultDataLine) {
    EXPECT_EQ(EncodeDataLine(Defaults()), "EACPDNNFCNDANWSQRTZ0003000");
}

TEST(SettingsFileTest, ScoreRowExampleBeginsWithCodeOfV) {
    // The plain row is 34 bytes: a 20-character name, an 8-character column and two 3-character
    // columns; the code uses four characters per plain byte, hence 136.
    const std::string plain = "Vandor" + std::string(14, ' ') + "C" + std::string(7, ' ') + "50 " + "1  ";
    const std::string code = EncodeScoreRow(plain, 0);
    ASSERT_EQ(code.size(), 136u);
    EXPECT_EQ(code.substr(0, 4), "ddlj");
    const auto row = DecodeScoreRow(code, 0);
    ASSERT_TRUE(row);
    // On decode the name column keeps its blanks up to 20 characters, while the other columns lose
    // theirs.
    EXPECT_EQ(*row, (std::array<std::string, 4>{PadName("Vandor"), "C", "50", "1"}));
}

TEST(SettingsFileTest, EveryByteOfEveryRowSurvivesTheScramble) {
    for (int r = 0; r < HighScoreRows; ++r) {
        // Thirteen blocks of 20 bytes starting at 0, 20, ..., 240 wrap modulo 256, so every byte
        // value passes through the name column of every row.
        for (int first = 0; first < 256; first += 20) {
            std::string plain;
            for (int k = 0; k < 20; ++k)
                plain += static_cast<char>((first + k) % 256);
            // For row 3 the third column is "39 ", read back as "39"; for row 0 it is "09 ", read
            // back as "9", so leading zeros are dropped.
            plain += "P1 x    " + std::to_string(r) + "9 " + " 42";
            const std::string code = EncodeScoreRow(plain, r);
            // Every code character lies between 91 and 109, whatever the plain byte.
            for (char c : code) {
                ASSERT_GE(static_cast<unsigned char>(c), 91) << r;
                ASSERT_LE(static_cast<unsigned char>(c), 109) << r;
            }
            // Text after the 136 code characters is ignored by the decoder.
            const auto row = DecodeScoreRow(code + "&trailing", r);
            ASSERT_TRUE(row);
            // Name bytes are taken as Latin-1 and come back as UTF-8, unpadded here because all 20
            // are used; the other columns lose leading and trailing blanks.
            EXPECT_EQ((*row)[0], Latin1ToUtf8(plain.substr(0, 20)));
            EXPECT_EQ((*row)[1], "P1 x");
            EXPECT_EQ((*row)[2], std::to_string(r * 10 + 9));
            EXPECT_EQ((*row)[3], "42");
        }
    }
}

struct DataFieldCase {
    const char* name;
    std::function<void(GameSettings&)> change;
    std::size_t position;
    std::string written;
};

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const DataFieldCase& c, std::ostream* os) {
    *os << c.name;
}

class DataFieldTest : public ::testing::TestWithParam<DataFieldCase> {};

// Changes one field from the defaults and checks its characters at the 1-based position, then that
// none of the other 26 characters moved, then that the whole file reads back.
TEST_P(DataFieldTest, WritesItsPositionAndReadsBack) {
    const DataFieldCase& c = GetParam();
    GameSettings s = Defaults();
    const std::string before = EncodeDataLine(s);
    c.change(s);
    const std::string line = EncodeDataLine(s);
    ASSERT_EQ(line.size(), 26u);
    EXPECT_EQ(line.substr(c.position - 1, c.written.size()), c.written);
    std::string rest = line;
    // Putting the default characters back at the field's place must restore the default line,
    // which fails if the change touched anything else.
    rest.replace(c.position - 1, c.written.size(), before.substr(c.position - 1, c.written.size()));
    EXPECT_EQ(rest, before) << "only the field's own characters change";

    GameSettings read = Defaults();
    ASSERT_TRUE(ParseSettings(EncodeSettingsFile(s), read));
    // The read starts from the defaults, so every changed field must come from the file.
    EXPECT_EQ(read, AsReadBack(s));
}

// NotifyRoundStart takes two characters, 12 and 13; the language is two digits and the delay five,
// zero-padded, so 200 is written as "00200".
INSTANTIATE_TEST_SUITE_P(
    Fields, DataFieldTest,
    ::testing::Values(
        DataFieldCase{"SevenPlayers", [](GameSettings& s) { s.PlayerCount = 7; }, 1, "H"},
        DataFieldCase{"TwoPlayers", [](GameSettings& s) { s.PlayerCount = 2; }, 1, "C"},
        DataFieldCase{"DeckBack", [](GameSettings& s) { s.DeckBack = 6; }, 2, "G"},
        DataFieldCase{"OpenCards", [](GameSettings& s) { s.OpenCards = true; }, 3, "P"},
        DataFieldCase{"GoOnWhenHumanOut", [](GameSettings& s) { s.StopWhenHumanOut = false; }, 4, "N"},
        DataFieldCase{"NoThreeOfAKind", [](GameSettings& s) { s.ThreeOfAKind = false; }, 5, "N"},
        DataFieldCase{"TrinkaScore", [](GameSettings& s) { s.TrinkaScore = true; }, 6, "S"},
        DataFieldCase{"Fast", [](GameSettings& s) { s.GameSpeed = 0; }, 7, "F"},
        DataFieldCase{"Slow", [](GameSettings& s) { s.GameSpeed = 2; }, 7, "S"},
        DataFieldCase{"InfiniteRounds", [](GameSettings& s) { s.InfiniteRounds = true; }, 8, "I"},
        DataFieldCase{"CoinPicture", [](GameSettings& s) { s.CoinPicture = 4; }, 9, "E"},
        DataFieldCase{"DrawPile", [](GameSettings& s) { s.UseDrawPile = true; }, 10, "Y"},
        DataFieldCase{"NoDeadMansCoin", [](GameSettings& s) { s.DeadMansCoin = false; }, 11, "Q"},
        DataFieldCase{"NoRoundNotice", [](GameSettings& s) { s.NotifyRoundStart = false; }, 12, "NO"},
        DataFieldCase{"AutoClose", [](GameSettings& s) { s.AutoCloseNotify = true; }, 14, "A"},
        DataFieldCase{"HideKnockSwap", [](GameSettings& s) { s.HideKnockSwap = true; }, 15, "H"},
        DataFieldCase{"French", [](GameSettings& s) { s.Language = 5; }, 20, "05"},
        DataFieldCase{"ShortDelay", [](GameSettings& s) { s.NotifyDelayMs = 200; }, 22, "00200"},
        DataFieldCase{"LongDelay", [](GameSettings& s) { s.NotifyDelayMs = 10000; }, 22, "10000"}),
    testing::CaseName);

TEST(SettingsFileTest, RoundTripThroughARealFile) {
    TempFolder folder;
    const auto file = folder / "trinka.ini";
    const GameSettings saved = Sample();
    ASSERT_TRUE(SaveSettings(saved, file));

    const std::string bytes = ReadBytes(file);
    const std::vector<std::string> lines = Lines(saved);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(bytes, Join(lines)) << "21 lines, each ended by CR LF";
    EXPECT_EQ(lines[0], "[Trinka]");
    EXPECT_EQ(lines[1],
              "non-configurable INI file, use Trinka to modify == manual changes may influence performance");
    EXPECT_EQ(lines[2], "[Data]");
    // Six players give 'G', language 3 gives "03" and the delay 10000 fills all five digits.
    EXPECT_EQ(lines[3], "GFPNNSSIEYQNOAHQRTZ0310000");
    EXPECT_EQ(lines[4], "Zo\xeb") << "one Latin-1 byte per character on disk";
    for (int r = 0; r < HighScoreRows; ++r) {
        // Each score row is 136 code characters and a closing '&'.
        EXPECT_EQ(lines[11 + r].size(), 137u);
        EXPECT_EQ(lines[11 + r].back(), '&');
    }

    GameSettings loaded = Defaults();
    LoadSettings(loaded, file);
    EXPECT_EQ(loaded, AsReadBack(saved));
}

// Loading over Sample shows that a read replaces every field; the default score name comes back
// padded to 20 characters.
TEST(SettingsFileTest, SavedDefaultsReadBackAsDefaults) {
    TempFolder folder;
    const GameSettings defaults = Defaults();
    ASSERT_TRUE(SaveSettings(defaults, folder / "trinka.ini"));
    GameSettings loaded = Sample();
    LoadSettings(loaded, folder / "trinka.ini");
    EXPECT_EQ(loaded, AsReadBack(defaults));
    EXPECT_EQ(loaded.HighScores[0][0], "Vandor              ");
    EXPECT_EQ(loaded.HighScores[0][1], "C");
}

// Saving cuts the score columns to 20, 8, 3 and 3 characters and turns each character Latin-1
// lacks into '?', so the euro sign and the CR and LF each become one '?' and the name stays on its
// own line.
TEST(SettingsFileTest, SaveCutsColumnsAndReplacesWhatLatin1CannotHold) {
    GameSettings s = Sample();
    s.PlayerNames[1] = "Euro \xe2\x82\xac sign";
    s.PlayerNames[2] = "two\r\nlines";
    s.HighScores[3] = {"A name that is far longer than twenty", "Somebody else", "1000", "12345"};
    GameSettings read = Defaults();
    ASSERT_TRUE(ParseSettings(EncodeSettingsFile(s), read));
    EXPECT_EQ(read.PlayerNames[1], "Euro ? sign");
    EXPECT_EQ(read.PlayerNames[2], "two??lines");
    EXPECT_EQ(read.HighScores[3],
              (std::array<std::string, 4>{"A name that is far l", "Somebody", "100", "123"}));
}

struct ReadCase {
    const char* name;
    // Edits the lines of the saved Sample before they are written out.
    std::function<void(std::vector<std::string>&)> edit;
    // How the read record differs from the saved one; none: the whole record falls back to the defaults.
    std::function<void(GameSettings&)> expect;
};

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadCaseTest : public ::testing::TestWithParam<ReadCase> {};

// Each case is checked twice: LoadSettings reads a real file and falls back to the defaults on
// rejection, and ParseSettings reads the same bytes and must return true exactly when expect is
// set.
TEST_P(ReadCaseTest, LoadsRepairsOrFallsBackToDefaults) {
    const ReadCase& c = GetParam();
    TempFolder folder;
    std::vector<std::string> lines = Lines(Sample());
    c.edit(lines);
    WriteBytes(folder / "trinka.ini", Join(lines));

    GameSettings expected = AsReadBack(Sample());
    if (c.expect) {
        c.expect(expected);
    } else {
        expected = Defaults();
    }
    // Starting from Sample rather than the defaults means a fallback is only seen if every field
    // is overwritten.
    GameSettings loaded = Sample();
    LoadSettings(loaded, folder / "trinka.ini");
    EXPECT_EQ(loaded, expected);

    GameSettings parsed = Sample();
    EXPECT_EQ(ParseSettings(Join(lines), parsed), static_cast<bool>(c.expect));
    EXPECT_EQ(parsed, c.expect ? expected : Sample()) << "a failed parse leaves the record alone";
}

// Positions are 1-based on the data line, and the text overwrites in place, so the line keeps its
// length.
void SetData(std::vector<std::string>& lines, std::size_t position, const std::string& text) {
    lines[3].replace(position - 1, text.size(), text);
}

const auto Unchanged = [](GameSettings&) {};

// A player count outside 2 to 7, deck back 7, coin picture 5, a data line under nine characters, a
// delay of 99999, only 20 lines, a 135-character score row or an out-of-range score code reject
// the file. An unknown language, or a delay of 150 or 12000, only resets that field, and
// lower-case letters do not match.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCaseTest,
    ::testing::Values(
        ReadCase{"AsSaved", [](auto&) {}, Unchanged},
        ReadCase{"OnePlayer", [](auto& l) { SetData(l, 1, "B"); }, nullptr},
        ReadCase{"EightPlayers", [](auto& l) { SetData(l, 1, "I"); }, nullptr},
        ReadCase{"DeckBackSeven", [](auto& l) { SetData(l, 2, "H"); }, nullptr},
        ReadCase{"CoinPictureFive", [](auto& l) { SetData(l, 9, "F"); }, nullptr},
        ReadCase{"EmptyDataLine", [](auto& l) { l[3].clear(); }, nullptr},
        ReadCase{"DataLineWithoutPosition9", [](auto& l) { l[3].resize(8); }, nullptr},
        ReadCase{"DataLineOfNine", [](auto& l) { l[3].resize(9); },
                 [](GameSettings& s) {
                     // A data line of exactly nine characters is accepted; the flags it lacks read
                     // as false rather than their defaults, while language and delay take 0 and
                     // 3000.
                     s.UseDrawPile = s.DeadMansCoin = s.NotifyRoundStart = s.AutoCloseNotify =
                         s.HideKnockSwap = false;
                     s.Language = 0;
                     s.NotifyDelayMs = 3000;
                 }},
        ReadCase{"Language07", [](auto& l) { SetData(l, 20, "07"); },
                 [](GameSettings& s) { s.Language = 0; }},
        ReadCase{"LanguageBlank", [](auto& l) { SetData(l, 20, " 5"); },
                 [](GameSettings& s) { s.Language = 5; }},
        ReadCase{"LanguageNoDigits", [](auto& l) { SetData(l, 20, "x1"); },
                 [](GameSettings& s) { s.Language = 0; }},
        ReadCase{"Delay00150", [](auto& l) { SetData(l, 22, "00150"); },
                 [](GameSettings& s) { s.NotifyDelayMs = 3000; }},
        ReadCase{"Delay12000", [](auto& l) { SetData(l, 22, "12000"); },
                 [](GameSettings& s) { s.NotifyDelayMs = 3000; }},
        ReadCase{"DelayDigitsThenJunk", [](auto& l) { SetData(l, 22, "700ab"); },
                 [](GameSettings& s) { s.NotifyDelayMs = 700; }},
        ReadCase{"DelayLeadingBlanks", [](auto& l) { SetData(l, 22, "  250"); },
                 [](GameSettings& s) { s.NotifyDelayMs = 250; }},
        ReadCase{"Delay99999", [](auto& l) { SetData(l, 22, "99999"); }, nullptr},
        ReadCase{"SpeedX", [](auto& l) { SetData(l, 7, "X"); }, [](GameSettings& s) { s.GameSpeed = 0; }},
        ReadCase{"SpeedN", [](auto& l) { SetData(l, 7, "N"); }, [](GameSettings& s) { s.GameSpeed = 1; }},
        ReadCase{"LowerCaseP", [](auto& l) { SetData(l, 3, "p"); },
                 [](GameSettings& s) { s.OpenCards = false; }},
        ReadCase{"MarkerIgnored", [](auto& l) { SetData(l, 16, "\xff\x01zz"); }, Unchanged},
        ReadCase{"HeaderJunk",
                 [](auto& l) {
                     l[0] = std::string("\0\xff", 2);
                     l[1] = std::string(1 << 15, 'x');
                 },
                 Unchanged},
        ReadCase{"NameCutTo20", [](auto& l) { l[5] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"; },
                 [](GameSettings& s) { s.PlayerNames[1] = "ABCDEFGHIJKLMNOPQRST"; }},
        ReadCase{"NameBytesAreLatin1", [](auto& l) { l[6] = "\xe2\x82\xac"; },
                 [](GameSettings& s) { s.PlayerNames[2] = "\xc3\xa2\xc2\x82\xc2\xac"; }},
        ReadCase{"TwentyLines", [](auto& l) { l.pop_back(); }, nullptr},
        ReadCase{"ExtraLines", [](auto& l) { l.push_back("more"); }, Unchanged},
        ReadCase{"ScoreLine135", [](auto& l) { l[15].resize(135); }, nullptr},
        ReadCase{"ScoreLineWithoutAmpersand", [](auto& l) { l[15].resize(136); }, Unchanged},
        ReadCase{"ScoreCode300", [](auto& l) { l[11].replace(0, 4, "dgdd"); }, nullptr},
        ReadCase{"ScoreCodeBelowZero", [](auto& l) { l[12][0] = '\x01'; }, nullptr},
        ReadCase{"ScoreRoundsLeadingBlank",
                 [](auto& l) { l[11].replace(4 * 28, 8, EncodeScoreRow(" 7", 0)); },
                 [](GameSettings& s) { s.HighScores[0][2] = "7"; }}),
    testing::CaseName);

// Bare LF line ends and a last line without its CR LF must parse to the same record.
TEST(SettingsFileTest, LineFeedsAloneAndAMissingLastLineEndReadTheSame) {
    const std::vector<std::string> lines = Lines(Sample());
    std::string lfOnly = Join(lines, "\n");
    std::string noLastEnd = Join(lines);
    noLastEnd.resize(noLastEnd.size() - 2);
    for (const std::string& bytes : {lfOnly, noLastEnd}) {
        GameSettings read = Defaults();
        ASSERT_TRUE(ParseSettings(bytes, read));
        EXPECT_EQ(read, AsReadBack(Sample()));
    }
}

// Empty input, line ends alone, huge or random bytes and files of the right shape with wrong
// content must each fail, leave the record as it was, and load as the defaults from a file.
TEST(SettingsFileTest, JunkNeverParses) {
    // A fixed seed gives the same noise on every run.
    std::mt19937 random(31);
    std::string noise(1 << 16, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    const std::vector<std::string> junk = {"",
                                           std::string(21, '\n'),
                                           std::string(1 << 20, '\xff'),
                                           noise,
                                           Join(std::vector<std::string>(21, std::string(100000, 'E'))),
                                           Join(std::vector<std::string>(40, "\0\0\0"))};
    for (const std::string& bytes : junk) {
        GameSettings s = Sample();
        EXPECT_FALSE(ParseSettings(bytes, s));
        EXPECT_EQ(s, Sample());

        TempFolder folder;
        WriteBytes(folder / "trinka.ini", bytes);
        LoadSettings(s, folder / "trinka.ini");
        EXPECT_EQ(s, Defaults());
    }
}

// Each line is cut to its first 4 bytes; the 32 KiB line of 'x' still gives its prefix, but the
// read ends inside the 1 MiB line of 'y', which is dropped along with "last".
TEST(SettingsFileTest, ReadingStopsAtItsLimitAndDropsTheLineItCuts) {
    TempFolder folder;
    WriteBytes(folder / "long.txt", "first\r\n" + std::string(1 << 15, 'x') + "\r\nthird\n" +
                                        std::string(1 << 20, 'y') + "\nlast\n");
    const auto lines = ReadLinePrefixes(folder / "long.txt", 10, 4);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"firs", "xxxx", "thir"}));
}

// Runs in a child process, where the alarm turns a load that hangs into a failure: exits with 0
// when the load gave the defaults.
[[noreturn]] void LoadExpectingDefaults(const std::filesystem::path& file) {
    ::alarm(5);
    // Sample starts away from the defaults, so exit code 0 proves the load replaced every field;
    // _exit ends the child at once without running exit handlers.
    GameSettings s = Sample();
    LoadSettings(s, file);
    ::_exit(s == Defaults() ? 0 : 1);
}

struct OddFileCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const OddFileCase& c, std::ostream* os) {
    *os << c.name;
}

// Each odd entry is tried both as trinka.ini and as install.log; as the latter no settings file
// exists, so only language detection meets the odd entry.
class OddFileTest : public ::testing::TestWithParam<std::tuple<OddFileCase, std::string>> {};

TEST_P(OddFileTest, LoadsTheDefaultsPromptly) {
    const auto& [odd, entry] = GetParam();
    TempFolder folder;
    odd.make(folder / entry);
    // EXPECT_EXIT runs the load in a child process, so the alarm's kill or a crash fails this test
    // without ending the test program.
    EXPECT_EXIT(LoadExpectingDefaults(folder / "trinka.ini"), ::testing::ExitedWithCode(0), "");
}

// Opening a FIFO for reading waits for a writer, and /dev/zero and /dev/full return zero bytes
// without end, so a reader that waits for end of file or for a line end would hang.
const OddFileCase OddFiles[] = {
    {"Fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    {"ZeroDevice", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    {"FullDevice", [](const auto& p) { std::filesystem::create_symlink("/dev/full", p); }},
    {"Folder", [](const auto& p) { std::filesystem::create_directory(p); }},
    // Sparse: a terabyte of zero bytes that takes no room on the disk.
    {"HugeFileWithoutLineEnd", [](const auto& p) {
         // resize_file grows the empty file to 2^40 bytes with no line end anywhere in it.
         WriteBytes(p, "");
         std::filesystem::resize_file(p, std::uintmax_t{1} << 40);
     }}};

INSTANTIATE_TEST_SUITE_P(Cases, OddFileTest,
                         ::testing::Combine(::testing::ValuesIn(OddFiles),
                                            ::testing::Values<std::string>("trinka.ini", "install.log")),
                         [](const auto& info) {
                             // Names each case by its odd entry and role, such as
                             // FifoAsSettingsFile.
                             const bool settingsFile = std::get<1>(info.param) == "trinka.ini";
                             return std::string(std::get<0>(info.param).name) +
                                    (settingsFile ? "AsSettingsFile" : "AsInstallLog");
                         });

} // namespace
} // namespace trinka
