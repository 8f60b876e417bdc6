#include "core/turnsupport.h"

#include <utility>

namespace trinka {

void ExchangeHandWithTable(GameState& state, int seat) {
    for (std::size_t k = 0; k < 3; ++k)
        std::swap(state.TableCards[k], state.Hand[static_cast<std::size_t>(3 * seat) + k]);
}

void ShowMarker(GameContext& ctx, int seat, Marker marker) {
    ctx.table.imgAction[static_cast<std::size_t>(seat)] = ActionMarker{true, marker};
    ctx.host.Changed();
}

void UncoverTable(GameContext& ctx) {
    for (std::size_t k = 0; k < 3; ++k)
        ctx.table.Main[k].picture = ctx.state.TableCards[k];
    ctx.host.Changed();
}

Flow CheckTrinka(GameContext& ctx, int seat, bool announce) {
    if (HandValue(ctx.state, ctx.settings, seat) != TrinkaValue) return Flow::Go;
    if (announce && ctx.Shows() &&
        ctx.Notify(ctx.SeatName(seat) + " " + ctx.Text(6), ctx.Text(7), MsgTrinka) == Flow::Stopped)
        return Flow::Stopped;
    ctx.state.RoundOver = true;
    return Flow::Go;
}

} // namespace trinka
