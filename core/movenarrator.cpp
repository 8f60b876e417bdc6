/*
 * Turns the observer's callbacks into lines of text in the player's language and keeps the lines
 * of the current round. OnDeal copies the live state into m_seen and clears the log. From then on,
 * each blind swap, exchange, draw and swap is replayed on m_seen, so the narrator knows which card
 * moved, whether the live state changed before or after the call. Every line goes through Add,
 * which calls the listener if one is set.
 */
#include "core/movenarrator.h"

#include "core/cardnames.h"
#include "core/spoken.h"
#include "core/turnsupport.h"

namespace trinka {

MoveNarrator::MoveNarrator(const GameContext& ctx) : m_ctx(ctx) {}

void MoveNarrator::Add(std::string line) {
    m_lines.push_back(std::move(line));
    if (m_changed) m_changed();
}

int MoveNarrator::Language() const {
    return m_ctx.settings.Language;
}

std::string MoveNarrator::Name(int seat) const {
    return m_ctx.SeatName(seat);
}

std::string MoveNarrator::Card(trinka::Card card) const {
    return CardInSentence(card, Language());
}

// Spanish and Italian lack many texts of the table; the log reads English there, as our own tables do.
std::string MoveNarrator::Text(TextId id) const {
    const std::string text = GetText(id, Language());
    return text == "???" ? GetText(id, 0) : text;
}

void MoveNarrator::OnDeal(std::int32_t round, int, int, std::span<const trinka::Card>) {
    m_seen = m_ctx.state;
    m_lines.clear();
    Add(Text(TextId::Round) + NumberInText(round));
}

void MoveNarrator::OnTrinkaAfterDeal(int seat) {
    Add(Name(seat) + " " + Text(TextId::HasTrinka));
}

void MoveNarrator::OnBlindSwap(int seat) {
    ExchangeHandWithTable(m_seen, seat);
    Add(Say(Spoken::SwapsBlind, Language(), {Name(seat)}));
}

void MoveNarrator::OnTurn(int seat, Action action, int handPos, int tablePos) {
    const std::string name = Name(seat);
    // Read before the replay below, which moves this card off the hand.
    const trinka::Card given = m_seen.Hand[HandSlot(seat, handPos)];
    switch (action) {
    case Action::Exchange: {
        const trinka::Card taken = m_seen.TableCards[static_cast<std::size_t>(tablePos)];
        ExchangeWithTable(m_seen, seat, handPos, tablePos);
        Add(Say(Spoken::Takes, Language(), {name, Card(taken), Card(given)}));
        break;
    }
    case Action::Draw: {
        DrawFromPile(m_seen, seat, handPos);
        // The drawn card is named only for the human or when cards are played open; any other draw
        // is told without cards.
        const bool seen = seat == HumanSeat || m_ctx.settings.OpenCards;
        Add(seen ? Say(Spoken::Draws, Language(),
                       {name, Card(m_seen.Hand[HandSlot(seat, handPos)]), Card(given)})
                 : Say(Spoken::DrawsUnseen, Language(), {name}));
        break;
    }
    case Action::Swap:
        ExchangeHandWithTable(m_seen, seat);
        Add(Say(Spoken::Swaps, Language(), {name}));
        break;
    case Action::Knock:
        Add(Say(Spoken::Knocks, Language(), {name}));
        break;
    }
}

void MoveNarrator::OnSettle(const std::array<std::int16_t, 7>& values) {
    // A negative value gives no line for that seat.
    for (std::size_t s = 0; s < values.size(); ++s)
        if (values[s] >= 0)
            Add(Say(Spoken::HandValue, Language(), {Name(static_cast<int>(s)), FormatHandValue(values[s])}));
}

std::string MoveNarrator::LossLine(int seat) const {
    const int lost = m_ctx.state.CoinsLost[static_cast<std::size_t>(seat)];
    // With infinite rounds the lost counter is told as it stands.
    if (m_ctx.settings.InfiniteRounds)
        return Say(Spoken::LosesCounted, Language(), {Name(seat), std::to_string(lost)});
    // With StartCoins 3, a count of 4 gives the last-coin line, while a count of 1 tells of 2
    // coins left.
    if (lost > StartCoins) return Say(Spoken::LosesLastCoin, Language(), {Name(seat)});
    return Say(Spoken::LosesCoin, Language(), {Name(seat), std::to_string(StartCoins - lost)});
}

void MoveNarrator::OnLost(std::span<const int> seats) {
    for (int seat : seats)
        Add(LossLine(seat));
}

void MoveNarrator::OnTie() {
    Add(Text(TextId::AllSameScore));
}

void MoveNarrator::OnDeadCoin(int seat) {
    Add(Name(seat) + " " + Text(TextId::ReceivesDeadMansCoin));
}

void MoveNarrator::OnOut(std::span<const int> seats) {
    for (int seat : seats)
        Add(Name(seat) + " " + Text(TextId::IsOut));
}

void MoveNarrator::OnLostCountersReset() {
    Add(Text(TextId::LostCountersReset));
}

void MoveNarrator::OnStopped() {
    Add(Text(TextId::GameOver));
}

void MoveNarrator::OnWinner(int seat) {
    Add(Text(TextId::WinnerIs) + " " + Name(seat));
}

void MoveNarrator::OnNoWinner() {
    Add(Text(TextId::NoWinner));
}

} // namespace trinka
