#pragma once

#include "core/gamecontext.h"

namespace trinka {

/// The empty table for the current player count: blank places for the seats in play.
void ResetTable(GameContext& ctx);
/// Name labels from the name list, player i at seat SeatOrder[i].
void ShowPlayerNames(GameContext& ctx);
/// All coin images take the chosen coin design.
void ShowCoinPictures(GameContext& ctx);
/// Hides the coin just lost at each seat, or writes the lost counters with infinite rounds.
void ShowCoins(GameContext& ctx);
void ResetLostCounters(GameState& state);
void StopLastTurnFlash(GameContext& ctx);
void tmrFlash_Timer(GameContext& ctx);

/// Card picture `picture` of the store into a card place.
inline void ShowCard(Sprite& place, std::int16_t picture) {
    place.picture = picture;
}

// Click handlers: they only record the click; the human turn decides what it means.
void Command1_Click(GameState& state);
void Command2_Click(GameState& state);
void Player_Click(GameState& state, int index);
void Main_Click(GameState& state, int index);
void Stack_Click(GameState& state);

} // namespace trinka
