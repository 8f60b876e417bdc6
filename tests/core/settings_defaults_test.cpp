/*
 * Checks the settings record a load gives when no settings file exists, and how the second line of
 * an install log picks the language and with it the computer players' names. Also checks that each
 * language code is found again in such a log, and the conversions between UTF-8 and Latin-1 with
 * character counting and cutting.
 */
#include "core/gamesettings.h"
#include "core/latin1.h"
#include "core/settingsfile.h"
#include "core/texts.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <cctype>

namespace trinka {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

// Every field starts away from its default, so the checks show that a load without trinka.ini or
// install.log overwrites them all: language 0, seat 0 named "?" and seats 1 to 6 given the English
// computer names.
TEST(SettingsDefaultsTest, NoSettingsFileAndNoInstallLogGiveTheDefaultRecord) {
    InitLanguageList();
    TempFolder folder;
    GameSettings s;
    s.PlayerCount = 7;
    s.Language = 3;
    s.PlayerNames.fill("someone");
    // The default score rows keep their name unpadded here, unlike rows read back from a file.
    s.HighScores[4] = {"x", "y", "1", "2"};
    LoadSettings(s, folder / "trinka.ini");

    EXPECT_EQ(s.PlayerCount, 4);
    EXPECT_EQ(s.DeckBack, 0);
    EXPECT_FALSE(s.OpenCards);
    EXPECT_TRUE(s.StopWhenHumanOut);
    EXPECT_TRUE(s.ThreeOfAKind);
    EXPECT_FALSE(s.TrinkaScore);
    EXPECT_EQ(s.GameSpeed, 1);
    EXPECT_FALSE(s.InfiniteRounds);
    EXPECT_EQ(s.CoinPicture, 2);
    EXPECT_FALSE(s.UseDrawPile);
    EXPECT_TRUE(s.DeadMansCoin);
    EXPECT_TRUE(s.NotifyRoundStart);
    EXPECT_FALSE(s.AutoCloseNotify);
    EXPECT_FALSE(s.HideKnockSwap);
    EXPECT_EQ(s.Language, 0);
    EXPECT_EQ(s.NotifyDelayMs, 3000);
    const std::array<std::string, SeatCount> names = {"?",      "John", "Zorive", "Candy",
                                                      "Lonnie", "Tess", "Pete"};
    EXPECT_EQ(s.PlayerNames, names);
    for (const auto& row : s.HighScores)
        EXPECT_EQ(row, (std::array<std::string, 4>{"Vandor", "C", "50", "1"}));
}

struct InstallLogCase {
    const char* name;
    std::string bytes;
    std::int16_t language;
};

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const InstallLogCase& c, std::ostream* os) {
    *os << c.name;
}

class InstallLogTest : public ::testing::TestWithParam<InstallLogCase> {};

// Characters 13 and 14 of line two name the language, in either case. In "Language  : DE" the
// word, two blanks, a colon and a blank fill the first twelve characters, so "DE" gives language
// 1.
TEST_P(InstallLogTest, SecondLineCharacters13And14NameTheLanguage) {
    InitLanguageList();
    TempFolder folder;
    WriteBytes(folder / "install.log", GetParam().bytes);
    EXPECT_EQ(DetectInstallLanguage(folder.path()), GetParam().language);

    // The defaults take the detected language and name the computer players in it.
    GameSettings s;
    SetDefaultSettings(s, folder.path());
    EXPECT_EQ(s.Language, GetParam().language);
    // Seat i's name is text 801 + i, so seat 1 takes text 802; the human seat 0 is not checked.
    for (int i = 1; i < SeatCount; ++i)
        EXPECT_EQ(s.PlayerNames[i], GetText(static_cast<TextId>(801 + i), s.Language));
}

// Only line two counts. Text after the code or a missing line end does no harm, and a very long
// line still gives its code, while a short line, an unknown code, or an empty or binary file gives
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallLogTest,
    ::testing::Values(
        InstallLogCase{"UpperCaseGerman", "Installer v2\r\nLanguage  : DE\r\n", 1},
        InstallLogCase{"LowerCaseSpanish", "Installer v2\nLanguage  : es\n", 2},
        InstallLogCase{"FrenchWithTextAfter", "x\n123456789012fr and more text\nthird\n", 5},
        InstallLogCase{"MixedCaseDutchWithoutLineEnd", "x\n............nL", 3},
        InstallLogCase{"ItalianSecondLineWins", "............de\n............it\n", 4},
        InstallLogCase{"CodeOnlyInFirstLine", "............de\nnothing here\n", 0},
        InstallLogCase{"OneLineOnly", "............de\n", 0},
        InstallLogCase{"SecondLineTooShort", "x\n............d\n", 0},
        InstallLogCase{"UnknownCode", "x\n............xx\n", 0}, InstallLogCase{"Empty", "", 0},
        InstallLogCase{"BinaryJunk", std::string("\0\xff\r\n\x01\x02\x80\x90\xfe\0\0\0\xe9\xc9", 14), 0},
        InstallLogCase{"VeryLongSecondLine", "x\n............DE" + std::string(1 << 15, 'z') + "\n", 1}),
    testing::CaseName);

// Without trinka.ini the load takes its defaults from the install log, so the computers get German
// names.
TEST(SettingsDefaultsTest, GermanInstallGivesGermanComputerNames) {
    InitLanguageList();
    TempFolder folder;
    WriteBytes(folder / "install.log", "Setup log\r\nLanguage  : DE\r\n");
    GameSettings s;
    LoadSettings(s, folder / "trinka.ini");
    EXPECT_EQ(s.Language, 1);
    EXPECT_EQ(s.PlayerNames[0], "?");
    EXPECT_EQ(s.PlayerNames[1], "Werner");
    EXPECT_EQ(s.PlayerNames[6], "Ich");
}

// Each language's code chooses it from the install log, in either case; outside the list of
// languages there is no code to find.
TEST(LanguageCodeTest, EachCodeInTheInstallLogChoosesItsLanguage) {
    InitLanguageList();
    // Each code is written after twelve filler characters, as returned and in upper case, and must
    // lead back to its own index.
    for (int language = 0; language < LanguageCount; ++language) {
        const std::string code = LanguageCode(language);
        ASSERT_EQ(code.size(), 2u) << language;
        std::string upper = code;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& written : {code, upper}) {
            TempFolder folder;
            WriteBytes(folder / "install.log", "Setup log\n............" + written + "\n");
            EXPECT_EQ(DetectInstallLanguage(folder.path()), language) << written;
        }
    }
    EXPECT_EQ(LanguageCode(-1), "");
    EXPECT_EQ(LanguageCode(LanguageCount), "");
}

// A folder where the log should be cannot be read as a file and gives language 0.
TEST(SettingsDefaultsTest, InstallLogThatIsAFolderGivesEnglish) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "install.log");
    EXPECT_EQ(DetectInstallLanguage(folder.path()), 0);
}

struct Latin1Case {
    const char* name;
    std::string utf8;
    std::string latin1;
    std::size_t length;
};

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const Latin1Case& c, std::ostream* os) {
    *os << c.name;
}

class Latin1Test : public ::testing::TestWithParam<Latin1Case> {};

// In these cases each character beyond Latin-1 and each malformed byte becomes one '?' and counts
// as one character; cutting at the full length returns the whole input.
TEST_P(Latin1Test, ConvertsAndCountsCharacters) {
    const Latin1Case& c = GetParam();
    EXPECT_EQ(Utf8ToLatin1(c.utf8), c.latin1);
    EXPECT_EQ(Utf8Length(c.utf8), c.length);
    EXPECT_EQ(Utf8Length(Utf8Left(c.utf8, c.length)), c.length);
    EXPECT_EQ(Utf8Left(c.utf8, c.length), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Latin1Test,
    ::testing::Values(Latin1Case{"Ascii", "Vandor", "Vandor", 6},
                      Latin1Case{"LatinOne", "Zo\xc3\xab \xc3\xa7\xc3\xbf", "Zo\xeb \xe7\xff", 6},
                      Latin1Case{"AboveLatinOne", "\xe2\x82\xac\xf0\x9f\x82\xa1x", "??x", 3},
                      Latin1Case{"BrokenSequences", "a\xc3\xff\xe2\x82", "a????", 5},
                      Latin1Case{"OverlongSlash", "\xc0\xaf", "??", 2}, Latin1Case{"Empty", "", "", 0}),
    testing::CaseName);

// Bytes 128 to 255 take two UTF-8 bytes each, so equal results at 200 show that Utf8Left counts
// characters, not bytes.
TEST(Latin1Test, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Latin1ToUtf8(all);
    EXPECT_EQ(Utf8Length(utf8), 256u);
    EXPECT_EQ(Utf8ToLatin1(utf8), all);
    EXPECT_EQ(Utf8Left(utf8, 200), Latin1ToUtf8(all.substr(0, 200)));
}

} // namespace
} // namespace trinka
