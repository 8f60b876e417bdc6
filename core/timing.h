#pragma once

namespace trinka {

// Every fixed interval of the game, in milliseconds.

/// The game pace timer by game speed. The fast tick is also the pace after End Game and while
/// the computers play on without the human, so that nobody waits for a game nobody watches.
inline constexpr int FastTickMs = 1;
inline constexpr int NormalTickMs = 200;
inline constexpr int SlowTickMs = 1700;

/// The blink of the last-turn marker during the human's last turn.
inline constexpr int FlashIntervalMs = 500;

/// How late the first menu sound comes, so that loading the audio libraries never delays the
/// first paint of the table.
inline constexpr int FirstSoundDelayMs = 40;

} // namespace trinka
