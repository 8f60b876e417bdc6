/*
 * Paints card backs. PaintBack fills the white card outline, picks a pattern from the design
 * number, fills the inset field with it and strokes a coloured frame around the field. Most
 * patterns are a tile handed to FillPattern, and Wrapped repeats the tile's shapes in the eight
 * neighbouring cells so strokes crossing a cell edge join up. FillPattern either paints the tile
 * at every repeat or, when UniformScale yields a scale, renders it once into a texture and fills
 * in thin horizontal bands. Medallion, Ornament and Sunburst place centred pieces using Field.
 */
#include "art/carddeck.h"
#include "art/cardpaint.h"

#include <QConicalGradient>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace trinka::cardpaint {
namespace {

constexpr qreal Inset = 4.0;
// The card rectangle inset 4 units on each side. The centred designs take their centre and corners
// from it.
const QRectF Field(Inset, Inset, CardWidth - 2 * Inset, CardHeight - 2 * Inset);
// The band height in device pixels used by the texture fill in FillPattern.
constexpr int TextureBandRows = 12;

// Repeats `tile` (drawn in a `period` cell) over `area`. When the painter only moves and scales,
// the cell is rasterised once and laid down as a texture, far cheaper than painting each repeat.
void FillPattern(QPainter& p, const QPainterPath& area, QSizeF period,
                 const std::function<void(QPainter&)>& tile) {
    const QTransform device = p.deviceTransform();
    const std::optional<qreal> uniform = UniformScale(device);
    // When UniformScale gives no value, the tile is painted directly at every repeat under a clip
    // to the area.
    if (!uniform) {
        p.save();
        p.setClipPath(area, Qt::IntersectClip);
        const QRectF box = area.boundingRect();
        // Repeats start at the area's bounding-box corner and step by the period until past the
        // far edge. The clip cuts off partial tiles at the edges.
        for (qreal y = box.top(); y < box.bottom(); y += period.height()) {
            for (qreal x = box.left(); x < box.right(); x += period.width()) {
                p.save();
                p.translate(x, y);
                tile(p);
                p.restore();
            }
        }
        p.restore();
        return;
    }
    const qreal scale = *uniform;
    // The cell is the period times the scale, at least 1 device pixel each way. For example, an
    // 8x10 period at scale 2.5 gives 20x25.
    const QSize cell(std::max(1, qRound(period.width() * scale)),
                     std::max(1, qRound(period.height() * scale)));
    QImage texture(cell, QImage::Format_ARGB32_Premultiplied);
    texture.fill(Qt::transparent);
    {
        QPainter ink(&texture);
        ink.setRenderHint(QPainter::Antialiasing);
        // The tile painter is scaled by cell over period on each axis, so rounding stretches the
        // tile slightly instead of leaving gaps. For example, a 5-unit step at scale 1.5 gives
        // 7.5, which rounds to 8, so the tile is drawn at 1.6.
        ink.scale(cell.width() / period.width(), cell.height() / period.height());
        tile(ink);
    }
    // The area is mapped to device pixels, and the texture origin is pinned to its rounded
    // top-left, so the pattern starts at the field's corner on whole pixels.
    const QPainterPath onDevice = device.map(area);
    QBrush brush(texture);
    brush.setTransform(QTransform::fromTranslate(std::round(onDevice.boundingRect().left()),
                                                 std::round(onDevice.boundingRect().top())));
    p.save();
    // The world inverse times the device transform is the part of the device transform that lies
    // outside the world transform. Making the world transform its inverse cancels that part, so
    // fills happen in plain device pixels and the texture is not scaled again.
    p.setWorldTransform((p.worldTransform().inverted() * device).inverted());
    // A textured fill of more than about 96 spans is handed in pieces to Qt's thread pool, and this
    // thread waits for them: a round trip dearer than the fill, and a long one when the pool's
    // processor sleeps. Bands a few rows high stay below that.
    const QRect box = onDevice.boundingRect().toAlignedRect();
    // 12-row bands run from the top to the bottom of the mapped box, and each clip limits one
    // fillPath to its band.
    for (int top = box.top(); top <= box.bottom(); top += TextureBandRows) {
        p.setClipRect(QRect(box.left(), top, box.width(), TextureBandRows));
        p.fillPath(onDevice, brush);
    }
    p.restore();
}

// Draws `draw` at the cell and at its eight neighbours, so shapes crossing an edge wrap round.
void Wrapped(QPainter& p, QSizeF period, const std::function<void(QPainter&)>& draw) {
    // Nine copies, offset by one period each way, so a shape leaving the cell on one side
    // reappears on the opposite side.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            p.save();
            p.translate(dx * period.width(), dy * period.height());
            draw(p);
            p.restore();
        }
    }
}

void Lattice(QPainter& p, const QPainterPath& area, const QColor& ground, const QColor& line, qreal step) {
    const QSizeF period(step, step);
    // Each cell's two wrapped diagonals join across cells into a diamond lattice with spacing
    // step.
    FillPattern(p, area, period, [&](QPainter& t) {
        t.fillRect(QRectF(QPointF(0, 0), period), ground);
        t.setPen(QPen(line, 0.7));
        Wrapped(t, period, [&](QPainter& w) {
            w.drawLine(QPointF(0, 0), QPointF(step, step));
            w.drawLine(QPointF(step, 0), QPointF(0, step));
        });
    });
}

void Medallion(QPainter& p, const QColor& ground, const QColor& ink) {
    const QPointF c = Field.center();
    QPainterPath diamond;
    // A diamond 26 wide and 34 tall about the field centre, with a ring and a solid dot in the
    // middle.
    diamond.moveTo(c.x(), c.y() - 17);
    diamond.lineTo(c.x() + 13, c.y());
    diamond.lineTo(c.x(), c.y() + 17);
    diamond.lineTo(c.x() - 13, c.y());
    diamond.closeSubpath();
    p.setPen(QPen(ink, 1.2));
    p.setBrush(ground);
    p.drawPath(diamond);
    p.setPen(QPen(ink, 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 5.5, 5.5);
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, 2.0, 2.0);
}

void Waves(QPainter& p, const QPainterPath& area) {
    const QColor crest(130, 205, 232);
    const QColor trough(60, 150, 196);
    const QSizeF period(8, 10);
    FillPattern(p, area, period, [&](QPainter& t) {
        t.fillRect(QRectF(QPointF(0, 0), period), QColor(18, 92, 138));
        Wrapped(t, period, [&](QPainter& w) {
            for (int row = 0; row < 2; ++row) {
                // Two wave rows at y=2.5 and y=7.5 in the 10-high cell. Each spans the 8-wide
                // period once, up over the first half and down over the second, so the waves join
                // across cells.
                const qreal y = 2.5 + 5.0 * row;
                QPainterPath wave;
                wave.moveTo(0, y);
                wave.quadTo(2, y - 2.6, 4, y);
                wave.quadTo(6, y + 2.6, 8, y);
                w.strokePath(wave, QPen(row ? trough : crest, 1.0));
            }
        });
    });
}

void Gingham(QPainter& p, const QPainterPath& area) {
    const QSizeF period(8, 8);
    const QColor band(22, 140, 82, 120);
    FillPattern(p, area, period, [&](QPainter& t) {
        t.fillRect(QRectF(QPointF(0, 0), period), QColor(250, 252, 248));
        // Two translucent bands, one vertical and 4 wide, one horizontal and 4 high. Where they
        // cross, the colour is laid twice and comes out darker.
        t.fillRect(QRectF(0, 0, 4, 8), band);
        t.fillRect(QRectF(0, 0, 8, 4), band);
    });
}

void Harlequin(QPainter& p, const QPainterPath& area) {
    constexpr qreal w = 11.0;
    constexpr qreal h = 15.0;
    const QSizeF period(w, h);
    FillPattern(p, area, period, [&](QPainter& t) {
        t.fillRect(QRectF(QPointF(0, 0), period), QColor(92, 36, 120));
        QPainterPath diamond;
        // The diamond touches the midpoint of each cell edge, so neighbouring diamonds meet point
        // to point. Wrapping the gold edges keeps the pen's full width where the lines reach the
        // cell border.
        diamond.moveTo(w / 2, 0);
        diamond.lineTo(w, h / 2);
        diamond.lineTo(w / 2, h);
        diamond.lineTo(0, h / 2);
        diamond.closeSubpath();
        t.fillPath(diamond, QColor(150, 84, 178));
        t.setPen(QPen(QColor(232, 190, 90), 0.5));
        Wrapped(t, period, [&](QPainter& l) {
            l.drawLine(QPointF(w / 2, 0), QPointF(w, h / 2));
            l.drawLine(QPointF(w, h / 2), QPointF(w / 2, h));
            l.drawLine(QPointF(w / 2, h), QPointF(0, h / 2));
            l.drawLine(QPointF(0, h / 2), QPointF(w / 2, 0));
        });
    });
}

void Ornament(QPainter& p, const QPainterPath& area) {
    p.fillPath(area, QColor(20, 24, 42));
    const QColor gold(214, 172, 78);
    const QPointF c = Field.center();
    p.setPen(QPen(gold, 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(Field.adjusted(3, 3, -3, -3), 2, 2);
    p.drawRoundedRect(Field.adjusted(5, 5, -5, -5), 1.5, 1.5);

    QPainterPath petal;
    petal.moveTo(0, -3);
    petal.cubicTo(6, -9, 4, -18, 0, -22);
    petal.cubicTo(-4, -18, -6, -9, 0, -3);
    QPainterPath rosette;
    for (int i = 0; i < 8; ++i)
        rosette.addPath(QTransform().translate(c.x(), c.y()).rotate(45.0 * i).map(petal));
    p.setBrush(QColor(214, 172, 78, 60));
    p.drawPath(rosette);
    p.setBrush(gold);
    p.drawEllipse(c, 3.5, 3.5);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 9.0, 9.0);
    // A dot and a ring set 10 units in from each corner of the field.
    for (const QPointF corner :
         {Field.topLeft() + QPointF(10, 10), Field.topRight() + QPointF(-10, 10),
          Field.bottomLeft() + QPointF(10, -10), Field.bottomRight() + QPointF(-10, -10)}) {
        p.setBrush(gold);
        p.drawEllipse(corner, 1.6, 1.6);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(corner, 3.5, 3.5);
    }
}

void Sunburst(QPainter& p, const QPainterPath& area) {
    const QPointF c = Field.center();
    // Hard stops in a conical gradient give the rays in a single fill.
    constexpr int rays = 24;
    QConicalGradient burst(c, 0);
    for (int i = 0; i < rays; ++i) {
        const QColor ray = i % 2 ? QColor(214, 84, 26) : QColor(240, 140, 40);
        // The second stop sits 0.0001 short of the next ray's start, so each ray keeps one colour.
        // With 24 rays, each spans 15 degrees.
        burst.setColorAt(qreal(i) / rays, ray);
        burst.setColorAt((i + 1.0) / rays - 0.0001, ray);
    }
    p.fillPath(area, burst);
    // A warm glow fades to clear over 40 units from the centre, and a disc with a heart pip is
    // drawn over it.
    QRadialGradient glow(c, 40);
    glow.setColorAt(0, QColor(255, 220, 120, 150));
    glow.setColorAt(1, QColor(255, 220, 120, 0));
    p.fillPath(area, glow);
    p.setPen(QPen(QColor(150, 50, 10), 1.0));
    p.setBrush(QColor(255, 236, 190));
    p.drawEllipse(c, 10, 10);
    DrawPip(p, Suit::Hearts, c, 11.0);
}

} // namespace

void PaintBack(QPainter& painter, int designId) {
    painter.setPen(QPen(QColor(140, 140, 140), 0.8));
    painter.setBrush(QColor(254, 254, 252));
    painter.drawPath(CardOutline());

    // The field is the CardOutline built with the 4-unit Inset. Every pattern fills this path, and
    // the frame is stroked along it.
    const QPainterPath field = CardOutline(Inset, 3.0);
    QColor frame;
    // Some design numbers share a pattern: 54 and 55, 58 and 59, and 60 and 61. Any number not
    // listed, 62 included, gets the blue lattice.
    switch (designId) {
    case 54:
    case 55:
        Lattice(painter, field, QColor(190, 28, 42), QColor(255, 255, 255, 120), 5.0);
        Medallion(painter, QColor(190, 28, 42), QColor(255, 235, 235));
        frame = QColor(120, 10, 20);
        break;
    case 56:
        Waves(painter, field);
        frame = QColor(10, 50, 80);
        break;
    case 57:
        Gingham(painter, field);
        frame = QColor(10, 100, 55);
        break;
    case 58:
    case 59:
        Harlequin(painter, field);
        frame = QColor(60, 20, 80);
        break;
    case 60:
    case 61:
        Ornament(painter, field);
        frame = QColor(214, 172, 78);
        break;
    case 63:
        Sunburst(painter, field);
        frame = QColor(140, 40, 10);
        break;
    default:
        Lattice(painter, field, QColor(28, 70, 160), QColor(255, 255, 255, 120), 5.0);
        Medallion(painter, QColor(28, 70, 160), QColor(230, 240, 255));
        frame = QColor(12, 36, 100);
        break;
    }
    // The frame is stroked last, so it lies over the pattern's edge.
    painter.setPen(QPen(frame, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(field);
}

} // namespace trinka::cardpaint
