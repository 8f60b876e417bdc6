#pragma once

#include "core/gamesettings.h"
#include "core/observer.h"

#include <array>
#include <cstdio>

namespace trinka {

/// Counts what the computer players achieve and which of their decision rules fire, for the
/// simulator's --stats table. One per thread; the totals are added up at the end.
class Stats : public GameObserver {
  public:
    void BeginGame() { m_rounds = 0; }
    /// The game is over after `rounds` rounds; with a cap on endless games it may have no end.
    void EndGame();
    Stats& operator+=(const Stats& other);
    /// The table: one row per seat in play, then one per decision rule.
    void Print(std::FILE* out, int players) const;

    void OnDeal(std::int32_t round, int, int, std::span<const Card>) override { m_rounds = round; }
    bool SeesDeck() const override { return false; }
    void OnTrinkaAfterDeal(int) override {}
    void OnBlindSwap(int) override { ++m_blindSwaps; }
    void OnTurn(int, Action, int, int) override {}
    void OnRule(int, int rule) override { ++m_rules[static_cast<std::size_t>(rule)]; }
    void OnSettle(const std::array<std::int16_t, 7>&) override {}
    void OnLost(std::span<const int> seats) override;
    void OnTie() override {}
    void OnDeadCoin(int) override {}
    void OnOut(std::span<const int>) override {}
    void OnLostCountersReset() override {}
    void OnStopped() override { m_winner = Stopped; }
    void OnWinner(int seat) override { m_winner = seat; }
    void OnNoWinner() override { m_winner = NoWinner; }

  private:
    static constexpr int Stopped = SeatCount, NoWinner = SeatCount + 1, Unfinished = SeatCount + 2;
    // Per seat, then the three ends without a winner.
    std::array<long long, SeatCount + 3> m_games{};
    std::array<long long, SeatCount + 3> m_gameRounds{};
    std::array<long long, SeatCount> m_coinsLost{};
    std::array<long long, 9> m_rules{}; ///< index 1..8
    long long m_blindSwaps = 0;
    std::int32_t m_rounds = 0;
    int m_winner = Unfinished;
};

} // namespace trinka
