/*
 * Keeps the TableModel in step with the game state and the settings. Each display function writes
 * its controls and then calls ctx.Changed() so the window redraws. The click handlers only set
 * fields in GameState for the turn logic to read.
 */
#include "core/tableview.h"

namespace trinka {

void ResetTable(GameContext& ctx) {
    TableModel& t = ctx.table;
    // This call comes first, because the loop below reads SeatActive.
    SetActiveSeats(ctx.state, ctx.settings);
    t.Command1.visible = false;
    t.Command2.visible = false;
    for (std::size_t s = 0; s < SeatCount; ++s) {
        const bool active = ctx.state.SeatActive[s];
        for (std::size_t k = 0; k < 3; ++k) {
            Sprite& card = t.Player[3 * s + k];
            card.visible = active;
            card.dx = card.dy = 0;
            // A seat out of play keeps its old picture; it is only hidden.
            if (active) card.picture = PictureBlankPlace;
        }
        t.Label2[s].visible = active;
    }
    t.Stack.picture = PictureBack;
    for (Sprite& place : t.Main)
        place = Sprite{true, PictureBlankPlace, 0, 0};
    t.Shadow.fill(false);
    ctx.Changed();
}

void ShowPlayerNames(GameContext& ctx) {
    for (std::size_t i = 0; i < SeatCount; ++i)
        ctx.table.Label2[static_cast<std::size_t>(SeatOrder[i])].caption = ctx.settings.PlayerNames[i];
    ctx.Changed();
}

void ShowCoinPictures(GameContext& ctx) {
    ctx.table.CoinPicture = ctx.settings.CoinPicture;
    ctx.Changed();
}

void ShowCoins(GameContext& ctx) {
    for (std::size_t s = 0; s < SeatCount; ++s) {
        const int lost = ctx.state.CoinsLost[s];
        if (ctx.settings.InfiniteRounds) {
            ctx.table.Label4[s].caption = std::to_string(lost);
        } else if (ctx.state.SeatActive[s] && lost > 0 && lost <= StartCoins) {
            // Coins go from the last of the seat's images backwards; earlier calls hid the rest.
            ctx.table.Image1[CoinImage(static_cast<int>(s), StartCoins - lost)] = false;
        }
    }
    ctx.Changed();
}

void ResetLostCounters(GameState& state) {
    state.CoinsLost.fill(0);
}

void StopLastTurnFlash(GameContext& ctx) {
    ctx.table.tmrFlash = false;
    ctx.table.imgLastTurn = false;
    ctx.Changed();
}

void tmrFlash_Timer(GameContext& ctx) {
    // Each tick inverts the marker, so it blinks at the timer's interval; StopLastTurnFlash leaves
    // it hidden.
    ctx.table.imgLastTurn = !ctx.table.imgLastTurn;
    ctx.Changed();
}

void Command1_Click(GameState& state) {
    state.KeepClicked = true;
}
void Command2_Click(GameState& state) {
    state.SwapClicked = true;
}
void Player_Click(GameState& state, int index) {
    state.ClickedPlayerCard = static_cast<std::int16_t>(index);
}
void Main_Click(GameState& state, int index) {
    state.ClickedTableCard = static_cast<std::int16_t>(index);
}
void Stack_Click(GameState& state) {
    state.StackClicked = true;
}

} // namespace trinka
