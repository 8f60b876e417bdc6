/*
 * Settles a finished round: every active hand is shown, coins are taken by either the Trinka rule
 * or the lowest-hand rule, and seats that reach the loss limit get the dead man's coin or go out.
 * The round then ends the game with no winner or one winner (perhaps entering the high scores), or
 * play goes on. Observer callbacks fire whether or not the game shows anything. Each notice
 * returns a Flow, and a Stopped flow ends settlement at once with SettlementResult::Stopped. State
 * changed here, such as CoinsLost, SeatActive, DeadCoinGone and HumanOut, lasts into later rounds.
 */
#include "core/settlement.h"

#include "core/observer.h"
#include "core/pace.h"
#include "core/roundloop.h"
#include "core/tableview.h"

#include <algorithm>
#include <array>

namespace trinka {

namespace {

/// Seats named in one notice or transcript line; at most seven, kept on the stack.
struct SeatList {
    // Each caller adds a seat at most once, so count stays within SeatCount.
    std::array<int, SeatCount> seats{};
    std::size_t count = 0;
    void Add(int seat) { seats[count++] = seat; }
    std::span<const int> View() const { return {seats.data(), count}; }
};

// Every name, the last included, ends in a line feed; callers with one name cut that last one off.
std::string NamesWithLineFeeds(const GameContext& ctx, const SeatList& list) {
    std::string names;
    for (int s : list.View())
        names += ctx.SeatName(s) + "\n";
    return names;
}

// Inactive seats keep -1 in the result. An active seat's three hand cards, 3*s to 3*s+2, are
// copied into its pictures to turn them face up.
std::array<std::int16_t, SeatCount> ShowAllHands(GameContext& ctx) {
    std::array<std::int16_t, SeatCount> values{};
    values.fill(-1);
    for (std::size_t s = 0; s < SeatCount; ++s) {
        if (!ctx.state.SeatActive[s]) continue;
        values[s] = HandValue(ctx.state, ctx.settings, static_cast<int>(s));
        for (std::size_t k = 0; k < 3; ++k)
            ctx.table.Player[3 * s + k].picture = ctx.state.Hand[3 * s + k];
        if (ctx.Shows()) ctx.table.Label5[s] = Label{true, FormatHandValue(values[s])};
    }
    ctx.Changed();
    if (ctx.observer) ctx.observer->OnSettle(values);
    return values;
}

// With the Trinka score rule a 31 costs everybody below it a coin, and no result is announced.
void TrinkaScore(GameContext& ctx, const std::array<std::int16_t, SeatCount>& values) {
    SeatList losers;
    for (std::size_t s = 0; s < SeatCount; ++s) {
        // Only seats strictly below TrinkaValue pay, so the 31 itself and any other 31 cost
        // nothing.
        if (ctx.state.SeatActive[s] && values[s] < TrinkaValue) {
            ++ctx.state.CoinsLost[s];
            losers.Add(static_cast<int>(s));
        }
    }
    if (ctx.observer) ctx.observer->OnLost(losers.View());
}

Flow LowestHandLoses(GameContext& ctx, const std::array<std::int16_t, SeatCount>& values) {
    GameState& state = ctx.state;
    // Starting above every hand lets the first active seat's value replace it.
    std::int16_t lowest = AboveEveryHand;
    for (std::size_t s = 0; s < SeatCount; ++s)
        if (state.SeatActive[s]) lowest = std::min(lowest, values[s]);

    SeatList losers;
    int active = 0;
    for (std::size_t s = 0; s < SeatCount; ++s) {
        if (!state.SeatActive[s]) continue;
        ++active;
        if (values[s] == lowest) {
            ++state.CoinsLost[s];
            losers.Add(static_cast<int>(s));
        }
    }

    std::string text;
    // When every active seat shares the lowest value, the coins just taken are given back: three
    // active seats all at 20 give 3 losers of 3, a tie. With no active seat, 0 equals 0 and this
    // is also a tie.
    if (static_cast<int>(losers.count) == active) {
        for (int s : losers.View())
            --state.CoinsLost[static_cast<std::size_t>(s)]; // nobody loses
        if (ctx.observer) ctx.observer->OnTie();
        if (ctx.Shows()) text = ctx.Text(TextId::AllSameScore);
    } else {
        if (ctx.observer) ctx.observer->OnLost(losers.View());
        if (ctx.Shows()) {
            const std::string names = NamesWithLineFeeds(ctx, losers);
            const std::string score = HandValueInText(lowest) + " " + ctx.Text(TextId::Points);
            if (losers.count == 1)
                text = names.substr(0, names.size() - 1) + " " + ctx.Text(TextId::HasLostWith) + score;
            else
                text = ctx.Text(TextId::FollowingPlayersLost) + "\n" + names + ctx.Text(TextId::AllScored) +
                       score;
        }
    }
    // Once the human is out, or when nothing is shown, the result notice is skipped.
    if (state.HumanOut || !ctx.Shows()) return Flow::Go;
    return ctx.Notify(text, ctx.Text(TextId::RoundResults), MsgPlain);
}

Flow CoinsRunOut(GameContext& ctx) {
    GameState& state = ctx.state;
    SeatList out;
    for (std::size_t s = 0; s < SeatCount; ++s) {
        // Only a count exactly at OutAtCoinsLost is handled here.
        if (!state.SeatActive[s] || state.CoinsLost[s] != OutAtCoinsLost) continue;
        const int seat = static_cast<int>(s);
        // DeadCoinGone lasts across rounds: once the coin is given, every seat reaching the limit
        // goes out.
        if (!state.DeadCoinGone) {
            // The dead man's coin goes to the first seat in seat order; later seats go out.
            state.DeadCoinGone = true;
            if (ctx.observer) ctx.observer->OnDeadCoin(seat);
            // A stop during this notice returns before the table and the count are updated, with
            // DeadCoinGone already set.
            if (ctx.Shows() && ctx.Notify(ctx.SeatName(seat) + " " + ctx.Text(TextId::ReceivesDeadMansCoin) +
                                              "\n\n" + ctx.Text(TextId::NextLoserIsOut),
                                          ctx.Text(TextId::NotDeadYet), MsgPlain) == Flow::Stopped)
                return Flow::Stopped;
            ctx.table.DeadCoinCross = true;
            ctx.table.Image1[DeadMansCoinImage] = false;
            // One below the limit, the seat's next loss takes it out.
            state.CoinsLost[s] = OutAtCoinsLost - 1; // the coin pays for the loss
        } else {
            out.Add(seat);
            state.SeatActive[s] = false;
            for (std::size_t k = 0; k < 3; ++k)
                ctx.table.Player[3 * s + k].visible = false;
        }
        ctx.Changed();
    }
    // A round that only handed out the dead coin shows no out notice.
    if (out.count == 0) return Flow::Go;
    if (ctx.observer) ctx.observer->OnOut(out.View());
    if (!ctx.Shows()) return Flow::Go;
    const std::string names = NamesWithLineFeeds(ctx, out);
    if (out.count == 1)
        return ctx.Notify(names.substr(0, names.size() - 1) + " " + ctx.Text(TextId::IsOut),
                          ctx.Text(TextId::PlayerOut), MsgOut);
    return ctx.Notify(ctx.Text(TextId::FollowingPlayersOut) + "\n" + names, ctx.Text(TextId::PlayersOut),
                      MsgOut);
}

Flow EnterHighScore(GameContext& ctx, int winner) {
    const GameSettings& settings = ctx.settings;
    // Only finite seven-player games with hidden cards can enter the table.
    if (settings.InfiniteRounds || settings.PlayerCount != 7 || settings.OpenCards) return Flow::Go;
    const long rounds = ctx.state.RoundNo;
    const int coins = StartCoins - ctx.state.CoinsLost[static_cast<std::size_t>(winner)];
    const auto position = HighScorePosition(settings, rounds, coins);
    if (!position) return Flow::Go;
    auto& rows = ctx.settings.HighScores;
    // Rows from the position move down one, and the last row drops off: position 3 moves rows 3..8
    // to 4..9.
    std::move_backward(rows.begin() + *position, rows.end() - 1, rows.end());
    rows[static_cast<std::size_t>(*position)] = {ctx.SeatName(winner), winner == HumanSeat ? "H" : "C",
                                                 std::to_string(rounds), std::to_string(coins)};
    // The entry is saved before the notice, so a stop during it still keeps the entry.
    ctx.Save();
    if (!ctx.Shows()) return Flow::Go;
    return ctx.Notify(ctx.SeatName(winner) + " " + ctx.Text(TextId::EntersHighScores) +
                          NumberInText(*position + 1),
                      ctx.Text(TextId::HighScore), MsgHighScore);
}

// The game's last notice, then End Game; a stop during the notice leaves the reset to whoever stopped it.
SettlementResult EndGame(GameContext& ctx, Flow lastNotice) {
    if (lastNotice == Flow::Stopped) return SettlementResult::Stopped;
    menuEnd_Click(ctx);
    return SettlementResult::GameOver;
}

} // namespace

// An empty or all-blank text gives npos, so the loop never runs and the result is 0. Reading stops
// once the value reaches 100000000, which bounds it; "  42x" gives 42.
long LeadingNumber(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000000; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// Returns the first row the result beats. Against a row of 30 rounds and 5 coins, a new 30 and 5
// is not ahead, so later rows are checked, while a row of 40 rounds takes the new entry at once.
std::optional<int> HighScorePosition(const GameSettings& settings, long rounds, int coinsLeft) {
    for (int k = 0; k < HighScoreRows; ++k) {
        const auto& row = settings.HighScores[static_cast<std::size_t>(k)];
        const long rowRounds = LeadingNumber(row[ScoreRounds]);
        if (rowRounds > rounds || (rowRounds == rounds && LeadingNumber(row[ScoreCoins]) < coinsLeft))
            return k;
    }
    return std::nullopt;
}

SettlementResult SettleRound(GameContext& ctx) {
    GameState& state = ctx.state;
    const auto values = ShowAllHands(ctx);
    // The Trinka rule applies only when the seat whose turn ended the round holds exactly
    // TrinkaValue and the setting is on.
    if (values[static_cast<std::size_t>(state.CurrentSeat)] == TrinkaValue && ctx.settings.TrinkaScore)
        TrinkaScore(ctx, values);
    else if (LowestHandLoses(ctx, values) == Flow::Stopped)
        return SettlementResult::Stopped;

    ShowCoins(ctx);
    for (Label& score : ctx.table.Label5)
        score.visible = false;
    ctx.Changed();
    // With infinite rounds nobody goes out, and the dead man's coin stays.
    if (!ctx.settings.InfiniteRounds && CoinsRunOut(ctx) == Flow::Stopped) return SettlementResult::Stopped;

    int active = 0;
    int winner = -1;
    // Scanning downwards leaves winner at the lowest active seat, which is used only when it is
    // the sole one.
    for (int s = SeatCount - 1; s >= 0; --s) {
        if (state.SeatActive[static_cast<std::size_t>(s)]) {
            ++active;
            winner = s;
        }
    }
    if (active == 0) {
        if (ctx.observer) ctx.observer->OnNoWinner();
        return EndGame(ctx, ctx.Shows()
                                ? ctx.Notify(ctx.Text(TextId::NoWinner), ctx.Text(TextId::GameOver), MsgPlain)
                                : Flow::Go);
    }
    if (active == 1) {
        if (ctx.observer) ctx.observer->OnWinner(winner);
        if (ctx.Shows() && ctx.Notify(ctx.Text(TextId::WinnerIs) + " " + ctx.SeatName(winner),
                                      ctx.Text(TextId::GameOver), MsgWinner) == Flow::Stopped)
            return SettlementResult::Stopped;
        return EndGame(ctx, EnterHighScore(ctx, winner));
    }

    for (std::size_t s = 0; s < SeatCount; ++s) {
        // The first seat over the limit triggers one reset of every seat's counter, and break
        // keeps it to one.
        if (state.CoinsLost[s] > LostCounterLimit) {
            if (ctx.observer) ctx.observer->OnLostCountersReset();
            if (ctx.Shows() && ctx.Notify(ctx.Text(TextId::LostCountersAtMaximum) + "\n\n" +
                                              ctx.Text(TextId::LostCountersReset),
                                          "Trinka", MsgPlain) == Flow::Stopped)
                return SettlementResult::Stopped;
            ResetLostCounters(state);
            break;
        }
    }
    // With the human out, the game either ends here or speeds up, and HumanOut silences the result
    // notices of later rounds.
    if (!state.SeatActive[HumanSeat]) {
        if (ctx.settings.StopWhenHumanOut) {
            if (ctx.observer) ctx.observer->OnStopped();
            return EndGame(ctx, ctx.Shows() ? ctx.Notify(ctx.Text(TextId::GameOver), "Trinka", MsgPlain)
                                            : Flow::Go);
        }
        SetPace(ctx, FastTickMs);
        state.HumanOut = true;
    }
    return SettlementResult::NextRound;
}

} // namespace trinka
