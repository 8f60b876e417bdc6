/*
 * Runs a whole game: menuStart_Click gets a name and prepares the table, then PlayGame repeats
 * PlayRound and SettleRound until settlement ends the game or maxRounds is reached. Each round
 * shuffles, deals, moves the dealer on, checks for a Trinka hand, then lets PlayTurns give turns
 * until the knocker comes round. Every call that may wait returns a Flow, and Stopped is passed
 * straight up so the loops unwind.
 */
#include "core/roundloop.h"

#include "core/computerplayer.h"
#include "core/computerturn.h"
#include "core/humanturn.h"
#include "core/observer.h"
#include "core/pace.h"
#include "core/settlement.h"
#include "core/shuffle.h"
#include "core/tableview.h"

#include <algorithm>
#include <utility>

namespace trinka {

namespace {

// True for a name that is empty, all blanks, or a single "?" between blanks; e.g. " ? " trims to
// "?" and needs a name, while "?x" does not.
bool NeedsName(const std::string& name) {
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos) return true;
    const auto last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1) == "?";
}

void SetMenusForGame(GameContext& ctx, bool playing) {
    ctx.table.menuStartEnabled = !playing;
    ctx.table.menuCustomizeEnabled = !playing;
    ctx.table.menuEndEnabled = playing;
    ctx.Changed();
}

Flow BeginGame(GameContext& ctx) {
    GameState& state = ctx.state;
    ctx.SetStatus(ctx.Text(TextId::Shuffling));
    SetMenusForGame(ctx, true);
    // Pending window events run before the lost counters are reset or coins shown, so a stop
    // already waiting ends the game here.
    if (ctx.RunPendingEvents() == Flow::Stopped) return Flow::Stopped;
    ResetLostCounters(state);
    ShowCoins(ctx);
    for (std::size_t s = 0; s < SeatCount; ++s) {
        if (!state.SeatActive[s]) continue;
        // Endless games show each seat's two labels in place of coins; otherwise StartCoins coin
        // images light up for every seat in play.
        if (ctx.settings.InfiniteRounds) {
            ctx.table.Label3[s].visible = true;
            ctx.table.Label4[s].visible = true;
        } else {
            for (int k = 0; k < StartCoins; ++k)
                ctx.table.Image1[CoinImage(static_cast<int>(s), k)] = true;
        }
    }
    ctx.Changed();
    return Flow::Go;
}

void SetUpGame(GameContext& ctx) {
    GameState& state = ctx.state;
    TableModel& t = ctx.table;
    state.RoundNo = 0;
    // Starting from seat 6 makes the first round's NextActiveSeat wrap round to seat 0, so the
    // first dealer is the lowest seat in play.
    state.DealerSeat = 6;
    t.Stack.visible = ctx.settings.UseDrawPile;
    if (ctx.settings.DeadMansCoin) {
        t.Image1[DeadMansCoinImage] = true;
        t.DeadCoinCross = false;
        state.DeadCoinGone = false;
    } else {
        state.DeadCoinGone = true;
    }
    state.HumanOut = false;
    ctx.Changed();
}

Flow PlayTurns(GameContext& ctx) {
    GameState& state = ctx.state;
    while (!state.RoundOver) {
        do {
            // Around the table without a division: this runs several times a turn in the simulator.
            state.CurrentSeat =
                static_cast<std::int16_t>(state.CurrentSeat == SeatCount - 1 ? 0 : state.CurrentSeat + 1);
            // TurnCycle counts the wraps past seat 0; PlayRound sets it back to 0 at the start of
            // each round.
            if (state.CurrentSeat == 0) ++state.TurnCycle;
        } while (!state.SeatActive[static_cast<std::size_t>(state.CurrentSeat)]);

        // Play returning to the knocker ends the round without a turn for that seat; KnockSeat is
        // -1 until somebody knocks, so it cannot match earlier.
        if (state.CurrentSeat == state.KnockSeat) {
            state.RoundOver = true; // everybody else had one more turn
        } else {
            const bool human = state.CurrentSeat == HumanSeat && !ctx.computerPlaysHumanSeat;
            if ((human ? HumanTurn(ctx) : ComputerTurn(ctx)) == Flow::Stopped) return Flow::Stopped;
        }
        if (state.DeckPos == DeckSize) {
            ctx.table.Stack.picture = PictureEmptyPile;
            ctx.Changed();
        }
    }
    return Flow::Go;
}

/// One round from the shuffle to the end of its turns.
Flow PlayRound(GameContext& ctx) {
    GameState& state = ctx.state;
    TableModel& t = ctx.table;
    for (ActionMarker& m : t.imgAction)
        m.visible = false;
    StopLastTurnFlash(ctx);
    t.Stack.picture = PictureBack;

    if (ctx.Shows()) ctx.SetStatus(ctx.Text(TextId::Shuffling));
    if (ctx.RunPendingEvents() == Flow::Stopped) return Flow::Stopped;
    ShuffleDeck(state, ctx.rng, DeckSlotsUsed(ctx));
    if (ctx.Shows()) ctx.SetStatus(ctx.Text(TextId::Dealing));
    if (ctx.RunPendingEvents() == Flow::Stopped) return Flow::Stopped;
    DealCards(ctx);

    state.KnockSeat = -1;
    // The dealer moves on before RoundNo is raised, so the first OnDeal reports round 1 together
    // with the new dealer.
    state.DealerSeat = static_cast<std::int16_t>(NextActiveSeat(state, state.DealerSeat));
    ++state.RoundNo;
    // Slot 0 of the deck is left out; the listener sees slots 1 onward, and those past
    // DeckSlotsUsed hold NoCard.
    if (ctx.observer)
        ctx.observer->OnDeal(state.RoundNo, state.DealerSeat, KnockThreshold(ctx.rng.Last()),
                             std::span<const Card>(state.Deck).subspan(1));
    if (ctx.settings.NotifyRoundStart && !state.HumanOut && ctx.Shows() &&
        ctx.Notify(ctx.Text(TextId::Round) + NumberInText(state.RoundNo), ctx.Text(TextId::NewRound),
                   MsgNewRound) == Flow::Stopped)
        return Flow::Stopped;

    // PlayTurns advances before each turn, so play starts at the seat after the dealer.
    state.CurrentSeat = state.DealerSeat;
    state.RoundOver = false;
    state.FirstTurn = true;
    state.TurnCycle = 0;
    if (CheckTrinkaAfterDeal(ctx) == Flow::Stopped || PlayTurns(ctx) == Flow::Stopped) return Flow::Stopped;

    StopLastTurnFlash(ctx);
    return Flow::Go;
}

} // namespace

Flow CheckTrinkaAfterDeal(GameContext& ctx) {
    GameState& state = ctx.state;
    // Seats are tried from 0 upward; the first whose dealt hand is worth TrinkaValue becomes
    // CurrentSeat, and the listener hears of it even when nobody watches.
    for (int s = 0; s < SeatCount; ++s) {
        if (!state.SeatActive[static_cast<std::size_t>(s)] ||
            HandValue(state, ctx.settings, s) != TrinkaValue)
            continue;
        if (ctx.observer) ctx.observer->OnTrinkaAfterDeal(s);
        if (!state.HumanOut && ctx.Shows() &&
            ctx.Notify(ctx.SeatName(s) + " " + ctx.Text(TextId::HasTrinka), ctx.Text(TextId::RoundOver),
                       MsgTrinka) == Flow::Stopped)
            return Flow::Stopped;
        state.RoundOver = true;
        state.CurrentSeat = static_cast<std::int16_t>(s);
        return Flow::Go; // only the lowest seat is announced
    }
    return Flow::Go;
}

int NextActiveSeat(const GameState& state, int seat) {
    // Steps 1..SeatCount check `seat` itself last; e.g. from 5, with seat 6 out and seat 0 in, the
    // result is 0.
    for (int step = 1; step <= SeatCount; ++step) {
        const int next = (seat + step) % SeatCount;
        if (state.SeatActive[static_cast<std::size_t>(next)]) return next;
    }
    return seat;
}

int CardsDealt(const GameState& state) {
    const auto seats = std::count(state.SeatActive.begin(), state.SeatActive.end(), true);
    // E.g. four seats in play give 12 hand cards and 3 table cards, 15 in all.
    return 3 * static_cast<int>(seats) + 3;
}

int DeckSlotsUsed(const GameContext& ctx) {
    // The full deck is needed whenever a card past the deal can be seen: on a watched table, with
    // a draw pile, or for a listener that reads the deck.
    if (ctx.Shows() || ctx.settings.UseDrawPile || (ctx.observer && ctx.observer->SeesDeck()))
        return DeckSize;
    return CardsDealt(ctx.state);
}

void ShuffleDeck(GameState& state, Random& rng, int known) {
    // Shuffled in a byte copy: the 780 exchanges a round are the simulator's hottest loop.
    alignas(64) std::array<std::uint8_t, 64> deck{};
    // Only bytes 1..DeckSize of the 64 are copied back; with known 15, slots 16 onward are then
    // overwritten with NoCard.
    ShuffleNewDeck(deck.data(), rng, known);
    for (std::size_t i = 1; i <= DeckSize; ++i) // one loop of vector code
        state.Deck[i] = deck[i];
    std::fill(state.Deck.begin() + 1 + known, state.Deck.end(), NoCard);
}

void DealCards(GameContext& ctx) {
    GameState& state = ctx.state;
    state.DeckPos = 0;
    // In each of three passes every seat in play takes one card in seat order, and then the table
    // takes one; DeckPos ends at CardsDealt.
    for (std::size_t k = 0; k < 3; ++k) {
        for (std::size_t s = 0; s < SeatCount; ++s) {
            if (!state.SeatActive[s]) continue;
            const Card card = state.Deck[static_cast<std::size_t>(++state.DeckPos)];
            state.Hand[3 * s + k] = card;
            // Cards show face up only at the human seat or with OpenCards; table cards always
            // start face down.
            const bool faceUp = s == HumanSeat || ctx.settings.OpenCards;
            ctx.table.Player[3 * s + k].picture = faceUp ? card : PictureBack;
        }
        state.TableCards[k] = state.Deck[static_cast<std::size_t>(++state.DeckPos)];
        ctx.table.Main[k].picture = PictureBack;
    }
    ctx.Changed();
}

void PlayGame(GameContext& ctx) {
    SetUpGame(ctx);
    while (PlayRound(ctx) == Flow::Go) {
        if (ctx.Shows())
            ctx.SetStatus(ctx.Text(TextId::Round) + NumberInText(ctx.state.RoundNo) + " " +
                          ctx.Text(TextId::Over));
        if (SettleRound(ctx) != SettlementResult::NextRound) return;
        // A maxRounds of 0 or below means no limit; otherwise the game ends after that many
        // rounds.
        if (ctx.maxRounds > 0 && ctx.state.RoundNo >= ctx.maxRounds) return;
    }
}

void menuStart_Click(GameContext& ctx) {
    GameState& state = ctx.state;
    state.GameRunning = true;
    ctx.host.PlayMenuSound();
    state.GameAbort = false;
    SetPace(ctx, PaceIntervalMs(ctx.settings.GameSpeed));
    ctx.SetStatus("");
    // The question repeats while the first name is blank or "?" and no abort has come.
    while (NeedsName(ctx.settings.PlayerNames[0]) && !state.GameAbort)
        ctx.host.ShowMessage(ctx.Text(TextId::EnterName), ctx.Text(TextId::EnterNameTitle), MsgNameEntry);
    if (state.GameAbort) {
        // Esc in the name question, or the window closing meanwhile: no game runs, so nothing
        // should ask before closing.
        state.GameRunning = false;
        return;
    }
    ShowPlayerNames(ctx);
    if (BeginGame(ctx) == Flow::Go) PlayGame(ctx);
}

void StopGame(GameContext& ctx) {
    StopLastTurnFlash(ctx);
    ctx.state.GameAbort = true;
    SetPace(ctx, FastTickMs);
}

void ClearTableAfterGame(GameContext& ctx) {
    TableModel& t = ctx.table;
    // Hidden things are cleared too (markers, counters, scores, the button's caption), so that
    // every game begins from the same table as the first of the run.
    for (std::size_t s = 0; s < SeatCount; ++s) {
        t.imgAction[s] = ActionMarker{};
        t.Label3[s].visible = false;
        t.Label4[s] = Label{};
        t.Label5[s] = Label{};
    }
    t.Image1.fill(false);
    t.DeadCoinCross = true;
    t.Command1 = Button{false, true, ctx.Text(TextId::Keep)};
    t.Command2.visible = false;
    SetMenusForGame(ctx, false);
    ctx.SetStatus(ctx.Text(TextId::GameOver));
    ResetTable(ctx);
    ctx.state.GameRunning = false;
}

void menuEnd_Click(GameContext& ctx) {
    StopGame(ctx);
    ctx.host.PlayMenuSound();
    ClearTableAfterGame(ctx);
}

} // namespace trinka
