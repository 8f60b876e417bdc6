#include "ui/frmloading.h"
#include "ui/artwork.h"
#include "ui/cardpictures.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace trinka {
namespace {

constexpr int SplashWidth = 498;
constexpr int SplashHeight = 177;
constexpr int PendingEventRounds = 3;

} // namespace

frmLoading::frmLoading(CardPictureStore& store, qreal devicePixelRatio, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_store(store),
      m_dpr(devicePixelRatio > 0 ? devicePixelRatio : 1.0) {
    setModal(true);
    auto* picture = new QLabel(this);
    picture->setPixmap(artwork::Splash(m_dpr));
    picture->setFixedSize(SplashWidth, SplashHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    setFixedSize(SplashWidth, SplashHeight);

    const QRect area =
        parent ? parent->frameGeometry()
               : (screen() ? screen()->availableGeometry() : QRect(0, 0, SplashWidth, SplashHeight));
    move(area.center() - QPoint(SplashWidth / 2, SplashHeight / 2));
}

void frmLoading::RenderWithSplash(CardPictureStore& store, qreal devicePixelRatio, QWidget* parent) {
    frmLoading window(store, devicePixelRatio, parent);
    window.exec();
}

void frmLoading::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_started) return;
    m_started = true;
    // Render from the event loop, once the window had its chance to appear.
    QMetaObject::invokeMethod(this, &frmLoading::Form_Activate, Qt::QueuedConnection);
}

void frmLoading::Form_Activate() {
    for (int i = 0; i < PendingEventRounds; ++i)
        QCoreApplication::processEvents();
    m_store.Render(m_dpr);
    accept();
}

} // namespace trinka
