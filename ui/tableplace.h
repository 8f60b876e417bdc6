#pragma once

#include <cstdint>

namespace trinka {

/// Something on the table a player can point at: with the mouse, with the keyboard's focus ring,
/// or through a screen reader.
enum class PlaceKind : std::uint8_t {
    Card,      ///< a hand slot, 0..20: seat s holds 3s..3s+2, the human's cards are 0..2
    TableCard, ///< 0..2, left to right
    DrawPile,  ///< index 0
    Button,    ///< 0 Command1 (Keep or Knock), 1 Command2 (Swap)
    Seat,      ///< 0..6: a seat's name with its coins or lost counter
};

struct TablePlace {
    PlaceKind kind = PlaceKind::Card;
    int index = 0;
    bool operator==(const TablePlace&) const = default;
};

} // namespace trinka
