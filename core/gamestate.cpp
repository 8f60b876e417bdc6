/*
 * Marks the seats of the first PlayerCount players in SeatOrder active and every other seat
 * inactive.
 */
#include "core/gamestate.h"

namespace trinka {

void SetActiveSeats(GameState& state, const GameSettings& settings) {
    for (int i = 0; i < SeatCount; ++i)
        state.SeatActive[static_cast<std::size_t>(SeatOrder[static_cast<std::size_t>(i)])] =
            i < settings.PlayerCount;
}

} // namespace trinka
