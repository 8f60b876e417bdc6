/*
 * Builds Qt points, sizes and rectangles from twips by passing each coordinate through Px on its
 * own.
 */
#pragma once

#include "core/twips.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace trinka {

constexpr QPoint PxPoint(int leftTwips, int topTwips) {
    return {Px(leftTwips), Px(topTwips)};
}

constexpr QSize PxSize(int widthTwips, int heightTwips) {
    return {Px(widthTwips), Px(heightTwips)};
}

// The size is converted apart from the corner, not taken as the difference of converted edges.
constexpr QRect PxRect(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    return {PxPoint(leftTwips, topTwips), PxSize(widthTwips, heightTwips)};
}

} // namespace trinka
