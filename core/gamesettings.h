#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace trinka {

inline constexpr int SeatCount = 7;
inline constexpr int HighScoreRows = 10;
inline constexpr int MaxNameLength = 20;

/// The notification's auto-close delay: what the options accept and the settings file keeps.
inline constexpr std::int16_t MinNotifyDelayMs = 200;
inline constexpr std::int16_t MaxNotifyDelayMs = 10000;
inline constexpr std::int16_t DefaultNotifyDelayMs = 3000;

/// Columns of a high-score row.
enum HighScoreColumn { ScoreName = 0, ScorePlayedBy = 1, ScoreRounds = 2, ScoreCoins = 3 };

/// Everything the player chooses and everything that outlives a run. One instance per run;
/// every part of the game reads and writes it in place. The initialisers below are the defaults;
/// only the names and the high scores are filled in by SetDefaultSettings.
struct GameSettings {
    std::int16_t PlayerCount = 4; ///< 2..7, the human included
    std::int16_t DeckBack = 0;    ///< 0..6
    bool OpenCards = false;
    bool StopWhenHumanOut = true;
    bool ThreeOfAKind = true;
    bool TrinkaScore = false;
    std::int16_t GameSpeed = 1; ///< 0 fast, 1 normal, 2 slow
    bool InfiniteRounds = false;
    std::int16_t CoinPicture = 2; ///< 0..4
    bool UseDrawPile = false;
    bool DeadMansCoin = true;
    bool NotifyRoundStart = true;
    bool AutoCloseNotify = false;
    bool HideKnockSwap = false;
    std::int16_t Language = 0;                                        ///< index into LanguageList, 0..5
    std::int16_t NotifyDelayMs = DefaultNotifyDelayMs;                ///< 200..10000
    std::array<std::string, SeatCount> PlayerNames;                   ///< UTF-8, at most 20 characters
    std::array<std::array<std::string, 4>, HighScoreRows> HighScores; ///< best row first

    bool operator==(const GameSettings&) const = default;
};

/// Puts every field to its default; the language first, so that the default names come in it.
/// `installDir` is where "install.log" is looked for (the working directory in the game).
void SetDefaultSettings(GameSettings& settings, const std::filesystem::path& installDir = ".");

/// The language index named at characters 13-14 of the second line of "install.log" (a code of
/// LanguageList); 0 when unknown.
std::int16_t DetectInstallLanguage(const std::filesystem::path& installDir = ".");

} // namespace trinka
