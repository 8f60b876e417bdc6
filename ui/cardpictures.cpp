#include "ui/cardpictures.h"
#include "ui/carddeck.h"

#include <QPainter>

namespace trinka {
namespace {

constexpr int EmptyPilePicture = 53;
constexpr int BlankPlacePicture = 54;
constexpr int DefaultBack = 2;

QPixmap RenderOne(int card, int mode, qreal dpr) {
    QPixmap pixmap(qRound(CardWidth * dpr), qRound(CardHeight * dpr));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Transparent corners let a card lie on any table colour.
    cdtDraw(painter, 0, 0, card, mode, Qt::transparent);
    return pixmap;
}

const QPixmap& NullPixmap() {
    static const QPixmap none;
    return none;
}

} // namespace

void CardPictureStore::Render(qreal devicePixelRatio) {
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    for (int i = 0; i < BackDesigns; ++i)
        m_backs[static_cast<std::size_t>(i)] = RenderOne(BackDesignId(i), ModeFaceDown, dpr);
    m_pictures[0] = m_backs[DefaultBack];
    for (Card card = 1; card <= 52; ++card)
        m_pictures[static_cast<std::size_t>(card)] = RenderOne(LibraryIndex(card), ModeFaceUp, dpr);
    m_pictures[EmptyPilePicture] = RenderOne(54, ModeFaceUp, dpr);
    m_pictures[BlankPlacePicture] = RenderOne(55, ModeFaceUp, dpr);
    m_rendered = true;
}

const QPixmap& CardPictureStore::Picture(int index) const {
    if (index < 0 || index >= Pictures) return NullPixmap();
    return m_pictures[static_cast<std::size_t>(index)];
}

const QPixmap& CardPictureStore::BackDesign(int chooserIndex) const {
    if (chooserIndex < 0 || chooserIndex >= BackDesigns) return NullPixmap();
    return m_backs[static_cast<std::size_t>(chooserIndex)];
}

void CardPictureStore::SetBack(int deckBack) {
    if (deckBack < 0 || deckBack >= BackDesigns) return;
    m_pictures[0] = m_backs[static_cast<std::size_t>(deckBack)];
}

} // namespace trinka
