#pragma once

#include "core/observer.h"

#include <string>

namespace trinka {

/// Writes one line per game event, in a form an independent program can replay and check. The
/// lines go to a string, so that games played on several threads can be printed in game order.
class Transcript : public GameObserver {
  public:
    explicit Transcript(std::string& out) : m_out(out) {}
    void BeginGame(long game, int players);

    void OnDeal(std::int32_t round, int dealer, int threshold, std::span<const Card> deck) override;
    void OnTrinkaAfterDeal(int seat) override;
    void OnBlindSwap(int seat) override;
    void OnTurn(int seat, Action action, int handPos, int tablePos) override;
    void OnSettle(const std::array<std::int16_t, 7>& values) override;
    void OnLost(std::span<const int> seats) override;
    void OnTie() override;
    void OnDeadCoin(int seat) override;
    void OnOut(std::span<const int> seats) override;
    void OnLostCountersReset() override;
    void OnStopped() override;
    void OnWinner(int seat) override;
    void OnNoWinner() override;

  private:
    void Number(long value);
    void Seats(const char* word, std::span<const int> seats);
    std::string& m_out;
};

} // namespace trinka
