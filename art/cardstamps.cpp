#include "art/cardpaint.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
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

// Cards are rendered on two threads at once. A sprite is handed out as a copy, which shares its
// image, and drawn outside the lock: a release meanwhile takes nothing from under it. Two threads
// may both make a missing sprite and one copy wins.
struct SpriteCache {
    std::mutex mutex;
    std::map<SpriteKey, Sprite> sprites;
};

// Never destroyed: an exit() from inside the event loop (a lost display) runs static destructors
// while a helper may still be drawing with these.
SpriteCache& Cache() {
    static auto& cache = *new SpriteCache;
    return cache;
}

std::optional<Sprite> Find(const SpriteKey& key) {
    SpriteCache& cache = Cache();
    const std::lock_guard lock(cache.mutex);
    const auto found = cache.sprites.find(key);
    if (found == cache.sprites.end()) return std::nullopt;
    return found->second;
}

Sprite Keep(const SpriteKey& key, Sprite sprite) {
    SpriteCache& cache = Cache();
    const std::lock_guard lock(cache.mutex);
    return cache.sprites.emplace(key, std::move(sprite)).first->second;
}

} // namespace

std::optional<qreal> UniformScale(const QTransform& device) {
    const qreal scale = device.m11();
    if (device.type() > QTransform::TxScale || scale <= 0 || !qFuzzyCompare(scale, device.m22()))
        return std::nullopt;
    return scale;
}

void Stamp(QPainter& painter, int id, QPointF anchor, const QRectF& bounds,
           const std::function<void(QPainter&)>& paint) {
    const QTransform device = painter.deviceTransform();
    const std::optional<qreal> uniform = UniformScale(device);
    if (!uniform) {
        painter.save();
        painter.translate(anchor);
        paint(painter);
        painter.restore();
        return;
    }

    const qreal scale = *uniform;
    const QPointF at = device.map(anchor);
    const auto qx = static_cast<qint64>(std::lround(at.x() * Phases));
    const auto qy = static_cast<qint64>(std::lround(at.y() * Phases));
    const qint64 ix = qx >= 0 ? qx / Phases : -((-qx + Phases - 1) / Phases);
    const qint64 iy = qy >= 0 ? qy / Phases : -((-qy + Phases - 1) / Phases);
    const int fx = static_cast<int>(qx - ix * Phases);
    const int fy = static_cast<int>(qy - iy * Phases);
    const SpriteKey key{id, std::llround(scale * 1024), fx, fy};

    std::optional<Sprite> found = Find(key);
    if (!found) {
        const QPointF phase(fx / qreal(Phases), fy / qreal(Phases));
        const QRect area = QRectF(bounds.topLeft() * scale + phase, bounds.size() * scale)
                               .toAlignedRect()
                               .adjusted(-1, -1, 1, 1);
        Sprite sprite{QImage(area.size(), QImage::Format_ARGB32_Premultiplied), area.topLeft()};
        sprite.image.fill(Qt::transparent);
        QPainter ink(&sprite.image);
        ink.setRenderHint(QPainter::Antialiasing);
        ink.translate(phase - QPointF(area.topLeft()));
        ink.scale(scale, scale);
        paint(ink);
        ink.end();
        found = Keep(key, std::move(sprite));
    }

    // Draw in device pixels: undo the world transform and whatever scaling the device adds.
    const QTransform deviceScale = painter.worldTransform().inverted() * device;
    painter.save();
    painter.setWorldTransform(QTransform::fromTranslate(ix + found->offset.x(), iy + found->offset.y()) *
                              deviceScale.inverted());
    painter.drawImage(QPointF(0, 0), found->image);
    painter.restore();
}

void ReleaseStamps() {
    SpriteCache& cache = Cache();
    const std::lock_guard lock(cache.mutex);
    cache.sprites.clear();
}

} // namespace trinka::cardpaint
