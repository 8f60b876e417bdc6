#pragma once

#include "core/gamesettings.h"
#include "core/twips.h"

#include <array>

namespace trinka::layout {

using trinka::Px;
using trinka::TwipsPerPixel;

/// Places on the table in twips, left and top.
struct Point {
    int x;
    int y;
};

inline constexpr int ClientWidth = 10320;
inline constexpr int ClientHeight = 7215;

/// The card table area; notifications centre themselves on it.
inline constexpr int Shape1Left = 720, Shape1Top = 600, Shape1Width = 8895, Shape1Height = 5175;

inline constexpr std::array<Point, 3 * SeatCount> Player = {{
    {3480, 4200}, {4680, 4200}, {5880, 4200}, // seat 0, the human, side by side
    {960, 3120},  {1200, 3240}, {1440, 3360}, // seat 1, left lower
    {960, 1320},  {1200, 1440}, {1440, 1560}, // seat 2, left upper
    {3360, 720},  {3600, 720},  {3840, 720},  // seat 3, top left
    {5400, 720},  {5640, 720},  {5880, 720},  // seat 4, top right
    {7920, 1320}, {8160, 1440}, {8400, 1560}, // seat 5, right upper
    {7920, 3120}, {8160, 3240}, {8400, 3360}, // seat 6, right lower
}};

inline constexpr std::array<Point, 3> Main = {{{4080, 2520}, {5280, 2520}, {6480, 2520}}};
inline constexpr Point Stack = {2880, 2520};
inline constexpr std::array<Point, 3> Shadow = {{{3480, 4320}, {4680, 4320}, {5880, 4320}}};

inline constexpr std::array<Point, SeatCount> Label2 = {
    {{3720, 5760}, {0, 3360}, {0, 1680}, {3120, 360}, {5160, 360}, {9600, 1800}, {9600, 3480}}};
inline constexpr std::array<Point, SeatCount> Label5 = {
    {{7080, 5040}, {840, 4680}, {840, 960}, {2760, 720}, {6960, 720}, {8880, 1080}, {8880, 4800}}};
inline constexpr std::array<Point, SeatCount> Label3 = {
    {{4560, 6360}, {0, 3960}, {0, 960}, {3360, 120}, {5400, 120}, {9600, 1080}, {9600, 4080}}};
inline constexpr std::array<Point, SeatCount> Label4 = {
    {{5280, 6260}, {0, 4200}, {0, 1200}, {4080, 0}, {6120, 0}, {9600, 1320}, {9600, 4320}}};
inline constexpr std::array<Point, SeatCount> ImgAction = {
    {{6480, 5880}, {0, 2760}, {0, 1920}, {2640, 0}, {6840, -120}, {9600, 2040}, {9600, 2880}}};

inline constexpr std::array<Point, 22> Image1 = {{
    {4680, 6280}, {5040, 6280}, {5400, 6280}, // seat 0
    {120, 3960},  {120, 4320},  {120, 4680},  // seat 1
    {120, 1200},  {120, 840},   {120, 480},   // seat 2
    {3480, 0},    {3840, 0},    {4200, 0},    // seat 3
    {5520, 0},    {5880, 0},    {6240, 0},    // seat 4
    {9840, 1320}, {9840, 960},  {9840, 600},  // seat 5
    {9840, 4080}, {9840, 4440}, {9840, 4800}, // seat 6
    {480, 6760},                              // the dead man's coin
}};

inline constexpr Point ImgLastTurn = {6480, 5940};
inline constexpr Point DeadCoinCrossFrom = {480, 6720};
inline constexpr Point DeadCoinCrossTo = {840, 7080};

inline constexpr Point Label1 = {960, 6840};
inline constexpr int Label1Width = 8415;

inline constexpr Point Command1 = {3960, 6000};
inline constexpr Point Command2 = {5280, 6000};

} // namespace trinka::layout
