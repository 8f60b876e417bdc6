/*
 * Draws the seat markers and notification icons, along with the badge, star and symbol painters
 * that the splash and card-back code reuse. Most pictures go through BadgeIcon. It makes a square
 * canvas, scales the painter so a 24-unit design fills it, draws the coloured Badge centred at
 * (12,12), and then calls a symbol painter on top. Markers are 24 logical pixels and message icons
 * 32, so one set of symbol code serves both sizes. MessageHighScore and MessageWinner paint their
 * own layouts at scale 1 on 32x32 and 64x48 canvases.
 */
#include "art/artcanvas.h"
#include "art/artwork.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace trinka::artwork {
namespace detail {

void Badge(QPainter& p, QPointF centre, qreal radius, const QColor& colour) {
    // The highlight centre sits up and to the left, and the radius is 1.3 times the badge, so the
    // colour fades from lighter to darker across the disc. With radius 10.8 at (12,12), the focus
    // is (8.22, 7.68) and the gradient radius 14.04.
    QRadialGradient g(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.3);
    g.setColorAt(0, colour.lighter(135));
    g.setColorAt(1, colour.darker(115));
    // The white rim is 12% of the radius wide, so it scales with the badge. A faint dark ring at
    // 1.07 radii then gives the rim an outer edge.
    p.setPen(QPen(QColor(255, 255, 255), radius * 0.12));
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(0, 0, 0, 90), radius * 0.06));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius * 1.07, radius * 1.07);
}

QPainterPath StarPath(QPointF c, qreal outer, qreal inner) {
    QPainterPath star;
    // Ten points alternate between the outer and inner radius every 36 degrees. They start at -90
    // degrees, which is straight up because y grows downward.
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? inner : outer;
        const qreal a = -std::numbers::pi / 2 + std::numbers::pi * i / 5;
        const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r);
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    return star;
}

void DrawFist(QPainter& p) {
    const QColor hand(255, 246, 236);
    const QPen edge(QColor(90, 40, 20), 0.6);
    p.setPen(edge);
    p.setBrush(hand);
    // Drawn in the 24-unit badge grid: the wrist, then the palm, then four knuckles each 2.7 wide
    // spanning 6.6 to 17.4. The thumb goes last so it overlaps the palm.
    p.drawRoundedRect(QRectF(8.8, 16.0, 6.4, 3.4), 0.6, 0.6);
    p.drawRoundedRect(QRectF(6.6, 9.0, 10.8, 8.0), 2.2, 2.2);
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(6.6 + 2.7 * i, 5.6, 2.7, 5.4), 1.3, 1.3);
    p.drawRoundedRect(QRectF(6.2, 11.2, 8.6, 2.8), 1.4, 1.4);
    // Impact strokes: the fist is knocking on the table.
    p.setPen(QPen(QColor(255, 255, 255), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18.6, 6.2), QPointF(20.2, 5.0));
    p.drawLine(QPointF(18.9, 8.6), QPointF(20.8, 8.6));
    p.drawLine(QPointF(18.6, 11.0), QPointF(20.2, 12.2));
}

void DrawSwapArrows(QPainter& p, const QColor& colour) {
    // Two 130-degree arcs on a 5.6-radius ring, half a turn apart, each ending in an arrowhead.
    const QPointF c(12, 12);
    constexpr qreal r = 5.6;
    const QRectF ring(c.x() - r, c.y() - r, 2 * r, 2 * r);
    p.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    for (int half = 0; half < 2; ++half) {
        const qreal start = 200.0 + 180.0 * half;
        // drawArc takes sixteenths of a degree, and a negative span runs clockwise. The first arc
        // runs from 200 to 70 degrees, the second from 380 to 250.
        p.drawArc(ring, qRound(start * 16), qRound(-130.0 * 16));
        const qreal end = (start - 130.0) * std::numbers::pi / 180.0;
        // Qt arc angles run counter-clockwise with y up, so the sine is subtracted to get screen
        // y. For an end angle of 70 degrees, the tip is about (13.92, 6.74).
        const QPointF tip(c.x() + r * std::cos(end), c.y() - r * std::sin(end));
        // along is the clockwise tangent at the tip, the direction the arc was travelling. across
        // points outward along the radius. The head is a triangle reaching 3.2 ahead and 3 to each
        // side.
        const QPointF along(std::sin(end), std::cos(end));
        const QPointF across(std::cos(end), -std::sin(end));
        QPainterPath head;
        head.moveTo(tip + along * 3.2);
        head.lineTo(tip + across * 3.0);
        head.lineTo(tip - across * 3.0);
        head.closeSubpath();
        // The pen is cleared to fill the head and then restored, so the second arc is stroked
        // again.
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(head);
        p.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
    }
}

void DrawHourglass(QPainter& p) {
    const QColor wood(120, 70, 30);
    // The glass outline is two pairs of cubic curves that pinch to a 1.6-unit neck at y=12,
    // between flat edges at 6.2 and 17.8.
    QPainterPath glass;
    glass.moveTo(8.2, 6.2);
    glass.lineTo(15.8, 6.2);
    glass.cubicTo(15.8, 9.5, 12.8, 10.5, 12.8, 12);
    glass.cubicTo(12.8, 13.5, 15.8, 14.5, 15.8, 17.8);
    glass.lineTo(8.2, 17.8);
    glass.cubicTo(8.2, 14.5, 11.2, 13.5, 11.2, 12);
    glass.cubicTo(11.2, 10.5, 8.2, 9.5, 8.2, 6.2);
    p.setPen(QPen(QColor(60, 60, 80), 0.5));
    p.setBrush(QColor(235, 244, 255));
    p.drawPath(glass);
    // A triangle of sand drains in the top bulb and a mound sits in the bottom one, joined by the
    // stream line. The wooden caps are drawn last and cover the glass's flat ends.
    QPainterPath sand;
    sand.moveTo(9.6, 8.8);
    sand.lineTo(14.4, 8.8);
    sand.lineTo(12, 11.8);
    sand.closeSubpath();
    sand.moveTo(12, 14.2);
    sand.cubicTo(13.5, 15.5, 15.2, 16.2, 15.4, 17.4);
    sand.lineTo(8.6, 17.4);
    sand.cubicTo(8.8, 16.2, 10.5, 15.5, 12, 14.2);
    sand.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 184, 70));
    p.drawPath(sand);
    p.setPen(QPen(QColor(236, 184, 70), 0.7));
    p.drawLine(QPointF(12, 11.8), QPointF(12, 14.5));
    p.setPen(QPen(wood.darker(130), 0.5));
    p.setBrush(wood);
    p.drawRoundedRect(QRectF(6.6, 4.6, 10.8, 2.0), 0.8, 0.8);
    p.drawRoundedRect(QRectF(6.6, 17.4, 10.8, 2.0), 0.8, 0.8);
}

} // namespace detail

namespace {

constexpr int MarkerSize = 24;
constexpr int IconSize = 32;
const QColor KnockColour(222, 92, 28);
const QColor SwapColour(28, 108, 204);
const QColor LastColour(196, 26, 44);

template <typename Draw> QPixmap BadgeIcon(int size, qreal dpr, const QColor& colour, Draw draw) {
    QPixmap pixmap = detail::Canvas(size, size, dpr);
    QPainter p(&pixmap);
    // The painter is scaled by size/24 so every symbol uses the same 24-unit grid: 1 for markers
    // and 32/24 for message icons.
    detail::Prepare(p, size / 24.0);
    // The outer dark ring at 1.07 times 10.8 reaches about 11.56, plus half its pen about 11.88.
    // That stays inside the 12-unit half-width, so the canvas edge clips nothing.
    detail::Badge(p, QPointF(12, 12), 10.8, colour);
    draw(p);
    return pixmap;
}

void DrawCross(QPainter& p) {
    // A round-capped white X from (8,8) to (16,16) inside the badge.
    p.setPen(QPen(QColor(255, 255, 255), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(16, 16));
    p.drawLine(QPointF(16, 8), QPointF(8, 16));
}

} // namespace

QPixmap KnockMarker(qreal dpr) {
    return BadgeIcon(MarkerSize, dpr, KnockColour, [](QPainter& p) { detail::DrawFist(p); });
}

QPixmap SwapMarker(qreal dpr) {
    return BadgeIcon(MarkerSize, dpr, SwapColour, [](QPainter& p) { detail::DrawSwapArrows(p, Qt::white); });
}

QPixmap LastTurnMarker(qreal dpr) {
    return BadgeIcon(MarkerSize, dpr, LastColour, [](QPainter& p) { detail::DrawHourglass(p); });
}

QPixmap MessageSwap(qreal dpr) {
    return BadgeIcon(IconSize, dpr, SwapColour, [](QPainter& p) { detail::DrawSwapArrows(p, Qt::white); });
}

QPixmap MessageKnock(qreal dpr) {
    return BadgeIcon(IconSize, dpr, KnockColour, [](QPainter& p) { detail::DrawFist(p); });
}

QPixmap MessageOut(qreal dpr) {
    // DrawCross is passed as a plain function. The Draw template accepts any callable that takes a
    // QPainter.
    return BadgeIcon(IconSize, dpr, QColor(110, 110, 118), DrawCross);
}

QPixmap MessageHighScore(qreal dpr) {
    QPixmap pixmap = detail::Canvas(IconSize, IconSize, dpr);
    QPainter p(&pixmap);
    detail::Prepare(p);
    const QPen edge(QColor(120, 80, 10), 0.7);
    // No badge here. The two ribbon tails go first, so the medal disc at (16,13) with radius 10.5,
    // reaching y=23.5, covers their tops at y=16.
    p.setPen(QPen(QColor(20, 40, 110), 0.6));
    p.setBrush(QColor(40, 90, 200));
    p.drawPolygon(
        QPolygonF({QPointF(9, 16), QPointF(15, 16), QPointF(12.5, 31), QPointF(10.5, 28), QPointF(7, 30)}));
    p.setBrush(QColor(200, 30, 40));
    p.drawPolygon(
        QPolygonF({QPointF(17, 16), QPointF(23, 16), QPointF(25, 30), QPointF(21.5, 28), QPointF(19.5, 31)}));
    QRadialGradient g(QPointF(13, 9), 14);
    g.setColorAt(0, QColor(255, 240, 160));
    g.setColorAt(1, QColor(214, 150, 20));
    p.setPen(edge);
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 13), 10.5, 10.5);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 13), 8.3, 8.3);
    p.setBrush(QColor(255, 250, 220));
    p.drawPath(detail::StarPath(QPointF(16, 13.3), 6.0, 2.5));
    return pixmap;
}

QPixmap MessageWinner(qreal dpr) {
    constexpr int w = 64;
    constexpr int h = 48;
    QPixmap pixmap = detail::Canvas(w, h, dpr);
    QPainter p(&pixmap);
    detail::Prepare(p);
    const QColor goldDark(150, 100, 10);
    // The gradient spans only the cup's x range of 18 to 46. Its bright stop at 35% puts the
    // highlight left of centre.
    QLinearGradient metal(18, 0, 46, 0);
    metal.setColorAt(0, QColor(200, 140, 20));
    metal.setColorAt(0.35, QColor(255, 236, 150));
    metal.setColorAt(1, QColor(190, 130, 15));

    // The handles are thick ellipse outlines drawn before the cup, so the cup body covers their
    // inner halves.
    p.setPen(QPen(goldDark, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(13, 7, 10, 12));
    p.drawEllipse(QRectF(41, 7, 10, 12));

    QPainterPath cup;
    cup.moveTo(19, 4);
    cup.lineTo(45, 4);
    cup.cubicTo(45, 18, 40, 25, 34, 27);
    cup.lineTo(30, 27);
    cup.cubicTo(24, 25, 19, 18, 19, 4);
    cup.closeSubpath();
    p.setPen(QPen(goldDark, 0.8));
    p.setBrush(metal);
    p.drawPath(cup);
    // Next come the stem, the foot plate and the dark base with its gold line, each overlapping
    // the piece above.
    p.drawRect(QRectF(29.5, 27, 5, 6));
    p.drawRoundedRect(QRectF(24, 32.5, 16, 3.5), 1, 1);
    p.setBrush(QColor(92, 52, 24));
    p.setPen(QPen(QColor(50, 26, 10), 0.8));
    p.drawRoundedRect(QRectF(21, 36, 22, 9), 1.5, 1.5);
    p.setPen(QPen(QColor(220, 180, 80), 0.8));
    p.drawLine(QPointF(26, 40.5), QPointF(38, 40.5));
    p.setPen(QPen(goldDark, 0.5));
    p.setBrush(QColor(255, 250, 220));
    p.drawPath(detail::StarPath(QPointF(32, 13.5), 5.5, 2.3));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 60));
    // Four eight-point sparkles, each built about the origin and translated into a corner.
    for (const QPointF s : {QPointF(8, 10), QPointF(56, 8), QPointF(54, 30), QPointF(10, 32)}) {
        p.save();
        p.translate(s);
        p.drawPolygon(
            QPolygonF({QPointF(0, -3.5), QPointF(0.8, -0.8), QPointF(3.5, 0), QPointF(0.8, 0.8),
                       QPointF(0, 3.5), QPointF(-0.8, 0.8), QPointF(-3.5, 0), QPointF(-0.8, -0.8)}));
        p.restore();
    }
    return pixmap;
}

} // namespace trinka::artwork
