#pragma once

// What the widget tests share on top of the core tests' fixtures: finding a window's parts,
// typing and closing the way a user does, answering message boxes, and the texts windows show.

#include "../core/fixtures.h"
#include "art/carddeck.h"
#include "ui/tableplace.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

// Lets GoogleTest show a QString as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace trinka {
/// Names a table place in failure messages.
inline void PrintTo(const TablePlace& place, std::ostream* out) {
    static const char* const kinds[] = {"Card", "TableCard", "DrawPile", "Button", "Seat"};
    *out << kinds[static_cast<int>(place.kind)] << ' ' << place.index;
}
} // namespace trinka

namespace trinka::testing {

/// Each test runs the game in a fresh, empty working folder and with an empty per-user store,
/// as a first run would.
class InFreshFolder : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QTemporaryDir store;
    QString previous = QDir::currentPath();

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(store.isValid());
        QDir::setCurrent(dir.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, store.path());
    }
    void TearDown() override { QDir::setCurrent(previous); }

    /// The settings file the game then finds: the defaults, changed by `change`.
    static void WriteSettings(const std::function<void(GameSettings&)>& change) {
        GameSettings settings = Defaults();
        change(settings);
        ASSERT_TRUE(SaveSettings(settings));
    }
};

/// A picture's pixels in one format, so that two pictures compare pixel for pixel.
inline QImage Pixels(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

/// One card drawn alone on this thread at `dpr` and the table's `scale`, the way the picture store
/// is meant to draw it.
inline QImage CardDrawnAlone(int card, int mode, qreal dpr, qreal scale = 1.0) {
    QImage image(qRound(CardWidth * scale * dpr), qRound(CardHeight * scale * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(scale, scale);
    cdtDraw(painter, 0, 0, card, mode, Qt::transparent);
    painter.end();
    return image;
}

/// Names pasted into a name box and what the box keeps: refused characters go first, then the
/// name is cut to its greatest length. Every box that takes a player's name keeps the same.
inline const std::vector<std::pair<QString, QString>>& PastedNames() {
    static const std::vector<std::pair<QString, QString>> cases = {
        {"Li Wei, \u674e\nx", "LiWeix"},
        {"abcdefghij klmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
        {"a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r.s.t.u.v", "abcdefghijklmnopqrst"},
    };
    return cases;
}

/// A window's part by its object name; a missing part fails the test that asked for it.
template <typename T> T* Find(const QObject& parent, const QString& name) {
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
}

/// A text of the game as a window shows it.
inline QString Text(TextId id, int language) {
    return QString::fromStdString(GetText(id, language));
}

/// Types `text` key by key. QTest's key clicks know ASCII only; any other character arrives as
/// the text of an unknown key, as an input method delivers it.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

/// Empties a text box and types `text` into it.
inline void Retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    TypeText(box, text);
}

/// A close request as the window system sends it (the close box, or the desktop logging out).
inline void RequestClose(QWidget& window) {
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
        window.windowHandle());
}

/// Runs `step` every few milliseconds from the event loop, between start() and stop(): a user
/// acting while the game waits inside its own loop.
class Repeating {
  public:
    explicit Repeating(std::function<void()> step) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(step));
    }
    void start() { m_timer.start(); }
    void stop() { m_timer.stop(); }

  private:
    QTimer m_timer;
};

/// A step that answers the message box that is up, if any.
inline std::function<void()> AnswerMessageBox(std::function<void(QMessageBox&)> answer) {
    return [answer = std::move(answer)] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) answer(*box);
    };
}

} // namespace trinka::testing
