/*
 * Filters every event of the application while the block lives. It swallows mouse, wheel, key,
 * shortcut, context menu, touch and tablet events bound for the blocked window or for any action,
 * and lets everything else through, close requests included. A press or double click on the
 * blocked window also raises and activates the front window.
 */
#include "ui/inputblock.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QWindow>

namespace trinka {

InputBlock::InputBlock(QWidget* blocked, QWidget* front) : m_blocked(blocked), m_front(front) {
    // With no blocked window no filter is installed; the destructor and Blocks check for this too.
    if (!m_blocked) return;
    // A menu left open would otherwise go on taking clicks.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    qApp->installEventFilter(this);
}

InputBlock::~InputBlock() {
    if (m_blocked) qApp->removeEventFilter(this);
}

bool InputBlock::Blocks(QObject* receiver) const {
    if (!m_blocked) return false;
    // The window's menu commands are actions; their keys must not reach them either.
    if (qobject_cast<QAction*>(receiver)) return true;
    // A click on any child widget counts, because window() gives the top-level widget it sits in.
    if (auto* widget = qobject_cast<QWidget*>(receiver)) return widget->window() == m_blocked;
    if (auto* window = qobject_cast<QWindow*>(receiver)) return window == m_blocked->windowHandle();
    return false;
}

bool InputBlock::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!Blocks(watched)) return false;
        if (m_front) {
            m_front->raise();
            m_front->activateWindow();
        }
        return true;
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return Blocks(watched);
    default:
        return false;
    }
}

} // namespace trinka
