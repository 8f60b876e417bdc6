#pragma once

#include "core/gamestate.h"
#include "core/timing.h"

#include <array>
#include <cstdint>
#include <string>

namespace trinka {

/// Pictures of the card picture store: 0 the chosen back, 1..52 the faces of Card 1..52.
inline constexpr std::int16_t PictureBack = 0;
inline constexpr std::int16_t PictureEmptyPile = 53;
inline constexpr std::int16_t PictureBlankPlace = 54;
inline constexpr int PictureCount = 55;

/// Pictures an action marker can take.
enum class Marker : std::uint8_t { None, Knocked, Swapped };

/// Coin images: StartCoins per seat, seat by seat, and last the dead man's coin.
inline constexpr int DeadMansCoinImage = StartCoins * SeatCount;
inline constexpr int CoinImages = DeadMansCoinImage + 1;
static_assert(CoinImages == 22);

/// The image of coin `k` (0..StartCoins - 1) of seat `seat`.
constexpr std::size_t CoinImage(int seat, int k) {
    return static_cast<std::size_t>(StartCoins * seat + k);
}

/// A picture on the table. Offsets are in twips from its place on the table (negative dy lifts it).
struct Sprite {
    bool visible = false;
    std::int16_t picture = PictureBlankPlace;
    std::int16_t dx = 0;
    std::int16_t dy = 0;
    bool operator==(const Sprite&) const = default;
};

struct Label {
    bool visible = false;
    std::string caption;
    bool operator==(const Label&) const = default;
};

struct Button {
    bool visible = false;
    bool enabled = true;
    std::string caption;
    bool operator==(const Button&) const = default;
};

struct ActionMarker {
    bool visible = false;
    Marker picture = Marker::None;
    bool operator==(const ActionMarker&) const = default;
};

/// What the main window shows: every control the game sets, held as plain data, so that the
/// whole game runs headless and the window only draws this.
struct TableModel {
    TableModel() {
        for (Label& l : Label3)
            l.caption = "Lost:";
    }

    std::array<Sprite, 3 * SeatCount> Player;
    std::array<Sprite, 3> Main;
    Sprite Stack;
    Label Label1;                        ///< status line
    std::array<Label, SeatCount> Label2; ///< seat names, used as the names in every notice
    std::array<Label, SeatCount> Label3; ///< "Lost:" caption (infinite rounds)
    std::array<Label, SeatCount> Label4; ///< lost counter (infinite rounds)
    std::array<Label, SeatCount> Label5; ///< hand value during the settlement
    std::array<bool, CoinImages> Image1{};
    std::array<ActionMarker, SeatCount> imgAction;
    bool imgLastTurn = false;
    bool DeadCoinCross = true; ///< Line4 and Line5
    std::array<bool, 3> Shadow{};
    Button Command1;
    Button Command2;
    std::int16_t CoinPicture = 2;

    // Timers and menu items the game switches; the window follows them.
    bool tmrFlash = false;
    bool Timer2 = false;
    int Timer2IntervalMs = FastTickMs;
    bool menuStartEnabled = true;
    bool menuEndEnabled = false;
    bool menuCustomizeEnabled = true;

    bool operator==(const TableModel&) const = default;
};

} // namespace trinka
