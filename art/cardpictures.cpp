#include "art/cardpictures.h"
#include "art/carddeck.h"
#include "art/cardpaint.h"
#include "art/sharedjobs.h"

#include <QImage>
#include <QPainter>
#include <malloc.h>

namespace trinka {
namespace {

constexpr int EmptyPilePicture = 53;
constexpr int BlankPlacePicture = 54;
// In render order: the seven back designs, the 52 faces in Card order, the two extras.
constexpr int RenderCount = CardPictureStore::BackDesigns + CardFaces + 2;

struct Drawing {
    int card;
    int mode;
};

constexpr Drawing DrawingFor(int job) {
    if (job < CardPictureStore::BackDesigns) return {CardPictureStore::BackDesignId(job), ModeFaceDown};
    const int face = job - CardPictureStore::BackDesigns;
    if (face < CardFaces) return {CardPictureStore::LibraryIndex(static_cast<Card>(face + 1)), ModeFaceUp};
    return {face == CardFaces ? EmptyPileCard : BlankPlaceCard, ModeFaceUp};
}

QImage RenderOne(Drawing drawing, qreal dpr) {
    QImage image(qRound(CardWidth * dpr), qRound(CardHeight * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Transparent corners let a card lie on any table colour.
    cdtDraw(painter, 0, 0, drawing.card, drawing.mode, Qt::transparent);
    return image;
}

} // namespace

// The pictures are shared out between a helper, started when the render is begun, and the thread
// that finishes it.
class CardPictureStore::RenderJob {
  public:
    explicit RenderJob(qreal dpr)
        : m_dpr(dpr), m_jobs(RenderCount, [this](int job) {
              m_images[static_cast<std::size_t>(job)] = RenderOne(DrawingFor(job), m_dpr);
          }) {}

    qreal Dpr() const { return m_dpr; }

    std::array<QImage, RenderCount> Finish() {
        m_jobs.Finish();
        return std::move(m_images);
    }

  private:
    const qreal m_dpr;
    std::array<QImage, RenderCount> m_images;
    SharedJobs m_jobs; // last: gone first, so no drawing is under way once the images go
};

CardPictureStore::CardPictureStore() = default;
CardPictureStore::~CardPictureStore() = default;

void CardPictureStore::Render(qreal devicePixelRatio) {
    BeginRender(devicePixelRatio);
    FinishRender();
}

void CardPictureStore::BeginRender(qreal devicePixelRatio) {
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    if (m_job && qFuzzyCompare(m_job->Dpr(), dpr)) return;
    m_job.reset(); // begun for another screen density
    m_job = std::make_unique<RenderJob>(dpr);
}

void CardPictureStore::FinishRender() {
    if (!m_job) return;
    m_dpr = m_job->Dpr();
    std::array<QImage, RenderCount> images = m_job->Finish();
    m_job.reset();
    const auto take = [&images](int job) {
        return QPixmap::fromImage(std::move(images[static_cast<std::size_t>(job)]));
    };
    for (int i = 0; i < BackDesigns; ++i)
        m_backs[static_cast<std::size_t>(i)] = take(i);
    m_pictures[0] = m_backs[static_cast<std::size_t>(m_back)]; // a new ratio keeps the chosen back
    for (int card = 1; card <= CardFaces; ++card)
        m_pictures[static_cast<std::size_t>(card)] = take(BackDesigns + card - 1);
    m_pictures[EmptyPilePicture] = take(BackDesigns + CardFaces);
    m_pictures[BlankPlacePicture] = take(BackDesigns + CardFaces + 1);
    m_rendered = true;
    // The pieces cached while drawing are not needed until the About window draws again.
    cardpaint::ReleaseStamps();
    malloc_trim(0);
}

const QPixmap& CardPictureStore::Picture(int index) const {
    if (index < 0 || index >= Pictures) return m_none;
    return m_pictures[static_cast<std::size_t>(index)];
}

const QPixmap& CardPictureStore::BackDesign(int chooserIndex) const {
    if (chooserIndex < 0 || chooserIndex >= BackDesigns) return m_none;
    return m_backs[static_cast<std::size_t>(chooserIndex)];
}

void CardPictureStore::SetBack(int deckBack) {
    if (deckBack < 0 || deckBack >= BackDesigns) return;
    m_back = deckBack;
    m_pictures[0] = m_backs[static_cast<std::size_t>(deckBack)];
}

} // namespace trinka
