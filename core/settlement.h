#pragma once

#include "core/gamecontext.h"

#include <optional>

namespace trinka {

/// Stopped: End Game or closing came during one of the settlement's notices.
enum class SettlementResult { NextRound, GameOver, Stopped };

/// Settles a finished round: shows the hands, takes coins from the losers, hands out the dead
/// man's coin, puts players out, and ends the game (with a winner and perhaps a high score)
/// when one player or none is left.
SettlementResult SettleRound(GameContext& ctx);

/// Row 0..9 where a win in `rounds` rounds with `coinsLeft` coins enters the high score table,
/// or nothing. Fewer rounds rank first, then more coins; an equal stored row stays ahead.
std::optional<int> HighScorePosition(const GameSettings& settings, long rounds, int coinsLeft);

/// The leading whole number of a stored text: blanks skipped, digits up to the first other
/// character, 0 when there are none.
long LeadingNumber(const std::string& text);

} // namespace trinka
