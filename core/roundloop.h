#pragma once

#include "core/gamecontext.h"

namespace trinka {

/// Start Game: asks for the human's name if needed, then plays the whole game. Returns when the
/// game has ended or was stopped; GameSession runs it and finishes a stop once it has returned.
void menuStart_Click(GameContext& ctx);

/// The round loop; returns when the game has ended or was stopped.
void PlayGame(GameContext& ctx);

/// Refills the deck and shuffles it: fifteen passes over slots 1..52. With `known` below 52 only
/// slots 1..`known` are worked out and the others hold NoCard, for a round nobody sees past them.
void ShuffleDeck(GameState& state, Random& rng, int known = DeckSize);

/// The slots of the deck a round can ever show: all of them, unless nobody watches, nobody draws
/// from the pile and no listener wants the deck, when only the cards dealt count.
int DeckSlotsUsed(const GameContext& ctx);

/// Three cards to every seat in play and three face down on the table.
void DealCards(GameContext& ctx);

/// How many cards DealCards gives out: three a seat in play and three for the table.
int CardsDealt(const GameState& state);

/// A 31 right after the deal ends the round at once; only the lowest such seat is announced.
Flow CheckTrinkaAfterDeal(GameContext& ctx);

/// End Game: stops the game and clears the table.
void menuEnd_Click(GameContext& ctx);
/// End Game's first step, also taken when the window closes: every wait gives up, and the pace
/// drops to its fastest.
void StopGame(GameContext& ctx);
/// The second half of End Game: markers, coins and buttons hidden, the menus back, the table
/// empty. Run once the stopped game loop has returned, it finds every card place at home.
void ClearTableAfterGame(GameContext& ctx);

/// The seat after `seat` that is in play, counting 0..6 around the table.
int NextActiveSeat(const GameState& state, int seat);

} // namespace trinka
