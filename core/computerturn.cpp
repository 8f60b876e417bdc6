#include "core/computerturn.h"

#include "core/computerplayer.h"
#include "core/observer.h"
#include "core/pace.h"
#include "core/turnsupport.h"

namespace trinka {

namespace {

constexpr std::int16_t LiftTwips = 400;

void ShowStatus(GameContext& ctx, int seat, TextId textId) {
    if (ctx.Shows()) ctx.SetStatus(ctx.RoundStatus(ctx.SeatName(seat) + " " + ctx.Text(textId)));
}

// The blind swap, also the first half of a full swap. Only open cards show the new hand.
void BlindSwap(GameContext& ctx, int seat) {
    ShowStatus(ctx, seat, TextId::Swapped);
    ExchangeHandWithTable(ctx.state, seat);
    if (ctx.settings.OpenCards) {
        for (int k = 0; k < 3; ++k)
            ctx.table.Player[HandSlot(seat, k)].picture = ctx.state.Hand[HandSlot(seat, k)];
        ctx.Changed();
    }
}

Flow Swap(GameContext& ctx, int seat) {
    BlindSwap(ctx, seat);
    UncoverTable(ctx);
    ShowMarker(ctx, seat, Marker::Swapped);
    GameState& state = ctx.state;
    if (state.KnockSeat != -1) return Flow::Go;
    state.KnockSeat = static_cast<std::int16_t>(seat);
    if (state.HumanOut || ctx.settings.HideKnockSwap || !ctx.Shows()) return Flow::Go;
    return ctx.Notify(ctx.SeatName(seat) + " " + ctx.Text(TextId::HasSwapped) + "\n\n" +
                          ctx.Text(TextId::OneMoreTurn),
                      ctx.Text(TextId::PlayerSwapped), MsgSwap);
}

Flow Knock(GameContext& ctx, int seat) {
    // After somebody else's knock the marker only says that this seat stands.
    ShowMarker(ctx, seat, Marker::Knocked);
    GameState& state = ctx.state;
    if (state.KnockSeat != -1) return Flow::Go;
    if (!state.HumanOut && !ctx.settings.HideKnockSwap && ctx.Shows() &&
        ctx.Notify(ctx.SeatName(seat) + " " + ctx.Text(TextId::HasKnocked) + "\n\n" +
                       ctx.Text(TextId::OneMoreTurn),
                   ctx.Text(TextId::PlayerKnocked), MsgKnock) == Flow::Stopped)
        return Flow::Stopped;
    state.KnockSeat = static_cast<std::int16_t>(seat);
    return Flow::Go;
}

// Exchange and draw lift the pictures involved for one tick, so the player sees the move. The
// lift is a place, not a move: a stop in the pause leaves it to the reset, never half undone.
Flow Exchange(GameContext& ctx, int seat, int bi, int bj) {
    Sprite& hand = ctx.table.Player[HandSlot(seat, bi)];
    Sprite& table = ctx.table.Main[static_cast<std::size_t>(bj)];
    hand.dy = table.dy = -LiftTwips;
    ctx.Changed();
    ExchangeWithTable(ctx.state, seat, bi, bj);
    if (ctx.settings.OpenCards) hand.picture = ctx.state.Hand[HandSlot(seat, bi)];
    table.picture = ctx.state.TableCards[static_cast<std::size_t>(bj)];
    if (WaitTick(ctx) == Flow::Stopped) return Flow::Stopped;
    hand.dy = table.dy = 0;
    ctx.Changed();
    return Flow::Go;
}

Flow Draw(GameContext& ctx, int seat, int bi) {
    Sprite& hand = ctx.table.Player[HandSlot(seat, bi)];
    hand.dy = -LiftTwips;
    ctx.Changed();
    DrawFromPile(ctx.state, seat, bi);
    if (ctx.settings.OpenCards) hand.picture = ctx.state.Hand[HandSlot(seat, bi)];
    if (WaitTick(ctx) == Flow::Stopped) return Flow::Stopped;
    hand.dy = 0;
    ctx.Changed();
    return Flow::Go;
}

Flow Carry(GameContext& ctx, int seat, const Move& move) {
    switch (move.action) {
    case Action::Knock:
        return Knock(ctx, seat);
    case Action::Swap:
        return Swap(ctx, seat);
    case Action::Exchange:
        return Exchange(ctx, seat, move.bi, move.bj);
    case Action::Draw:
        return Draw(ctx, seat, move.bi);
    }
    return Flow::Go;
}

} // namespace

Flow ComputerTurn(GameContext& ctx) {
    GameState& state = ctx.state;
    const int seat = state.CurrentSeat;
    ShowStatus(ctx, seat, TextId::IsPlaying);

    if (state.FirstTurn) {
        if (WantsBlindSwap(state, ctx.settings, seat)) {
            BlindSwap(ctx, seat);
            if (ctx.observer) ctx.observer->OnBlindSwap(seat);
            // A 31 ends the round here, with the table still covered and FirstTurn still set.
            if (HandValue(state, ctx.settings, seat) == TrinkaValue)
                return CheckTrinka(ctx, seat, !state.HumanOut);
        }
        UncoverTable(ctx);
        state.FirstTurn = false;
    }

    if (WaitTick(ctx) == Flow::Stopped) return Flow::Stopped;
    const Evaluation e = Evaluate(state, ctx.settings, seat);
    // The threshold reuses the shuffle's last random value, so every seat tests the same one this round.
    const Move move = Decide(state, ctx.settings, seat, e, KnockThreshold(ctx.rng.Last()));
    if (ctx.observer) {
        ctx.observer->OnRule(seat, move.rule);
        ctx.observer->OnTurn(seat, move.action, move.bi, move.bj);
    }
    if (Carry(ctx, seat, move) == Flow::Stopped) return Flow::Stopped;
    return CheckTrinka(ctx, seat, !state.HumanOut);
}

} // namespace trinka
