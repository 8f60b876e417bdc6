#include "transcript.h"

namespace trinka {

void Transcript::BeginGame(long game, int players) {
    std::fprintf(m_out, "game %ld players %d\n", game, players);
}

void Transcript::OnDeal(std::int32_t round, int dealer, int threshold, std::span<const Card> deck) {
    std::fprintf(m_out, "round %d dealer %d threshold %d\ndeck", round, dealer, threshold);
    for (Card c : deck)
        std::fprintf(m_out, " %d", c);
    std::fputc('\n', m_out);
}

void Transcript::OnTrinkaAfterDeal(int seat) {
    std::fprintf(m_out, "trinka %d\n", seat);
}

void Transcript::OnBlindSwap(int seat) {
    std::fprintf(m_out, "turn %d blind\n", seat);
}

void Transcript::OnTurn(int seat, Action action, int handPos, int tablePos) {
    switch (action) {
    case Action::Exchange:
        std::fprintf(m_out, "turn %d exchange %d %d\n", seat, handPos, tablePos);
        break;
    case Action::Swap:
        std::fprintf(m_out, "turn %d swap\n", seat);
        break;
    case Action::Draw:
        std::fprintf(m_out, "turn %d draw %d\n", seat, handPos);
        break;
    case Action::Knock:
        std::fprintf(m_out, "turn %d knock\n", seat);
        break;
    }
}

void Transcript::OnSettle(const std::array<std::int16_t, 7>& values) {
    std::fputs("settle", m_out);
    for (std::int16_t v : values) {
        if (v < 0)
            std::fputs(" -", m_out);
        else
            std::fprintf(m_out, " %d", v);
    }
    std::fputc('\n', m_out);
}

void Transcript::Seats(const char* word, std::span<const int> seats) {
    if (seats.empty()) return; // a 31 under the Trinka score rule may cost nobody anything
    std::fputs(word, m_out);
    for (int s : seats)
        std::fprintf(m_out, " %d", s);
    std::fputc('\n', m_out);
}

void Transcript::OnLost(std::span<const int> seats) {
    Seats("lost", seats);
}
void Transcript::OnTie() {
    std::fputs("tie\n", m_out);
}
void Transcript::OnDeadCoin(int seat) {
    std::fprintf(m_out, "deadcoin %d\n", seat);
}
void Transcript::OnOut(std::span<const int> seats) {
    Seats("out", seats);
}
void Transcript::OnLostCountersReset() {
    std::fputs("reset\n", m_out);
}
void Transcript::OnStopped() {
    std::fputs("stopped\n", m_out);
}
void Transcript::OnWinner(int seat) {
    std::fprintf(m_out, "winner %d\n", seat);
}
void Transcript::OnNoWinner() {
    std::fputs("nowinner\n", m_out);
}

} // namespace trinka
