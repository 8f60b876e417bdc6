/*
 * Paints the larger composite pictures: the splash, the About picture, the 31 notification picture
 * and the application icon. They share three helpers. Fan lays three cdtDraw cards around a pivot
 * below the middle card. Felted paints the radial green table. TitlePath fits text outlines into a
 * box and also makes the 31 badge's numerals. Splash, AboutPicture and MessageTrinka take a device
 * pixel ratio, while AppIcon draws at ratio 1 for a pixel size.
 */
#include "art/artcanvas.h"
#include "art/artwork.h"
#include "art/carddeck.h"
#include "art/cardpaint.h"

#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <utility>

namespace trinka::artwork {
namespace {

// Ten, King and Ace of hearts, a hand worth 31; the ace lies on top.
constexpr std::array<int, 3> TrinkaHand = {38, 50, 2};

// Three cards held as a hand: the middle card's centre at `centre`, turned about a point below.
void Fan(QPainter& p, QPointF centre, qreal scale, qreal spread, const std::array<int, 3>& cards) {
    // The pivot lies half a card plus 40 units below the middle card's centre, scaled with the
    // cards, so turning about it spreads the tops more than the bottoms.
    const QPointF pivot = centre + QPointF(0, (CardHeight * 0.5 + 40) * scale);
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(pivot);
        // Card i turns by spread*(i-1): -spread, 0, then +spread, and each later card is painted
        // over the earlier ones. Read from the last call back, the card is centred on the origin,
        // scaled, placed at centre, then turned about the pivot.
        p.rotate(spread * (i - 1));
        p.translate(centre - pivot);
        p.scale(scale, scale);
        p.translate(-CardWidth / 2.0, -CardHeight / 2.0);
        // A soft shadow lifts each card off the one below.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        // The shadow is offset by (-1.5, 1.5) in card units before scaling, so it falls down and
        // to the left.
        p.drawRoundedRect(QRectF(-1.5, 1.5, CardWidth, CardHeight), 5, 5);
        cdtDraw(p, 0, 0, cards[static_cast<std::size_t>(i)], ModeFaceUp, Qt::transparent);
        p.restore();
    }
}

void Felted(QPainter& p, const QRectF& area) {
    QRadialGradient g(area.center(), area.width() * 0.6);
    g.setColorAt(0, artwork::FeltGreen.lighter(125));
    g.setColorAt(1, artwork::FeltGreen.darker(125));
    p.fillRect(area, g);
}

// The text as an outline fitted into `box`, keeping its proportions, centred.
QPainterPath TitlePath(const QString& text, const QRectF& box) {
    QFont font(QStringLiteral("DejaVu Serif"));
    // The text is laid out at 100 pixels and rescaled afterward, so only the outline's shape
    // matters and not the font size.
    font.setPixelSize(100);
    font.setBold(true);
    font.setItalic(true);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    // The smaller ratio keeps the proportions. For example, ink 300 wide and 80 high fitted into
    // 240x78 gives min(0.8, 0.975) = 0.8.
    const qreal scale = std::min(box.width() / ink.width(), box.height() / ink.height());
    // Read from the last call back, the ink centre moves to the origin, is scaled, then moves to
    // the box centre. This centres the ink box, not the text baseline.
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(path);
}

void Title(QPainter& p, const QString& text, const QRectF& box) {
    const QPainterPath path = TitlePath(text, box);
    // The shadow is the same outline shifted by (1.5, 2) and filled in translucent dark green
    // before the gold face.
    p.fillPath(path.translated(1.5, 2), QColor(0, 40, 0, 140));
    QLinearGradient gold(0, path.boundingRect().top(), 0, path.boundingRect().bottom());
    gold.setColorAt(0, QColor(255, 240, 170));
    gold.setColorAt(0.5, QColor(240, 196, 70));
    gold.setColorAt(1, QColor(190, 130, 20));
    p.setPen(QPen(QColor(110, 70, 0), 0.8));
    p.setBrush(gold);
    p.drawPath(path);
}

void ThirtyOneBadge(QPainter& p, QPointF centre, qreal radius) {
    detail::Badge(p, centre, radius, QColor(214, 160, 30));
    // The numerals get a box 1.2 radii wide and 0.9 radii high about the centre, which keeps them
    // inside the badge disc.
    const QPointF half(radius * 0.6, radius * 0.45);
    p.fillPath(TitlePath(QStringLiteral("31"), QRectF(centre - half, centre + half)), QColor(255, 255, 255));
}

} // namespace

QPixmap MessageTrinka(qreal dpr) {
    // 56 high at most: below its top in the notification window sits the Continue button.
    QPixmap pixmap = detail::Canvas(88, 56, dpr);
    QPainter p(&pixmap);
    detail::Prepare(p);
    // Everything below is drawn in a space of about 100.6x64 units, shrunk by 0.875 to fit 88x56.
    // The badge at (84,44) with radius 13 ends at 97 and 57, which become about 85 and 50.
    p.scale(0.875, 0.875);
    Fan(p, QPointF(40, 33), 0.5, 19, TrinkaHand);
    ThirtyOneBadge(p, QPointF(84, 44), 13);
    return pixmap;
}

QPixmap Splash(qreal dpr) {
    // The size comes from SplashSize, so the canvas matches the size the loading window expects.
    constexpr int w = SplashSize.width();
    constexpr int h = SplashSize.height();
    QPixmap pixmap = detail::Canvas(w, h, dpr);
    QPainter p(&pixmap);
    detail::Prepare(p);
    Felted(p, QRectF(0, 0, w, h));
    p.setPen(QPen(QColor(214, 172, 78), 2.0));
    p.setBrush(Qt::NoBrush);
    // A solid gold frame 5 units in and a thinner translucent one 9 units in.
    p.drawRect(QRectF(5, 5, w - 10, h - 10));
    p.setPen(QPen(QColor(214, 172, 78, 140), 0.8));
    p.drawRect(QRectF(9, 9, w - 18, h - 18));

    Fan(p, QPointF(120, 92), 1.05, 18, TrinkaHand);
    Title(p, QStringLiteral("Trinka"), QRectF(232, 34, 240, 78));

    constexpr std::array<cardpaint::Suit, 4> suits = {cardpaint::Suit::Clubs, cardpaint::Suit::Diamonds,
                                                      cardpaint::Suit::Hearts, cardpaint::Suit::Spades};
    for (std::size_t i = 0; i < suits.size(); ++i) {
        p.save();
        // The suit paths are scaled by 16 and spaced 30 apart from x=262. The shadow copy, shifted
        // by (0.04, 0.06) before scaling, lands about 0.64 by 0.96 pixels down and to the right.
        p.translate(262 + 30.0 * i, 138);
        p.scale(16, 16);
        p.fillPath(cardpaint::SuitPath(suits[i]).translated(0.04, 0.06), QColor(0, 40, 0, 120));
        p.fillPath(cardpaint::SuitPath(suits[i]), QColor(250, 236, 196));
        p.restore();
    }
    ThirtyOneBadge(p, QPointF(442, 136), 19);
    return pixmap;
}

QPixmap AboutPicture(qreal dpr) {
    QPixmap pixmap = detail::Canvas(91, 85, dpr);
    QPainter p(&pixmap);
    detail::Prepare(p);
    QPainterPath table;
    table.addRoundedRect(QRectF(1, 1, 89, 83), 8, 8);
    // The felt is clipped to the rounded table so the corners stay transparent. Clipping is turned
    // off again so the fan and the border stroke are not cut.
    p.setClipPath(table);
    Felted(p, QRectF(0, 0, 91, 85));
    p.setClipping(false);
    Fan(p, QPointF(46, 46), 0.52, 18, TrinkaHand);
    p.setPen(QPen(QColor(214, 172, 78), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(table);
    return pixmap;
}

QPixmap AppIcon(int size) {
    // A zero or negative size falls back to 32. The ratio is 1, so size counts device pixels, and
    // the 64-unit design grid is scaled to fit that edge.
    const int edge = size > 0 ? size : 32;
    QPixmap pixmap = detail::Canvas(edge, edge, 1.0);
    QPainter p(&pixmap);
    detail::Prepare(p, edge / 64.0);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, 60, 60), 13, 13);
    QLinearGradient g(0, 0, 0, 64);
    g.setColorAt(0, artwork::FeltGreen.lighter(135));
    g.setColorAt(1, artwork::FeltGreen.darker(120));
    p.setPen(QPen(QColor(0, 70, 0), 1.5));
    p.setBrush(g);
    p.drawPath(tile);

    // Two bold cards rather than real faces, so the icon still reads at 16 pixels.
    const QRectF card(-13, -18, 26, 36);
    const std::array<std::pair<qreal, cardpaint::Suit>, 2> cards = {std::pair{-14.0, cardpaint::Suit::Hearts},
                                                                    std::pair{12.0, cardpaint::Suit::Spades}};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        p.save();
        // The cards sit at x=26 and x=38, tilted -14 and +12 degrees. The card rectangle is
        // centred on the origin, so each turns about its own middle.
        p.translate(i == 0 ? 26 : 38, 33);
        p.rotate(cards[i].first);
        p.setPen(QPen(QColor(90, 90, 90), 1.2));
        p.setBrush(QColor(254, 254, 252));
        p.drawRoundedRect(card, 4, 4);
        // The suit is drawn at scale 20 inside the card's rotated frame, so it tilts with the
        // card.
        p.scale(20, 20);
        p.fillPath(cardpaint::SuitPath(cards[i].second), cardpaint::SuitColor(cards[i].second));
        p.restore();
    }
    return pixmap;
}

} // namespace trinka::artwork
