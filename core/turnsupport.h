#pragma once

#include "core/gamecontext.h"

namespace trinka {

// Moves shared by both turn procedures; each shows what it changes.

/// Exchanges the three hand cards of `seat` with the table cards, position by position.
void ExchangeHandWithTable(GameState& state, int seat);

/// Exchanges hand card `handPos` (0..2) of `seat` with table card `tablePos` (0..2).
void ExchangeWithTable(GameState& state, int seat, int handPos, int tablePos);

/// Puts the next card of the draw pile in place of hand card `handPos` of `seat`; the card it
/// replaces leaves the game for this round.
void DrawFromPile(GameState& state, int seat, int handPos);

/// The action marker of a seat: knocked or swapped.
void ShowMarker(GameContext& ctx, int seat, Marker marker);

/// The table cards face up.
void UncoverTable(GameContext& ctx);

/// A hand of 31 announced, if `announce`, and the round ended at once.
[[gnu::cold]] Flow EndRoundWithTrinka(GameContext& ctx, int seat, bool announce);

/// After a move: a hand of 31 is announced and ends the round at once. Asked after every move, so
/// the rare 31 is handled out of line.
inline Flow CheckTrinka(GameContext& ctx, int seat, bool announce) {
    if (HandValue(ctx.state, ctx.settings, seat) != TrinkaValue) return Flow::Go;
    return EndRoundWithTrinka(ctx, seat, announce);
}

} // namespace trinka
