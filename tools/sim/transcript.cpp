/*
 * Turns game events into text lines appended to the string the caller lends. Each line is a
 * keyword followed by numbers, and every number is led by one blank. A game opens with BeginGame's
 * "game N players P" line. Each deal gives two lines: the round line, then a "deck" line listing
 * every card as a number, so a checker can rebuild the deal.
 */
#include "transcript.h"

#include <charconv>

namespace trinka {

// Each number is written with one blank before it, the separator of every line.
void Transcript::Number(long value) {
    // One blank and 23 places: a long takes at most 20 characters with its sign, so to_chars
    // always finds room.
    char digits[24];
    digits[0] = ' ';
    const auto end = std::to_chars(digits + 1, digits + sizeof digits, value).ptr;
    m_out.append(digits, end);
}

void Transcript::BeginGame(long game, int players) {
    m_out += "game";
    Number(game);
    m_out += " players";
    Number(players);
    m_out += '\n';
}

void Transcript::OnDeal(std::int32_t round, int dealer, int threshold, std::span<const Card> deck) {
    m_out += "round";
    Number(round);
    m_out += " dealer";
    Number(dealer);
    m_out += " threshold";
    Number(threshold);
    m_out += "\ndeck";
    for (Card c : deck)
        Number(c);
    m_out += '\n';
}

void Transcript::OnTrinkaAfterDeal(int seat) {
    // One-seat events reuse Seats through a one-element span over the parameter.
    Seats("trinka", std::span(&seat, 1));
}

void Transcript::OnBlindSwap(int seat) {
    m_out += "turn";
    Number(seat);
    m_out += " blind\n";
}

void Transcript::OnTurn(int seat, Action action, int handPos, int tablePos) {
    m_out += "turn";
    Number(seat);
    // For example OnTurn(2, Action::Exchange, 1, 0) writes "turn 2 exchange 1 0"; only exchange
    // and draw carry positions.
    switch (action) {
    case Action::Exchange:
        m_out += " exchange";
        Number(handPos);
        Number(tablePos);
        break;
    case Action::Swap:
        m_out += " swap";
        break;
    case Action::Draw:
        m_out += " draw";
        Number(handPos);
        break;
    case Action::Knock:
        m_out += " knock";
        break;
    }
    m_out += '\n';
}

void Transcript::OnSettle(const std::array<std::int16_t, 7>& values) {
    m_out += "settle";
    for (std::int16_t v : values) {
        // A negative value prints as a lone "-", so the line always holds one field for each of
        // the seven slots.
        if (v < 0)
            m_out += " -";
        else
            Number(v);
    }
    m_out += '\n';
}

void Transcript::Seats(const char* word, std::span<const int> seats) {
    if (seats.empty()) return; // a 31 under the Trinka score rule may cost nobody anything
    m_out += word;
    for (int s : seats)
        Number(s);
    m_out += '\n';
}

void Transcript::OnLost(std::span<const int> seats) {
    Seats("lost", seats);
}
void Transcript::OnTie() {
    m_out += "tie\n";
}
void Transcript::OnDeadCoin(int seat) {
    Seats("deadcoin", std::span(&seat, 1));
}
void Transcript::OnOut(std::span<const int> seats) {
    Seats("out", seats);
}
void Transcript::OnLostCountersReset() {
    m_out += "reset\n";
}
void Transcript::OnStopped() {
    m_out += "stopped\n";
}
void Transcript::OnWinner(int seat) {
    Seats("winner", std::span(&seat, 1));
}
void Transcript::OnNoWinner() {
    m_out += "nowinner\n";
}

} // namespace trinka
