#include "ui/cardpictures.h"
#include "ui/carddeck.h"
#include "ui/cardpaint.h"
#include "ui/cardstamps.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <condition_variable>
#include <malloc.h>
#include <mutex>
#include <system_error>
#include <thread>

namespace trinka {
namespace {

constexpr int EmptyPilePicture = 53;
constexpr int BlankPlacePicture = 54;
constexpr int DefaultBack = 2;
constexpr int FaceCount = 52;
// In render order: the seven back designs, the 52 faces in Card order, the two extras.
constexpr int RenderCount = CardPictureStore::BackDesigns + FaceCount + 2;

struct Drawing {
    int card;
    int mode;
};

constexpr Drawing DrawingFor(int job) {
    if (job < CardPictureStore::BackDesigns) return {CardPictureStore::BackDesignId(job), ModeFaceDown};
    const int face = job - CardPictureStore::BackDesigns;
    if (face < FaceCount) return {CardPictureStore::LibraryIndex(static_cast<Card>(face + 1)), ModeFaceUp};
    return {face == FaceCount ? 54 : 55, ModeFaceUp};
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

const QPixmap& NullPixmap() {
    static const QPixmap none;
    return none;
}

} // namespace

// The pictures are shared out between a helper, started when the render is begun, and the thread
// that finishes it, each taking the next drawing from one counter. Nothing ever waits for the
// helper to start: a second processor that has sat idle (as on a virtual machine after a pause) can
// take longer to wake than the whole render, and then the finishing thread simply draws them all.
// It waits only for a drawing the helper has already taken.
class CardPictureStore::RenderJob {
  public:
    explicit RenderJob(qreal dpr) : m_shared(std::make_shared<Shared>(dpr)) {
        cardpaint::BuildSharedShapesInBackground();
        try {
            std::thread([shared = m_shared] { shared->Work(); }).detach();
        } catch (const std::system_error&) {
            // No thread to be had: the finishing thread draws them all.
        }
    }

    ~RenderJob() { Cancel(); }
    RenderJob(const RenderJob&) = delete;
    RenderJob& operator=(const RenderJob&) = delete;

    qreal Dpr() const { return m_shared->dpr; }

    std::array<QImage, RenderCount> Finish() {
        m_shared->Work();
        m_shared->AwaitBusy();
        return std::move(m_shared->images);
    }

    // Leaves the drawings not yet taken; one under way on the helper is waited for, since it uses
    // the shared pieces that are released once a render is over.
    void Cancel() {
        m_shared->StopTaking();
        m_shared->AwaitBusy();
    }

  private:
    struct Shared {
        explicit Shared(qreal ratio) : dpr(ratio) {}

        void Work() {
            bool shapesReady = false;
            for (int job = Take(); job < RenderCount; job = Take()) {
                if (!shapesReady) {
                    cardpaint::AwaitSharedShapes();
                    shapesReady = true;
                }
                images[static_cast<std::size_t>(job)] = RenderOne(DrawingFor(job), dpr);
                const std::lock_guard lock(mutex);
                --busy;
                idle.notify_all();
            }
        }

        int Take() {
            const std::lock_guard lock(mutex);
            if (next < RenderCount) ++busy;
            return next < RenderCount ? next++ : RenderCount;
        }

        void StopTaking() {
            const std::lock_guard lock(mutex);
            next = RenderCount;
        }

        void AwaitBusy() {
            std::unique_lock lock(mutex);
            idle.wait(lock, [this] { return busy == 0; });
        }

        const qreal dpr;
        std::array<QImage, RenderCount> images;
        std::mutex mutex;
        std::condition_variable idle;
        int next = 0; // the next drawing to take
        int busy = 0; // drawings taken and not yet done
    };

    std::shared_ptr<Shared> m_shared;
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
    std::array<QImage, RenderCount> images = m_job->Finish();
    m_job.reset();
    const auto take = [&images](int job) {
        return QPixmap::fromImage(std::move(images[static_cast<std::size_t>(job)]));
    };
    for (int i = 0; i < BackDesigns; ++i)
        m_backs[static_cast<std::size_t>(i)] = take(i);
    m_pictures[0] = m_backs[DefaultBack];
    for (int card = 1; card <= FaceCount; ++card)
        m_pictures[static_cast<std::size_t>(card)] = take(BackDesigns + card - 1);
    m_pictures[EmptyPilePicture] = take(BackDesigns + FaceCount);
    m_pictures[BlankPlacePicture] = take(BackDesigns + FaceCount + 1);
    m_rendered = true;
    // The pieces cached while drawing are not needed until the About window draws again.
    cardpaint::ReleaseStamps();
    malloc_trim(0);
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
