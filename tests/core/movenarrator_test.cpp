/*
 * Tests how cards are named and which log lines the move narrator writes for each game event, in
 * several languages. NarratorTest deals a fixed round by hand, feeds the narrator single events
 * and checks the newest line of its log. Each fresh deal starts the log with a round line, so
 * after one event the log holds two lines. Witness sits between a whole computer-only game and the
 * narrator. It checks each told exchange against the cards the game actually moved, and checks
 * that computer draws are told without their cards.
 */
#include "core/cardnames.h"
#include "core/movenarrator.h"
#include "core/turnsupport.h"
#include "scriptedhost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace trinka {
namespace {

using namespace trinka::testing;

constexpr int Candy = SeatOrder[3]; // the fourth name of the table's list

// In English, French and Dutch a card in a sentence gains an article or a lower-case start, while
// German uses the same words both ways. The Spanish and Italian cases expect the English text.
TEST(CardNamesTest, EachLanguageNamesCardsInItsOwnWay) {
    struct Case {
        int language;
        const char* card;
        const char* alone;
        const char* inSentence;
    };
    const Case cases[] = {
        {English, "10D 2C 3C", "Ten of Diamonds", "the Ten of Diamonds"},
        {English, "QS 2C 3C", "Queen of Spades", "the Queen of Spades"},
        {German, "10D 2C 3C", "Karo Zehn", "Karo Zehn"},
        {German, "AH 2C 3C", "Herz Ass", "Herz Ass"},
        {German, "KC 2C 3C", "Kreuz König", "Kreuz König"},
        {Dutch, "10D 2C 3C", "Ruiten tien", "ruiten tien"},
        {Dutch, "JS 2C 3C", "Schoppen boer", "schoppen boer"},
        {French, "10D 2C 3C", "Dix de carreau", "le dix de carreau"},
        {French, "AH 2C 3C", "As de cœur", "l'as de cœur"},
        {French, "QC 2C 3C", "Dame de trèfle", "la dame de trèfle"},
        {Spanish, "7H 2C 3C", "Seven of Hearts", "the Seven of Hearts"},
        {Italian, "4C 2C 3C", "Four of Clubs", "the Four of Clubs"},
    };
    for (const Case& c : cases) {
        // Cards parses a whole three-card hand, so each case names only the first card of its
        // string.
        const Card card = Cards(c.card)[0];
        EXPECT_EQ(CardName(card, c.language), c.alone);
        EXPECT_EQ(CardInSentence(card, c.language), c.inSentence);
    }
}

/// A round dealt by hand: Candy holds 7S 2D 9H, Ann (the human) 5C 6C JD, the table 4C KH 8S,
/// and the pile gives the cards in order from 20 on.
class NarratorTest : public ::testing::Test {
  protected:
    Table t;
    // narrator is declared after t, so it is built from a context that has already been
    // initialised.
    MoveNarrator narrator{t.ctx};

    void SetUp() override {
        t.settings.PlayerCount = 4;
        ResetTable(t.ctx);
        ShowPlayerNames(t.ctx);
        for (int i = 0; i <= DeckSize; ++i)
            t.state.Deck[static_cast<std::size_t>(i)] = static_cast<Card>(i);
        t.state.DeckPos = 20;
        GiveHand(t.state, Candy, Cards("7S 2D 9H"));
        GiveHand(t.state, HumanSeat, Cards("5C 6C JD"));
        t.state.TableCards = Cards("4C KH 8S");
        // Round 4 with dealer 1 and an empty deck span; the deal opens a fresh log with its round
        // line, which every later line count includes.
        narrator.OnDeal(4, 1, 250, {});
    }
    // SetUp's deal line means the log is never empty here, so back() always has a line to return.
    std::string Last() const { return narrator.Lines().back(); }
};

// play gets both the narrator and the state, so a case can move the cards before telling the move
// or after it.
struct MoveCase {
    const char* name;
    int language;
    bool openCards;
    std::function<void(MoveNarrator&, GameState&)> play;
    const char* line;
};

TEST_F(NarratorTest, EveryMoveIsToldAsTheHumanSawIt) {
    // The computer tells its move before making it, the human after; the line is the same.
    const auto after = [](int seat, Action action, int hand, int table) {
        return [=](MoveNarrator& n, GameState& s) {
            if (action == Action::Exchange) ExchangeWithTable(s, seat, hand, table);
            if (action == Action::Draw) DrawFromPile(s, seat, hand);
            n.OnTurn(seat, action, hand, table);
        };
    };
    const auto before = [](int seat, Action action, int hand, int table) {
        return [=](MoveNarrator& n, GameState&) { n.OnTurn(seat, action, hand, table); };
    };
    // A computer's draw names its cards only when OpenCards is set, while the human's own draw is
    // named even with the cards covered. Both draw cases name the same next pile card.
    const MoveCase cases[] = {
        {"computer exchange", English, false, before(Candy, Action::Exchange, 0, 0),
         "Candy takes the Four of Clubs for the Seven of Spades"},
        {"human exchange", English, false, after(HumanSeat, Action::Exchange, 2, 1),
         "Ann takes the King of Hearts for the Jack of Diamonds"},
        {"German exchange", German, false, before(Candy, Action::Exchange, 1, 2),
         "Candy nimmt Pik Acht für Karo Zwei"},
        {"French exchange", French, false, before(Candy, Action::Exchange, 2, 0),
         "Candy prend le quatre de trèfle contre le neuf de cœur"},
        {"computer draw, cards covered", English, false, before(Candy, Action::Draw, 1, 0),
         "Candy draws from the pile"},
        {"computer draw, cards open", English, true, before(Candy, Action::Draw, 1, 0),
         "Candy draws the Eight of Diamonds for the Two of Diamonds"},
        {"human draw", English, false, after(HumanSeat, Action::Draw, 0, 0),
         "Ann draws the Eight of Diamonds for the Five of Clubs"},
        {"German draw, covered", German, false, before(Candy, Action::Draw, 0, 0), "Candy zieht vom Stapel"},
        {"knock", English, false, before(Candy, Action::Knock, 0, 0), "Candy knocks"},
        {"Dutch knock", Dutch, false, before(Candy, Action::Knock, 0, 0), "Candy klopt"},
        {"swap", English, false, before(Candy, Action::Swap, 0, 0), "Candy swaps hands with the table"},
        {"blind swap", English, false, [](MoveNarrator& n, GameState&) { n.OnBlindSwap(Candy); },
         "Candy swaps blind"},
        {"German blind swap", German, false, [](MoveNarrator& n, GameState&) { n.OnBlindSwap(HumanSeat); },
         "Ann tauscht blind"},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's SetUp ran once for the whole test, so it is called again to give each case
        // a fresh deal and log.
        SetUp();
        // Language and OpenCards are set after the deal, so only the case's own line depends on
        // them.
        t.settings.Language = static_cast<std::int16_t>(c.language);
        t.settings.OpenCards = c.openCards;
        c.play(narrator, t.state);
        ASSERT_EQ(narrator.Lines().size(), 2u);
        EXPECT_EQ(Last(), c.line);
    }
}

TEST_F(NarratorTest, MovesAfterASwapNameTheCardsWhereTheSwapLeftThem) {
    narrator.OnBlindSwap(Candy); // Candy now holds 4C KH 8S, the table 7S 2D 9H
    narrator.OnTurn(Candy, Action::Exchange, 1, 2);
    EXPECT_EQ(Last(), "Candy takes the Nine of Hearts for the King of Hearts");
    narrator.OnTurn(HumanSeat, Action::Swap, 0, 0);
    // After Candy's exchange the table holds 7S 2D KH. Ann's swap gives her those cards and leaves
    // 5C 6C JD on the table, so hand 0 for table 2 is 7S for JD.
    narrator.OnTurn(HumanSeat, Action::Exchange, 0, 2);
    EXPECT_EQ(Last(), "Ann takes the Jack of Diamonds for the Seven of Spades")
        << "the table holds Ann's old hand";
}

struct SettleCase {
    const char* name;
    int language;
    bool infiniteRounds;
    int coinsLost; ///< Candy's, after the loss
    const char* value;
    const char* line;
};

TEST_F(NarratorTest, TheSettlementTellsValuesAndWhoLost) {
    const SettleCase cases[] = {
        {"first coin", English, false, 1, "Ann: 30½ points", "Candy loses a coin, 2 left"},
        {"last coin", English, false, 3, "Ann: 30½ points", "Candy loses a coin, 0 left"},
        {"none left", English, false, 4, "Ann: 30½ points", "Candy loses with no coin left"},
        {"lost counter", English, true, 12, "Ann: 30½ points", "Candy loses, lost 12"},
        {"German coin", German, false, 2, "Ann: 30½ Punkte", "Candy verliert eine Münze, 1 übrig"},
        {"French counter", French, true, 5, "Ann : 30½ points", "Candy perd, 5 perdues"},
    };
    for (const SettleCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        t.settings.Language = static_cast<std::int16_t>(c.language);
        t.settings.InfiniteRounds = c.infiniteRounds;
        std::array<std::int16_t, SeatCount> values{};
        values.fill(-1);
        // Values are in tenths of a point: 305 is told as "30½". Every other seat keeps -1 and
        // gets no line, as the count of four lines shows.
        values[HumanSeat] = 305;
        values[Candy] = 90;
        narrator.OnSettle(values);
        // CoinsLost is set after the settlement but before OnLost, so the loss line reads the
        // count after the loss. 1 lost gives "2 left", 3 gives "0 left", and 4 reaches the no-coin
        // wording.
        t.state.CoinsLost[Candy] = static_cast<std::int16_t>(c.coinsLost);
        const int losers[] = {Candy};
        narrator.OnLost(losers);
        ASSERT_EQ(narrator.Lines().size(), 4u) << "the round, two values and one loss";
        // The human's value line comes first, right after the deal line.
        EXPECT_EQ(narrator.Lines()[1], c.value);
        EXPECT_EQ(Last(), c.line);
    }
}

TEST_F(NarratorTest, TheEndOfAGameUsesTheGamesOwnTexts) {
    struct Case {
        int language;
        std::function<void(MoveNarrator&)> event;
        const char* line;
    };
    const int out[] = {Candy};
    // out is captured by reference and outlives every lambda in cases. The Italian Trinka case
    // expects the English line.
    const Case cases[] = {
        {English, [&](MoveNarrator& n) { n.OnOut(out); }, "Candy is out"},
        {German, [&](MoveNarrator& n) { n.OnOut(out); }, "Candy ist ausgeschieden"},
        {English, [](MoveNarrator& n) { n.OnWinner(Candy); }, "The winner is Candy"},
        {Dutch, [](MoveNarrator& n) { n.OnWinner(HumanSeat); }, "De winnaar is Ann"},
        {English, [](MoveNarrator& n) { n.OnDeadCoin(Candy); }, "Candy receives the dead man's coin"},
        {English, [](MoveNarrator& n) { n.OnTie(); }, "All players have the same score"},
        {English, [](MoveNarrator& n) { n.OnTrinkaAfterDeal(Candy); }, "Candy has Trinka !"},
        {Italian, [](MoveNarrator& n) { n.OnTrinkaAfterDeal(Candy); }, "Candy has Trinka !"},
    };
    for (const Case& c : cases) {
        SetUp();
        t.settings.Language = static_cast<std::int16_t>(c.language);
        c.event(narrator);
        EXPECT_EQ(Last(), c.line);
    }
}

/// Sits between the game and the narrator and checks each told exchange against the cards the
/// game really moved, by the time of the next event.
class Witness : public QuietObserver {
  public:
    Witness(MoveNarrator& narrator, const GameContext& ctx) : m_narrator(narrator), m_ctx(ctx) {}

    // exchanges counts checked exchanges, hiddenDraws counts computer draws told without cards,
    // and linesAtDeal holds the log length right after each deal.
    int exchanges = 0;
    int hiddenDraws = 0;
    std::vector<std::size_t> linesAtDeal;

    void OnDeal(std::int32_t round, int dealer, int threshold, std::span<const Card> deck) override {
        // Each forwarded event first checks the exchange still pending, by which time the game has
        // carried it out.
        Check();
        m_narrator.OnDeal(round, dealer, threshold, deck);
        linesAtDeal.push_back(m_narrator.Lines().size());
        // A fresh log must open with "Round" followed by the round number in text.
        EXPECT_EQ(m_narrator.Lines().front(), "Round" + NumberInText(round));
    }
    void OnBlindSwap(int seat) override {
        Check();
        m_narrator.OnBlindSwap(seat);
    }
    void OnTurn(int seat, Action action, int handPos, int tablePos) override {
        Check();
        m_narrator.OnTurn(seat, action, handPos, tablePos);
        const std::string& line = m_narrator.Lines().back();
        // An exchange line is kept and checked at the next event, once the game has moved the
        // cards.
        if (action == Action::Exchange) m_pending = Pending{seat, handPos, tablePos, line};
        // Every computer draw in this game must be told without its cards.
        if (action == Action::Draw && seat != HumanSeat) {
            EXPECT_EQ(line, m_ctx.SeatName(seat) + " draws from the pile");
            ++hiddenDraws;
        }
    }
    void OnSettle(const std::array<std::int16_t, 7>& values) override {
        Check();
        m_narrator.OnSettle(values);
    }
    void OnLost(std::span<const int> seats) override { m_narrator.OnLost(seats); }
    void OnWinner(int seat) override { m_narrator.OnWinner(seat); }

  private:
    struct Pending {
        int seat;
        int hand;
        int table;
        std::string line;
    };
    // Returns at once when nothing is pending. After the move, the hand slot holds the taken card
    // and the table slot the given one, and both are named in language 0. Resetting the pending
    // exchange makes each exchange count once.
    void Check() {
        if (!m_pending) return;
        const GameState& s = m_ctx.state;
        const Card taken = s.Hand[HandSlot(m_pending->seat, m_pending->hand)];
        const Card given = s.TableCards[static_cast<std::size_t>(m_pending->table)];
        EXPECT_EQ(m_pending->line, m_ctx.SeatName(m_pending->seat) + " takes " + CardInSentence(taken, 0) +
                                       " for " + CardInSentence(given, 0));
        ++exchanges;
        m_pending.reset();
    }

    MoveNarrator& m_narrator;
    const GameContext& m_ctx;
    std::optional<Pending> m_pending;
};

TEST(NarratorGameTest, AWholeGameIsToldRoundByRoundWithoutHiddenCards) {
    Table t;
    t.settings.PlayerCount = 5;
    // The draw pile makes hidden draws possible, and turning off StopWhenHumanOut lets the game go
    // on to its winner after the human seat is out.
    t.settings.UseDrawPile = true;
    t.settings.StopWhenHumanOut = false;
    MoveNarrator narrator(t.ctx);
    Witness witness(narrator, t.ctx);
    t.PlayComputersOnly(&witness);
    EXPECT_GT(witness.exchanges, 0);
    EXPECT_GT(witness.hiddenDraws, 0);
    EXPECT_GT(witness.linesAtDeal.size(), 1u);
    for (std::size_t lines : witness.linesAtDeal)
        EXPECT_EQ(lines, 1u) << "each deal starts the log afresh";
    // rfind with start position 0 tests a prefix: the last line must begin with "The winner is ".
    EXPECT_EQ(narrator.Lines().back().rfind("The winner is ", 0), 0u) << narrator.Lines().back();
}

} // namespace
} // namespace trinka
