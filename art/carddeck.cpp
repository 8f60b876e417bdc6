#include "art/carddeck.h"

#include "art/artwork.h"
#include "art/cardpaint.h"

#include <QPainter>

namespace trinka {

namespace cardpaint {

void PaintEmptyPile(QPainter& painter) {
    const QColor mark(150, 220, 150, 170);
    painter.setPen(QPen(mark, 1.2));
    painter.setBrush(artwork::FeltGreen.darker(112));
    painter.drawPath(CardOutline(1.0, 5.0));
    const QPointF c(CardWidth / 2.0, CardHeight / 2.0);
    painter.setPen(QPen(mark, 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, 17.0, 17.0);
    painter.drawLine(c + QPointF(-8.5, -8.5), c + QPointF(8.5, 8.5));
    painter.drawLine(c + QPointF(8.5, -8.5), c + QPointF(-8.5, 8.5));
}

void PaintBlankPlace(QPainter& painter) {
    painter.setPen(QPen(artwork::FeltGreen.darker(150), 1.2));
    painter.setBrush(artwork::FeltGreen.darker(110));
    painter.drawPath(CardOutline(1.0, 5.0));
    painter.setPen(QPen(QColor(255, 255, 255, 40), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(CardOutline(2.3, 4.0));
}

} // namespace cardpaint

bool cdtInit(int* width, int* height) {
    if (width) *width = CardWidth;
    if (height) *height = CardHeight;
    // The shapes every card shares are built while the rest of start-up goes on.
    cardpaint::BuildSharedShapesInBackground();
    return true;
}

bool cdtDraw(QPainter& dc, int x, int y, int card, int mode, const QColor& background) {
    using cardpaint::Suit;
    const bool face = mode == ModeFaceUp && card >= 0 && card < CardFaces;
    const bool extra = mode == ModeFaceUp && (card == EmptyPileCard || card == BlankPlaceCard);
    const bool back = mode == ModeFaceDown && card >= FirstBackDesign && card <= LastBackDesign;
    if (!face && !extra && !back) return false;

    dc.save();
    dc.translate(x, y);
    dc.setRenderHint(QPainter::Antialiasing);
    // Every card paints its whole rounded outline opaquely, so the background need only go underneath.
    if (background.alpha() > 0) dc.fillRect(QRectF(0, 0, CardWidth, CardHeight), background);

    if (face)
        cardpaint::PaintFace(dc, card / 4 + 1, static_cast<Suit>(card % 4));
    else if (card == EmptyPileCard && !back)
        cardpaint::PaintEmptyPile(dc);
    else if (card == BlankPlaceCard && !back)
        cardpaint::PaintBlankPlace(dc);
    else
        cardpaint::PaintBack(dc, card);
    dc.restore();
    return true;
}

bool cdtTerm() {
    // The shapes stay: small, built once and read by any thread without a lock. The pieces
    // cached from them are what holds memory.
    cardpaint::ReleaseStamps();
    return true;
}

} // namespace trinka
