/*
 * Tests SettleRound, which scores the active seats' hands at the end of a round, charges coins to
 * the losers, takes players out and decides whether the game goes on. It reports each outcome as a
 * notice to the scripted host. Each test builds a Table, sets hands, lost coins and seat activity
 * in its GameState, and calls SettleRound once. It then checks the returned SettlementResult,
 * CoinsLost, the model, and the text, title and kind of every notice in order. The last tests call
 * HighScorePosition and LeadingNumber directly and cover how a winning game enters the high score
 * table.
 */
#include "core/settlement.h"
#include "scriptedhost.h"

#include <gtest/gtest.h>

namespace trinka {
namespace {

using namespace trinka::testing;

// Hands worth 17 and 20 points, shared by the fixture helpers and the table-driven tests below.
constexpr const char* Hand17 = "9C 8C 2D";
constexpr const char* Hand20 = "10H KH 2S";

// Four players sit at seats 0 Ann, 1 Zorive, 3 John and 5 Candy.
class SettlementTest : public ::testing::Test {
  protected:
    Table t;
    // An alias of the table's state, so the helpers and the tests write to the same GameState.
    GameState& s = t.state;

    // Each test starts in a running game at round 4 with seat 1 to move, and tests that need other
    // values set them afterwards.
    void SetUp() override {
        t.state.GameRunning = true;
        s.RoundNo = 4;
        s.CurrentSeat = 1;
    }
    // Worth 17, 20, 30½ and 31; suits vary so no accidental pairs.
    void Seventeen(int seat) { GiveHand(s, seat, Cards(Hand17)); }
    void Twenty(int seat) { GiveHand(s, seat, Cards(Hand20)); }
    void ThirtyAndAHalf(int seat) { GiveHand(s, seat, Cards("7C 7D 7H")); }
    void Trinka(int seat) { GiveHand(s, seat, Cards("AS QS KS")); }
};

TEST_F(SettlementTest, SharedLowestHandCostsBothACoin) {
    Seventeen(0), Seventeen(1), Twenty(3), Twenty(5);
    // Seats 0 and 1 share the lowest score of 17, so each loses one coin. Nobody is out, so play
    // goes on.
    EXPECT_EQ(SettleRound(t.ctx), SettlementResult::NextRound);
    EXPECT_EQ(s.CoinsLost, (std::array<std::int16_t, 7>{1, 1, 0, 0, 0, 0, 0}));
    ASSERT_EQ(t.host.notices.size(), 1u);
    EXPECT_EQ(t.host.notices[0].text, "Following players lost:\nAnn\nZorive\nAll scored 17 points");
    EXPECT_EQ(t.host.notices[0].title, "Round Results");
    EXPECT_FALSE(t.model.Image1[2]);
    EXPECT_FALSE(t.model.Label5[0].visible);
}

TEST_F(SettlementTest, AllEqualCostsNobodyACoin) {
    Twenty(0), Twenty(1), Twenty(3), Twenty(5);
    SettleRound(t.ctx);
    // When every hand scores the same there is no loser, and CoinsLost stays all zero.
    EXPECT_EQ(s.CoinsLost, (std::array<std::int16_t, 7>{}));
    EXPECT_EQ(t.host.notices.at(0).text, "All players have the same score");
}

TEST_F(SettlementTest, ThirtyAndAHalfIsWrittenWithAPoint) {
    ThirtyAndAHalf(3), Trinka(0), Trinka(1), Trinka(5);
    SettleRound(t.ctx);
    // The half point is printed with a decimal point, so 30½ reads as 30.5.
    EXPECT_EQ(t.host.notices.at(0).text, "John has lost with 30.5 points");
    EXPECT_EQ(s.CoinsLost[3], 1);
}

TEST_F(SettlementTest, TrinkaScoreCostsEverybodyBelowThirtyOne) {
    // Seats 1 and 5 hold 31. With the rule on, seats 0 and 3, both under 31, pay a coin each, and
    // no round result notice is shown.
    t.settings.TrinkaScore = true;
    Trinka(1), Trinka(5), Seventeen(0), Twenty(3);
    SettleRound(t.ctx);
    EXPECT_EQ(s.CoinsLost, (std::array<std::int16_t, 7>{1, 0, 0, 1, 0, 0, 0}));
    EXPECT_TRUE(t.host.notices.empty()) << "no round result";

    // Without the rule the lowest hand alone pays.
    Table plain;
    plain.state.CurrentSeat = 1;
    // The same hands on a fresh table without TrinkaScore: only seat 0, with 17, pays.
    plain.state.Hand = s.Hand;
    SettleRound(plain.ctx);
    EXPECT_EQ(plain.state.CoinsLost, (std::array<std::int16_t, 7>{1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SettlementTest, DeadMansCoinGoesToTheLowerSeatAndTheOtherIsOut) {
    s.DeadCoinGone = false;
    // Seats 1 and 3 have each lost three coins and the dead man's coin has not been taken yet, so
    // when both lose at 17 one of them takes it.
    s.CoinsLost = {0, 3, 0, 3, 0, 0, 0};
    t.model.Image1[DeadMansCoinImage] = true;
    t.model.DeadCoinCross = false;
    Seventeen(1), Seventeen(3), Twenty(0), Twenty(5);
    EXPECT_EQ(SettleRound(t.ctx), SettlementResult::NextRound);
    EXPECT_EQ(s.CoinsLost[1], 3);
    // The lower seat, 1, takes the coin and stays active with its count unchanged at 3, while seat
    // 3 goes out.
    EXPECT_TRUE(s.SeatActive[1]);
    EXPECT_FALSE(s.SeatActive[3]);
    EXPECT_FALSE(t.model.Player[9].visible);
    EXPECT_TRUE(t.model.Label2[3].visible) << "the name stays";
    EXPECT_TRUE(s.DeadCoinGone);
    EXPECT_TRUE(t.model.DeadCoinCross);
    EXPECT_FALSE(t.model.Image1[DeadMansCoinImage]);
    // Three notices, in order: the round result, the dead man's coin and the player out.
    ASSERT_EQ(t.host.notices.size(), 3u);
    EXPECT_EQ(t.host.notices[1].text,
              "Zorive receives the dead man's coin\n\nThe next player to lose all coins is out");
    EXPECT_EQ(t.host.notices[2].text, "John is out");
    EXPECT_EQ(t.host.notices[2].kind, MsgOut);
}

TEST_F(SettlementTest, LastPlayerLeftWinsAndAQuickWinEntersTheHighScores) {
    t.settings.PlayerCount = 7;
    // ResetTable seats seven players. The loop then keeps only seat 1 active among seats 1 to 6
    // and leaves seat 0 as reset.
    ResetTable(t.ctx);
    t.state.GameRunning = true;
    const TempFolder folder;
    // The save goes to a fresh folder, so a file existing there afterwards shows that settlement
    // saved the high scores.
    t.ctx.settingsFile = folder / "trinka.ini";
    // Every stored row is 50 rounds, so a win in round 4 ranks ahead of all of them.
    for (auto& row : t.settings.HighScores)
        row = {"Vandor", "C", "50", "1"};
    for (int seat = 1; seat < 7; ++seat)
        s.SeatActive[static_cast<std::size_t>(seat)] = seat == 1;
    s.DeadCoinGone = true;
    // Seat 0 has lost three coins and the dead man's coin is gone. Losing this round with 17 takes
    // it out and leaves seat 1 as the last player.
    s.CoinsLost = {3, 1, 0, 0, 0, 0, 0};
    Seventeen(0), Twenty(1);
    EXPECT_EQ(SettleRound(t.ctx), SettlementResult::GameOver);
    EXPECT_FALSE(t.state.GameRunning);
    const auto& n = t.host.notices;
    ASSERT_EQ(n.size(), 4u);
    EXPECT_EQ(n[1].text, "Ann is out");
    EXPECT_EQ(n[2].text, "The winner is Zorive");
    EXPECT_EQ(n[2].kind, MsgWinner);
    EXPECT_EQ(n[3].text, "Zorive made it into the highscores at position 1");
    // The new first row carries round 4, and the old first row moves down to second.
    EXPECT_EQ(t.settings.HighScores[0], (std::array<std::string, 4>{"Zorive", "C", "4", "2"}));
    EXPECT_EQ(t.settings.HighScores[1][0], "Vandor");
    EXPECT_TRUE(std::filesystem::exists(t.ctx.settingsFile)) << "saved at once";
}

TEST_F(SettlementTest, HumanOutStopsTheGameWhenTheRuleSaysSo) {
    // Plays the same losing round for the human twice, once with the stop rule and once without
    // it.
    for (bool stop : {true, false}) {
        Table table;
        table.settings.StopWhenHumanOut = stop;
        table.state.GameRunning = true;
        table.state.CurrentSeat = 1;
        table.state.DeadCoinGone = true;
        // The human at seat 0 has already lost three coins and holds by far the lowest hand, so it
        // goes out this round.
        table.state.CoinsLost = {3, 0, 0, 0, 0, 0, 0};
        GiveHand(table.state, 0, Cards("2C 3D 4H"));
        GiveHand(table.state, 1, Cards("10C JC 2D"));
        GiveHand(table.state, 3, Cards("10D JD 2H"));
        GiveHand(table.state, 5, Cards("10H JH 2S"));
        SetPace(table.ctx, PaceIntervalMs(2)); // a slow game, so the drop to the fast pace shows
        const auto result = SettleRound(table.ctx);
        // With the rule the game ends on a Game Over notice. Without it the human is marked out
        // and the game continues at an interval of 1 ms.
        EXPECT_EQ(result == SettlementResult::GameOver, stop);
        EXPECT_EQ(table.state.HumanOut, !stop);
        if (stop) {
            EXPECT_EQ(table.host.notices.back().text, "Game Over");
            EXPECT_EQ(table.host.notices.back().title, "Trinka");
        } else {
            EXPECT_EQ(table.model.Timer2IntervalMs, 1);
        }
    }
}

// Once the human is out the round result is no longer announced; players going out and the
// winner still are. Several players out are named one per line, each line ended.
TEST(SettlementNoticeTest, PlayersOutAndTheWinnerShowWhileTheHumanIsOut) {
    struct Case {
        bool humanOut;
        bool twoOut; ///< Candy loses her last coin together with John
        SettlementResult result;
        std::vector<Notice> notices;
    };
    const Notice resultOne{"John has lost with 17 points", "Round Results", MsgPlain};
    const Notice resultTwo{"Following players lost:\nJohn\nCandy\nAll scored 17 points", "Round Results",
                           MsgPlain};
    const Notice outOne{"John is out", "Player Out", MsgOut};
    const Notice outTwo{"Following players are out:\nJohn\nCandy\n", "Players Out", MsgOut};
    const Notice winner{"The winner is Zorive", "Game Over", MsgWinner};
    // In the last case the human is already out and seats 3 and 5 leave together. Seat 1 is left
    // alone, so the game ends with a winner notice.
    const Case cases[] = {
        {false, false, SettlementResult::NextRound, {resultOne, outOne}},
        {false, true, SettlementResult::NextRound, {resultTwo, outTwo}},
        {true, false, SettlementResult::NextRound, {outOne}},
        {true, true, SettlementResult::GameOver, {outTwo, winner}},
    };
    for (const Case& c : cases) {
        Table t; // four players: Ann at seat 0, Zorive 1, John 3, Candy 5
        t.settings.StopWhenHumanOut = false;
        GameState& s = t.state;
        s.GameRunning = true;
        s.RoundNo = 6;
        s.CurrentSeat = 1;
        s.DeadCoinGone = true;
        s.HumanOut = c.humanOut;
        // HumanOut and the human seat's activity are set together, so the case looks like a human
        // who went out in an earlier round.
        s.SeatActive[HumanSeat] = !c.humanOut;
        s.CoinsLost = {0, 0, 0, 3, 0, 3, 0};
        for (int seat : {0, 1, 3, 5}) {
            // Only the losing seats get the 17 hand and the rest get 20, so the lowest score
            // belongs to exactly the losing seats.
            const bool loses = seat == 3 || (seat == 5 && c.twoOut);
            GiveHand(s, seat, Cards(loses ? Hand17 : Hand20));
        }
        EXPECT_EQ(SettleRound(t.ctx), c.result);
        const auto& n = t.host.notices;
        ASSERT_EQ(n.size(), c.notices.size()) << "human out " << c.humanOut << ", two out " << c.twoOut;
        for (std::size_t i = 0; i < n.size(); ++i) {
            EXPECT_EQ(n[i].text, c.notices[i].text);
            EXPECT_EQ(n[i].title, c.notices[i].title);
            EXPECT_EQ(n[i].kind, c.notices[i].kind);
        }
    }
}

// Only a game of seven, played with closed cards and to its end, enters the high scores; each
// row breaks one of these conditions alone.
TEST(HighScoreTest, OnlyClosedFiniteGamesOfSevenEnter) {
    struct Case {
        const char* name;
        int players;
        bool openCards;
        bool infiniteRounds;
        int winner;
        const char* type; ///< nullptr: the table stays as it was
    };
    const Case cases[] = {
        {"seven, the human wins", 7, false, false, HumanSeat, "H"},
        {"seven, a computer wins", 7, false, false, 5, "C"},
        {"six players", 6, false, false, HumanSeat, nullptr},
        {"open cards", 7, true, false, HumanSeat, nullptr},
        {"infinite rounds", 7, false, true, HumanSeat, nullptr},
    };
    // Every stored row is 50 rounds, so any win that enters in round 9 takes position 1.
    const std::array<std::string, 4> stored = {"Vandor", "C", "50", "1"};
    for (const Case& c : cases) {
        Table t;
        t.settings.PlayerCount = static_cast<std::int16_t>(c.players);
        t.settings.OpenCards = c.openCards;
        t.settings.InfiniteRounds = c.infiniteRounds;
        t.settings.HighScores.fill(stored);
        ResetTable(t.ctx);
        GameState& s = t.state;
        s.GameRunning = true;
        s.RoundNo = 9;
        s.CurrentSeat = static_cast<std::int16_t>(c.winner);
        s.DeadCoinGone = true;
        for (int seat = 0; seat < SeatCount; ++seat) // the last player left wins this settlement
            s.SeatActive[static_cast<std::size_t>(seat)] = seat == c.winner;
        // One coin lost by the winner shows as "2" in the last column of the entered row.
        s.CoinsLost[static_cast<std::size_t>(c.winner)] = 1;
        GiveHand(s, c.winner, Cards(Hand17));

        EXPECT_EQ(SettleRound(t.ctx), SettlementResult::GameOver) << c.name;
        const auto& n = t.host.notices;
        // The winner's name is read from its seat label, so the check does not depend on the names
        // ResetTable assigns.
        const std::string name = t.model.Label2[static_cast<std::size_t>(c.winner)].caption;
        ASSERT_GE(n.size(), 2u) << c.name;
        EXPECT_EQ(n[1].text, "The winner is " + name) << c.name;
        if (c.type == nullptr) {
            EXPECT_EQ(n.size(), 2u) << c.name << ": no high score notice";
            for (const auto& row : t.settings.HighScores)
                EXPECT_EQ(row, stored) << c.name;
            continue;
        }
        // The type column is "H" for the human seat and "C" for a computer seat, followed by the
        // round number and the coin column.
        EXPECT_EQ(t.settings.HighScores[0], (std::array<std::string, 4>{name, c.type, "9", "2"})) << c.name;
        EXPECT_EQ(t.settings.HighScores[1], stored) << c.name;
        ASSERT_EQ(n.size(), 3u) << c.name;
        EXPECT_EQ(n[2].text, name + " made it into the highscores at position 1");
        EXPECT_EQ(n[2].kind, MsgHighScore);
    }
}

TEST(HighScoreTest, PositionOnTheTable) {
    GameSettings settings;
    for (auto& row : settings.HighScores)
        row = {"Vandor", "C", "50", "1"};
    struct Case {
        long rounds;
        int coins;
        std::optional<int> position;
    };
    // Every row holds 50 rounds and a coin column of 1. Fewer rounds rank first, so 49 gives
    // position 0. At 50 rounds, 2 or 3 in the coin column rank first, while a tie goes after the
    // rows it equals and so falls off a full table. 51 rounds never enter.
    for (const Case& c : {Case{49, 0, 0}, Case{50, 2, 0}, Case{50, 3, 0}, Case{50, 1, std::nullopt},
                          Case{51, 3, std::nullopt}}) {
        EXPECT_EQ(HighScorePosition(settings, c.rounds, c.coins), c.position) << c.rounds << "/" << c.coins;
    }
    settings.HighScores[0] = {"A", "H", "12", "1"};
    settings.HighScores[1] = {"B", "C", "12", "0"};
    EXPECT_EQ(HighScorePosition(settings, 12, 1), 1) << "after an equal row, before one with fewer coins";
}

TEST(HighScoreTest, StoredNumbersReadLikeTheSettingsFile) {
    // Leading spaces are skipped and reading stops at the first non-digit. Empty or non-numeric
    // text reads as 0.
    EXPECT_EQ(LeadingNumber("  12x"), 12);
    EXPECT_EQ(LeadingNumber(""), 0);
    EXPECT_EQ(LeadingNumber("abc"), 0);
}

} // namespace
} // namespace trinka
