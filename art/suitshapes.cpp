#include "art/bakedglyphs.h"
#include "art/carddeck.h"
#include "art/cardpaint.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <mutex>
#include <system_error>
#include <thread>

namespace trinka::cardpaint {
namespace {

QPainterPath MakeHeart() {
    QPainterPath p;
    p.moveTo(0, -0.24);
    p.cubicTo(-0.08, -0.47, -0.42, -0.54, -0.5, -0.24);
    p.cubicTo(-0.56, 0.0, -0.22, 0.2, 0, 0.48);
    p.cubicTo(0.22, 0.2, 0.56, 0.0, 0.5, -0.24);
    p.cubicTo(0.42, -0.54, 0.08, -0.47, 0, -0.24);
    p.closeSubpath();
    return p.translated(0, 0.03);
}

QPainterPath MakeDiamond() {
    QPainterPath p;
    p.moveTo(0, -0.5);
    p.quadTo(0.17, -0.22, 0.4, 0);
    p.quadTo(0.17, 0.22, 0, 0.5);
    p.quadTo(-0.17, 0.22, -0.4, 0);
    p.quadTo(-0.17, -0.22, 0, -0.5);
    p.closeSubpath();
    return p;
}

QPainterPath MakeStem(qreal top) {
    QPainterPath p;
    p.moveTo(-0.045, top);
    p.quadTo(-0.05, 0.42, -0.2, 0.5);
    p.lineTo(0.2, 0.5);
    p.quadTo(0.05, 0.42, 0.045, top);
    p.closeSubpath();
    return p;
}

// Boolean operations flatten curves at a fixed tolerance, so they run on a large copy.
QPainterPath United(const QPainterPath& a, const QPainterPath& b) {
    constexpr qreal big = 200.0;
    const QTransform up = QTransform::fromScale(big, big);
    const QTransform down = QTransform::fromScale(1 / big, 1 / big);
    return down.map(up.map(a).united(up.map(b)).simplified());
}

QPainterPath MakeSpade() {
    QPainterPath body;
    body.moveTo(0, -0.5);
    body.cubicTo(-0.2, -0.22, -0.53, -0.1, -0.5, 0.13);
    body.cubicTo(-0.47, 0.36, -0.18, 0.4, -0.02, 0.22);
    body.lineTo(0.02, 0.22);
    body.cubicTo(0.18, 0.4, 0.47, 0.36, 0.5, 0.13);
    body.cubicTo(0.53, -0.1, 0.2, -0.22, 0, -0.5);
    body.closeSubpath();
    return United(body, MakeStem(0.2));
}

QPainterPath MakeClub() {
    constexpr qreal r = 0.215;
    QPainterPath leaves;
    for (const QPointF c : {QPointF(0, -0.27), QPointF(-0.265, 0.08), QPointF(0.265, 0.08)})
        leaves.addEllipse(c, r, r);
    leaves.addEllipse(QPointF(0, 0.0), 0.14, 0.14);
    leaves.setFillRule(Qt::WindingFill);
    return United(leaves, MakeStem(0.05));
}

QPainterPath MakeGlyph(int rank) {
    const std::span<const double> baked = BakedRankGlyph(rank);
    QPainterPath glyph;
    glyph.setFillRule(Qt::WindingFill);
    std::size_t at = 0;
    const auto next = [&] { return at < baked.size() ? baked[at++] : 0.0; };
    for (auto polygons = static_cast<int>(next()); polygons > 0; --polygons) {
        QPolygonF polygon;
        for (auto points = static_cast<int>(next()); points > 0; --points) {
            const double x = next();
            polygon.append(QPointF(x, next()));
        }
        glyph.addPolygon(polygon);
    }
    return glyph;
}

struct Shapes {
    std::array<QPainterPath, 4> suits{MakeClub(), MakeDiamond(), MakeHeart(), MakeSpade()};
    std::array<QPainterPath, 13> glyphs;
};

// A path keeps lazily made copies of itself (its bounds and the converted copy a fill goes
// through) that a first read fills in, unguarded. Reading each once here, before any other
// thread sees the shapes, leaves nothing for two drawing threads to fill in at once.
void MakeReadyForEveryThread(const Shapes& shapes) {
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    const auto ready = [&painter](const QPainterPath& path) {
        path.boundingRect();
        path.controlPointRect();
        painter.fillPath(path, Qt::black);
    };
    std::ranges::for_each(shapes.suits, ready);
    std::ranges::for_each(shapes.glyphs, ready);
}

// Built in full by whichever thread needs a shape first (a second one waits for it) and never
// changed afterwards, so any number of threads may then draw with them without a lock. Never
// destroyed: a helper drawing cards may still read them when exit() runs the static destructors
// from inside the event loop.
const Shapes& SharedShapes() {
    static const Shapes& shapes = *[] {
        auto* made = new Shapes;
        for (int rank = 1; rank <= 13; ++rank)
            made->glyphs[static_cast<std::size_t>(rank - 1)] = MakeGlyph(rank);
        MakeReadyForEveryThread(*made);
        return made;
    }();
    return shapes;
}

} // namespace

void BuildSharedShapesInBackground() {
    static std::once_flag started;
    std::call_once(started, [] {
        try {
            std::thread([] { SharedShapes(); }).detach();
        } catch (const std::system_error&) {
            // No thread to be had: the first card drawn builds them.
        }
    });
}

const QPainterPath& SuitPath(Suit suit) {
    return SharedShapes().suits[static_cast<std::size_t>(suit)];
}

bool IsRed(Suit suit) {
    return suit == Suit::Diamonds || suit == Suit::Hearts;
}

QColor SuitColor(Suit suit) {
    return IsRed(suit) ? QColor(206, 22, 46) : QColor(24, 26, 32);
}

const QPainterPath& RankGlyph(int rank) {
    return SharedShapes().glyphs[static_cast<std::size_t>(rank - 1)];
}

void DrawPip(QPainter& painter, Suit suit, QPointF centre, qreal size, bool upsideDown) {
    const int id =
        StampId(StampKind::Pip, static_cast<int>(suit), qRound(size * 4) * 2 + (upsideDown ? 1 : 0));
    const qreal half = size / 2 + 1;
    Stamp(painter, id, centre, QRectF(-half, -half, 2 * half, 2 * half), [&](QPainter& p) {
        if (upsideDown) p.rotate(180);
        p.scale(size, size);
        p.fillPath(SuitPath(suit), SuitColor(suit));
    });
}

QPainterPath CardOutline() {
    return CardOutline(0.5, 5.0);
}

QPainterPath CardOutline(qreal inset, qreal radius) {
    QPainterPath p;
    p.addRoundedRect(QRectF(inset, inset, CardWidth - 2 * inset, CardHeight - 2 * inset), radius, radius);
    return p;
}

} // namespace trinka::cardpaint
