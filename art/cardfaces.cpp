/*
 * Paints one card face with its top-left corner at the origin. PaintFace stamps the white base
 * shared by every face and paints the rank and suit index top-left, then again turned about the
 * card centre. It then fills the middle by rank: an ace gets one large pip, ranks above 10 go to
 * PaintCourtPanel, and ranks 2 to 10 place pips from fixed tables. Those tables are built on a
 * grid of three columns and five rows.
 */
#include "art/carddeck.h"
#include "art/cardpaint.h"

#include <QPainter>
#include <span>

namespace trinka::cardpaint {
namespace {

// The outer pip columns sit 24.5 from each edge (24.5 and 49.5 on the 74-wide card) and the middle
// one sits at 37.
constexpr qreal ColLeft = 24.5;
constexpr qreal ColMid = CardWidth / 2.0;
constexpr qreal ColRight = CardWidth - ColLeft;
constexpr qreal RowTop = 19.5;
// The rows are symmetric too: 19.5 and 78.5 with the centre at 49. The thirds split that span at
// about 39.17 and 58.83.
constexpr qreal RowBottom = CardHeight - RowTop;
constexpr qreal RowMid = CardHeight / 2.0;
constexpr qreal RowThird = RowTop + (RowBottom - RowTop) / 3.0;
constexpr qreal RowTwoThirds = RowTop + 2.0 * (RowBottom - RowTop) / 3.0;
constexpr qreal PipSize = 13.5;

constexpr QPointF P(qreal x, qreal y) {
    return QPointF(x, y);
}

constexpr std::array<QPointF, 2> Layout2 = {P(ColMid, RowTop), P(ColMid, RowBottom)};
constexpr std::array<QPointF, 3> Layout3 = {P(ColMid, RowTop), P(ColMid, RowMid), P(ColMid, RowBottom)};
constexpr std::array<QPointF, 4> Layout4 = {P(ColLeft, RowTop), P(ColRight, RowTop), P(ColLeft, RowBottom),
                                            P(ColRight, RowBottom)};
constexpr std::array<QPointF, 5> Layout5 = {P(ColLeft, RowTop), P(ColRight, RowTop), P(ColMid, RowMid),
                                            P(ColLeft, RowBottom), P(ColRight, RowBottom)};
constexpr std::array<QPointF, 6> Layout6 = {P(ColLeft, RowTop),    P(ColRight, RowTop),
                                            P(ColLeft, RowMid),    P(ColRight, RowMid),
                                            P(ColLeft, RowBottom), P(ColRight, RowBottom)};
// An odd extra pip sits halfway between two rows; for the 7 that is (19.5 + 49) / 2 = 34.25.
constexpr std::array<QPointF, 7> Layout7 = {
    P(ColLeft, RowTop),    P(ColRight, RowTop), P(ColMid, (RowTop + RowMid) / 2),
    P(ColLeft, RowMid),    P(ColRight, RowMid), P(ColLeft, RowBottom),
    P(ColRight, RowBottom)};
constexpr std::array<QPointF, 8> Layout8 = {
    P(ColLeft, RowTop),    P(ColRight, RowTop),   P(ColMid, (RowTop + RowMid) / 2),
    P(ColLeft, RowMid),    P(ColRight, RowMid),   P(ColMid, (RowMid + RowBottom) / 2),
    P(ColLeft, RowBottom), P(ColRight, RowBottom)};
constexpr std::array<QPointF, 9> Layout9 = {
    P(ColLeft, RowTop),        P(ColRight, RowTop),   P(ColLeft, RowThird),
    P(ColRight, RowThird),     P(ColMid, RowMid),     P(ColLeft, RowTwoThirds),
    P(ColRight, RowTwoThirds), P(ColLeft, RowBottom), P(ColRight, RowBottom)};
constexpr std::array<QPointF, 10> Layout10 = {P(ColLeft, RowTop),
                                              P(ColRight, RowTop),
                                              P(ColMid, (RowTop + RowThird) / 2),
                                              P(ColLeft, RowThird),
                                              P(ColRight, RowThird),
                                              P(ColLeft, RowTwoThirds),
                                              P(ColRight, RowTwoThirds),
                                              P(ColMid, (RowTwoThirds + RowBottom) / 2),
                                              P(ColLeft, RowBottom),
                                              P(ColRight, RowBottom)};

// Any rank outside 2..10 gets an empty span, so the pip loop in PaintFace draws nothing for it.
std::span<const QPointF> PipLayout(int rank) {
    switch (rank) {
    case 2:
        return Layout2;
    case 3:
        return Layout3;
    case 4:
        return Layout4;
    case 5:
        return Layout5;
    case 6:
        return Layout6;
    case 7:
        return Layout7;
    case 8:
        return Layout8;
    case 9:
        return Layout9;
    case 10:
        return Layout10;
    default:
        return {};
    }
}

void PaintIndexInk(QPainter& painter, int rank, Suit suit) {
    const QPainterPath& glyph = RankGlyph(rank);
    const QRectF box = glyph.boundingRect();
    constexpr qreal capHeight = 10.0;
    constexpr qreal maxWidth = 11.5;
    constexpr qreal centreX = 8.5;
    // The glyph is always 10 high, and its width takes the same factor unless that would pass
    // 11.5, so wide glyphs are squeezed but never stretched. A glyph 0.6 wide gets 10 and is drawn
    // 6 wide; one 1.5 wide gets about 7.67 and is drawn 11.5 wide.
    const qreal sx = std::min(capHeight, maxWidth / box.width());
    painter.save();
    // Centres the scaled glyph on x = 8.5, with its top at y = 4.5.
    painter.translate(centreX - box.width() * sx / 2, 4.5);
    painter.scale(sx, capHeight);
    painter.fillPath(glyph, SuitColor(suit));
    painter.restore();
    DrawPip(painter, suit, QPointF(centreX, 22.0), 8.5);
}

void PaintIndex(QPainter& painter, int rank, Suit suit, bool bottom) {
    if (!bottom) {
        PaintIndexInk(painter, rank, suit);
        return;
    }
    painter.save();
    // Translating to the far corner and turning 180 degrees maps (x, y) to (74 - x, 98 - y). The
    // same ink therefore lands upside down in the bottom-right corner.
    painter.translate(CardWidth, CardHeight);
    painter.rotate(180);
    PaintIndexInk(painter, rank, suit);
    painter.restore();
}

void PaintAce(QPainter& painter, Suit suit) {
    const QPointF centre(ColMid, RowMid);
    if (suit == Suit::Spades) {
        // The spade ace traditionally carries the deck's flourish.
        painter.save();
        painter.setPen(QPen(QColor(196, 160, 70), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, 25.0, 25.0);
        painter.setPen(QPen(QColor(196, 160, 70), 0.5));
        painter.drawEllipse(centre, 22.5, 22.5);
        painter.restore();
        DrawPip(painter, suit, centre, 34.0);
        return;
    }
    DrawPip(painter, suit, centre, 36.0);
}

} // namespace

void PaintFace(QPainter& painter, int rank, Suit suit) {
    // Every face uses one sprite id for its base, so all 52 share one stamped outline at a given
    // scale and sub-pixel phase.
    Stamp(painter, StampId(StampKind::CardBase, 0, 0), QPointF(0, 0), QRectF(0, 0, CardWidth, CardHeight),
          [](QPainter& p) {
              p.setPen(QPen(QColor(140, 140, 140), 0.8));
              p.setBrush(QColor(254, 254, 252));
              p.drawPath(CardOutline());
          });
    PaintIndex(painter, rank, suit, false);
    PaintIndex(painter, rank, suit, true);

    if (rank == 1) {
        PaintAce(painter, suit);
    } else if (rank > 10) {
        PaintCourtPanel(painter, rank, suit);
    } else {
        // Pips below the centre row are drawn upside down. The 0.1 margin keeps a pip lying
        // exactly on the centre row upright.
        for (const QPointF& pip : PipLayout(rank))
            DrawPip(painter, suit, pip, PipSize, pip.y() > RowMid + 0.1);
    }
}

} // namespace trinka::cardpaint
