/*
 * Carries out the card moves of a turn on GameState, with swaps that keep every card in play. It
 * also makes the display-only updates of the markers and the table cards. EndRoundWithTrinka ends
 * the round, after a notice when one is wanted.
 */
#include "core/turnsupport.h"

#include <utility>

namespace trinka {

void ExchangeHandWithTable(GameState& state, int seat) {
    // Hand card k and table card k trade places, so the whole hand becomes the table.
    for (int k = 0; k < 3; ++k)
        std::swap(state.TableCards[static_cast<std::size_t>(k)], state.Hand[HandSlot(seat, k)]);
}

void ExchangeWithTable(GameState& state, int seat, int handPos, int tablePos) {
    std::swap(state.Hand[HandSlot(seat, handPos)], state.TableCards[static_cast<std::size_t>(tablePos)]);
}

void DrawFromPile(GameState& state, int seat, int handPos) {
    // DeckPos is advanced before the read, so it always holds the index of the last card drawn.
    ++state.DeckPos;
    state.Hand[HandSlot(seat, handPos)] = state.Deck[static_cast<std::size_t>(state.DeckPos)];
}

void ShowMarker(GameContext& ctx, int seat, Marker marker) {
    ctx.table.imgAction[static_cast<std::size_t>(seat)] = ActionMarker{true, marker};
    ctx.Changed();
}

void UncoverTable(GameContext& ctx) {
    for (std::size_t k = 0; k < 3; ++k)
        ctx.table.Main[k].picture = ctx.state.TableCards[k];
    ctx.Changed();
}

Flow EndRoundWithTrinka(GameContext& ctx, int seat, bool announce) {
    // If the notice reports Stopped, the function returns before RoundOver is set.
    if (announce && ctx.Shows() &&
        ctx.Notify(ctx.SeatName(seat) + " " + ctx.Text(TextId::HasTrinka), ctx.Text(TextId::RoundOver),
                   MsgTrinka) == Flow::Stopped)
        return Flow::Stopped;
    ctx.state.RoundOver = true;
    return Flow::Go;
}

} // namespace trinka
