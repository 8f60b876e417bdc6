#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace trinka {

/// Layout measures are kept in twips, the unit every window layout of the game is given in;
/// 15 twips make one logical pixel (96 dots per inch).
inline constexpr int TwipsPerPixel = 15;

/// Twips to logical pixels, rounded down.
constexpr int Px(int twips) {
    return twips / TwipsPerPixel;
}

constexpr QPoint PxPoint(int leftTwips, int topTwips) {
    return {Px(leftTwips), Px(topTwips)};
}

constexpr QSize PxSize(int widthTwips, int heightTwips) {
    return {Px(widthTwips), Px(heightTwips)};
}

constexpr QRect PxRect(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    return {PxPoint(leftTwips, topTwips), PxSize(widthTwips, heightTwips)};
}

} // namespace trinka
