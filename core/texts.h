#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace trinka {

/// The number of one text in the text table, a 16-bit signed integer. The names below are the
/// index of the table: every defined id, by number. Plain numbers still name a text, so an id
/// can be counted through or read from a table of cases.
class TextId {
  public:
    enum Name : std::int16_t {
        // Messages, titles and prompts of the game; 33 and 34 also fill the high scores' played-by column.
        Continue = 0,
        GameOver = 1,
        QuitQuestion = 2,
        Exit = 3,
        Shuffling = 4,
        Dealing = 5,
        HasTrinka = 6,
        RoundOver = 7,
        Round = 8,
        Over = 9,
        AllSameScore = 10,
        HasLostWith = 11,
        Points = 12,
        FollowingPlayersLost = 14,
        AllScored = 15,
        RoundResults = 16,
        Swapped = 17,
        HasSwapped = 18,
        OneMoreTurn = 19,
        PlayerSwapped = 20,
        HasKnocked = 21,
        PlayerKnocked = 22,
        NewRound = 23,
        ReceivesDeadMansCoin = 24,
        NextLoserIsOut = 25,
        NotDeadYet = 26,
        IsOut = 27,
        PlayerOut = 28,
        FollowingPlayersOut = 29,
        PlayersOut = 30,
        NoWinner = 31,
        WinnerIs = 32,
        Computer = 33,
        Human = 34,
        EntersHighScores = 35,
        HighScore = 36,
        LostCountersAtMaximum = 37,
        LostCountersReset = 38,
        IsPlaying = 40,
        KeepOrSwap = 41,
        Keep = 42,
        Knock = 43,
        DiscardKnockOrSwap = 44,
        DiscardOrSwap = 45,
        SelectCardToDraw = 46,
        Swap = 47,

        // The main window's menus; 100 also titles the About window, 105 the high scores.
        MenuAbout = 100,
        MenuOptions = 101,
        MenuGame = 102,
        MenuStartGame = 103,
        MenuEndGame = 104,
        MenuHighScores = 105,
        MenuCustomise = 106,
        MenuExit = 107,
        MenuGameHelp = 108,
        MenuDeck = 109,
        MenuHelp = 110,
        MenuLanguage = 111,

        // The high score window's column headings, in column order.
        HeadingName = 201,
        HeadingPlayedBy = 202,
        HeadingRounds = 203,
        HeadingCoinsLeft = 204,

        ChooseDeck = 301,
        Welcome = 501,

        // The options dialog; 600 and 612 are shown nowhere. 601..607 are the option boxes in
        // order, 608..610 the game speeds 0..2.
        OptionsTitle = 600,
        PlayCardsOpen = 601,
        UseDrawPile = 602,
        ThreeOfAKind = 603,
        TrinkaScore = 604,
        DeadMansCoin = 605,
        InfiniteRounds = 606,
        ContinueWhenHumanOut = 607,
        SpeedFast = 608,
        SpeedNormal = 609,
        SpeedSlow = 610,
        Players = 611,
        Names = 612,
        YourName = 614,
        ComputerPlayers = 615,
        GameSpeed = 616,
        NotifyRoundStart = 617,
        NotifyKnockSwap = 618,
        AutoCloseNotify = 619,
        Delay = 620,
        DelayOutOfRange = 621,
        Messages = 622,

        // Default names of computer players 1..6, then the name question and its title.
        ComputerName1 = 802,
        ComputerName2 = 803,
        ComputerName3 = 804,
        ComputerName4 = 805,
        ComputerName5 = 806,
        ComputerName6 = 807,
        EnterName = 808,
        EnterNameTitle = 809,

        Close = 900,
        Ok = 901,
        Cancel = 902,
    };

    constexpr TextId(std::int16_t id = 0) noexcept : m_id(id) {}
    constexpr operator std::int16_t() const noexcept { return m_id; }
    constexpr TextId& operator++() noexcept {
        ++m_id;
        return *this;
    }

  private:
    std::int16_t m_id;
};

inline constexpr int LanguageCount = 6;

/// Display names (entries 0..5) and two-letter codes (entries 6..11) of the six languages; the
/// code of language i is entry i + LanguageCount.
inline constexpr std::array<std::string_view, 2 * LanguageCount> LanguageList = {
    "English", "Deutsch", "Español", "Nederlands", "Italiano", "Français",
    "en",      "de",      "es",      "nl",         "it",       "fr"};

/// The start-up step that once filled LanguageList; the list is now built in, so this only
/// keeps the start-up order readable.
void InitLanguageList();

/// The text `id` in `language` (0..5): "???" where that language has no text for the id,
/// "Undefined text id" and the id for an id the table does not know.
std::string GetText(TextId id, int language);

/// The two-letter code of a language, e.g. "nl" for 3.
std::string LanguageCode(int language);

} // namespace trinka

/// A TextId counts like the 16-bit integer it is.
template <> class std::numeric_limits<trinka::TextId> : public std::numeric_limits<std::int16_t> {};
