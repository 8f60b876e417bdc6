#include "ui/windowloss.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace trinka {

WindowLossWatch::WindowLossWatch(QWidget* window) : QObject(window), m_window(window) {
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QCoreApplication::instance()->installNativeEventFilter(this);
}

// The id Qt holds now, without making a native window where there is none: when Qt destroys its
// own window it lets go of the id first, so its own DestroyNotify never matches.
quintptr WindowLossWatch::CurrentNativeId() const {
    const QWindow* window = m_window->windowHandle();
    return window && window->handle() ? window->winId() : 0;
}

bool WindowLossWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int kind = event->response_type & ~0x80;
    if (kind == 0) {
        const auto* error = static_cast<const xcb_generic_error_t*>(message);
        return m_lostId != 0 && error->resource_id == m_lostId;
    }
    if (kind != XCB_DESTROY_NOTIFY || m_lostId != 0) return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (destroyed->window == 0 || destroyed->window != CurrentNativeId()) return false;
    m_lostId = destroyed->window;
    // Queued: the filter runs inside Qt's own event handling, not a place to close windows from.
    QMetaObject::invokeMethod(this, &WindowLossWatch::Lost, Qt::QueuedConnection);
    return false;
}

} // namespace trinka
