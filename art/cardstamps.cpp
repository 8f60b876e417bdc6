#include "art/cardstamps.h"
#include "art/cardpaint.h"
#include "art/sharedjobs.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <map>
#include <mutex>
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

// Cards are rendered on two threads at once. A sprite, once in the map, stays put until released,
// so it is drawn outside the lock; two threads may both make a missing sprite and one copy wins.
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

const Sprite* Find(const SpriteKey& key) {
    SpriteCache& cache = Cache();
    const std::lock_guard lock(cache.mutex);
    const auto found = cache.sprites.find(key);
    return found == cache.sprites.end() ? nullptr : &found->second;
}

const Sprite& Keep(const SpriteKey& key, Sprite sprite) {
    SpriteCache& cache = Cache();
    const std::lock_guard lock(cache.mutex);
    return cache.sprites.emplace(key, std::move(sprite)).first->second;
}

// The build of the shared shapes that cdtInit starts, so that it overlaps the rest of start-up.
struct ShapeBuild {
    std::mutex mutex;
    std::shared_ptr<SharedJobs> underWay; // set from the start of a build until the shapes go
};

ShapeBuild& Build() {
    static auto& build = *new ShapeBuild; // never destroyed, as the cache above
    return build;
}

void BuildNow() {
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    // A path fills through a converted copy it makes on its first fill, unguarded as well.
    for (auto suit : {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades})
        painter.fillPath(SuitPath(suit), Qt::black);
    for (int rank = 1; rank <= 13; ++rank)
        painter.fillPath(RankGlyph(rank), Qt::black);
}

} // namespace

void BuildSharedShapesInBackground() {
    ShapeBuild& build = Build();
    const std::lock_guard lock(build.mutex);
    if (build.underWay) return; // under way, or done and not released since
    build.underWay = std::make_shared<SharedJobs>(1, [](int) { BuildNow(); });
}

void AwaitSharedShapes() {
    ShapeBuild& build = Build();
    std::shared_ptr<SharedJobs> underWay;
    {
        const std::lock_guard lock(build.mutex);
        underWay = build.underWay;
    }
    if (underWay) underWay->Finish();
}

void ForgetSharedShapesBuild() {
    std::shared_ptr<SharedJobs> underWay;
    {
        ShapeBuild& build = Build();
        const std::lock_guard lock(build.mutex);
        underWay.swap(build.underWay);
    }
    // A build not yet begun is dropped; one under way is waited for as the last holder lets go.
}

void Stamp(QPainter& painter, int id, QPointF anchor, const QRectF& bounds,
           const std::function<void(QPainter&)>& paint) {
    const QTransform device = painter.deviceTransform();
    const qreal scale = device.m11();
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
    const qint64 ix = qx >= 0 ? qx / Phases : -((-qx + Phases - 1) / Phases);
    const qint64 iy = qy >= 0 ? qy / Phases : -((-qy + Phases - 1) / Phases);
    const int fx = static_cast<int>(qx - ix * Phases);
    const int fy = static_cast<int>(qy - iy * Phases);
    const SpriteKey key{id, std::llround(scale * 1024), fx, fy};

    const Sprite* found = Find(key);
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
        found = &Keep(key, std::move(sprite));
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
