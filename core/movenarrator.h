#pragma once

#include "core/gamecontext.h"
#include "core/observer.h"

#include <functional>
#include <string>
#include <vector>

namespace trinka {

/// Tells the moves of the round in the player's language, one line each ("Candy takes the
/// Four of Clubs for the Seven of Spades", "John knocks", the values and who lost), and starts
/// afresh at each deal. It says only what the human can see on the table: a computer's draw,
/// a blind swap and the hands before the settlement stay hidden unless cards are played open.
class MoveNarrator final : public GameObserver {
  public:
    /// Reads names, settings and the deal from `ctx`, which must outlive the narrator.
    explicit MoveNarrator(const GameContext& ctx);

    /// The round so far, oldest first.
    const std::vector<std::string>& Lines() const { return m_lines; }
    /// Called after each new line, and with an empty round at each deal.
    void SetListener(std::function<void()> changed) { m_changed = std::move(changed); }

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
    void Add(std::string line);
    int Language() const;
    std::string Name(int seat) const;
    std::string Card(Card card) const;
    std::string Text(TextId id) const;
    std::string LossLine(int seat) const;

    const GameContext& m_ctx;
    // The cards as the round moved them, from the deal on. The computer tells its move before
    // making it and the human after, so the live state cannot say which card went where.
    GameState m_seen;
    std::vector<std::string> m_lines;
    std::function<void()> m_changed;
};

} // namespace trinka
