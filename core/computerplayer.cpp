#include "core/computerplayer.h"

#include <algorithm>

namespace trinka {

namespace {

std::array<Card, 3> HandOf(const GameState& state, int seat) {
    const auto first = static_cast<std::size_t>(3 * seat);
    return {state.Hand[first], state.Hand[first + 1], state.Hand[first + 2]};
}

bool HoldsPair(const std::array<Card, 3>& h) {
    return SameRank(h[0], h[1]) || SameRank(h[0], h[2]) || SameRank(h[1], h[2]);
}

bool HoldsAce(const std::array<Card, 3>& h) {
    return CardRank(h[0]) == 1 || CardRank(h[1]) == 1 || CardRank(h[2]) == 1;
}

// Forced exchange: by card number, not by points, so the first of equal positions wins.
Move ForcedExchange(const GameState& state, const std::array<Card, 3>& hand) {
    Move m{Action::Exchange, 0, 0};
    int largest = 0;
    int smallest = 320;
    for (int k = 0; k < 3; ++k) {
        const Card t = state.TableCards[static_cast<std::size_t>(k)];
        if (t > largest) {
            largest = t;
            m.bj = k;
        }
        const Card h = hand[static_cast<std::size_t>(k)];
        if (h < smallest) {
            smallest = h;
            m.bi = k;
        }
    }
    return m;
}

} // namespace

bool WantsBlindSwap(const GameState& state, const GameSettings& settings, int seat) {
    const auto hand = HandOf(state, seat);
    // With three of a kind worth 30½, a pair is a start worth keeping.
    const bool considered = !HoldsPair(hand) || !settings.ThreeOfAKind;
    return considered && !HoldsAce(hand) &&
           LookUpHandValue(hand[0], hand[1], hand[2], settings.ThreeOfAKind) < 100;
}

Evaluation Evaluate(const GameState& state, const GameSettings& settings, int seat) {
    const auto hand = HandOf(state, seat);
    const auto& table = state.TableCards;
    const auto& values = HandValuesFor(settings.ThreeOfAKind);
    const auto value = [&values](std::size_t row, Card third) {
        return values[detail::HandTable[row + static_cast<std::size_t>(third)]];
    };
    Evaluation e;
    e.V0 = value(HandRow(hand[0], hand[1]), hand[2]);
    e.VS = value(HandRow(table[0], table[1]), table[2]);
    // Among equal values the first exchange in loop order stays best, unless a later one takes an
    // Ace, so the best is the last Ace-taking exchange of the highest value, else the first. One
    // key says it: the value, then Aces above the rest, later Aces above earlier ones, earlier
    // others above later ones.
    // The order part of exchange (i, j) is tie[j] + 3 i for an Ace, tie[j] - 3 i for the others.
    std::array<int, 3> tie{}, step{};
    for (std::size_t j = 0; j < 3; ++j) {
        const bool ace = detail::Facts.rank[static_cast<std::size_t>(table[j])] == 1;
        tie[j] = ace ? 16 + static_cast<int>(j) : 15 - static_cast<int>(j);
        step[j] = ace ? 3 : -3;
    }
    int best = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // The two cards kept, in slot order; which order does not change a value.
        const std::size_t row = HandRow(hand[i == 0 ? 1 : 0], hand[i == 2 ? 1 : 2]);
        for (std::size_t j = 0; j < 3; ++j) {
            best = std::max(best, value(row, table[j]) * 32 + tie[j]);
            tie[j] += step[j];
        }
    }
    e.VB = static_cast<std::int16_t>(best / 32);
    const int t = best % 32;
    const int n = t >= 16 ? t - 16 : 15 - t; // the exchange's place in loop order, 3 i + j
    e.bi = n / 3;
    e.bj = n % 3;
    return e;
}

int KnockThreshold(float lastRandom) {
    return 240 + static_cast<int>(40.0f * lastRandom);
}

Move Decide(const GameState& state, const GameSettings& settings, int seat, const Evaluation& e,
            int threshold) {
    const bool pile = DrawPileAvailable(state, settings);
    const bool knocked = state.KnockSeat >= 0;
    const auto move = [&e](Action action, int rule) { return Move{action, e.bi, e.bj, rule}; };

    if (state.TurnCycle > 60) return move(Action::Knock, 1); // no round runs without end
    if (e.VB <= e.V0) {
        if (e.VS > e.V0) return move(pile && e.VS < 210 ? Action::Draw : Action::Swap, 2);
        if (e.V0 > 200 || knocked) return move(pile && e.V0 < 230 ? Action::Draw : Action::Knock, 3);
        if (pile) return move(Action::Draw, 4);
        Move forced = ForcedExchange(state, HandOf(state, seat));
        forced.rule = 4;
        return forced;
    }
    if (e.VS > 260 && e.VS > e.V0 && e.VS > e.VB) return move(Action::Swap, 5);
    if (e.VB < 140 && e.VS > 220) return move(Action::Swap, 6);
    if (knocked && e.VS > e.V0 && e.VS > e.VB)
        return move(e.VS < 150 && pile ? Action::Draw : Action::Swap, 7);
    return move(threshold < e.V0 ? Action::Knock : Action::Exchange, 8);
}

} // namespace trinka
