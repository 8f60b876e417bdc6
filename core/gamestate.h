#pragma once

#include "core/card.h"
#include "core/gamesettings.h"

#include <array>
#include <cstdint>

namespace trinka {

/// Player i sits at seat SeatOrder[i]; spreads small games around the table (2 players: seats 0 and 3).
inline constexpr std::array<int, SeatCount> SeatOrder = {0, 3, 1, 5, 2, 6, 4};

inline constexpr int HumanSeat = 0;
inline constexpr int DeckSize = 52;

/// Coins of a seat at the start of a game. A seat that has lost them all still plays; the next
/// loss puts it out.
inline constexpr int StartCoins = 3;
inline constexpr int OutAtCoinsLost = StartCoins + 1;

/// With infinite rounds, a lost counter above this resets every counter.
inline constexpr int LostCounterLimit = 998;

/// Seat s holds hand slots 3s..3s+2; `pos` is 0..2.
constexpr std::size_t HandSlot(int seat, int pos) {
    return static_cast<std::size_t>(3 * seat + pos);
}

/// The whole state of the game on the table; the round loop, the settlement, the table
/// view and both turn procedures read and write it in place.
struct GameState {
    // Seats and cards.
    std::array<bool, SeatCount> SeatActive{};
    std::array<Card, DeckSize + 1> Deck{};  ///< slot 0 unused
    std::int16_t DeckPos = 0;               ///< slot dealt or drawn last; 52 means the pile is empty
    std::array<Card, 3 * SeatCount> Hand{}; ///< seat s holds slots HandSlot(s, 0..2)
    std::array<Card, 3> TableCards{};

    // Scores.
    std::array<std::int16_t, SeatCount> CoinsLost{}; ///< coins lost, or the lost counter with infinite rounds
    bool DeadCoinGone = false;
    std::int32_t RoundNo = 0; ///< wider than 16 bits: an endless game must not overflow it

    // Turn and round control.
    std::int16_t DealerSeat = 6;
    std::int16_t CurrentSeat = 0;
    std::int16_t KnockSeat = -1; ///< first seat to knock or swap this round, -1 for none
    bool RoundOver = false;
    bool FirstTurn = false;
    std::int16_t TurnCycle = 0; ///< times the turn passed from seat 6 to seat 0 this round

    // Game control.
    bool GameRunning = false;
    bool GameAbort = false;
    bool QuitAfterGame = false;
    bool HumanOut = false;
    bool TimerTick = false;

    // Input from the table, written by the click handlers and read by the human turn.
    bool KeepClicked = false;
    bool SwapClicked = false;
    std::int16_t ClickedPlayerCard = -1;
    std::int16_t ClickedTableCard = -1;
    bool StackClicked = false;
};

/// SeatActive from the player count: the first PlayerCount players in seat order take part.
void SetActiveSeats(GameState& state, const GameSettings& settings);

/// True when the draw pile is in use and still holds a card.
inline bool DrawPileAvailable(const GameState& state, const GameSettings& settings) {
    return settings.UseDrawPile && state.DeckPos < DeckSize;
}

} // namespace trinka
