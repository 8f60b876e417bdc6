/*
 * Tests the round loop, both through whole computer-only games and on single steps. It covers turn
 * order after a knock or swap, and the shuffle, its repeatability and its match with a plain
 * rewrite. It also covers how much of the deck is worked out depending on who can see it, the
 * deal, Trinka right after the deal, which notices each option produces, the name question at game
 * start, and ending a game in the middle of the human's turn. Recorder observes whole games,
 * keeping each round's deal, seats in play, turns, first notice index and closing seat, so the
 * rules can be checked once the game is over.
 */
#include "core/observer.h"
#include "core/roundloop.h"
#include "scriptedhost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace trinka {
namespace {

using namespace trinka::testing;

/// Keeps each round's deal, turns and notices, to check the turn order against the rules.
class Recorder : public QuietObserver {
  public:
    // Holds references to the table's state and notice list, so it must not outlive the Table.
    explicit Recorder(const Table& t) : m_state(t.state), m_notices(t.host.notices) {}

    struct Round {
        std::int32_t number = 0;
        int dealer = -1;
        // Copy of the seats in play at the deal, indexed by seat.
        std::array<bool, SeatCount> active{};
        bool humanOut = false;       ///< the human was out before the round began
        std::size_t firstNotice = 0; ///< the round's notices start here
        // Every told turn as a seat and an action, in play order.
        std::vector<std::pair<int, Action>> turns;
        bool trinkaAfterDeal = false;
        int knockSeat = -1; ///< at the end of the round
        int lastSeat = -1;  ///< the seat on turn when the round ended
    };
    std::vector<Round> rounds;
    int winners = 0;

    void OnDeal(std::int32_t round, int dealer, int, std::span<const Card> deck) override {
        // knockSeat and lastSeat keep -1 until OnSettle fills them in.
        rounds.push_back({round, dealer, m_state.SeatActive, m_state.HumanOut, m_notices.size(), {}, false});
        // The span handed to each observer must hold every card from 1 to DeckSize exactly once;
        // sorting it makes that a simple position-by-position check.
        std::vector<Card> sorted(deck.begin(), deck.end());
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < DeckSize; ++i)
            EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i + 1);
    }
    void OnTrinkaAfterDeal(int) override { rounds.back().trinkaAfterDeal = true; }
    void OnTurn(int seat, Action action, int, int) override {
        rounds.back().turns.emplace_back(seat, action);
    }
    void OnSettle(const std::array<std::int16_t, 7>&) override {
        // Read at settlement, when play in the round has ended.
        rounds.back().knockSeat = m_state.KnockSeat;
        rounds.back().lastSeat = m_state.CurrentSeat;
    }
    void OnWinner(int) override { ++winners; }

    /// The notices shown from the deal of round `r` to the deal of the next.
    std::span<const Notice> NoticesOf(std::size_t r) const {
        // The last round's span runs to the end of the list, so it also holds notices raised after
        // its settlement, such as the winner's.
        const std::size_t end = r + 1 < rounds.size() ? rounds[r + 1].firstNotice : m_notices.size();
        return std::span<const Notice>(m_notices).subspan(rounds[r].firstNotice, end - rounds[r].firstNotice);
    }

  private:
    const GameState& m_state;
    const std::vector<Notice>& m_notices;
};

// Plays whole games for 2, 4 and 7 players, with the pile used only with 4. In every round closed
// by a knock or swap, the turns after the closer must pass once through every other seat in play,
// in seat order.
TEST(RoundLoopTest, AfterAKnockOrSwapEveryOtherSeatPlaysExactlyOnce) {
    int closedByTheKnock = 0;
    for (int players : {2, 4, 7}) {
        Table t;
        t.settings.PlayerCount = static_cast<std::int16_t>(players);
        t.settings.UseDrawPile = players == 4;
        t.settings.StopWhenHumanOut = false;
        Recorder recorder(t);
        t.PlayComputersOnly(&recorder);
        EXPECT_EQ(recorder.winners, 1);
        EXPECT_FALSE(t.state.GameRunning);
        ASSERT_FALSE(recorder.rounds.empty());
        EXPECT_EQ(recorder.rounds[0].dealer, 0) << "the human deals the first round";
        if (!recorder.rounds[0].turns.empty()) {
            // With two players seat 1 is not in play, so the first turn goes to seat 3 instead of
            // seat 1.
            EXPECT_EQ(recorder.rounds[0].turns[0].first, players == 2 ? 3 : 1);
        }

        for (const auto& round : recorder.rounds) {
            const auto& turns = round.turns;
            const auto closing = std::find_if(turns.begin(), turns.end(), [](const auto& turn) {
                return turn.second == Action::Knock || turn.second == Action::Swap;
            });
            if (closing == turns.end()) continue; // ended by a 31
            const int knocker = closing->first;
            EXPECT_EQ(round.knockSeat, knocker) << "round " << round.number;
            // Everybody else in play, once each, in turn order from the knocker on.
            std::vector<int> others;
            // Walks the seats from the knocker on, wrapping at SeatCount (7, as the OnSettle array
            // shows), and keeps those in play: with the knocker at 5 and all seats in play, the
            // order is 6, 0, 1, 2, 3, 4.
            for (int step = 1; step < SeatCount; ++step) {
                const int seat = (knocker + step) % SeatCount;
                if (round.active[static_cast<std::size_t>(seat)]) others.push_back(seat);
            }
            std::vector<int> after;
            for (auto it = closing + 1; it != turns.end(); ++it)
                after.push_back(it->first);
            // The round went all the way round when it ended with the knocker on turn and the
            // knocker did not make the last move. Otherwise a 31 ended it early, and the turns
            // after the closer must be a prefix of the full order.
            const bool backAtTheKnocker = round.lastSeat == knocker && turns.back().first != knocker;
            if (backAtTheKnocker) {
                ++closedByTheKnock;
                EXPECT_EQ(after, others) << "round " << round.number << " of " << players << " players";
            } else { // a 31 on one of the last turns ends the round early
                ASSERT_LE(after.size(), others.size()) << "round " << round.number;
                EXPECT_EQ(after,
                          std::vector<int>(others.begin(), others.begin() + static_cast<long>(after.size())))
                    << "round " << round.number << " of " << players << " players";
            }
        }
    }
    // Counted over all three games, so the full-order branch is known to run.
    EXPECT_GT(closedByTheKnock, 10) << "the games hardly ever reached the end of a knocked round";
}

TEST(RoundLoopTest, ShuffleKeepsEveryCardOnceAndASeedRepeatsTheDeck) {
    GameState a, b;
    Random r1(42), r2(42);
    ShuffleDeck(a, r1);
    ShuffleDeck(b, r2);
    EXPECT_EQ(a.Deck, b.Deck);
    // Slot 0 is left out. Sorted, slots 1 to DeckSize must hold each card once, and the last check
    // shows the shuffled order differs from that sorted order.
    std::vector<Card> cards(a.Deck.begin() + 1, a.Deck.end());
    std::sort(cards.begin(), cards.end());
    for (int i = 0; i < DeckSize; ++i)
        EXPECT_EQ(cards[static_cast<std::size_t>(i)], i + 1);
    EXPECT_NE(std::vector<Card>(a.Deck.begin() + 1, a.Deck.end()), std::vector<Card>(cards)) << "shuffled";
}

/// The shuffle written out plainly, one random value at a time: fifteen passes over the deck, each
/// slot exchanged with the one at r * 52 + 1 in single precision.
std::array<Card, DeckSize + 1> PlainShuffle(std::uint64_t seed, float& last) {
    Random rng(seed);
    std::array<Card, DeckSize + 1> deck{};
    for (int i = 1; i <= DeckSize; ++i)
        deck[static_cast<std::size_t>(i)] = static_cast<Card>(i);
    for (int pass = 0; pass < 15; ++pass) {
        for (int i = 1; i <= DeckSize; ++i) {
            const float r = rng.Next();
            // std::min keeps j at DeckSize at most, in case the single-precision product rounds up
            // to 53.
            const int j = std::min(static_cast<int>(r * 52.0f + 1.0f), DeckSize);
            std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(j)]);
        }
    }
    // Hands back the generator's final value so the caller can compare it as well as the deck.
    last = rng.Last();
    return deck;
}

TEST(RoundLoopTest, ShuffleGivesTheDeckOfThePlainShuffle) {
    // Seed 2024 pinned, so that a change to the random source shows here even if the plain
    // shuffle changed with it.
    const std::array<Card, DeckSize + 1> pinned = {0,  17, 11, 21, 24, 15, 42, 1,  45, 52, 16, 38, 19, 32,
                                                   34, 49, 35, 5,  46, 27, 47, 50, 33, 8,  31, 51, 20, 18,
                                                   48, 43, 23, 6,  29, 2,  7,  41, 4,  12, 26, 9,  13, 10,
                                                   30, 36, 37, 25, 39, 14, 40, 22, 28, 44, 3};
    // The seeds include 0 and the largest 32-bit value, so edge seeds must shuffle the same way in
    // both versions.
    for (std::uint64_t seed : {2024ULL, 0ULL, 1ULL, 7ULL, 42ULL, 123456789ULL, 0xffffffffULL}) {
        float plainLast = 0;
        const auto plain = PlainShuffle(seed, plainLast);
        GameState state;
        Random rng(seed);
        ShuffleDeck(state, rng);
        EXPECT_EQ(state.Deck, plain) << "seed " << seed;
        EXPECT_EQ(rng.Last(), plainLast) << "seed " << seed << ": the knock threshold reuses the last value";
        if (seed == 2024) {
            EXPECT_EQ(plain, pinned);
        }
    }
}

// Only a round that nobody watches, with no pile to draw from and no listener that reads the deck,
// works out no more than the cards it deals.
TEST(RoundLoopTest, TheWholeDeckIsWorkedOutWheneverAnybodyCanSeeIt) {
    class Blind : public QuietObserver {
        bool SeesDeck() const override { return false; }
    } blind;
    QuietObserver seeing;
    struct Case {
        bool presents;
        bool pile;
        GameObserver* observer;
        int players;
        int expected;
    };
    // Any one of presents, the pile or a seeing observer makes all 52 cards count. With none of
    // them only the dealt cards count, three per seat plus three for the table: 15 for 4 players,
    // 9 for 2 and 24 for 7.
    for (const Case& c : {Case{true, false, nullptr, 4, 52}, Case{false, true, nullptr, 4, 52},
                          Case{false, false, &seeing, 4, 52}, Case{false, false, nullptr, 4, 15},
                          Case{false, false, &blind, 2, 9}, Case{false, false, &blind, 7, 24}}) {
        Table t;
        t.ctx.presents = c.presents;
        t.settings.UseDrawPile = c.pile;
        t.settings.PlayerCount = static_cast<std::int16_t>(c.players);
        ResetTable(t.ctx);
        t.ctx.observer = c.observer;
        EXPECT_EQ(DeckSlotsUsed(t.ctx), c.expected)
            << "presents " << c.presents << ", pile " << c.pile << ", " << c.players << " players";
        ShuffleDeck(t.state, t.rng, DeckSlotsUsed(t.ctx));
        // The slots past those worked out stay NoCard, so exactly DeckSize minus the expected
        // count are empty.
        EXPECT_EQ(std::count(t.state.Deck.begin() + 1, t.state.Deck.end(), NoCard), DeckSize - c.expected);
    }
}

// The games of a table nobody watches are those of a watched one, card for card: the deal, every
// move and every settlement.
TEST(RoundLoopTest, AGameNobodyWatchesPlaysAsAWatchedOne) {
    class Log : public QuietObserver {
      public:
        Log(bool seesDeck, const GameState& state) : m_seesDeck(seesDeck), m_state(state) {}
        bool SeesDeck() const override { return m_seesDeck; }
        void OnDeal(std::int32_t round, int dealer, int threshold, std::span<const Card> deck) override {
            events.push_back({round, dealer, threshold});
            // Only the dealt part of the deck is logged, since the unwatched game works out no
            // more than that, and the rest would differ between the two runs.
            events.back().insert(events.back().end(), deck.begin(), deck.begin() + CardsDealt(m_state));
        }
        void OnTurn(int seat, Action action, int handPos, int tablePos) override {
            events.push_back({seat, static_cast<int>(action), handPos, tablePos});
        }
        void OnSettle(const std::array<std::int16_t, 7>& values) override {
            events.emplace_back(values.begin(), values.end());
        }
        // The -1 sets a winner entry apart from turn entries, which begin with a seat.
        void OnWinner(int seat) override { events.push_back({-1, seat}); }
        std::vector<std::vector<int>> events;

      private:
        bool m_seesDeck;
        const GameState& m_state;
    };
    for (int players : {2, 4, 7}) {
        // Indexed by the bool: 0 holds the unwatched games and 1 the watched ones.
        std::vector<std::vector<int>> games[2];
        for (bool watched : {true, false}) {
            Table t;
            Log log(watched, t.state);
            t.ctx.presents = watched;
            t.settings.PlayerCount = static_cast<std::int16_t>(players);
            for (std::uint64_t seed = 1; seed <= 6; ++seed) {
                // Reseeding before each of the six games on the same Table gives both runs the
                // same random values.
                t.rng.Seed(seed);
                t.PlayComputersOnly(&log);
            }
            games[watched] = log.events;
        }
        // More than 100 events show that games were really played, so the equality below is not a
        // comparison of two empty logs.
        EXPECT_GT(games[1].size(), 100U);
        EXPECT_EQ(games[0], games[1]) << players << " players";
    }
}

TEST(RoundLoopTest, DealUsesOnlySeatsInPlay) {
    for (int players : {2, 7}) {
        Table t;
        t.settings.PlayerCount = static_cast<std::int16_t>(players);
        ResetTable(t.ctx);
        ShuffleDeck(t.state, t.rng);
        DealCards(t.ctx);
        // Three cards per seat in play plus three for the table: 9 after a two-player deal and 24
        // after a seven-player deal.
        EXPECT_EQ(t.state.DeckPos, 3 * players + 3);
        EXPECT_EQ(CardsDealt(t.state), t.state.DeckPos);
        EXPECT_EQ(t.model.Player[0].picture, t.state.Hand[0]) << "the human sees his cards";
        EXPECT_EQ(t.model.Player[9].picture, PictureBack);
        EXPECT_EQ(t.model.Main[0].picture, PictureBack);
        EXPECT_EQ(t.model.Player[3].visible, players == 7) << "seat 1 plays from three players on";
    }
}

TEST(RoundLoopTest, TrinkaRightAfterTheDealAnnouncesOnlyTheLowerSeat) {
    // Once the human is out nothing is announced, but the round ends all the same.
    for (bool humanOut : {false, true}) {
        Table t;
        GameState& s = t.state;
        s.HumanOut = humanOut;
        // Seats 1 and 3 both hold Trinka after the deal, while seats 0 and 5 hold ordinary hands.
        GiveHand(s, 1, Cards("AC KC QC"));
        GiveHand(s, 3, Cards("AD 10D JD"));
        GiveHand(s, 0, Cards("2H 3H 4S"));
        GiveHand(s, 5, Cards("2S 3S 4H"));
        EXPECT_EQ(CheckTrinkaAfterDeal(t.ctx), Flow::Go);
        EXPECT_TRUE(s.RoundOver);
        // Seat 1, the lower of the two, ends the round as the seat on turn, and it is the only one
        // announced.
        EXPECT_EQ(s.CurrentSeat, 1);
        if (humanOut) {
            EXPECT_TRUE(t.host.notices.empty());
            continue;
        }
        ASSERT_EQ(t.host.notices.size(), 1u);
        EXPECT_EQ(t.host.notices[0].text, "Zorive has Trinka !");
        EXPECT_EQ(t.host.notices[0].title, "Round Over");
    }
}

// Which notices a game shows, round by round: the round start only when asked for, the closing
// knock or swap unless hidden, the round result always; once the human is out none of these, but
// players going out and the winner still.
TEST(RoundLoopTest, RoundNoticesFollowTheOptionsAndStopWhenTheHumanIsOut) {
    struct Case {
        bool notifyRoundStart;
        bool hideKnockSwap;
    };
    for (const Case& c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        Table t;
        t.settings.PlayerCount = 7;
        t.settings.StopWhenHumanOut = false;
        t.settings.NotifyRoundStart = c.notifyRoundStart;
        t.settings.HideKnockSwap = c.hideKnockSwap;
        t.rng.Seed(3); // Ann goes out after round 13 of 21
        Recorder recorder(t);
        t.PlayComputersOnly(&recorder);

        int roundsWithoutHuman = 0;
        int outNoticesWithoutHuman = 0;
        for (std::size_t r = 0; r < recorder.rounds.size(); ++r) {
            const auto& round = recorder.rounds[r];
            const auto notices = recorder.NoticesOf(r);
            // count applies a predicate to this round's notices only.
            const auto count = [&](auto&& pred) {
                return std::count_if(notices.begin(), notices.end(), pred);
            };
            const auto newRound = count([](const Notice& n) { return n.kind == MsgNewRound; });
            const auto knockOrSwap =
                count([](const Notice& n) { return n.kind == MsgKnock || n.kind == MsgSwap; });
            // Round results are recognised by their title, while the other notices are recognised
            // by kind.
            const auto results = count([](const Notice& n) { return n.title == "Round Results"; });
            const auto trinka = count([](const Notice& n) { return n.kind == MsgTrinka; });
            const bool closed = std::any_of(round.turns.begin(), round.turns.end(), [](const auto& turn) {
                return turn.second == Action::Knock || turn.second == Action::Swap;
            });
            const std::string where = "round " + std::to_string(round.number);
            // Rounds that began with the human already out show none of the round notices; only
            // notices of players going out are tallied there.
            if (round.humanOut) {
                ++roundsWithoutHuman;
                outNoticesWithoutHuman +=
                    static_cast<int>(count([](const Notice& n) { return n.kind == MsgOut; }));
                EXPECT_EQ(newRound, 0) << where;
                EXPECT_EQ(knockOrSwap, 0) << where;
                EXPECT_EQ(results, 0) << where;
                EXPECT_EQ(trinka, 0) << where;
                continue;
            }
            EXPECT_EQ(newRound, c.notifyRoundStart ? 1 : 0) << where;
            if (c.notifyRoundStart) {
                EXPECT_EQ(notices.front().text, "Round " + std::to_string(round.number)) << where;
                EXPECT_EQ(notices.front().title, "New Round") << where;
            }
            // A knock or swap notice appears only in rounds closed that way and only when it is
            // not hidden; rounds ended by a 31 have none.
            EXPECT_EQ(knockOrSwap, closed && !c.hideKnockSwap ? 1 : 0) << where;
            EXPECT_EQ(results, 1) << where;
        }
        // An assert rather than an expectation, since without rounds played by others after the
        // human is out the checks on those rounds would prove nothing.
        ASSERT_GE(roundsWithoutHuman, 3) << "the seed no longer puts the human out early";
        EXPECT_GT(outNoticesWithoutHuman, 0);
        ASSERT_FALSE(t.host.notices.empty());
        EXPECT_EQ(t.host.notices.back().kind, MsgWinner);
        EXPECT_EQ(recorder.winners, 1);
    }
}

TEST(RoundLoopTest, EscInTheNameQuestionStartsNoGame) {
    Table t;
    // Blanks around the question mark still make StartGame ask for the name; cancelling the
    // question leaves no game started and the menus as they were before.
    t.settings.PlayerNames[0] = " ? ";
    t.session.StartGame();
    EXPECT_FALSE(t.state.GameRunning) << "nothing is left to ask about when closing";
    EXPECT_TRUE(t.model.menuStartEnabled);
    EXPECT_FALSE(t.model.menuEndEnabled);
    ASSERT_EQ(t.host.notices.size(), 1u);
    EXPECT_EQ(t.host.notices[0].kind, MsgNameEntry);
}

TEST(RoundLoopTest, NameQuestionRepeatsUntilANameIsGiven) {
    Table t;
    t.settings.PlayerNames[0] = "?";
    // The empty and the blank-only answers are refused and the question is asked again, so three
    // questions are shown before the third answer is taken.
    t.host.names = {"", "  ", "Zo\u00eb"};
    // Lets the started game run without scripted clicks for the human seat.
    t.ctx.computerPlaysHumanSeat = true;
    t.session.StartGame();
    EXPECT_EQ(t.settings.PlayerNames[0], "Zo\u00eb");
    EXPECT_EQ(t.model.Label2[0].caption, "Zo\u00eb");
    EXPECT_EQ(std::count_if(t.host.notices.begin(), t.host.notices.end(),
                            [](const Notice& n) { return n.kind == MsgNameEntry; }),
              3);
    EXPECT_EQ(t.host.sounds, 2) << "Start Game and End Game";
}

TEST(RoundLoopTest, EndGameDuringTheHumansTurnStopsEverything) {
    Table t;
    t.settings.NotifyRoundStart = true;
    // Ends the game from inside the first wait of the human's turn; StartGame then returns with
    // captions, coins and table places cleared.
    t.Click([&](GameState&) { t.session.EndGame(); });
    t.session.StartGame();
    EXPECT_FALSE(t.state.GameRunning);
    EXPECT_TRUE(t.state.GameAbort);
    EXPECT_EQ(t.model.Label1.caption, "Game Over");
    EXPECT_FALSE(t.model.Command1.visible);
    for (bool coin : t.model.Image1)
        EXPECT_FALSE(coin);
    for (const Sprite& p : t.model.Main)
        EXPECT_EQ(p.picture, PictureBlankPlace);
    EXPECT_TRUE(t.model.menuStartEnabled);
    // The New Round notice shows that the game had reached round 1 before it was ended.
    EXPECT_EQ(t.host.notices.front().kind, MsgNewRound);
    EXPECT_EQ(t.host.notices.front().text, "Round 1");
    EXPECT_EQ(t.host.sounds, 2) << "Start Game and End Game";
}

} // namespace
} // namespace trinka
