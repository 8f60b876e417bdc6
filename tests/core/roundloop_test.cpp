#include "engine/observer.h"
#include "engine/roundloop.h"
#include "scriptedhost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace trinka {
namespace {

using namespace trinka::testing;

/// Keeps each round's deal and turns, to check the turn order against the rules.
class Recorder : public GameObserver {
  public:
    struct Round {
        int dealer = -1;
        std::vector<std::pair<int, Action>> turns;
        bool trinkaAfterDeal = false;
    };
    std::vector<Round> rounds;
    int winners = 0;

    void OnDeal(std::int32_t, int dealer, int, std::span<const Card> deck) override {
        rounds.push_back({dealer, {}, false});
        std::vector<Card> sorted(deck.begin(), deck.end());
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < DeckSize; ++i)
            EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i + 1);
    }
    void OnTrinkaAfterDeal(int) override { rounds.back().trinkaAfterDeal = true; }
    void OnBlindSwap(int) override {}
    void OnTurn(int seat, Action action, int, int) override {
        rounds.back().turns.emplace_back(seat, action);
    }
    void OnSettle(const std::array<std::int16_t, 7>&) override {}
    void OnLost(std::span<const int>) override {}
    void OnTie() override {}
    void OnDeadCoin(int) override {}
    void OnOut(std::span<const int>) override {}
    void OnLostCountersReset() override {}
    void OnStopped() override {}
    void OnWinner(int) override { ++winners; }
    void OnNoWinner() override {}
};

TEST(RoundLoopTest, AfterAKnockOrSwapEveryOtherSeatPlaysExactlyOnce) {
    for (int players : {2, 4, 7}) {
        Table t;
        t.settings.PlayerCount = static_cast<std::int16_t>(players);
        t.settings.UseDrawPile = players == 4;
        t.settings.StopWhenHumanOut = false;
        ResetTable(t.ctx);
        Recorder recorder;
        t.ctx.observer = &recorder;
        t.ctx.computerPlaysHumanSeat = true;
        t.session.StartGame();
        EXPECT_EQ(recorder.winners, 1);
        EXPECT_FALSE(t.state.GameRunning);
        ASSERT_FALSE(recorder.rounds.empty());
        EXPECT_EQ(recorder.rounds[0].dealer, 0) << "the human deals the first round";
        if (!recorder.rounds[0].turns.empty()) {
            EXPECT_EQ(recorder.rounds[0].turns[0].first, players == 2 ? 3 : 1);
        }

        for (const auto& round : recorder.rounds) {
            const auto& turns = round.turns;
            const auto closing = std::find_if(turns.begin(), turns.end(), [](const auto& turn) {
                return turn.second == Action::Knock || turn.second == Action::Swap;
            });
            if (closing == turns.end()) continue; // ended by a 31
            std::vector<int> after;
            for (auto it = closing + 1; it != turns.end(); ++it)
                after.push_back(it->first);
            const std::set<int> distinct(after.begin(), after.end());
            EXPECT_EQ(distinct.size(), after.size()) << "nobody plays twice after the knock";
            EXPECT_EQ(distinct.count(closing->first), 0u) << "the knocking seat does not play again";
        }
    }
}

TEST(RoundLoopTest, ShuffleKeepsEveryCardOnceAndASeedRepeatsTheDeck) {
    GameState a, b;
    Random r1(42), r2(42);
    ShuffleDeck(a, r1);
    ShuffleDeck(b, r2);
    EXPECT_EQ(a.Deck, b.Deck);
    std::vector<Card> cards(a.Deck.begin() + 1, a.Deck.end());
    std::sort(cards.begin(), cards.end());
    for (int i = 0; i < DeckSize; ++i)
        EXPECT_EQ(cards[static_cast<std::size_t>(i)], i + 1);
    EXPECT_NE(std::vector<Card>(a.Deck.begin() + 1, a.Deck.end()), std::vector<Card>(cards)) << "shuffled";
}

TEST(RoundLoopTest, DealUsesOnlySeatsInPlay) {
    for (int players : {2, 7}) {
        Table t;
        t.settings.PlayerCount = static_cast<std::int16_t>(players);
        ResetTable(t.ctx);
        ShuffleDeck(t.state, t.rng);
        DealCards(t.ctx);
        EXPECT_EQ(t.state.DeckPos, 3 * players + 3);
        EXPECT_EQ(t.model.Player[0].picture, t.state.Hand[0]) << "the human sees his cards";
        EXPECT_EQ(t.model.Player[9].picture, PictureBack);
        EXPECT_EQ(t.model.Main[0].picture, PictureBack);
        EXPECT_EQ(t.model.Player[3].visible, players == 7) << "seat 1 plays from three players on";
    }
}

TEST(RoundLoopTest, TrinkaRightAfterTheDealAnnouncesOnlyTheLowerSeat) {
    Table t;
    GameState& s = t.state;
    s.Hand[3] = C(1, 1), s.Hand[4] = C(1, 13), s.Hand[5] = C(1, 12);
    s.Hand[9] = C(2, 1), s.Hand[10] = C(2, 10), s.Hand[11] = C(2, 11);
    s.Hand[0] = C(3, 2), s.Hand[1] = C(3, 3), s.Hand[2] = C(4, 4);
    s.Hand[15] = C(4, 2), s.Hand[16] = C(4, 3), s.Hand[17] = C(3, 4);
    CheckTrinkaAfterDeal(t.ctx);
    EXPECT_TRUE(s.RoundOver);
    EXPECT_EQ(s.CurrentSeat, 1);
    ASSERT_EQ(t.host.notices.size(), 1u);
    EXPECT_EQ(t.host.notices[0].text, "Zorive has Trinka !");
    EXPECT_EQ(t.host.notices[0].title, "Round Over");
}

TEST(RoundLoopTest, EscInTheNameQuestionStartsNoGame) {
    Table t;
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
    t.host.names = {"", "  ", "Zo\u00eb"};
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
    EXPECT_EQ(t.host.notices.front().kind, MsgNewRound);
    EXPECT_EQ(t.host.notices.front().text, "Round 1");
    EXPECT_EQ(t.host.sounds, 2) << "Start Game and End Game";
}

} // namespace
} // namespace trinka
