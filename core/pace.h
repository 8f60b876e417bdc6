#pragma once

#include "core/gamecontext.h"
#include "core/timing.h"

namespace trinka {

/// The pace of computer moves for a game speed 0..2: fast, normal, slow.
int PaceIntervalMs(int gameSpeed);

/// Sets the interval of the game pace timer.
void SetPace(GameContext& ctx, int intervalMs);

/// WaitTick on a table somebody watches.
Flow WaitShownTick(GameContext& ctx);

/// Waits one tick of the game pace timer while window events run, or less when the game is stopped.
/// A table nobody watches is played without pauses: the simulator would otherwise wait on its host
/// twice a move for a tick that comes at once. Inline, as the simulator passes here millions of
/// times a second.
inline Flow WaitTick(GameContext& ctx) {
    return ctx.Shows() ? WaitShownTick(ctx) : ctx.Going();
}

/// Each tick of the game pace timer.
void Timer2_Timer(GameState& state);

} // namespace trinka
