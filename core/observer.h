#pragma once

#include "core/card.h"

#include <array>
#include <cstdint>
#include <span>

namespace trinka {

/// What a player does on a turn.
enum class Action : std::uint8_t { Exchange, Swap, Draw, Knock };

/// A listener to every event of a game, for transcripts that an outside program can replay.
/// The game calls it only when one is attached.
class GameObserver {
  public:
    virtual ~GameObserver() = default;
    virtual void OnDeal(std::int32_t round, int dealer, int threshold, std::span<const Card> deck) = 0;
    /// False for a listener that never reads past the cards dealt in OnDeal's deck: the game
    /// then works out only those, unless the pile is drawn from or somebody watches.
    virtual bool SeesDeck() const { return true; }
    virtual void OnTrinkaAfterDeal(int seat) = 0;
    virtual void OnBlindSwap(int seat) = 0;
    /// `handPos` and `tablePos` are meaningful for exchanges and draws (hand position only).
    virtual void OnTurn(int seat, Action action, int handPos, int tablePos) = 0;
    /// Just before a computer seat's OnTurn: the rule of its decision table (1..8) that chose
    /// the move, for those who study the computer's play.
    virtual void OnRule(int /*seat*/, int /*rule*/) {}
    /// Hand values in tenths; -1 for a seat not in play.
    virtual void OnSettle(const std::array<std::int16_t, 7>& values) = 0;
    virtual void OnLost(std::span<const int> seats) = 0;
    virtual void OnTie() = 0;
    virtual void OnDeadCoin(int seat) = 0;
    virtual void OnOut(std::span<const int> seats) = 0;
    virtual void OnLostCountersReset() = 0;
    virtual void OnStopped() = 0;
    virtual void OnWinner(int seat) = 0;
    virtual void OnNoWinner() = 0;
};

} // namespace trinka
