#pragma once

#include "core/gamecontext.h"

namespace trinka {

inline constexpr int FastTickMs = 1;

/// The pace of computer moves for a game speed: 1 ms fast, 200 ms normal, 1700 ms slow.
int PaceIntervalMs(int gameSpeed);

/// Sets the interval of the game pace timer.
void SetPace(GameContext& ctx, int intervalMs);

/// Waits one tick of the game pace timer while window events run, or less when the game is stopped.
Flow WaitTick(GameContext& ctx);

/// Each tick of the game pace timer.
void Timer2_Timer(GameState& state);

} // namespace trinka
