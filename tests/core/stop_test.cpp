// End Game, or the window closing, at any wait of a game: the game stops there, nothing on the
// table changes until the loop has unwound, the table is then the reset table, and the next
// game starts from the same table as the first game of a run.

#include "core/gamesession.h"
#include "core/pace.h"
#include "core/roundloop.h"
#include "core/tableview.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>

namespace trinka {
namespace {

enum class WaitKind { Tick, Click, Pending, Notice, Name };
enum class StopBy { EndGame, Close };

const char* KindName(WaitKind kind) {
    static constexpr std::array names = {"tick", "click", "pending events", "notice", "name question"};
    return names[static_cast<std::size_t>(kind)];
}

// Names the places where two tables differ, so that a failure says what was left behind.
std::string Differences(const TableModel& a, const TableModel& b) {
    std::string out;
    const auto note = [&out](bool same, const std::string& what) {
        if (!same) out += what + "; ";
    };
    for (std::size_t i = 0; i < a.Player.size(); ++i)
        note(a.Player[i] == b.Player[i], "Player " + std::to_string(i));
    for (std::size_t i = 0; i < a.Main.size(); ++i)
        note(a.Main[i] == b.Main[i], "Main " + std::to_string(i));
    note(a.Stack == b.Stack, "Stack");
    note(a.Label1 == b.Label1, "status '" + a.Label1.caption + "' / '" + b.Label1.caption + "'");
    note(a.Label2 == b.Label2, "names");
    note(a.Label3 == b.Label3 && a.Label4 == b.Label4, "lost counters");
    note(a.Label5 == b.Label5, "scores");
    note(a.Image1 == b.Image1, "coins");
    note(a.imgAction == b.imgAction, "markers");
    note(a.imgLastTurn == b.imgLastTurn && a.tmrFlash == b.tmrFlash, "last-turn marker");
    note(a.DeadCoinCross == b.DeadCoinCross, "dead man's coin cross");
    note(a.Shadow == b.Shadow, "shadows");
    const auto button = [](const Button& x) {
        return std::string(x.visible ? "shown " : "hidden ") + (x.enabled ? "enabled '" : "disabled '") +
               x.caption + "'";
    };
    note(a.Command1 == b.Command1, "Command1 " + button(a.Command1) + " / " + button(b.Command1));
    note(a.Command2 == b.Command2, "Command2 " + button(a.Command2) + " / " + button(b.Command2));
    note(a.CoinPicture == b.CoinPicture, "coin picture");
    note(a.Timer2 == b.Timer2 && a.Timer2IntervalMs == b.Timer2IntervalMs, "pace timer");
    note(a.menuStartEnabled == b.menuStartEnabled && a.menuEndEnabled == b.menuEndEnabled &&
             a.menuCustomizeEnabled == b.menuCustomizeEnabled,
         "menus");
    return out;
}

/// A window played by a careless robot: every wait is counted by kind, pace ticks come at once,
/// and each wait for the human's input gets a random click, legal or not. At the chosen wait
/// it stops the game from inside that wait, as a menu command or a close would.
class RobotHost : public TableHost {
  public:
    explicit RobotHost(std::uint64_t seed) : m_random(seed) {}

    void Attach(GameSession& session) { m_session = &session; }
    void StopAt(WaitKind kind, int n, StopBy by) { m_stop = Stop{kind, n, by}; }
    void Disarm() { m_stop.reset(); }

    bool stopped = false;
    int callsAfterStop = 0; ///< waits or notices that a stopped game should not have reached
    int unloads = 0;
    bool unloadedWithGameOnStack = false;
    std::optional<TableModel> startTable; ///< the table when the game begins, past the name question
    std::string lastNotice;

    void Changed() override {
        if (!stopped || !m_session->GameOnStack()) return;
        // Between the stop and the unwinding only the wait's own timer may change.
        TableModel now = m_session->Table();
        now.Timer2 = m_atStop.Timer2;
        EXPECT_TRUE(now == m_atStop) << "the table changed after the stop: " << Differences(now, m_atStop);
    }

    void ShowMessage(const std::string& text, const std::string&, int kind) override {
        const bool naming = kind == MsgNameEntry;
        Enter(naming ? WaitKind::Name : WaitKind::Notice);
        lastNotice = text;
        GameState& state = m_session->State();
        // Two empty answers first, so that the question is asked three times.
        if (naming && !state.GameAbort) m_session->Settings().PlayerNames[0] = ++m_names < 3 ? "" : "Robin";
    }

    void RunEventsUntil(Condition done) override {
        GameState& state = m_session->State();
        const bool tick = m_session->Table().Timer2;
        Enter(tick ? WaitKind::Tick : WaitKind::Click);
        while (!done()) {
            if (tick) {
                Timer2_Timer(state);
                continue;
            }
            ClickSomewhere(state);
        }
    }

    void ProcessPendingEvents() override { Enter(WaitKind::Pending); }
    void PlayMenuSound() override {}
    void ReportSaveFailure() override {}
    void UnloadMainWindow() override {
        ++unloads;
        unloadedWithGameOnStack = m_session->GameOnStack();
    }

    void NewGame() {
        m_counts.fill(0);
        m_names = 0;
        startTable.reset();
        stopped = false;
    }

  private:
    struct Stop {
        WaitKind kind;
        int n;
        StopBy by;
    };

    void Enter(WaitKind kind) {
        if (kind == WaitKind::Pending && !startTable) startTable = m_session->Table();
        if (stopped) ++callsAfterStop;
        const int count = ++m_counts[static_cast<std::size_t>(kind)];
        if (!m_stop || m_stop->kind != kind || m_stop->n != count) return;
        if (m_stop->by == StopBy::EndGame)
            m_session->EndGame();
        else
            m_session->StopForClose();
        stopped = true;
        m_atStop = m_session->Table();
    }

    void ClickSomewhere(GameState& state) {
        switch (std::uniform_int_distribution<int>(0, 6)(m_random)) {
        case 0:
            Command1_Click(state);
            break;
        case 1:
            Command2_Click(state);
            break;
        case 2:
            Main_Click(state, std::uniform_int_distribution<int>(0, 2)(m_random));
            break;
        case 3:
            Stack_Click(state);
            break;
        case 4: // somebody else's card
            Player_Click(state, std::uniform_int_distribution<int>(3, 20)(m_random));
            break;
        default:
            Player_Click(state, std::uniform_int_distribution<int>(0, 2)(m_random));
            break;
        }
    }

    GameSession* m_session = nullptr;
    std::mt19937_64 m_random;
    std::optional<Stop> m_stop;
    std::array<int, 5> m_counts{};
    int m_names = 0;
    TableModel m_atStop;
};

struct Rules {
    const char* name;
    int players;
    bool drawPile;
    bool openCards;
    bool notifyRoundStart;
    bool hideKnockSwap;
    bool stopWhenHumanOut;
    bool deadMansCoin;
    bool infiniteRounds;
};

constexpr std::array<Rules, 6> RuleSets = {{
    {"four, defaults", 4, false, false, true, false, true, true, false},
    {"two, draw pile", 2, true, false, true, false, true, true, false},
    {"seven, open cards", 7, true, true, true, false, false, true, false},
    {"three, quiet", 3, false, false, false, true, false, false, false},
    {"five, pile, plays on", 5, true, false, true, false, false, true, false},
    {"four, endless", 4, false, true, true, false, true, false, true},
}};

constexpr int EndlessRoundCap = 25;

/// A session wired to the robot, with the rules of one case and a name still to be asked.
struct RobotTable {
    RobotHost host;
    GameSession session;

    RobotTable(const Rules& rules, std::uint64_t seed) : host(seed), session(host, seed) {
        host.Attach(session);
        GameSettings& s = session.Settings();
        s.PlayerCount = static_cast<std::int16_t>(rules.players);
        s.UseDrawPile = rules.drawPile;
        s.OpenCards = rules.openCards;
        s.NotifyRoundStart = rules.notifyRoundStart;
        s.HideKnockSwap = rules.hideKnockSwap;
        s.StopWhenHumanOut = rules.stopWhenHumanOut;
        s.DeadMansCoin = rules.deadMansCoin;
        s.InfiniteRounds = rules.infiniteRounds;
        s.PlayerNames = {"?", "John", "Zorive", "Candy", "Lonnie", "Tess", "Pete"};
        GameContext& ctx = session.Context();
        ctx.settingsFile.clear();
        if (rules.infiniteRounds) ctx.maxRounds = EndlessRoundCap;
        // Start-up's own steps, as the window takes them.
        session.Table().Command1.caption = ctx.Text(42);
        session.Table().Command2.caption = ctx.Text(47);
        ShowCoinPictures(ctx);
        ShowPlayerNames(ctx);
        ResetTable(ctx);
    }

    void PlayGame() {
        host.NewGame();
        session.StartGame();
        if (session.State().GameRunning) session.EndGame(); // an endless game stopped at its cap
    }
};

/// The table that End Game leaves when nothing was in the way: a fresh table with the same
/// names, reset once. The pile keeps whatever visibility it was last given.
TableModel ResetTableOf(const Rules& rules, GameSession& actual) {
    RobotTable fresh(rules, 1);
    fresh.session.Settings().PlayerNames = actual.Settings().PlayerNames;
    ShowPlayerNames(fresh.session.Context());
    fresh.session.EndGame();
    TableModel expected = fresh.session.Table();
    expected.Stack.visible = actual.Table().Stack.visible;
    // The names show what the last Start Game showed; a stop in the name question shows no new one.
    expected.Label2 = actual.Table().Label2;
    return expected;
}

TEST(StopTest, AStopAtAnyWaitLeavesTheResetTableAndTheNextGamePlaysNormally) {
    constexpr std::array kinds = {WaitKind::Tick, WaitKind::Click, WaitKind::Pending, WaitKind::Notice,
                                  WaitKind::Name};
    constexpr std::array seeds = {3u, 17u, 2026u};
    int cases = 0;
    int stops = 0;
    for (const Rules& rules : RuleSets) {
        // The first game of a run, to compare every later game's start with.
        RobotTable first(rules, 99);
        first.PlayGame();
        ASSERT_TRUE(first.host.startTable);
        const TableModel startOfRun = *first.host.startTable;

        for (const unsigned seed : seeds) {
            for (const WaitKind kind : kinds) {
                const int lastN = kind == WaitKind::Name ? 3 : 12;
                for (int n = 1; n <= lastN; ++n) {
                    for (const StopBy by : {StopBy::EndGame, StopBy::Close}) {
                        SCOPED_TRACE(std::string(rules.name) + ", seed " + std::to_string(seed) + ", " +
                                     (by == StopBy::EndGame ? "End Game" : "close") + " at " +
                                     KindName(kind) + " " + std::to_string(n));
                        ++cases;
                        RobotTable t(rules, seed);
                        t.host.StopAt(kind, n, by);
                        t.PlayGame();
                        if (!t.host.stopped) continue; // the game ended before that wait
                        ++stops;
                        const TableModel& table = t.session.Table();
                        EXPECT_EQ(t.host.callsAfterStop, 0) << "a wait or notice after the stop";
                        EXPECT_FALSE(t.session.State().GameRunning);
                        const TableModel reset = ResetTableOf(rules, t.session);
                        EXPECT_TRUE(table == reset) << Differences(table, reset);
                        EXPECT_EQ(t.host.unloads, by == StopBy::Close ? 1 : 0);
                        EXPECT_FALSE(t.host.unloadedWithGameOnStack);

                        // The next game starts from the table of the run's first game and
                        // plays to its end.
                        t.host.Disarm();
                        t.PlayGame();
                        ASSERT_TRUE(t.host.startTable);
                        // Only the pile may differ: it keeps its last visibility until the game sets it.
                        TableModel start = *t.host.startTable;
                        start.Stack.visible = startOfRun.Stack.visible;
                        EXPECT_TRUE(start == startOfRun) << Differences(start, startOfRun);
                        EXPECT_FALSE(t.host.stopped);
                        EXPECT_FALSE(t.session.State().GameRunning);
                        const TableModel resetAgain = ResetTableOf(rules, t.session);
                        EXPECT_TRUE(t.session.Table() == resetAgain)
                            << Differences(t.session.Table(), resetAgain);
                        if (!rules.infiniteRounds) {
                            EXPECT_TRUE(t.host.lastNotice.starts_with("The winner is") ||
                                        t.host.lastNotice.find("highscores") != std::string::npos ||
                                        t.host.lastNotice == "There is no winner !" ||
                                        t.host.lastNotice == "Game Over")
                                << t.host.lastNotice;
                        }
                    }
                }
            }
        }
    }
    // Nearly every case reaches its wait; a table that mostly missed would prove nothing.
    EXPECT_GT(stops, cases * 8 / 10) << stops << " stops in " << cases << " cases";
    std::printf("[ stops    ] %d of %d cases stopped a game\n", stops, cases);
}

} // namespace
} // namespace trinka
