#pragma once

namespace trinka {

/// Layout measures are kept in twips (1440 per inch), the unit every window layout of the game is
/// given in; 15 twips make one logical pixel (96 dots per inch).
inline constexpr int TwipsPerPixel = 15;

/// Twips to logical pixels, rounded down.
constexpr int Px(int twips) {
    return twips / TwipsPerPixel;
}

} // namespace trinka
