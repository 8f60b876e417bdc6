#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

namespace trinka {

/// Tells when another X client destroys the native window of a top-level widget, which Qt's xcb
/// plugin leaves unnoticed: the widget stays "visible" with nothing on screen. From then on the
/// X errors Qt earns by drawing into the dead window are kept out of the log. Does nothing on any
/// other platform. Parent it to the widget it watches.
class WindowLossWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

  public:
    explicit WindowLossWatch(QWidget* window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  signals:
    /// Emitted once, from the event loop, after the native window has gone.
    void Lost();

  private:
    quintptr CurrentNativeId() const;

    QWidget* m_window;
    quintptr m_lostId = 0;
};

} // namespace trinka
