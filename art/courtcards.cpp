/*
 * Paints the framed picture panel of a jack, queen or king. Half draws one figure and its corner
 * pip in a 40 x 38 box whose bottom edge is the fold. PaintCourtPanel fills the panel's field and
 * then shows that half twice, the second copy turned 180 degrees. When the panel lands exactly on
 * device pixels, the half is rasterised once and copied mirrored; otherwise it is drawn twice as
 * vectors under a clip. The figure functions rely on call order, since each shape is painted over
 * the ones before it.
 */
#include "art/cardpaint.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace trinka::cardpaint {
namespace {

// The figure is drawn for the upper half in a 40 x 38 box and turned about the panel centre for
// the lower half, like a double-headed court card.
constexpr qreal HalfW = 40.0;
constexpr qreal HalfH = 38.0;
// The panel spans x 17..57 and y 11..87, leaving 17 on each side and 11 top and bottom of the 74 x
// 98 card. Its centre is therefore the card's centre, and the 180-degree turn keeps it in place.
const QRectF Panel(17.0, 11.0, HalfW, 2 * HalfH);

const QColor Gold(222, 174, 58);
const QColor GoldDark(150, 105, 25);
const QColor Skin(246, 214, 184);
const QColor Ink(55, 40, 35);

struct Palette {
    QColor robe;
    QColor robeDark;
    QColor field;
};

// Red suits get a red robe on a warm field, and every other suit a blue robe on a cool one.
Palette PaletteFor(Suit suit) {
    if (IsRed(suit)) return {QColor(196, 28, 48), QColor(130, 14, 30), QColor(253, 242, 226)};
    return {QColor(36, 62, 132), QColor(20, 34, 80), QColor(236, 242, 250)};
}

// Draws the shoulders and robe from y 24.5 down to the fold at HalfH. The collar and its trim
// depend on whether the rank is 13, 12 or anything else.
void Robe(QPainter& p, const Palette& pal, int rank) {
    QPainterPath robe;
    robe.moveTo(0, HalfH);
    robe.lineTo(0, 30);
    robe.cubicTo(2, 26.5, 8, 24.8, 14, 24.5);
    robe.lineTo(26, 24.5);
    robe.cubicTo(32, 24.8, 38, 26.5, 40, 30);
    robe.lineTo(40, HalfH);
    robe.closeSubpath();
    QLinearGradient shade(0, 24, 0, HalfH);
    shade.setColorAt(0, pal.robe);
    shade.setColorAt(1, pal.robeDark);
    p.setPen(QPen(Ink, 0.5));
    p.setBrush(shade);
    p.drawPath(robe);

    // Collar: ermine for the king, a lace ruff for the queen, a plain gold band for the jack.
    QPainterPath collar;
    collar.moveTo(12.5, 24.8);
    collar.lineTo(20, 33.5);
    collar.lineTo(27.5, 24.8);
    collar.closeSubpath();
    p.setBrush(rank == 13 ? QColor(250, 250, 250) : Gold);
    p.drawPath(collar);
    if (rank == 13) {
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        for (const QPointF d : {QPointF(16.5, 27), QPointF(23.5, 27), QPointF(20, 30.5)})
            p.drawEllipse(d, 0.7, 0.9);
    } else if (rank == 12) {
        p.setPen(QPen(GoldDark, 0.4));
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(14 + 3 * i, 25), QPointF(20, 33));
    }
    // Embroidered hem along the fold of the card.
    p.setPen(Qt::NoPen);
    p.setBrush(Gold);
    // The dots fall at x = 3, 7.5, ... 39, nine in all, stopping before the box's right edge.
    for (qreal x = 3; x < HalfW; x += 4.5)
        p.drawEllipse(QPointF(x, HalfH - 1.6), 0.7, 0.7);
    p.setPen(QPen(GoldDark, 0.6));
    p.drawLine(QPointF(20, 33.5), QPointF(20, HalfH));
    p.setPen(Qt::NoPen);
    p.setBrush(Gold);
    p.drawEllipse(QPointF(20, 35.5), 0.9, 0.9);
}

void Head(QPainter& p, int rank) {
    p.setPen(Qt::NoPen);
    p.setBrush(Skin);
    p.drawRect(QRectF(18, 19, 4, 6));
    p.setPen(QPen(Ink, 0.5));
    p.drawEllipse(QPointF(20, 15.5), 5.0, 6.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(QPointF(18.2, 15.2), 0.55, 0.65);
    p.drawEllipse(QPointF(21.8, 15.2), 0.55, 0.65);
    p.setPen(QPen(QColor(190, 70, 70), 0.6));
    // Only a non-king gets the mouth line, because KingFigure paints a beard over that area after
    // calling Head.
    if (rank != 13) p.drawLine(QPointF(19.1, 18.6), QPointF(20.9, 18.6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 150, 140, 110));
    p.drawEllipse(QPointF(17.2, 17.3), 1.0, 0.7);
    p.drawEllipse(QPointF(22.8, 17.3), 1.0, 0.7);
}

void Hand(QPainter& p, QPointF at) {
    p.setPen(QPen(Ink, 0.4));
    p.setBrush(Skin);
    p.drawEllipse(at, 1.9, 1.6);
}

void KingFigure(QPainter& p, const Palette& pal) {
    // Sword first, so the robe's shoulder overlaps its hilt.
    QLinearGradient blade(32.5, 0, 35.5, 0);
    blade.setColorAt(0, QColor(235, 238, 242));
    blade.setColorAt(1, QColor(150, 158, 170));
    QPainterPath sword;
    sword.moveTo(34, 2);
    sword.lineTo(35.3, 5);
    sword.lineTo(35.3, 27);
    sword.lineTo(32.7, 27);
    sword.lineTo(32.7, 5);
    sword.closeSubpath();
    p.setPen(QPen(Ink, 0.4));
    p.setBrush(blade);
    p.drawPath(sword);
    p.setBrush(Gold);
    p.drawRoundedRect(QRectF(29.5, 26.5, 9, 2), 0.8, 0.8);
    p.drawRect(QRectF(33.2, 28.5, 1.6, 4));

    // The robe comes before the hand, head, beard and crown, so each later piece lies on top of
    // the one before it.
    Robe(p, pal, 13);
    Hand(p, QPointF(34, 30.2));
    Head(p, 13);

    QPainterPath beard;
    beard.moveTo(15, 16.5);
    beard.cubicTo(15.5, 23, 18, 26.5, 20, 27.5);
    beard.cubicTo(22, 26.5, 24.5, 23, 25, 16.5);
    beard.cubicTo(23.5, 19.5, 16.5, 19.5, 15, 16.5);
    p.setPen(QPen(QColor(120, 110, 100), 0.4));
    p.setBrush(QColor(238, 236, 230));
    p.drawPath(beard);
    p.setBrush(Skin);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(20, 19.4), 1.4, 0.6);

    QPainterPath crown;
    crown.moveTo(14.3, 10.5);
    crown.lineTo(13.5, 3.0);
    crown.lineTo(16.8, 6.5);
    crown.lineTo(20, 1.5);
    crown.lineTo(23.2, 6.5);
    crown.lineTo(26.5, 3.0);
    crown.lineTo(25.7, 10.5);
    crown.closeSubpath();
    p.setPen(QPen(GoldDark, 0.5));
    p.setBrush(Gold);
    p.drawPath(crown);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 40));
    p.drawEllipse(QPointF(20, 8.3), 1.1, 1.1);
    p.setBrush(QColor(40, 90, 190));
    p.drawEllipse(QPointF(16.6, 8.6), 0.8, 0.8);
    p.drawEllipse(QPointF(23.4, 8.6), 0.8, 0.8);
    p.setBrush(QColor(255, 240, 200));
    for (const QPointF tip : {QPointF(13.5, 3.0), QPointF(20, 1.5), QPointF(26.5, 3.0)})
        p.drawEllipse(tip, 0.9, 0.9);
}

// The hair comes first, so the robe and face cover all of it except what frames them. The fringe
// is added after the head so that it falls over the forehead.
void QueenFigure(QPainter& p, const Palette& pal) {
    QPainterPath hair;
    hair.moveTo(14.5, 13);
    hair.cubicTo(13.5, 7, 26.5, 7, 25.5, 13);
    hair.cubicTo(26.5, 18, 27.5, 22, 28, 26);
    hair.lineTo(12, 26);
    hair.cubicTo(12.5, 22, 13.5, 18, 14.5, 13);
    p.setPen(QPen(Ink, 0.4));
    p.setBrush(QColor(150, 84, 36));
    p.drawPath(hair);

    Robe(p, pal, 12);
    Head(p, 12);
    // The hand sits at the foot of the rose stem drawn further down, near x = 6.6.
    Hand(p, QPointF(6.6, 27.5));

    QPainterPath fringe;
    fringe.moveTo(14.8, 14);
    fringe.cubicTo(15.5, 9, 24.5, 9, 25.2, 14);
    fringe.cubicTo(23, 11.5, 17, 11.5, 14.8, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 84, 36));
    p.drawPath(fringe);

    // Coronet: a low arc of pearls rather than the king's spikes.
    QPainterPath coronet;
    coronet.moveTo(15, 10.2);
    coronet.cubicTo(16, 5.5, 18, 6.5, 20, 3.8);
    coronet.cubicTo(22, 6.5, 24, 5.5, 25, 10.2);
    coronet.cubicTo(21.5, 9, 18.5, 9, 15, 10.2);
    p.setPen(QPen(GoldDark, 0.5));
    p.setBrush(Gold);
    p.drawPath(coronet);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 240));
    for (const QPointF pearl : {QPointF(16.2, 7.5), QPointF(20, 3.8), QPointF(23.8, 7.5)})
        p.drawEllipse(pearl, 0.9, 0.9);
    p.setBrush(pal.robe);
    p.drawEllipse(QPointF(20, 7.5), 1.0, 1.2);

    // A rose held on the far side.
    p.setPen(QPen(QColor(40, 120, 50), 0.8));
    p.drawLine(QPointF(6.6, 28), QPointF(6.5, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 140, 60));
    p.drawEllipse(QPointF(8, 21), 1.8, 0.9);
    p.setPen(QPen(pal.robeDark, 0.3));
    p.setBrush(pal.robe.lighter(125));
    // Draws five petals, turned 72 degrees apart about the rose centre at (6.5, 11).
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(6.5, 11);
        p.rotate(72.0 * i);
        p.drawEllipse(QPointF(0, -1.8), 1.5, 1.9);
        p.restore();
    }
    p.setBrush(Gold);
    p.drawEllipse(QPointF(6.5, 11), 1.0, 1.0);
}

// The staff and blade come before the robe so the hand lies on the staff. The hair comes before
// the head and the feather before the beret, so each later piece covers the base of the earlier
// one.
void JackFigure(QPainter& p, const Palette& pal) {
    // A halberd: staff, axe blade and spike.
    p.setPen(QPen(QColor(120, 80, 40), 1.3));
    p.drawLine(QPointF(34, 4), QPointF(34, 33));
    QPainterPath blade;
    blade.moveTo(34, 6);
    blade.cubicTo(38.5, 6, 39.5, 9, 39, 13);
    blade.cubicTo(37.5, 11.5, 36, 11.5, 34, 12);
    blade.closeSubpath();
    blade.moveTo(34, 1);
    blade.lineTo(35, 5);
    blade.lineTo(33, 5);
    blade.closeSubpath();
    p.setPen(QPen(Ink, 0.4));
    p.setBrush(QColor(190, 196, 206));
    p.drawPath(blade);

    Robe(p, pal, 11);
    Hand(p, QPointF(34, 27.5));

    QPainterPath hair;
    hair.moveTo(14.5, 15);
    hair.cubicTo(14, 8.5, 26, 8.5, 25.5, 15);
    hair.lineTo(25.5, 19);
    hair.lineTo(14.5, 19);
    hair.closeSubpath();
    p.setBrush(QColor(196, 140, 56));
    p.drawPath(hair);
    Head(p, 11);

    // Beret with a feather, tipped to one side.
    QPainterPath feather;
    feather.moveTo(22, 8);
    feather.cubicTo(25, 3, 29, 1, 32, 1.5);
    feather.cubicTo(29, 3.5, 27, 6, 23.5, 9);
    feather.closeSubpath();
    p.setPen(QPen(GoldDark, 0.4));
    p.setBrush(QColor(250, 246, 232));
    p.drawPath(feather);
    QPainterPath beret;
    beret.moveTo(13, 11);
    beret.cubicTo(12.5, 5.5, 25, 4.5, 27.5, 9.5);
    beret.cubicTo(24, 11.5, 18, 12, 13, 11);
    p.setPen(QPen(Ink, 0.5));
    p.setBrush(pal.robeDark);
    p.drawPath(beret);
    p.setPen(QPen(Gold, 0.9));
    p.drawLine(QPointF(13.6, 10.6), QPointF(26.5, 9.9));
}

// Rank 11 gives the jack, 12 the queen, and any other rank the king.
void Half(QPainter& p, int rank, Suit suit, const Palette& pal) {
    switch (rank) {
    case 11:
        JackFigure(p, pal);
        break;
    case 12:
        QueenFigure(p, pal);
        break;
    default:
        KingFigure(p, pal);
        break;
    }
    // The queen's rose fills the left corner, so her suit pip moves to the right.
    const bool pipLeft = rank != 12;
    DrawPip(p, suit, QPointF(pipLeft ? 5.5 : 34.5, 5.5), 7.0);
}

// When the panel falls on whole device pixels, the lower half is the upper half's image turned
// over, which halves the cost of the most detailed cards.
bool PaintHalvesAsImage(QPainter& painter, int rank, Suit suit, const Palette& pal) {
    const QTransform device = painter.deviceTransform();
    // The image can only be copied pixel for pixel through a transform that just moves and scales,
    // with both axes alike.
    if (!UniformScale(device)) return false;
    const QRectF onDevice = device.mapRect(Panel);
    const QRect aligned = onDevice.toAlignedRect();
    // The panel must fall exactly on device pixels and have an even height, so both halves meet on
    // a pixel row. At scale 2 with the card at the origin it maps to (34, 22, 80, 152) and passes,
    // giving an 80 x 76 half. At 1.5 it maps to (25.5, 16.5, 60, 114), so the caller draws the
    // halves as vectors.
    if (onDevice != QRectF(aligned) || aligned.height() % 2) return false;

    QImage upper(aligned.width(), aligned.height() / 2, QImage::Format_ARGB32_Premultiplied);
    upper.fill(Qt::transparent);
    QPainter ink(&upper);
    ink.setRenderHint(QPainter::Antialiasing);
    // m11 and m22 are equal at this point. The image's own bounds clip the half to its box, as the
    // clip rectangle does on the vector path.
    ink.scale(device.m11(), device.m22());
    Half(ink, rank, suit, pal);
    ink.end();

    painter.save();
    // Undoes the world transform and any scale the device adds, so the image's pixels land one to
    // one on device pixels.
    painter.setWorldTransform((painter.worldTransform().inverted() * device).inverted());
    painter.drawImage(aligned.topLeft(), upper);
    // Mirroring both ways is the same as the 180-degree turn about the panel centre that the
    // vector path uses.
    painter.drawImage(aligned.topLeft() + QPoint(0, upper.height()), upper.mirrored(true, true));
    painter.restore();
    return true;
}

} // namespace

void PaintCourtPanel(QPainter& painter, int rank, Suit suit) {
    const Palette pal = PaletteFor(suit);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(pal.field);
    // The field is painted first, under both halves, whichever way they are drawn.
    painter.drawRect(Panel);

    if (!PaintHalvesAsImage(painter, rank, suit, pal)) {
        for (int half = 0; half < 2; ++half) {
            painter.save();
            // The clip stops anything a half draws beyond its 40 x 38 box from covering the other
            // half.
            painter.setClipRect(QRectF(Panel.left(), Panel.top(), HalfW, HalfH));
            painter.translate(Panel.topLeft());
            Half(painter, rank, suit, pal);
            painter.restore();
            // After the first pass the painter turns 180 degrees about the panel centre for the
            // lower half. The second pass turns it back, so the frame below is drawn unrotated.
            painter.translate(Panel.center());
            painter.rotate(180);
            painter.translate(-Panel.center());
        }
    }

    painter.setPen(QPen(Gold, 0.7));
    // A gold line marks the fold between the halves. It is followed by the suit-coloured frame and
    // an inner gold frame inset by 1.3.
    painter.drawLine(QPointF(Panel.left(), Panel.center().y()), QPointF(Panel.right(), Panel.center().y()));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(SuitColor(suit), 0.9));
    painter.drawRect(Panel);
    painter.setPen(QPen(Gold, 0.5));
    painter.drawRect(Panel.adjusted(1.3, 1.3, -1.3, -1.3));
    painter.restore();
}

} // namespace trinka::cardpaint
