/*
 * Caches the painted picture of each shape, keyed by shape id, scale and sub-pixel phase, so that
 * a suit or rank shape drawn many times is filled once and afterwards only copied as an image.
 * Stamp paints the shape directly when the painter's device transform rotates, shears or scales
 * the two axes differently. Otherwise it looks up or builds a sprite and places it on the device
 * pixel grid. ReleaseStamps empties the cache; FinishRender calls it once a render is over.
 */
#include "ui/cardpaint.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <map>
#include <tuple>

namespace trinka::cardpaint {
namespace {

// Positions are kept to an eighth of a device pixel, so a sprite rasterises exactly as the shape
// would have at its place, and one sprite serves every place with the same sub-pixel phase.
constexpr int Phases = 8;

struct Sprite {
    QImage image;
    QPoint offset;
};

using SpriteKey = std::tuple<int, qint64, int, int>;

// Grows with every new key until ReleaseStamps clears it; nothing here locks it.
std::map<SpriteKey, Sprite>& Sprites() {
    static std::map<SpriteKey, Sprite> sprites;
    return sprites;
}

} // namespace

void Stamp(QPainter& painter, int id, QPointF anchor, const QRectF& bounds,
           const std::function<void(QPainter&)>& paint) {
    const QTransform device = painter.deviceTransform();
    const qreal scale = device.m11();
    // A sprite is a plain image copied pixel for pixel, so it can stand in for the shape only
    // under an equal scale on both axes and no rotation or shear.
    if (device.type() > QTransform::TxScale || scale <= 0 || !qFuzzyCompare(scale, device.m22())) {
        painter.save();
        painter.translate(anchor);
        paint(painter);
        painter.restore();
        return;
    }

    const QPointF at = device.map(anchor);
    const auto qx = static_cast<qint64>(std::lround(at.x() * Phases));
    const auto qy = static_cast<qint64>(std::lround(at.y() * Phases));
    // Rounds down, also for negative positions: at.x = -0.3 gives qx = lround(-2.4) = -2, so ix =
    // -((2 + 7) / 8) = -1 and fx = -2 + 8 = 6, i.e. -1 + 6/8; at.x = 10.3 gives qx = 82, ix = 10,
    // fx = 2.
    const qint64 ix = qx >= 0 ? qx / Phases : -((-qx + Phases - 1) / Phases);
    const qint64 iy = qy >= 0 ? qy / Phases : -((-qy + Phases - 1) / Phases);
    const int fx = static_cast<int>(qx - ix * Phases);
    const int fy = static_cast<int>(qy - iy * Phases);
    // Scales closer together than 1/1024 share a sprite; fx and fy are each 0..7.
    const SpriteKey key{id, std::llround(scale * 1024), fx, fy};

    auto& sprites = Sprites();
    auto found = sprites.find(key);
    if (found == sprites.end()) {
        const QPointF phase(fx / qreal(Phases), fy / qreal(Phases));
        // The spare pixel on every side holds the antialiased edge that spills past the shape's
        // bounds.
        const QRect area = QRectF(bounds.topLeft() * scale + phase, bounds.size() * scale)
                               .toAlignedRect()
                               .adjusted(-1, -1, 1, 1);
        Sprite sprite{QImage(area.size(), QImage::Format_ARGB32_Premultiplied), area.topLeft()};
        sprite.image.fill(Qt::transparent);
        QPainter ink(&sprite.image);
        ink.setRenderHint(QPainter::Antialiasing);
        // Maps the area's top-left corner to the image's origin; offset keeps that corner so that
        // drawing can put it back.
        ink.translate(phase - QPointF(area.topLeft()));
        ink.scale(scale, scale);
        paint(ink);
        ink.end();
        found = sprites.emplace(key, std::move(sprite)).first;
    }

    // Draw in device pixels: undo the world transform and whatever scaling the device adds.
    const QTransform deviceScale = painter.worldTransform().inverted() * device;
    painter.save();
    // Integer device position plus offset, taken out of the device's own scaling, so each image
    // pixel lands on exactly one device pixel.
    painter.setWorldTransform(
        QTransform::fromTranslate(ix + found->second.offset.x(), iy + found->second.offset.y()) *
        deviceScale.inverted());
    painter.drawImage(QPointF(0, 0), found->second.image);
    painter.restore();
}

void ReleaseStamps() {
    Sprites().clear();
}

} // namespace trinka::cardpaint
