#pragma once

#include "art/carddeck.h"
#include "core/card.h"

#include <QPixmap>
#include <array>
#include <memory>

namespace trinka {

/// Every card picture the table shows, rendered at start-up and again whenever the window comes
/// to a screen of another pixel ratio or the table is scaled: 0 the chosen back, 1..52 the faces
/// of Card 1..52, 53 the used-up draw pile, 54 a blank card place; and the seven back designs the
/// deck chooser offers. The table's pictures are drawn at the table's scale, CardWidth x CardHeight
/// times the scale in logical pixels; the chooser's stay at the design size.
class CardPictureStore {
  public:
    static constexpr int Pictures = 55;
    static constexpr int BackDesigns = 7;

    CardPictureStore();
    ~CardPictureStore();
    CardPictureStore(const CardPictureStore&) = delete;
    CardPictureStore& operator=(const CardPictureStore&) = delete;

    /// Renders the pictures at the given device pixel ratio (take it from the window) and the
    /// table's scale. The chooser's backs are drawn again only for a new ratio.
    void Render(qreal devicePixelRatio, qreal scale = 1.0);

    /// Starts a render on a helper thread and returns at once, so that the caller can go on
    /// building its window meanwhile. A render already begun at the same ratio and scale is kept;
    /// one begun for another is dropped.
    void BeginRender(qreal devicePixelRatio, qreal scale = 1.0);
    /// Draws on this thread the pictures the helper has not taken, waits for any it is drawing, and
    /// fills the store; does nothing when no render was begun.
    void FinishRender();

    bool IsRendered() const { return m_rendered; }
    /// The device pixel ratio the pictures were last rendered at; 0 before the first render.
    qreal DevicePixelRatio() const { return m_dpr; }
    /// The table scale the table's pictures were last rendered at.
    qreal Scale() const { return m_scale; }

    const QPixmap& Picture(int index) const;
    const QPixmap& BackDesign(int chooserIndex) const;

    /// Picture 0 becomes back design `deckBack` (0..6), in this render and in later ones.
    void SetBack(int deckBack);

    /// The drawing component's index of a face: it counts rank by rank, four suits per rank.
    static constexpr int LibraryIndex(Card card) { return ((card - 1) % 13) * 4 + (card - 1) / 13; }

    /// Chooser index 0..6 to the component's back design id; 53 for anything else.
    static constexpr int BackDesignId(int chooserIndex) {
        constexpr std::array<int, 7> map = {1, 8, 9, 10, 5, 4, 3};
        return FirstBackDesign +
               (chooserIndex >= 0 && chooserIndex < 7 ? map[static_cast<std::size_t>(chooserIndex)] : 0);
    }

  private:
    class RenderJob;
    static constexpr int DefaultBack = 2; // shown until the settings choose a back

    std::array<QPixmap, Pictures> m_pictures;
    std::array<QPixmap, BackDesigns> m_backs;
    QPixmap m_none; // what an index out of range gets: a static pixmap would outlive the application
    std::unique_ptr<RenderJob> m_job;
    bool m_rendered = false;
    qreal m_dpr = 0;
    qreal m_scale = 1.0;
    int m_back = DefaultBack;
};

} // namespace trinka
