#include "art/cardpictures.h"
#include "art/carddeck.h"
#include "art/cardpaint.h"
#include "art/sharedjobs.h"

#include <QImage>
#include <QPainter>
#include <malloc.h>
#include <vector>

namespace trinka {
namespace {

constexpr int EmptyPilePicture = 53;
constexpr int BlankPlacePicture = 54;
constexpr int BackDesigns = CardPictureStore::BackDesigns;

struct Drawing {
    int card;
    int mode;
};

// A render's jobs, in order: the seven back designs for the chooser (when the ratio is new), the
// 52 faces in Card order, the two extras, and the chosen back at the table's scale (when the
// table is not at its design size; at that size the chooser's picture serves).
struct JobList {
    bool backs;
    bool tableBack;
    int Count() const { return (backs ? BackDesigns : 0) + CardFaces + 2 + (tableBack ? 1 : 0); }
};

Drawing DrawingFor(int job, JobList list, int chosenBack) {
    if (list.backs) {
        if (job < BackDesigns) return {CardPictureStore::BackDesignId(job), ModeFaceDown};
        job -= BackDesigns;
    }
    if (job < CardFaces) return {CardPictureStore::LibraryIndex(static_cast<Card>(job + 1)), ModeFaceUp};
    if (job == CardFaces) return {EmptyPileCard, ModeFaceUp};
    if (job == CardFaces + 1) return {BlankPlaceCard, ModeFaceUp};
    return {CardPictureStore::BackDesignId(chosenBack), ModeFaceDown};
}

bool IsChooserBack(int job, JobList list) {
    return list.backs && job < BackDesigns;
}

QImage RenderOne(Drawing drawing, qreal dpr, qreal scale) {
    QImage image(qRound(CardWidth * scale * dpr), qRound(CardHeight * scale * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    // Transparent corners let a card lie on any table colour.
    cdtDraw(painter, 0, 0, drawing.card, drawing.mode, Qt::transparent);
    return image;
}

} // namespace

// The pictures are shared out between a helper, started when the render is begun, and the thread
// that finishes it.
class CardPictureStore::RenderJob {
  public:
    RenderJob(qreal dpr, qreal scale, JobList list, int chosenBack)
        : m_dpr(dpr), m_scale(scale), m_list(list), m_chosenBack(chosenBack),
          m_images(static_cast<std::size_t>(list.Count())), m_jobs(list.Count(), [this, chosenBack](int job) {
              const qreal scaleOfJob = IsChooserBack(job, m_list) ? 1.0 : m_scale;
              m_images[static_cast<std::size_t>(job)] =
                  RenderOne(DrawingFor(job, m_list, chosenBack), m_dpr, scaleOfJob);
          }) {}

    qreal Dpr() const { return m_dpr; }
    qreal Scale() const { return m_scale; }
    JobList List() const { return m_list; }
    int ChosenBack() const { return m_chosenBack; }

    std::vector<QImage> Finish() {
        m_jobs.Finish();
        return std::move(m_images);
    }

  private:
    const qreal m_dpr;
    const qreal m_scale;
    const JobList m_list;
    const int m_chosenBack;
    std::vector<QImage> m_images;
    SharedJobs m_jobs; // last: gone first, so no drawing is under way once the images go
};

CardPictureStore::CardPictureStore() = default;
CardPictureStore::~CardPictureStore() = default;

void CardPictureStore::Render(qreal devicePixelRatio, qreal scale) {
    BeginRender(devicePixelRatio, scale);
    FinishRender();
}

void CardPictureStore::BeginRender(qreal devicePixelRatio, qreal scale) {
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    if (scale <= 0) scale = 1.0;
    if (m_job && qFuzzyCompare(m_job->Dpr(), dpr) && qFuzzyCompare(m_job->Scale(), scale)) return;
    m_job.reset(); // begun for another screen density or table size
    const bool backs = !m_rendered || !qFuzzyCompare(m_dpr, dpr);
    const JobList list{backs, !qFuzzyCompare(scale, 1.0)};
    m_job = std::make_unique<RenderJob>(dpr, scale, list, m_back);
}

void CardPictureStore::FinishRender() {
    if (!m_job) return;
    m_dpr = m_job->Dpr();
    m_scale = m_job->Scale();
    const JobList list = m_job->List();
    const int renderedBack = m_job->ChosenBack();
    std::vector<QImage> images = m_job->Finish();
    m_job.reset();
    int next = 0;
    const auto take = [&images, &next] {
        return QPixmap::fromImage(std::move(images[static_cast<std::size_t>(next++)]));
    };
    if (list.backs)
        for (int i = 0; i < BackDesigns; ++i)
            m_backs[static_cast<std::size_t>(i)] = take();
    for (int card = 1; card <= CardFaces; ++card)
        m_pictures[static_cast<std::size_t>(card)] = take();
    m_pictures[EmptyPilePicture] = take();
    m_pictures[BlankPlacePicture] = take();
    // A new ratio or scale keeps the chosen back.
    m_pictures[0] = list.tableBack ? take() : m_backs[static_cast<std::size_t>(m_back)];
    m_rendered = true;
    if (renderedBack != m_back) SetBack(m_back); // chosen while the render was under way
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
    if (!m_rendered || qFuzzyCompare(m_scale, 1.0))
        m_pictures[0] = m_backs[static_cast<std::size_t>(deckBack)];
    else
        m_pictures[0] = QPixmap::fromImage(RenderOne({BackDesignId(deckBack), ModeFaceDown}, m_dpr, m_scale));
}

} // namespace trinka
