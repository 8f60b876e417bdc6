#pragma once

#include "core/gamecontext.h"

namespace trinka {

/// Plays the human's turn (seat 0): waits for the clicks the table records, takes the legal
/// ones in the order the turn allows, and carries the move out.
Flow HumanTurn(GameContext& ctx);

} // namespace trinka
