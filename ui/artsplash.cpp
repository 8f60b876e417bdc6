/*
 * Paints the game's artwork: the splash banner, a 100 by 64 fan with a 31 badge, the about picture
 * and the application icon. Each public function takes a canvas from detail::Canvas, prepares a
 * painter and composes the shared helpers. Fan spreads three face-up cards about a pivot, Felted
 * lays a green radial ground, Title draws gold lettering of a given height over its shadow, and
 * ThirtyOneBadge draws a badge with the digits.
 */
#include "ui/artcanvas.h"
#include "ui/artwork.h"
#include "ui/carddeck.h"

#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>
#include <array>

namespace trinka::artwork {
namespace {

// Ace, King and Ten of hearts: the face indices of a hand worth 31.
constexpr std::array<int, 3> TrinkaHand = {2, 50, 38};
const QColor Felt(0, 128, 0);

void Fan(QPainter& p, QPointF pivot, qreal scale, qreal spread, const std::array<int, 3>& cards) {
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(pivot);
        // With spread 14 the cards turn by -14, 0 and 14 degrees about the pivot.
        p.rotate(spread * (i - 1));
        p.scale(scale, scale);
        // In card units each card stands centred over the pivot, its bottom 0.05 card heights
        // above it. Callers put the pivot below the canvas, as at y 200 on the 177-high splash, so
        // the card bottoms are cut off.
        p.translate(-CardWidth / 2.0, -CardHeight * 1.05);
        // A soft shadow lifts each card off the one below.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 45));
        p.drawRoundedRect(QRectF(1.5, 1.5, CardWidth, CardHeight), 5, 5);
        cdtDraw(p, 0, 0, cards[static_cast<std::size_t>(i)], ModeFaceUp, Qt::transparent);
        p.restore();
    }
}

void Felted(QPainter& p, const QRectF& area) {
    QRadialGradient g(area.center(), area.width() * 0.6);
    g.setColorAt(0, Felt.lighter(125));
    g.setColorAt(1, Felt.darker(125));
    p.fillRect(area, g);
}

QPainterPath TitlePath(const QString& text, qreal height) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(100);
    font.setBold(true);
    font.setItalic(true);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    QTransform t;
    // Points are shifted so the text's box starts at the origin and then scaled, so the path is
    // `height` tall from (0, 0); a box 80 high with height 64 scales by 0.8.
    t.scale(height / box.height(), height / box.height());
    t.translate(-box.left(), -box.top());
    return t.map(path);
}

void Title(QPainter& p, const QString& text, QPointF topLeft, qreal height) {
    const QPainterPath path = TitlePath(text, height).translated(topLeft);
    // The shadow is filled first, 1.5 right and 2 down, so only its offset edge shows past the
    // gold.
    p.fillPath(path.translated(1.5, 2), QColor(0, 40, 0, 140));
    QLinearGradient gold(0, topLeft.y(), 0, topLeft.y() + height);
    gold.setColorAt(0, QColor(255, 240, 170));
    gold.setColorAt(0.5, QColor(240, 196, 70));
    gold.setColorAt(1, QColor(190, 130, 20));
    p.setPen(QPen(QColor(110, 70, 0), 0.8));
    p.setBrush(gold);
    p.drawPath(path);
}

void ThirtyOneBadge(QPainter& p, QPointF centre, qreal radius) {
    detail::Badge(p, centre, radius, QColor(214, 160, 30));
    const QPainterPath digits = TitlePath(QStringLiteral("31"), radius * 0.9);
    const QRectF box = digits.boundingRect();
    p.fillPath(digits.translated(centre - box.center()), QColor(255, 255, 255));
}

} // namespace

QPixmap MessageTrinka(qreal dpr) {
    QPixmap pixmap = detail::Canvas(100, 64, dpr);
    QPainter p(&pixmap);
    detail::Prepare(p);
    Fan(p, QPointF(42, 68), 0.5, 16, TrinkaHand);
    ThirtyOneBadge(p, QPointF(82, 44), 14);
    return pixmap;
}

QPixmap Splash(qreal dpr) {
    constexpr int w = 498;
    constexpr int h = 177;
    QPixmap pixmap = detail::Canvas(w, h, dpr);
    QPainter p(&pixmap);
    detail::Prepare(p);
    Felted(p, QRectF(0, 0, w, h));
    p.setPen(QPen(QColor(214, 172, 78), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5, 5, w - 10, h - 10));
    p.setPen(QPen(QColor(214, 172, 78, 140), 0.8));
    p.drawRect(QRectF(9, 9, w - 18, h - 18));

    Fan(p, QPointF(112, 200), 1.2, 14, TrinkaHand);
    Title(p, QStringLiteral("Trinka"), QPointF(228, 42), 64);
    ThirtyOneBadge(p, QPointF(430, 128), 20);

    constexpr std::array<int, 4> suits = {0, 2, 1, 3};
    for (int i = 0; i < 4; ++i) {
        p.save();
        // The four pips sit 34 units apart, from x 246 to 348 at y 128, each shrunk to a fifth
        // about its own centre.
        p.translate(246 + 34 * i, 128);
        p.scale(0.2, 0.2);
        p.translate(-CardWidth / 2.0, -CardHeight / 2.0);
        // The aces' centre pips alone, without the card around them.
        p.setClipRect(QRectF(14, 26, CardWidth - 28, CardHeight - 52));
        cdtDraw(p, 0, 0, suits[static_cast<std::size_t>(i)], ModeFaceUp, Qt::transparent);
        p.restore();
    }
    return pixmap;
}

QPixmap AboutPicture(qreal dpr) {
    QPixmap pixmap = detail::Canvas(91, 85, dpr);
    QPainter p(&pixmap);
    detail::Prepare(p);
    QPainterPath table;
    table.addRoundedRect(QRectF(1, 1, 89, 83), 8, 8);
    // The clip keeps the felt inside the rounded table; it is lifted before the fan so the cards
    // can cross the rim, which is drawn last over them.
    p.setClipPath(table);
    Felted(p, QRectF(0, 0, 91, 85));
    p.setClipping(false);
    Fan(p, QPointF(44, 98), 0.62, 18, TrinkaHand);
    p.setPen(QPen(QColor(214, 172, 78), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(table);
    return pixmap;
}

QPixmap AppIcon(int size) {
    // A size of zero or less gives 32; the drawing uses a 64-unit square and passes edge / 64.0 to
    // detail::Prepare, which is 0.5 for the default.
    const int edge = size > 0 ? size : 32;
    QPixmap pixmap = detail::Canvas(edge, edge, 1.0);
    QPainter p(&pixmap);
    detail::Prepare(p, edge / 64.0);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, 60, 60), 13, 13);
    QLinearGradient g(0, 0, 0, 64);
    g.setColorAt(0, Felt.lighter(135));
    g.setColorAt(1, Felt.darker(120));
    p.setPen(QPen(QColor(0, 70, 0), 1.5));
    p.setBrush(g);
    p.drawPath(tile);
    Fan(p, QPointF(32, 70), 0.5, 20, TrinkaHand);
    return pixmap;
}

} // namespace trinka::artwork
