/*
 * Collects the simulator's --stats counts. Observer callbacks note the last round dealt in a game
 * and how it ended, either with a winner or with no winner. EndGame then files those under the
 * winner's seat or under one of the three ends kept after the seats. Each thread has its own
 * Stats, and += merges them into a total before Print writes the table.
 */
#include "stats.h"

#include "core/gamestate.h"

#include <numeric>

namespace trinka {

void Stats::EndGame() {
    const auto end = static_cast<std::size_t>(m_winner);
    ++m_games[end];
    m_gameRounds[end] += m_rounds;
    // The next game then counts as cut at the round cap unless a callback names another end.
    m_winner = Unfinished;
}

void Stats::OnLost(std::span<const int> seats) {
    for (int s : seats)
        ++m_coinsLost[static_cast<std::size_t>(s)];
}

Stats& Stats::operator+=(const Stats& other) {
    // m_games and m_gameRounds share one size; m_rounds and m_winner describe one game in progress
    // and are not merged.
    for (std::size_t k = 0; k < m_games.size(); ++k) {
        m_games[k] += other.m_games[k];
        m_gameRounds[k] += other.m_gameRounds[k];
    }
    for (std::size_t s = 0; s < m_coinsLost.size(); ++s)
        m_coinsLost[s] += other.m_coinsLost[s];
    for (std::size_t r = 0; r < m_rules.size(); ++r)
        m_rules[r] += other.m_rules[r];
    m_blindSwaps += other.m_blindSwaps;
    return *this;
}

namespace {

// Share and Average return 0 on a zero total; for example Share(3, 12) is 25.0 and Average(30, 12)
// is 2.5.
double Share(long long part, long long whole) {
    return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

double Average(long long sum, long long count) {
    return count > 0 ? static_cast<double>(sum) / static_cast<double>(count) : 0.0;
}

} // namespace

void Stats::Print(std::FILE* out, int players) const {
    // The total includes games without a winner, so the seat percentages need not sum to 100.
    const long long games = std::accumulate(m_games.begin(), m_games.end(), 0LL);
    const long long rounds = std::accumulate(m_gameRounds.begin(), m_gameRounds.end(), 0LL);
    std::fprintf(out, "\ngames %lld, %.2f rounds a game\n\n", games, Average(rounds, games));
    std::fputs("player seat     wins  wins %  rounds/win  coins lost/game\n", out);
    for (int p = 0; p < players; ++p) {
        // SeatOrder maps player number p to the seat index its counts are kept under.
        const auto s = static_cast<std::size_t>(SeatOrder[static_cast<std::size_t>(p)]);
        std::fprintf(out, "%6d %4zu %8lld %7.2f %11.2f %16.3f\n", p, s, m_games[s], Share(m_games[s], games),
                     Average(m_gameRounds[s], m_games[s]), Average(m_coinsLost[s], games));
    }
    const std::array<std::pair<const char*, int>, 3> ends = {
        {{"stopped, seat 0 out", Stopped}, {"no winner", NoWinner}, {"cut at the round cap", Unfinished}}};
    for (const auto& [name, k] : ends) {
        const auto i = static_cast<std::size_t>(k);
        if (m_games[i] > 0)
            std::fprintf(out, "%-20s %8lld %7.2f %11.2f\n", name, m_games[i], Share(m_games[i], games),
                         Average(m_gameRounds[i], m_games[i]));
    }

    const long long decisions = std::accumulate(m_rules.begin(), m_rules.end(), 0LL);
    std::fprintf(out, "\nrule       decisions       %%  (%.2f decisions a round; blind swaps %lld)\n",
                 Average(decisions, rounds), m_blindSwaps);
    // Rules are kept at indices 1 to 8, so index 0 is not printed.
    for (std::size_t r = 1; r < m_rules.size(); ++r)
        std::fprintf(out, "R%zu   %15lld %7.2f\n", r, m_rules[r], Share(m_rules[r], decisions));
}

} // namespace trinka
