#pragma once

#include <QPixmap>
#include <span>

namespace trinka {

/// The loading window's splash drawn at build time at a device pixel ratio of `scale` (1 or 2):
/// premultiplied ARGB words, row after row; empty for any other ratio.
std::span<const unsigned char> BakedSplashPixels(int scale);

/// The splash at `dpr`: the baked picture when there is one for that ratio, else drawn now, so it
/// is crisp on any screen.
QPixmap SplashPicture(qreal dpr);

} // namespace trinka
