#pragma once

#include "core/gamecontext.h"

namespace trinka {

/// Plays one turn for the computer seat in CurrentSeat: decides on the game state, then
/// carries the move out on the table with its pauses and announcements.
Flow ComputerTurn(GameContext& ctx);

} // namespace trinka
