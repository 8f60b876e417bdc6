#pragma once

#include "core/gamecontext.h"
#include "core/timing.h"

namespace trinka {

/// The pace of computer moves for a game speed 0..2: fast, normal, slow.
int PaceIntervalMs(int gameSpeed);

/// Sets the interval of the game pace timer.
void SetPace(GameContext& ctx, int intervalMs);

/// Waits one tick of the game pace timer while window events run, or less when the game is stopped.
Flow WaitTick(GameContext& ctx);

/// Each tick of the game pace timer.
void Timer2_Timer(GameState& state);

} // namespace trinka
