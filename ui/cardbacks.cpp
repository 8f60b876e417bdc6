/*
 * Paints a card's back. PaintBack draws the white body, clips to CardOutline(Inset, 3.0), and lets
 * designId choose one of seven designs for the Field rectangle. It ends with a frame in the
 * design's colour on the clip's edge. The pattern helpers draw lines and shapes beyond Field, so
 * they need PaintBack's clip around them.
 */
#include "ui/carddeck.h"
#include "ui/cardpaint.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace trinka::cardpaint {
namespace {

constexpr qreal Inset = 4.0;
const QRectF Field(Inset, Inset, CardWidth - 2 * Inset, CardHeight - 2 * Inset);

void Lattice(QPainter& p, const QColor& ground, const QColor& line, qreal step) {
    p.fillRect(Field, ground);
    p.setPen(QPen(line, 0.7));
    const qreal span = CardWidth + CardHeight;
    // Each pair is a 45-degree line and its mirror. Starting d at -CardHeight makes the first pair
    // pass through the bottom-left and top-left corners, so no corner is left bare.
    for (qreal d = -CardHeight; d < span; d += step) {
        p.drawLine(QPointF(d, 0), QPointF(d + CardHeight, CardHeight));
        p.drawLine(QPointF(d + CardHeight, 0), QPointF(d, CardHeight));
    }
}

void Medallion(QPainter& p, const QColor& ground, const QColor& ink) {
    const QPointF c = Field.center();
    QPainterPath diamond;
    // The diamond is 26 units wide and 34 tall around Field's centre, with a 5.5-unit ring and a
    // 2-unit dot drawn over it.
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

void Waves(QPainter& p) {
    p.fillRect(Field, QColor(18, 92, 138));
    const QColor crest(130, 205, 232);
    const QColor trough(60, 150, 196);
    int row = 0;
    // Rows lie 5 units apart and alternate their colour by row parity; they start 2 units above
    // Field, and each path runs 4 units past both of its sides.
    for (qreal y = Field.top() - 2; y < Field.bottom() + 4; y += 5.0, ++row) {
        QPainterPath wave;
        wave.moveTo(Field.left() - 4, y);
        for (qreal x = Field.left() - 4; x < Field.right() + 4; x += 8.0) {
            // One 8-unit period is two quadratic curves whose control points sit 2.6 above and
            // below the line, so the curve itself rises and falls 1.3 units, half of that.
            wave.quadTo(x + 2, y - 2.6, x + 4, y);
            wave.quadTo(x + 6, y + 2.6, x + 8, y);
        }
        p.setPen(QPen(row % 2 ? trough : crest, 1.0));
        p.drawPath(wave);
    }
}

void Gingham(QPainter& p) {
    p.fillRect(Field, QColor(250, 252, 248));
    const QColor band(22, 140, 82, 120);
    constexpr qreal step = 8.0;
    p.setPen(Qt::NoPen);
    // Bands are half the 8-unit step wide; with the painter's default composition the translucent
    // colour is laid twice where a vertical and a horizontal band cross, giving a darker check.
    for (qreal x = Field.left(); x < Field.right(); x += step)
        p.fillRect(QRectF(x, Field.top(), step / 2, Field.height()), band);
    for (qreal y = Field.top(); y < Field.bottom(); y += step)
        p.fillRect(QRectF(Field.left(), y, Field.width(), step / 2), band);
}

void Harlequin(QPainter& p) {
    p.fillRect(Field, QColor(92, 36, 120));
    constexpr qreal w = 11.0;
    constexpr qreal h = 15.0;
    QPainterPath light;
    // Diamond centres lie h / 2 apart in rows, every odd row shifted by w / 2. Only cells with an
    // even row + col go into the lighter path; the rest keep the ground colour.
    for (int row = 0; row * h / 2 < Field.height() + h; ++row) {
        for (int col = 0; col * w < Field.width() + w; ++col) {
            if ((row + col) % 2) continue;
            const qreal cx = Field.left() + col * w + (row % 2 ? w / 2 : 0);
            const qreal cy = Field.top() + row * h / 2;
            light.moveTo(cx, cy - h / 2);
            light.lineTo(cx + w / 2, cy);
            light.lineTo(cx, cy + h / 2);
            light.lineTo(cx - w / 2, cy);
            light.closeSubpath();
        }
    }
    p.fillPath(light, QColor(150, 84, 178));
    p.setPen(QPen(QColor(232, 190, 90), 0.5));
    const qreal span = CardWidth + CardHeight;
    // The gold lines take the diamonds' edge slope h / w, so over the card's height a line from x
    // = d moves CardHeight * 11 / 15 across.
    const qreal slope = h / w;
    for (qreal d = -span; d < span; d += w) {
        p.drawLine(QPointF(d, 0), QPointF(d + CardHeight / slope, CardHeight));
        p.drawLine(QPointF(d + CardHeight / slope, 0), QPointF(d, CardHeight));
    }
}

void Ornament(QPainter& p) {
    p.fillRect(Field, QColor(20, 24, 42));
    const QColor gold(214, 172, 78);
    const QPointF c = Field.center();
    p.setPen(QPen(gold, 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(Field.adjusted(3, 3, -3, -3), 2, 2);
    p.drawRoundedRect(Field.adjusted(5, 5, -5, -5), 1.5, 1.5);

    p.setBrush(QColor(214, 172, 78, 60));
    // Eight petals 45 degrees apart, each reaching from 3 to 22 units out from the centre, filled
    // with translucent gold under a gold pen.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(c);
        p.rotate(45.0 * i);
        QPainterPath petal;
        petal.moveTo(0, -3);
        petal.cubicTo(6, -9, 4, -18, 0, -22);
        petal.cubicTo(-4, -18, -6, -9, 0, -3);
        p.drawPath(petal);
        p.restore();
    }
    p.setBrush(gold);
    p.drawEllipse(c, 3.5, 3.5);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 9.0, 9.0);
    for (const QPointF corner :
         {Field.topLeft() + QPointF(10, 10), Field.topRight() + QPointF(-10, 10),
          Field.bottomLeft() + QPointF(10, -10), Field.bottomRight() + QPointF(-10, -10)}) {
        p.setBrush(gold);
        p.drawEllipse(corner, 1.6, 1.6);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(corner, 3.5, 3.5);
    }
}

void Sunburst(QPainter& p) {
    p.fillRect(Field, QColor(214, 84, 26));
    const QPointF c = Field.center();
    constexpr int rays = 24;
    constexpr qreal reach = 80.0;
    QPainterPath wedges;
    // Stepping by two fills every other one of the 24 slices: 12 wedges of 15 degrees each, with
    // the ground showing between them.
    for (int i = 0; i < rays; i += 2) {
        const qreal a0 = 2 * std::numbers::pi * i / rays;
        const qreal a1 = 2 * std::numbers::pi * (i + 1) / rays;
        wedges.moveTo(c);
        wedges.lineTo(c + QPointF(std::cos(a0), std::sin(a0)) * reach);
        wedges.lineTo(c + QPointF(std::cos(a1), std::sin(a1)) * reach);
        wedges.closeSubpath();
    }
    p.fillPath(wedges, QColor(240, 140, 40));
    QRadialGradient glow(c, 40);
    glow.setColorAt(0, QColor(255, 220, 120, 150));
    glow.setColorAt(1, QColor(255, 220, 120, 0));
    p.fillRect(Field, glow);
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

    painter.save();
    const QPainterPath field = CardOutline(Inset, 3.0);
    painter.setClipPath(field);
    QColor frame;
    switch (designId) {
    // Ids that share a case get the same design; any id not listed here, 62 among them, gets the
    // default blue lattice.
    case 54:
    case 55:
        Lattice(painter, QColor(190, 28, 42), QColor(255, 255, 255, 120), 5.0);
        Medallion(painter, QColor(190, 28, 42), QColor(255, 235, 235));
        frame = QColor(120, 10, 20);
        break;
    case 56:
        Waves(painter);
        frame = QColor(10, 50, 80);
        break;
    case 57:
        Gingham(painter);
        frame = QColor(10, 100, 55);
        break;
    case 58:
    case 59:
        Harlequin(painter);
        frame = QColor(60, 20, 80);
        break;
    case 61:
    case 60:
        Ornament(painter);
        frame = QColor(214, 172, 78);
        break;
    case 63:
        Sunburst(painter);
        frame = QColor(140, 40, 10);
        break;
    default:
        Lattice(painter, QColor(28, 70, 160), QColor(255, 255, 255, 120), 5.0);
        Medallion(painter, QColor(28, 70, 160), QColor(230, 240, 255));
        frame = QColor(12, 36, 100);
        break;
    }
    // Restoring lifts the clip before the frame, which is stroked on the same path, so half of its
    // 1.0-unit pen lies over the pattern's edge.
    painter.restore();
    painter.setPen(QPen(frame, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(field);
}

} // namespace trinka::cardpaint
