/*
 * Checks GetText against the game's table of texts, first through named cases for particular ids
 * and languages, then through sweeps. The sweeps run over the undefined ids, over every TextId
 * value, over the default computer names and over the blanks at the ends of texts. DefinedIds,
 * HasBeginnerText and UndefinedFor hold the expectations the sweeps compare against: which ids
 * exist, which ids have Spanish and Italian texts, and the marker string GetText returns for an id
 * it does not define.
 */
#include "core/texts.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace trinka {
namespace {

using namespace trinka::testing;

// The ids the game defines, as inclusive ranges; 13, 39 and 613 are holes on purpose.
const std::set<int>& DefinedIds() {
    // The lambda runs once, on the first call, and every later call returns the same set.
    static const std::set<int> ids = [] {
        // For example {0, 12} adds 13 ids and {301, 301} adds one. The eleven ranges add
        // 13+25+8+12+4+1+1+13+9+8+3 = 97 ids, the count checked at the end of the full sweep.
        const std::vector<std::pair<int, int>> ranges = {{0, 12},    {14, 38},   {40, 47},   {100, 111},
                                                         {201, 204}, {301, 301}, {501, 501}, {600, 612},
                                                         {614, 622}, {802, 809}, {900, 902}};
        std::set<int> s;
        for (auto [first, last] : ranges)
            for (int id = first; id <= last; ++id)
                s.insert(id);
        return s;
    }();
    return ids;
}

bool HasBeginnerText(int id) {
    return (id >= 0 && id <= 4) || (id >= 802 && id <= 809);
}

// The id is turned into an int before it is negated, so even -32768 becomes 32768 without
// overflow. A non-negative id gets a blank after the word and a negative one gets its minus sign
// there instead: 13 gives "Undefined text id 13" and -1 gives "Undefined text id-1".
std::string UndefinedFor(int id) {
    std::string digits = std::to_string(id < 0 ? -id : id);
    return "Undefined text id" + std::string(id < 0 ? "-" : " ") + digits;
}

// The language is a plain int so that cases can pass values outside the known languages, such as
// -1 and LanguageCount.
struct TextCase {
    const char* name;
    TextId id;
    int language;
    const char* expected;
};

// CTest lists each case by its name rather than by its bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class GetTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(GetTextTest, GivesTheTableTextOrItsMarker) {
    const TextCase& c = GetParam();
    EXPECT_EQ(GetText(c.id, c.language), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetTextTest,
    ::testing::Values(
        TextCase{"TrinkaEnglish", 6, English, "has Trinka !"},
        TextCase{"TrinkaDutch", 6, Dutch, "heeft Trinka !"},
        TextCase{"TrinkaFrench", 6, French, "à Trinka !"},
        TextCase{"QuitItalianIsAQuestionMark", 2, Italian, "?"},
        TextCase{"DealingItalianMissing", 5, Italian, "???"},
        TextCase{"DealingSpanishMissing", 5, Spanish, "???"}, TextCase{"OkEnglish", 901, English, "OK"},
        TextCase{"OkGerman", 901, German, "OK"}, TextCase{"OkDutch", 901, Dutch, "OK"},
        TextCase{"OkFrench", 901, French, "OK"}, TextCase{"OkSpanish", 901, Spanish, "???"},
        TextCase{"OkItalian", 901, Italian, "???"},
        TextCase{"KnockedGermanKeepsTrailingBlank", 21, German, "ist gestoppt "},
        TextCase{"DeadMansCoinFrenchKeepsTrailingBlank", 24, French, "reçois la piece bonus "},
        TextCase{"ShufflingItalianLeadingBlank", 4, Italian, " ..."},
        TextCase{"DelayGermanAsGiven", 621, German, "Nür werte zwischen 200 und 10.000 ms"},
        TextCase{"DelayFrenchAsGiven", 621, French, "Choisir valuer entre 200 et 10.0000"},
        TextCase{"ThreeOfAKindHalfSign", 603, English, "Three of a kind equals 30½"},
        TextCase{"DefaultNameSpanish", 803, Spanish, "Zoriveo"},
        TextCase{"NamePromptItalian", 808, Italian, "Qual e su nome ?"},
        TextCase{"SwapDutch", 47, Dutch, "Ruilen"},
        TextCase{"LanguageAboveRangeHasNoTexts", 0, LanguageCount, "???"},
        TextCase{"NegativeLanguageHasNoTexts", 0, -1, "???"},
        TextCase{"UndefinedIgnoresLanguage", 13, 99, "Undefined text id 13"},
        TextCase{"UndefinedNegativeHasNoBlank", -1, Dutch, "Undefined text id-1"},
        TextCase{"UndefinedLowest", std::numeric_limits<TextId>::min(), German, "Undefined text id-32768"},
        TextCase{"UndefinedHighest", std::numeric_limits<TextId>::max(), French, "Undefined text id 32767"}),
    testing::CaseName);

// Languages run from -1 through LanguageCount, one step past each end of the valid range. An
// undefined id must give the same marker whatever language is asked for.
TEST(TextTableTest, UndefinedIdsNameThemselvesInEveryLanguage) {
    for (int id : {13, 39, 613, 48, 112, 623, 801, 810, 903, 1000})
        for (int language = -1; language <= LanguageCount; ++language)
            EXPECT_EQ(GetText(static_cast<TextId>(id), language), UndefinedFor(id))
                << "id " << id << " language " << language;
}

TEST(TextTableTest, DefinesExactlyTheGameIdsAndCompletesFourLanguages) {
    int defined = 0;
    // The loop counter is an int, not a TextId. A TextId counter could never pass the type's
    // maximum, so the loop would not end.
    for (int id = std::numeric_limits<TextId>::min(); id <= std::numeric_limits<TextId>::max(); ++id) {
        const auto textId = static_cast<TextId>(id);
        const bool expectDefined = DefinedIds().count(id) > 0;
        // An id counts as defined when its English text is anything other than its marker.
        if (GetText(textId, English) != UndefinedFor(id)) ++defined;
        if (!expectDefined) {
            // ASSERT stops the sweep at the first undefined id that gives a text, so one slip does
            // not produce thousands of failures.
            ASSERT_EQ(GetText(textId, Spanish), UndefinedFor(id));
            continue;
        }
        for (int language : CompleteLanguages) {
            const std::string text = GetText(textId, language);
            EXPECT_FALSE(text.empty()) << "id " << id << " language " << language;
            EXPECT_NE(text, "???") << "id " << id << " language " << language;
            EXPECT_NE(text, UndefinedFor(id)) << "id " << id << " language " << language;
        }
        for (int language : {Spanish, Italian}) {
            const std::string text = GetText(textId, language);
            EXPECT_EQ(text != "???", HasBeginnerText(id)) << "id " << id << " language " << language;
        }
    }
    EXPECT_EQ(defined, static_cast<int>(DefinedIds().size()));
    EXPECT_EQ(defined, 97);
}

TEST(TextTableTest, TranslationsDifferFromEnglishWhereTheWordsDiffer) {
    // A copy-pasted English text in a translated slot is the typical slip; these ids must read differently.
    for (int id :
         {0, 1, 3, 7, 8, 9, 10, 11, 16, 19, 21, 27, 31, 41, 42, 43, 47, 103, 104, 111, 202, 900, 902})
        for (int language : {German, Dutch, French})
            EXPECT_NE(GetText(static_cast<TextId>(id), language), GetText(static_cast<TextId>(id), English))
                << "id " << id << " language " << language;
}

// Ids 802 to 807 are six default computer names per language. The 20-byte limit counts bytes, so
// each accented letter in a name uses two of them. Six distinct entries in the set means no name
// repeats within a language.
TEST(TextTableTest, DefaultComputerNamesFitTheNameFieldAndDiffer) {
    for (int language = 0; language < LanguageCount; ++language) {
        std::set<std::string> names;
        for (TextId id = 802; id <= 807; ++id) {
            const std::string name = GetText(id, language);
            EXPECT_FALSE(name.empty());
            EXPECT_LE(name.size(), 20u) << name;
            names.insert(name);
        }
        EXPECT_EQ(names.size(), 6u) << "language " << language;
    }
}

// Exactly the three texts with a blank at an end in the named cases may carry one; every other
// defined text in every language must start and end with something other than a blank.
TEST(TextTableTest, OnlyTheKnownTextsCarryBlanksAtTheirEnds) {
    const std::set<std::pair<int, int>> padded = {{21, German}, {24, French}, {4, Italian}};
    for (int id : DefinedIds())
        for (int language = 0; language < LanguageCount; ++language) {
            const std::string text = GetText(static_cast<TextId>(id), language);
            const bool hasBlank = text.front() == ' ' || text.back() == ' ';
            EXPECT_EQ(hasBlank, padded.count({id, language}) > 0) << "id " << id << " language " << language;
        }
}

} // namespace
} // namespace trinka
