/*
 * Shows a frameless modal splash while the card pictures finish rendering. The constructor starts
 * the store's rendering and builds the splash; the first showEvent queues Form_Activate, which
 * lets pending events paint the splash, finishes the rendering, then accepts, ending exec in
 * RenderWithSplash.
 */
#include "ui/frmloading.h"
#include "art/artwork.h"
#include "art/cardpictures.h"
#include "ui/splashpicture.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

namespace trinka {
namespace {

constexpr int SplashWidth = artwork::SplashSize.width();
constexpr int SplashHeight = artwork::SplashSize.height();
constexpr int PendingEventRounds = 3;

} // namespace

// A ratio of zero or below falls back to 1.0.
frmLoading::frmLoading(CardPictureStore& store, qreal devicePixelRatio, QWidget* parent, qreal tableScale)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_store(store),
      m_dpr(devicePixelRatio > 0 ? devicePixelRatio : 1.0) {
    setModal(true);
    // The splash goes on screen first; the cards are finished once it shows.
    m_store.BeginRender(m_dpr, tableScale);
    m_splash = SplashPicture(m_dpr);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(SplashWidth, SplashHeight);

    // Centred on the parent's frame, else the screen's free area, else a splash-sized rectangle at
    // the origin.
    const QRect area =
        parent ? parent->frameGeometry()
               : (screen() ? screen()->availableGeometry() : QRect(0, 0, SplashWidth, SplashHeight));
    move(area.center() - QPoint(SplashWidth / 2, SplashHeight / 2));
}

void frmLoading::RenderWithSplash(CardPictureStore& store, qreal devicePixelRatio, QWidget* parent,
                                  qreal tableScale) {
    frmLoading window(store, devicePixelRatio, parent, tableScale);
    window.exec();
}

void frmLoading::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show queues the rendering.
    if (m_started) return;
    m_started = true;
    // Render from the event loop, once the window had its chance to appear.
    QMetaObject::invokeMethod(this, &frmLoading::Form_Activate, Qt::QueuedConnection);
}

void frmLoading::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_splash);
}

void frmLoading::Form_Activate() {
    // Several rounds let the queued paint of the splash happen before FinishRender blocks.
    for (int i = 0; i < PendingEventRounds; ++i)
        QCoreApplication::processEvents();
    m_store.FinishRender();
    accept();
}

} // namespace trinka
