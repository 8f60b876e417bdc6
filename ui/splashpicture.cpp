/*
 * Returns the baked splash when dpr is a whole ratio with baked pixels of the right size, and
 * draws it otherwise. For example, 1.5 rounds to 2 but fails the fuzzy compare, so it is drawn.
 */
#include "ui/splashpicture.h"
#include "art/artwork.h"

#include <QImage>
#include <cmath>

namespace trinka {

QPixmap SplashPicture(qreal dpr) {
    const int scale = static_cast<int>(std::lround(dpr));
    if (qFuzzyCompare(dpr, qreal(scale))) {
        const std::span<const unsigned char> pixels = BakedSplashPixels(scale);
        const QSize size = artwork::SplashSize * scale;
        // The expected size is width × height × 4 bytes. The empty span of an unbaked ratio fails
        // this check and falls through to drawing.
        if (pixels.size() == static_cast<std::size_t>(size.width()) * size.height() * 4) {
            QImage image(pixels.data(), size.width(), size.height(), size.width() * 4,
                         QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(scale);
            return QPixmap::fromImage(image); // a copy: the baked pixels stay read-only
        }
    }
    return artwork::Splash(dpr);
}

} // namespace trinka
