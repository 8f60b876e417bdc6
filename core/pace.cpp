/*
 * Turns the speed setting into a timer interval and holds play for one pace tick: WaitShownTick
 * switches Timer2 on until Timer2_Timer sets TimerTick or the game stops.
 */
#include "core/pace.h"

namespace trinka {

int PaceIntervalMs(int gameSpeed) {
    switch (gameSpeed) {
    case 0:
        return FastTickMs;
    case 1:
        return NormalTickMs;
    default:
        return SlowTickMs;
    }
}

void SetPace(GameContext& ctx, int intervalMs) {
    ctx.table.Timer2IntervalMs = intervalMs;
    ctx.Changed();
}

Flow WaitShownTick(GameContext& ctx) {
    GameState& state = ctx.state;
    // Cleared first, so that an earlier tick cannot end this wait at once.
    state.TimerTick = false;
    ctx.table.Timer2 = true;
    ctx.Changed();
    const Flow flow = ctx.WaitUntil([&state] { return state.TimerTick; });
    // The timer is the wait's own; it stops however the wait ended.
    ctx.table.Timer2 = false;
    ctx.Changed();
    return flow;
}

void Timer2_Timer(GameState& state) {
    state.TimerTick = true;
}

} // namespace trinka
