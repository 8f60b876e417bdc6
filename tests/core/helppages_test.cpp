/*
 * Checks the bundled HTML help against the program's own language list and texts. Each folder
 * under resources/help must be a known language code, and every language folder must hold the same
 * set of .htm pages, including Index.htm. Every page must be valid UTF-8, must declare
 * charset=utf-8 and must have a non-blank title, and its local href/src links and anchors must
 * resolve. Each language's Menus.htm must show that language's menu captions, View-menu phrases
 * and keyboard keys. The helpers find the help root from this source file's path, map language
 * indexes to their folders, and reduce HTML to the text a reader sees before captions are matched.
 */
#include "core/phrases.h"
#include "core/texts.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace trinka {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;

// Inclusive range of text ids, ten in all; the same range decides whether a language counts as
// translated and which captions its Menus page must show.
constexpr TextId FirstMenuText = 102;
constexpr TextId LastMenuText = 111;

// Three parent_path steps go from this source file up through tests/core and tests to the
// repository root, so the help is found wherever the tests are run from.
fs::path HelpRoot() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "resources" / "help";
}

// The cast to unsigned char keeps bytes above 0x7F from reaching tolower as negative values, which
// the C library does not accept.
std::string Lower(std::string s) {
    std::ranges::transform(s, s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// What a reader sees: tags dropped, the few entities the pages use decoded, blanks and line
// breaks folded into single blanks, so a caption wrapped across two source lines still matches.
std::string VisibleText(const std::string& html) {
    // Each tag becomes a blank rather than nothing, so two words split only by markup, as in
    // "File</b>Open", stay apart.
    std::string text = std::regex_replace(html, std::regex("<[^>]*>"), " ");
    const std::vector<std::pair<std::string, std::string>> entities = {
        {"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    // &amp; is decoded last and each search resumes after the inserted text, so a written
    // "&amp;lt;" ends as the literal "&lt;" and is not decoded a second time to "<".
    for (const auto& [entity, plain] : entities)
        for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + plain.size()))
            text.replace(at, entity.size(), plain);
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// Checks the byte shape only: the lead byte's high bits fix the length (0xxxxxxx one, 110xxxxx
// two, 1110xxxx three, 11110xxx four), and each byte after it must be 10xxxxxx. For example, ö is
// C3 B6: C3 >> 5 is 6, giving two bytes, and B6 >> 6 is 2.
bool IsValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // A stray continuation byte or a lead byte of 0xF8 and up gives length 0, and a sequence
        // cut off by the end of the string also fails.
        if (length == 0 || i + length > s.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += length;
    }
    return true;
}

// Only languages whose code names an existing folder are kept; the map orders them by index, so
// its first entry is the lowest-numbered language that has help.
std::map<int, fs::path> HelpLanguages() {
    InitLanguageList();
    std::map<int, fs::path> folders;
    for (int language = 0; language < LanguageCount; ++language) {
        const fs::path folder = HelpRoot() / LanguageCode(language);
        if (fs::is_directory(folder)) folders[language] = folder;
    }
    return folders;
}

// Keeps file names only, so pages can be compared across folders, and the set makes the comparison
// independent of directory order.
std::set<std::string> PageNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".htm") names.insert(entry.path().filename().string());
    return names;
}

// Pages come language by language in index order, and alphabetically within each folder.
std::vector<fs::path> AllPages() {
    std::vector<fs::path> pages;
    for (const auto& [language, folder] : HelpLanguages())
        for (const auto& name : PageNames(folder))
            pages.push_back(folder / name);
    return pages;
}

// Checks both directions: no folder exists without a language, and every language folder carries
// the same pages.
TEST(HelpPages, EveryFolderIsALanguageWithTheSamePagesAndAnIndex) {
    InitLanguageList();
    std::set<std::string> codes;
    for (int language = 0; language < LanguageCount; ++language)
        codes.insert(LanguageCode(language));
    for (const auto& entry : fs::directory_iterator(HelpRoot())) {
        if (entry.is_directory()) {
            EXPECT_TRUE(codes.contains(entry.path().filename().string()))
                << entry.path() << " is no language";
        }
    }

    const auto folders = HelpLanguages();
    ASSERT_FALSE(folders.empty()) << "no help folders under " << HelpRoot();
    // The lowest-indexed language is the reference, and every folder, the reference included, must
    // list exactly its pages, so a page added to one language only fails in all the others.
    const auto reference = PageNames(folders.begin()->second);
    for (const auto& [language, folder] : folders) {
        EXPECT_TRUE(fs::is_regular_file(folder / "Index.htm")) << folder;
        EXPECT_EQ(PageNames(folder), reference) << folder << " differs from " << folders.begin()->second;
    }
}

TEST(HelpPages, EveryLanguageWithTranslatedMenusHasHelp) {
    const auto folders = HelpLanguages();
    for (int language = 0; language < LanguageCount; ++language) {
        bool translated = true;
        for (TextId id = FirstMenuText; id <= LastMenuText; ++id)
            translated = translated && GetText(id, language) != "???";
        if (translated) {
            EXPECT_TRUE(folders.contains(language)) << LanguageCode(language) << " has no help pages";
        }
    }
}

TEST(HelpPages, LocalLinksAndPicturesResolve) {
    // Captures the double-quoted value of any href or src attribute, matched without regard to
    // case; values in single quotes or without quotes are not seen.
    const std::regex reference(R"re(\b(?:href|src)\s*=\s*"([^"]*)")re", std::regex::icase);
    int checked = 0;
    for (const auto& page : AllPages()) {
        const std::string html = ReadBytes(page);
        for (std::sregex_iterator it(html.begin(), html.end(), reference), end; it != end; ++it) {
            std::string target = (*it)[1].str();
            if (target.find(':') != std::string::npos) continue; // another scheme: not ours to check
            const auto hash = target.find('#');
            // For example, "Menus.htm#keyboard" gives anchor "keyboard" and target "Menus.htm",
            // while a bare "#top" leaves an empty target and is skipped, so anchors within the
            // same page are not checked.
            const std::string anchor = hash == std::string::npos ? "" : target.substr(hash + 1);
            // The fragment and any query are cut off before the path is resolved; with neither
            // present, find_first_of returns npos and the whole string stays.
            target = target.substr(0, target.find_first_of("#?"));
            if (target.empty()) continue;
            ++checked;
            const fs::path linked = page.parent_path() / target;
            EXPECT_TRUE(fs::exists(linked)) << page << " points to missing " << target;
            // The anchor must appear literally as name="…" or id="…" with double quotes; the
            // is_regular_file test keeps a link to a folder from being read.
            if (!anchor.empty() && fs::is_regular_file(linked)) {
                const std::string named = ReadBytes(linked);
                EXPECT_TRUE(named.find("name=\"" + anchor + '"') != std::string::npos ||
                            named.find("id=\"" + anchor + '"') != std::string::npos)
                    << page << " points to missing anchor " << target << '#' << anchor;
            }
        }
    }
    // Fails if the regex or the folder walk silently matched nothing.
    EXPECT_GT(checked, 0);
}

TEST(HelpPages, EveryPageIsUtf8AndSaysSoAndHasATitle) {
    // The title must contain at least one character that is neither blank nor '<', so an empty or
    // blank-only title fails.
    const std::regex title("<title>\\s*[^<\\s][^<]*</title>", std::regex::icase);
    const auto pages = AllPages();
    ASSERT_FALSE(pages.empty());
    for (const auto& page : pages) {
        const std::string html = ReadBytes(page);
        EXPECT_TRUE(IsValidUtf8(html)) << page;
        // Searching the lower-cased page lets CHARSET=UTF-8 pass, but blanks around '=' or the
        // spelling "utf8" would not.
        EXPECT_NE(Lower(html).find("charset=utf-8"), std::string::npos) << page;
        EXPECT_TRUE(std::regex_search(html, title)) << page;
    }
}

// Captions are looked for in the visible text rather than the raw HTML, so markup or line wrapping
// inside a caption does not hide it.
TEST(HelpPages, MenusPageNamesEveryMenuCaptionOfItsLanguage) {
    const auto folders = HelpLanguages();
    ASSERT_FALSE(folders.empty());
    for (const auto& [language, folder] : folders) {
        const fs::path page = folder / "Menus.htm";
        ASSERT_TRUE(fs::is_regular_file(page)) << page;
        const std::string text = VisibleText(ReadBytes(page));
        for (TextId id = FirstMenuText; id <= LastMenuText; ++id) {
            const std::string caption = GetText(id, language);
            EXPECT_NE(text.find(caption), std::string::npos)
                << page << " lacks caption " << id << " \"" << caption << '"';
        }
    }
}

TEST(HelpPages, MenusPageNamesEveryViewMenuPhraseOfItsLanguageAndF11) {
    const std::vector<Phrase> viewMenu = {Phrase::MenuView, Phrase::MenuFullScreen, Phrase::MenuMoves,
                                          Phrase::MenuShowHandValue, Phrase::MenuSound};
    const auto folders = HelpLanguages();
    ASSERT_FALSE(folders.empty());
    for (const auto& [language, folder] : folders) {
        const fs::path page = folder / "Menus.htm";
        const std::string html = ReadBytes(page);
        const std::string text = VisibleText(html);
        for (const Phrase phrase : viewMenu) {
            std::string caption(PhraseText(phrase, language));
            // Every '&' is removed from the phrase before the search, so a phrase stored as
            // "&View" is looked for as "View".
            std::erase(caption, '&');
            EXPECT_NE(text.find(caption), std::string::npos) << page << " lacks \"" << caption << '"';
        }
        // F11 is searched in the raw HTML with this exact markup, so both the kbd element and its
        // class must be written exactly this way.
        EXPECT_NE(html.find("<kbd class=\"key\">F11</kbd>"), std::string::npos) << page << " lacks F11";
    }
}

// The keyboard section of the Menus page names every key of play, and the quick start and the
// turn page point to it.
TEST(HelpPages, KeyboardSectionNamesTheKeysOfPlayAndIsLinked) {
    const std::vector<std::string> keys = {"1", "2", "3", "4", "5", "6", "7", "Tab", "F2", "F11"};
    const std::vector<std::string> linkingPages = {"Index.htm", "Turn.htm"};
    const auto folders = HelpLanguages();
    ASSERT_FALSE(folders.empty());
    for (const auto& [language, folder] : folders) {
        const fs::path page = folder / "Menus.htm";
        const std::string html = ReadBytes(page);
        const auto start = html.find("name=\"keyboard\"");
        ASSERT_NE(start, std::string::npos) << page << " has no keyboard section";
        // The section runs from the keyboard anchor to the next "<h2". When no heading follows,
        // find returns npos, the subtraction wraps to a huge count, and substr clamps it to the
        // rest of the page.
        const std::string section = html.substr(start, html.find("<h2", start) - start);
        for (const auto& key : keys)
            EXPECT_NE(section.find("<kbd class=\"key\">" + key + "</kbd>"), std::string::npos)
                << page << "'s keyboard section lacks key " << key;
        // Both pages must carry this exact attribute text, so a link written with single quotes or
        // another path fails.
        for (const auto& name : linkingPages)
            EXPECT_NE(ReadBytes(folder / name).find("href=\"Menus.htm#keyboard\""), std::string::npos)
                << folder / name << " does not link to the keyboard section";
    }
}

} // namespace
} // namespace trinka
