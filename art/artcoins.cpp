/*
 * Draws the five coin designs and the canvas helpers shared by the other art files, each into a
 * transparent pixmap at a requested device pixel ratio. Coin looks up a design in a fixed table
 * that holds a logical size and a paint function. It makes a canvas with Canvas, turns on
 * antialiasing with Prepare, and hands the painter to that design's function. The metal palettes
 * supply light, mid and dark tones: Shine turns them into a radial face gradient and ThickCoin
 * into a rim band. A design number outside the table yields a null pixmap.
 */
#include "art/artcanvas.h"
#include "art/artwork.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <array>
#include <cmath>
#include <numbers>

namespace trinka::artwork {
namespace detail {

QPixmap Canvas(int width, int height, qreal dpr) {
    // A zero or negative ratio falls back to 1, so the pixmap size is never zero or negative. For
    // example, 24x27 at dpr 1.5 gives a 36x41 device-pixel pixmap (40.5 rounds up), which is still
    // painted in 24x27 logical units.
    const qreal ratio = dpr > 0 ? dpr : 1.0;
    QPixmap pixmap(qRound(width * ratio), qRound(height * ratio));
    pixmap.setDevicePixelRatio(ratio);
    // QPixmap contents start uninitialised, so this fill keeps everything outside the drawn shapes
    // transparent.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void Prepare(QPainter& painter, qreal scale) {
    painter.setRenderHint(QPainter::Antialiasing);
    // The scale comes after the render hint so callers can draw in a fixed design grid: BadgeIcon
    // passes size/24 and AppIcon passes edge/64.
    painter.scale(scale, scale);
}

} // namespace detail

namespace {

using detail::Metal;

// Each palette runs light, mid, dark. Shine uses all three, the rim band uses dark and mid, and
// outlines use dark.
const Metal Gold{QColor(255, 232, 140), QColor(228, 172, 40), QColor(140, 92, 10)};
const Metal Silver{QColor(252, 252, 255), QColor(190, 196, 206), QColor(100, 106, 120)};
const Metal Copper{QColor(250, 180, 130), QColor(196, 104, 52), QColor(110, 50, 20)};
const Metal Bronze{QColor(214, 190, 130), QColor(150, 124, 64), QColor(80, 66, 30)};

QRadialGradient Shine(const QRectF& face, const Metal& metal) {
    // The highlight centre sits up and to the left of the face centre, by 22% of the width and 25%
    // of the height. The radius of 0.75 widths reaches past the far edge, so the dark stop lands
    // at the lower right. For the 22x22 gold face this gives a focus of (7.16, 6.5) and a radius
    // of 16.5.
    QRadialGradient g(face.center() - QPointF(face.width() * 0.22, face.height() * 0.25),
                      face.width() * 0.75);
    g.setColorAt(0, metal.light);
    g.setColorAt(0.55, metal.mid);
    g.setColorAt(1, metal.dark);
    return g;
}

// A coin seen a little from above: the face ellipse over a band of rim.
void ThickCoin(QPainter& p, const QRectF& face, qreal thickness, const Metal& metal) {
    QPainterPath rim;
    // The rim is the face ellipse moved down by the thickness, joined to a rectangle running from
    // the face's middle to that depth. simplified merges the two shapes so the pen does not stroke
    // the seam between them.
    rim.addEllipse(face.translated(0, thickness));
    rim.addRect(QRectF(face.left(), face.center().y(), face.width(), thickness));
    rim = rim.simplified();
    // The horizontal gradient is dark at both ends with mid at 35%, so the band shades like a
    // curved side lit from the left.
    QLinearGradient side(face.left(), 0, face.right(), 0);
    side.setColorAt(0, metal.dark);
    side.setColorAt(0.35, metal.mid);
    side.setColorAt(1, metal.dark);
    p.setPen(QPen(metal.dark.darker(130), 0.6));
    p.setBrush(side);
    p.drawPath(rim);
    p.setPen(QPen(metal.dark, 0.35));
    // i runs 1..15, so the milling lines fall at pi/16 to 15pi/16 along the lower half of the face
    // ellipse and none lands on its leftmost or rightmost point. Each line drops by the thickness.
    // At i = 8 the line hangs from the bottom of the face.
    for (int i = 1; i < 16; ++i) {
        const qreal a = std::numbers::pi * i / 16;
        const qreal x = face.center().x() - std::cos(a) * face.width() / 2;
        const qreal y = face.center().y() + std::sin(a) * face.height() / 2;
        p.drawLine(QPointF(x, y), QPointF(x, y + thickness));
    }
    // The face is drawn after the rim and milling, so it covers their upper halves. The inset
    // light ellipse then marks a raised edge.
    p.setPen(QPen(metal.dark, 0.6));
    p.setBrush(Shine(face, metal));
    p.drawEllipse(face);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(metal.light, 0.6));
    p.drawEllipse(face.adjusted(2, 1.8, -2, -1.8));
}

void Star(QPainter& p, QPointF c, qreal outer, qreal inner, const QColor& fill, const QColor& edge) {
    p.setPen(QPen(edge, 0.5));
    p.setBrush(fill);
    p.drawPath(detail::StarPath(c, outer, inner));
}

void GoldCoin(QPainter& p) {
    // A flat coin with no rim band: the 22-unit face leaves a one-unit margin in its 24x24 design.
    const QRectF face(1, 1, 22, 22);
    p.setPen(QPen(Gold.dark, 0.8));
    p.setBrush(Shine(face, Gold));
    p.drawEllipse(face);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Gold.dark, 0.5));
    p.drawEllipse(face.adjusted(2.2, 2.2, -2.2, -2.2));
    p.setPen(QPen(QColor(255, 245, 200, 160), 0.5));
    p.drawEllipse(face.adjusted(2.8, 2.8, -2.8, -2.8));
    // The same star, offset by (0.5, 0.6) in the dark tone with an invisible edge, goes down first
    // as a drop shadow.
    Star(p, face.center() + QPointF(0.5, 0.6), 6.8, 2.8, Gold.dark, Qt::transparent);
    Star(p, face.center(), 6.8, 2.8, QColor(255, 224, 110), Gold.dark);
}

void SilverCoin(QPainter& p) {
    // The face ends at y=22 and the band is 4 deep, so the drawing reaches y=26 inside the 27-unit
    // design height.
    const QRectF face(1, 1, 22, 21);
    ThickCoin(p, face, 4, Silver);
    p.setPen(Qt::NoPen);
    p.setBrush(Silver.dark);
    // Twelve dots sit every 30 degrees on an ellipse of radii 6.2 by 5.9, following the face's
    // one-unit-shorter height.
    for (int i = 0; i < 12; ++i) {
        const qreal a = 2 * std::numbers::pi * i / 12;
        p.drawEllipse(face.center() + QPointF(std::cos(a) * 6.2, std::sin(a) * 5.9), 0.7, 0.7);
    }
    Star(p, face.center(), 3.6, 1.5, Silver.light, Silver.dark);
}

void CopperCoin(QPainter& p) {
    // The face is 27x20, so with the 4-unit band the drawing ends at y=25 inside the 26-unit
    // design.
    const QRectF face(1, 1, 27, 20);
    ThickCoin(p, face, 4, Copper);
    QPainterPath leaf;
    // The leaf is two cubic arcs, from (-7,3) round to (8,-3) and back, relative to the face
    // centre. The same pen then draws a midrib across it.
    leaf.moveTo(face.center() + QPointF(-7, 3));
    leaf.cubicTo(face.center() + QPointF(-3, -7), face.center() + QPointF(5, -6),
                 face.center() + QPointF(8, -3));
    leaf.cubicTo(face.center() + QPointF(4, 3), face.center() + QPointF(-2, 4),
                 face.center() + QPointF(-7, 3));
    p.setPen(QPen(Copper.dark, 0.6));
    p.setBrush(Copper.light);
    p.drawPath(leaf);
    p.drawLine(face.center() + QPointF(-6, 2.4), face.center() + QPointF(6, -3));
}

void HoledCoin(QPainter& p) {
    const QRectF face(1, 1, 28, 28);
    QPainterPath coin;
    coin.addEllipse(face);
    QPainterPath hole;
    // Subtracting the 7.6-unit square from the disc makes a real hole, so whatever lies under the
    // coin shows through.
    hole.addRect(QRectF(face.center() - QPointF(3.8, 3.8), QSizeF(7.6, 7.6)));
    p.setPen(QPen(Bronze.dark, 0.8));
    p.setBrush(Shine(face, Bronze));
    p.drawPath(coin.subtracted(hole));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Bronze.dark, 1.0));
    p.drawEllipse(face.adjusted(2, 2, -2, -2));
    // The 11-unit square outline around the hole draws a border. The strokes below sit 7.8 to 11.5
    // units from the centre: above, below, left and right, inside the inner ring of radius 12.
    p.drawRect(QRectF(face.center() - QPointF(5.5, 5.5), QSizeF(11, 11)));
    // Worn marks of four old characters around the hole.
    p.setPen(QPen(Bronze.dark, 1.1, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = face.center();
    p.drawLine(c + QPointF(-2, -10), c + QPointF(2, -10));
    p.drawLine(c + QPointF(0, -11.5), c + QPointF(0, -7.8));
    p.drawLine(c + QPointF(-2, 8.5), c + QPointF(2, 8.5));
    p.drawLine(c + QPointF(-2, 10.3), c + QPointF(2, 10.3));
    p.drawLine(c + QPointF(-10.2, -2), c + QPointF(-8, 2));
    p.drawLine(c + QPointF(-8, -2), c + QPointF(-10.2, 2));
    p.drawLine(c + QPointF(8, -1.5), c + QPointF(10.5, -1.5));
    p.drawLine(c + QPointF(9.2, -1.5), c + QPointF(9.2, 2.5));
    p.setPen(Qt::NoPen);
    // The green blots have alpha 90, so the bronze shows through them.
    p.setBrush(QColor(70, 150, 120, 90));
    p.drawEllipse(c + QPointF(7, 7), 3.0, 2.2);
    p.drawEllipse(c + QPointF(-8, 6), 1.8, 1.4);
}

void Token(QPainter& p) {
    const QRectF face(1, 1, 22, 22);
    const QPointF c = face.center();
    const QColor red(196, 28, 40);
    p.setPen(QPen(red.darker(160), 0.8));
    p.setBrush(red);
    p.drawEllipse(face);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    for (int i = 0; i < 6; ++i) {
        p.save();
        p.translate(c);
        p.rotate(60.0 * i);
        // In the frame rotated about the centre, each block spans y -11 to -7.6, so it starts at
        // the face edge of radius 11. Six turns of 60 degrees go once round the coin.
        p.drawRect(QRectF(-1.8, -11, 3.6, 3.4));
        p.restore();
    }
    p.setPen(QPen(QColor(250, 250, 250), 0.8, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 7.2, 7.2);
    QRadialGradient g(c - QPointF(2, 2), 8);
    g.setColorAt(0, red.lighter(140));
    g.setColorAt(1, red);
    p.setPen(QPen(red.darker(140), 0.5));
    p.setBrush(g);
    p.drawEllipse(c, 5.8, 5.8);
    // A faint white ellipse at the upper left adds a gloss over the centre.
    p.setBrush(QColor(255, 255, 255, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(3, 2.5, 12, 7));
}

} // namespace

QPixmap Coin(int design, qreal dpr) {
    struct CoinDesign {
        int w;
        int h;
        void (*paint)(QPainter&);
    };
    // The width and height in each row match the extents its paint function draws in, so the
    // Canvas fits the design.
    static constexpr std::array<CoinDesign, 5> designs = {
        CoinDesign{24, 27, SilverCoin}, CoinDesign{29, 26, CopperCoin}, CoinDesign{24, 24, GoldCoin},
        CoinDesign{30, 30, HoledCoin}, CoinDesign{24, 24, Token}};
    // A negative or too-large design number returns a null QPixmap instead of indexing past the
    // table.
    if (design < 0 || design >= static_cast<int>(designs.size())) return {};
    const CoinDesign& coin = designs[static_cast<std::size_t>(design)];
    QPixmap pixmap = detail::Canvas(coin.w, coin.h, dpr);
    QPainter painter(&pixmap);
    // Prepare uses its default scale of 1 here, because every design is drawn at its own native
    // size.
    detail::Prepare(painter);
    coin.paint(painter);
    return pixmap;
}

} // namespace trinka::artwork
