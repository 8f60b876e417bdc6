#pragma once

// Listening as a screen reader does: the accessibility events a test provokes, and the table's
// accessible children by their order.

#include <QAccessible>
#include <QList>
#include <QPair>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace trinka::testing {

/// Records every accessibility event (type and child) while it lives, with accessibility
/// switched on as a screen reader switches it on.
class HeardEvents {
  public:
    HeardEvents() {
        Heard().clear();
        m_previous = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            Heard().append({event->type(), event->child()});
        });
        SetActive(true);
    }
    ~HeardEvents() {
        SetActive(false);
        QAccessible::installUpdateHandler(m_previous);
    }
    HeardEvents(const HeardEvents&) = delete;
    HeardEvents& operator=(const HeardEvents&) = delete;

    bool Contains(QAccessible::Event type, int child = -1) const { return Heard().contains({type, child}); }
    void Clear() { Heard().clear(); }

  private:
    // The platform's bridge is what a screen reader switches on; the offscreen platform has one too.
    static void SetActive(bool active) {
        if (QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility())
            bridge->setActive(active);
    }
    static QList<QPair<QAccessible::Event, int>>& Heard() {
        static QList<QPair<QAccessible::Event, int>> heard;
        return heard;
    }
    QAccessible::UpdateHandler m_previous;
};

} // namespace trinka::testing
