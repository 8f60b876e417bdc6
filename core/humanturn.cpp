#include "core/humanturn.h"

#include "core/observer.h"
#include "core/tableview.h"
#include "core/turnsupport.h"

namespace trinka {

namespace {

constexpr std::int16_t SelectShiftTwips = 80;
constexpr std::int16_t KnockMinimum = 150; // nobody opens the knocking with 15 points or less

bool IsOwnCard(int index) {
    return index >= 0 && index <= 2;
}

void Prompt(GameContext& ctx, TextId textId) {
    if (ctx.Shows()) ctx.SetStatus(ctx.RoundStatus(ctx.Text(textId)));
}

void ClearClicks(GameState& state) {
    state.KeepClicked = false;
    state.SwapClicked = false;
    state.ClickedPlayerCard = -1;
    state.ClickedTableCard = -1;
    state.StackClicked = false;
}

bool AnyInput(const GameState& s) {
    return s.KeepClicked || s.SwapClicked || s.ClickedPlayerCard != -1 || s.ClickedTableCard != -1 ||
           s.StackClicked;
}

void ShowButtons(GameContext& ctx, bool visible) {
    ctx.table.Command1.visible = visible;
    ctx.table.Command2.visible = visible;
    ctx.Changed();
}

/// Sleeps until something was clicked (or the game stops); the caller sorts out what counts.
Flow WaitForInput(GameContext& ctx) {
    GameState& state = ctx.state;
    return ctx.WaitUntil([&state] { return AnyInput(state); });
}

void ShowOwnCard(GameContext& ctx, int pos) {
    ctx.table.Player[HandSlot(HumanSeat, pos)].picture = ctx.state.Hand[HandSlot(HumanSeat, pos)];
}

// The selected card sits up and to the left of its place; set as a place, so that no path can
// leave it shifted twice or not at all.
void Select(GameContext& ctx, int sel, bool on) {
    Sprite& card = ctx.table.Player[static_cast<std::size_t>(sel)];
    card.dx = card.dy = on ? static_cast<std::int16_t>(-SelectShiftTwips) : std::int16_t{0};
    ctx.table.Shadow[static_cast<std::size_t>(sel)] = on;
    ctx.Changed();
}

void CloseRound(GameState& state) {
    if (state.KnockSeat == -1) state.KnockSeat = HumanSeat;
}

// The human's hand for the three table cards; the new hand shows at once, the table as it was.
void TakeTableCards(GameContext& ctx) {
    ExchangeHandWithTable(ctx.state, HumanSeat);
    for (int k = 0; k < 3; ++k)
        ShowOwnCard(ctx, k);
    ctx.Changed();
}

void FullSwap(GameContext& ctx) {
    TakeTableCards(ctx);
    UncoverTable(ctx);
    CloseRound(ctx.state); // a swap closes the round like a knock
    ShowMarker(ctx, HumanSeat, Marker::Swapped);
    if (ctx.observer) ctx.observer->OnTurn(HumanSeat, Action::Swap, 0, 0);
}

void NoteKnock(GameContext& ctx) {
    CloseRound(ctx.state);
    if (ctx.observer) ctx.observer->OnTurn(HumanSeat, Action::Knock, 0, 0);
}

/// Keep or swap blind on the first turn.
Flow FirstTurnChoice(GameContext& ctx) {
    GameState& state = ctx.state;
    state.FirstTurn = false;
    Prompt(ctx, TextId::KeepOrSwap);
    if (ctx.Shows()) ctx.table.Command1.caption = ctx.Text(TextId::Keep);
    ctx.table.Command1.enabled = true;
    state.KeepClicked = false;
    state.SwapClicked = false;
    ShowButtons(ctx, true);
    for (;;) {
        if (WaitForInput(ctx) == Flow::Stopped) return Flow::Stopped;
        if (state.KeepClicked || state.SwapClicked) break;
        ClearClicks(state); // only Keep or Swap count here
    }
    ShowButtons(ctx, false);
    if (state.SwapClicked) {
        TakeTableCards(ctx);
        if (ctx.observer) ctx.observer->OnBlindSwap(HumanSeat);
        if (HandValue(state, ctx.settings, HumanSeat) == TrinkaValue)
            return Flow::Go; // the table stays covered
    }
    UncoverTable(ctx);
    return Flow::Go;
}

/// With an own card selected: take a table card, draw, choose another card, knock or swap.
Flow CardSelected(GameContext& ctx, int sel) {
    GameState& state = ctx.state;
    for (;;) {
        Select(ctx, sel, true);
        Prompt(ctx, TextId::SelectCardToDraw);
        ClearClicks(state);
        ShowButtons(ctx, true);
        int next = -1;
        for (;;) {
            if (WaitForInput(ctx) == Flow::Stopped) return Flow::Stopped;
            const int table = state.ClickedTableCard;
            const int own = state.ClickedPlayerCard;
            const bool knock = state.KeepClicked && ctx.table.Command1.enabled;
            if (IsOwnCard(table) || IsOwnCard(own) ||
                (state.StackClicked && DrawPileAvailable(state, ctx.settings)) || knock ||
                state.SwapClicked) {
                ShowButtons(ctx, false);
                Select(ctx, sel, false);
                if (IsOwnCard(table)) {
                    ExchangeWithTable(state, HumanSeat, sel, table);
                    ShowOwnCard(ctx, sel);
                    ctx.table.Main[static_cast<std::size_t>(table)].picture =
                        state.TableCards[static_cast<std::size_t>(table)];
                    if (ctx.observer) ctx.observer->OnTurn(HumanSeat, Action::Exchange, sel, table);
                } else if (IsOwnCard(own)) {
                    next = own;
                    break;
                } else if (state.StackClicked) {
                    DrawFromPile(state, HumanSeat, sel);
                    ShowOwnCard(ctx, sel);
                    if (ctx.observer) ctx.observer->OnTurn(HumanSeat, Action::Draw, sel, 0);
                } else if (knock) {
                    NoteKnock(ctx); // a knock from here shows no marker
                } else {
                    FullSwap(ctx);
                }
                ctx.Changed();
                return Flow::Go;
            }
            ClearClicks(state); // an empty or unused pile, another seat's card: no click at all
        }
        sel = next;
    }
}

/// Knock, swap, or choose a card to give away.
Flow ActionChoice(GameContext& ctx) {
    GameState& state = ctx.state;
    if (state.KnockSeat >= 0) {
        ctx.table.tmrFlash = true; // the human's last turn
        ctx.Changed();
    }
    if (ctx.Shows()) ctx.table.Command1.caption = ctx.Text(TextId::Knock);
    ClearClicks(state);
    const bool mayKnock = HandValue(state, ctx.settings, HumanSeat) > KnockMinimum || state.KnockSeat != -1;
    ctx.table.Command1.enabled = mayKnock;
    Prompt(ctx, mayKnock ? TextId::DiscardKnockOrSwap : TextId::DiscardOrSwap);
    ShowButtons(ctx, true);
    for (;;) {
        if (WaitForInput(ctx) == Flow::Stopped) return Flow::Stopped;
        if ((state.KeepClicked && mayKnock) || state.SwapClicked || IsOwnCard(state.ClickedPlayerCard)) break;
        ClearClicks(state); // table cards and the pile mean nothing before a card is chosen
    }
    ShowButtons(ctx, false);
    StopLastTurnFlash(ctx);
    if (state.KeepClicked && mayKnock) {
        ShowMarker(ctx, HumanSeat, Marker::Knocked);
        NoteKnock(ctx);
        return Flow::Go;
    }
    if (state.SwapClicked) {
        FullSwap(ctx);
        return Flow::Go;
    }
    return CardSelected(ctx, state.ClickedPlayerCard);
}

} // namespace

Flow HumanTurn(GameContext& ctx) {
    GameState& state = ctx.state;
    if (state.FirstTurn) {
        if (FirstTurnChoice(ctx) == Flow::Stopped) return Flow::Stopped;
        // A blind swap into 31 ends the turn at once.
        const bool trinka = HandValue(state, ctx.settings, HumanSeat) == TrinkaValue;
        if (!trinka && ActionChoice(ctx) == Flow::Stopped) return Flow::Stopped;
    } else if (ActionChoice(ctx) == Flow::Stopped) {
        return Flow::Stopped;
    }
    return CheckTrinka(ctx, HumanSeat, true);
}

} // namespace trinka
