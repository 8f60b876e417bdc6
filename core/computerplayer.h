#pragma once

#include "core/gamestate.h"
#include "core/observer.h"

#include <array>
#include <cstdint>

namespace trinka {

/// What a computer seat sees before it decides: its value now, the best single exchange and
/// the value of taking all three table cards.
struct Evaluation {
    std::int16_t V0 = 0; ///< the hand as it is
    std::int16_t VB = 0; ///< best value after exchanging one card with the table
    int bi = 0;          ///< hand position of that exchange
    int bj = 0;          ///< table position of that exchange
    std::int16_t VS = 0; ///< the three table cards as a hand
};

struct Move {
    Action action = Action::Knock;
    int bi = 0;   ///< hand position given away (exchange, draw)
    int bj = 0;   ///< table position taken (exchange)
    int rule = 0; ///< the rule of the decision table that chose it, 1..8
};

/// True when a seat on the first turn of a round swaps its hand blind for the covered table cards.
bool WantsBlindSwap(const GameState& state, const GameSettings& settings, int seat);

Evaluation Evaluate(const GameState& state, const GameSettings& settings, int seat);

/// The knock threshold of a round: 240 plus the whole part of 40 times the last random value.
int KnockThreshold(float lastRandom);

/// The decision table. `threshold` is the round's knock threshold.
Move Decide(const GameState& state, const GameSettings& settings, int seat, const Evaluation& e,
            int threshold);

} // namespace trinka
