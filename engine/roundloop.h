#pragma once

#include "engine/gamecontext.h"

namespace trinka {

/// Start Game: asks for the human's name if needed, then plays the whole game.
void menuStart_Click(GameContext& ctx);

/// The round loop; returns when the game has ended or was stopped.
void PlayGame(GameContext& ctx);

/// Refills the deck and shuffles it: fifteen passes over slots 1..52.
void ShuffleDeck(GameState& state, Random& rng);

/// Three cards to every seat in play and three face down on the table.
void DealCards(GameContext& ctx);

/// A 31 right after the deal ends the round at once; only the lowest such seat is announced.
void CheckTrinkaAfterDeal(GameContext& ctx);

/// End Game: stops the game and clears the table.
void menuEnd_Click(GameContext& ctx);

/// The seat after `seat` that is in play, counting 0..6 around the table.
int NextActiveSeat(const GameState& state, int seat);

} // namespace trinka
