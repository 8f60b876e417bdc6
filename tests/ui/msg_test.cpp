/*
 * Drives the notification window over a shown parent widget. The tests check which picture each
 * kind of notice shows and how it blocks the owner's input while letting its close request
 * through. They also check how name entry filters, stores or abandons a name, which keys and
 * timers close a notice, and where it sits and how large it is against the table area. ShowAndRun
 * queues a check before calling Show, which does not return until the window is gone; the check
 * runs meanwhile, notes whether it closed the window, then unloads it. Settings and game state are
 * shared members the window writes to, and tests read them afterwards.
 */
#include "art/artwork.h"
#include "core/gamesettings.h"
#include "core/gamestate.h"
#include "core/host.h"
#include "core/texts.h"
#include "ui/frmmsg.h"

#include "fixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace trinka;
using namespace trinka::testing;

namespace {

// The table's rectangle within the main window, on which notices centre.
const QRect TableArea(48, 40, 593, 345);

class MsgTest : public ::testing::Test {
  protected:
    MsgTest() {
        // The parent is placed and shown before any notice. The first player's name starts as "?",
        // so a test can tell whether a name was stored.
        mainWindow.setGeometry(140, 90, 688, 481);
        mainWindow.show();
        settings.PlayerNames[0] = "?";
    }

    // Shows a notification, runs `step` once it is up, and closes it if `step` did not.
    // Returns whether `step` left the window closed.
    bool ShowAndRun(frmMsg& window, int kind, const std::function<void()>& step,
                    const QString& text = "Body") {
        bool ran = false;
        bool closed = false;
        // Queued with no delay on the window, so it runs on the first pass of the event loop once
        // Show has put the window up.
        QTimer::singleShot(0, &window, [&] {
            step();
            ran = true;
            closed = !window.isVisible();
            // Unload lets Show return even when step left the window open.
            window.Unload();
        });
        window.Show(text, "Title", kind);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(window.isVisible());
        return closed;
    }
    bool ShowAndRun(int kind, const std::function<void()>& step, const QString& text = "Body") {
        return ShowAndRun(msg, kind, step, text);
    }

    // The name field must hold the focus by the time the user types.
    QWidget* NameFieldWithFocus() {
        QLineEdit* field = Find<QLineEdit>(msg, "txtName");
        // Focus may arrive after the window appears, so this waits up to 2 s. The application's
        // focus widget is returned, so keys go where a user's would.
        EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 2000));
        return QApplication::focusWidget();
    }

    QWidget mainWindow;
    GameSettings settings;
    GameState state;
    frmMsg msg{settings, state, &mainWindow, TableArea};
};

using Picture = QPixmap (*)(qreal);

struct PictureCase {
    int kind;
    const char* slot; // nullptr: text only
    Picture picture;
};

TEST_F(MsgTest, EachKindShowsItsOwnPictureAndNoLeftoverFromTheLast) {
    // The bare numbers and MsgPlain show no picture. They are placed between picture kinds, so
    // each slot must be hidden again after a kind that used it.
    const PictureCase cases[] = {
        {MsgSwap, "imgI", artwork::MessageSwap},
        {MsgWinner, "imgWinner", artwork::MessageWinner},
        {7, nullptr, nullptr},
        {MsgKnock, "imgI", artwork::MessageKnock},
        {MsgTrinka, "imgTrinka", artwork::MessageTrinka},
        {11, nullptr, nullptr},
        {MsgOut, "imgI", artwork::MessageOut},
        {MsgHighScore, "imgI", artwork::MessageHighScore},
        {100, nullptr, nullptr},
        {MsgPlain, nullptr, nullptr},
        {-3, nullptr, nullptr},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.kind);
        ShowAndRun(c.kind, [&] {
            EXPECT_EQ(Find<QLabel>(msg, "Label1")->text(), "Title");
            EXPECT_EQ(Find<QLabel>(msg, "Label2")->text(), "Body");
            EXPECT_FALSE(Find<QLineEdit>(msg, "txtName")->isVisible());
            for (const char* slot : {"imgI", "imgWinner", "imgTrinka"}) {
                QLabel* label = Find<QLabel>(msg, slot);
                const bool expected = c.slot && QString(slot) == c.slot;
                EXPECT_EQ(label->isVisible(), expected) << slot;
                if (!expected) continue;
                // The expected picture is rendered at the window's device pixel ratio, so the
                // comparison is pixel for pixel.
                const QImage wanted = c.picture(msg.devicePixelRatioF()).toImage();
                EXPECT_EQ(label->pixmap().toImage(), wanted) << slot;
                if (label != Find<QLabel>(msg, "imgI")) {
                    // The two larger slots are centred across the window. For example, width 200
                    // in a 500 px window sits at x 150, and 2·150+200−500 = 0, within the 1 px
                    // allowed for rounding.
                    EXPECT_LE(std::abs(2 * label->x() + label->width() - msg.width()), 1) << slot;
                }
            }
        });
    }
}

TEST_F(MsgTest, NewRoundStartsTheBodyTwoLinesLower) {
    ShowAndRun(
        MsgNewRound,
        [&] {
            // A new-round body starts with two newlines before the given text, and no picture is
            // shown.
            EXPECT_EQ(Find<QLabel>(msg, "Label2")->text(), "\n\nRound 4");
            for (const char* slot : {"imgI", "imgWinner", "imgTrinka"})
                EXPECT_FALSE(Find<QLabel>(msg, slot)->isVisible()) << slot;
        },
        "Round 4");
}

// The notice keeps the player's input from the main window as a modal window would, but the
// window system's close request for the main window still arrives.
TEST_F(MsgTest, BlocksTheMainWindowsInputButNotItsCloseWithTheContinueCaption) {
    // Counts presses and close requests; it ignores each close, so the owner stays up for the rest
    // of the test.
    struct Probe : QWidget {
        int presses = 0;
        int closes = 0;
        void mousePressEvent(QMouseEvent*) override { ++presses; }
        void closeEvent(QCloseEvent* e) override {
            ++closes;
            e->ignore();
        }
    } owner;
    owner.setGeometry(140, 90, 688, 481);
    owner.show();
    frmMsg notice(settings, state, &owner, TableArea);
    ShowAndRun(notice, MsgPlain, [&] {
        QTest::mouseClick(&owner, Qt::LeftButton, {}, QPoint(100, 100));
        EXPECT_EQ(owner.presses, 0) << "a click on the table behind a notice";
        RequestClose(owner);
        EXPECT_EQ(owner.closes, 1) << "the close request reaches the main window";
        EXPECT_TRUE(notice.isVisible());
        QPushButton* button = notice.findChild<QPushButton*>("cmdOK");
        EXPECT_TRUE(button->isVisible());
        // The Continue caption is text 0 in the settings' language.
        EXPECT_EQ(button->text(), QString::fromStdString(GetText(0, settings.Language)));
    });
    // This click comes after Show has returned, when no notice is up any more.
    QTest::mouseClick(&owner, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(owner.presses, 1) << "input comes back once the notice is gone";
}

struct NameCase {
    QString typed;
    QString stored;
    bool byButton;
};

TEST_F(MsgTest, NameEntryStoresWhatTheFieldLetsThrough) {
    // Spaces, hyphens, '!' and '/' are dropped, while letters, digits, ':' and '@' are kept. The
    // result is cut to 20 characters: the alphabet keeps a to t. No-break spaces are kept, and two
    // plain spaces leave an empty name.
    const NameCase cases[] = {
        {"Anna", "Anna", false},
        {"Jo Ann-Lee!", "JoAnnLee", false},
        {"Zo\u00eb \u00d8deg\u00e5rd", "Zo\u00eb\u00d8deg\u00e5rd", true},
        {"/0:@\u00ff", "0:@\u00ff", false},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst", false},
        {"\u00a0Ann\u00a0", "\u00a0Ann\u00a0", false}, // no trimming
        {"", "", false},
        {"  ", "", true},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        settings.PlayerNames[0] = "?";
        const bool closed = ShowAndRun(MsgNameEntry, [&] {
            QWidget* field = NameFieldWithFocus();
            // The field starts empty even though the stored name is "?".
            EXPECT_TRUE(Find<QLineEdit>(msg, "txtName")->text().isEmpty());
            EXPECT_TRUE(Find<QPushButton>(msg, "cmdOK")->isVisible());
            TypeText(field, c.typed);
            EXPECT_TRUE(msg.isVisible());
            if (c.byButton)
                QTest::mouseClick(Find<QPushButton>(msg, "cmdOK"), Qt::LeftButton);
            else
                QTest::keyClick(field, Qt::Key_Return);
        });
        // Return or OK closes the notice and stores the name without setting GameAbort.
        EXPECT_TRUE(closed);
        EXPECT_EQ(QString::fromStdString(settings.PlayerNames[0]), c.stored);
        EXPECT_FALSE(state.GameAbort);
    }
}

TEST_F(MsgTest, PastedNameIsFilteredBeforeItIsCut) {
    for (const auto& [pasted, stored] : PastedNames()) {
        SCOPED_TRACE(pasted.toStdString());
        QGuiApplication::clipboard()->setText(pasted);
        ShowAndRun(MsgNameEntry, [&] {
            QWidget* field = NameFieldWithFocus();
            // Ctrl+V pastes into the focused field; the pasted text must already be filtered and
            // cut in the field, not only once stored.
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(Find<QLineEdit>(msg, "txtName")->text(), stored);
            // Key_Enter on the keypad accepts just as Return does.
            QTest::keyClick(field, Qt::Key_Enter);
        });
        EXPECT_EQ(QString::fromStdString(settings.PlayerNames[0]), stored);
    }
}

TEST_F(MsgTest, EscInNameEntryAbortsAndKeepsTheName) {
    settings.PlayerNames[0] = "Old";
    const bool closed = ShowAndRun(MsgNameEntry, [&] {
        QWidget* field = NameFieldWithFocus();
        QTest::keyClicks(field, "New");
        // Escape closes name entry, sets GameAbort and leaves the old name in place.
        QTest::keyClick(field, Qt::Key_Escape);
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(state.GameAbort);
    EXPECT_EQ(settings.PlayerNames[0], "Old");
}

TEST_F(MsgTest, UnloadClosesWithoutStoringAndTheWindowServesAgain) {
    settings.PlayerNames[0] = "Old";
    // Two rounds show that one window can be shown again after Unload; each time nothing is stored
    // and nothing is aborted.
    for (int round = 0; round < 2; ++round) {
        ShowAndRun(MsgNameEntry, [&] {
            QTest::keyClicks(NameFieldWithFocus(), "New");
            msg.Unload();
            EXPECT_FALSE(msg.isVisible());
        });
        EXPECT_EQ(settings.PlayerNames[0], "Old");
        EXPECT_FALSE(state.GameAbort);
    }
}

struct KeyCase {
    Qt::Key key;
    bool autoClose;
};

TEST_F(MsgTest, AnyKeyClosesAPlainNotificationWithoutAborting) {
    // The 10 s delay means that, with auto-close on, the key and not the timer closes the notice.
    const KeyCase cases[] = {
        {Qt::Key_Escape, false}, {Qt::Key_Return, false}, {Qt::Key_X, false},
        {Qt::Key_Space, false},  {Qt::Key_Escape, true},  {Qt::Key_1, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        settings.AutoCloseNotify = c.autoClose;
        settings.NotifyDelayMs = 10000;
        const bool closed = ShowAndRun(MsgKnock, [&] {
            // Keys go to the focus widget when there is one, otherwise to the window itself.
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &msg;
            QTest::keyClick(target, c.key);
        });
        EXPECT_TRUE(closed);
        EXPECT_FALSE(state.GameAbort);
        EXPECT_EQ(settings.PlayerNames[0], "?");
    }
}

TEST_F(MsgTest, ModifierKeyAloneDoesNotClose) {
    // Shift alone leaves the notice open; the Unload in ShowAndRun closes it afterwards.
    const bool closed = ShowAndRun(MsgPlain, [&] { QTest::keyClick(&msg, Qt::Key_Shift); });
    EXPECT_FALSE(closed);
}

TEST_F(MsgTest, AutoCloseHidesContinueAndClosesByItself) {
    settings.AutoCloseNotify = true;
    settings.NotifyDelayMs = 200;
    const bool closed = ShowAndRun(MsgSwap, [&] {
        EXPECT_FALSE(Find<QPushButton>(msg, "cmdOK")->isVisible());
        // Waits up to 5 s for the 200 ms timer to close the window with no input at all.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !msg.isVisible(); }, 5000));
    });
    EXPECT_TRUE(closed);
    EXPECT_FALSE(state.GameAbort);
}

TEST_F(MsgTest, NameEntryIgnoresAutoClose) {
    settings.AutoCloseNotify = true;
    settings.NotifyDelayMs = 200;
    const bool closed = ShowAndRun(MsgNameEntry, [&] {
        EXPECT_TRUE(Find<QPushButton>(msg, "cmdOK")->isVisible());
        // Name entry never starts tmrMsg, so the window is still open after twice the delay.
        EXPECT_FALSE(Find<QTimer>(msg, "tmrMsg")->isActive());
        QTest::qWait(2 * settings.NotifyDelayMs);
        EXPECT_TRUE(msg.isVisible());
    });
    EXPECT_FALSE(closed);
    EXPECT_EQ(settings.PlayerNames[0], "?");
}

TEST_F(MsgTest, CentresOnTheTableFromTheMainWindowsOuterPosition) {
    // Expected centre: the main window's outer frame corner plus the table's offset plus half its
    // size. With the first table, x is frame x + 48 + 296.5 = frame x + 344.5.
    const std::pair<QPoint, QRect> cases[] = {
        {{140, 90}, TableArea},
        {{7, 333}, QRect(0, 0, 401, 175)},
        {{300, 20}, QRect(13, 9, 120, 60)}, // table smaller than the window
    };
    for (const auto& [position, table] : cases) {
        SCOPED_TRACE(position.x());
        mainWindow.move(position);
        frmMsg window(settings, state, &mainWindow, table);
        ShowAndRun(window, MsgPlain, [&] {
            const QPoint outer = mainWindow.frameGeometry().topLeft();
            const double tableCentreX = outer.x() + table.left() + table.width() / 2.0;
            const double tableCentreY = outer.y() + table.top() + table.height() / 2.0;
            EXPECT_LE(std::abs(window.x() + window.width() / 2.0 - tableCentreX), 0.5);
            EXPECT_LE(std::abs(window.y() + window.height() / 2.0 - tableCentreY), 0.5);
        });
    }
}

// On a scaled table the notice grows with it, text and pictures too, and still centres on the table.
TEST_F(MsgTest, OnAScaledTableTheNoticeScalesWithItAndStaysCentred) {
    QSize designSize;
    qreal designPoints = 0;
    QSize designIcon;
    for (const qreal scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        // The table rectangle is scaled and rounded like the window's, e.g. at 1.5 the left edge
        // becomes 72 and the width 890.
        const QRect table(qRound(48 * scale), qRound(40 * scale), qRound(593 * scale), qRound(345 * scale));
        frmMsg window(settings, state, &mainWindow, table, scale);
        ShowAndRun(window, MsgKnock, [&] {
            const QPoint outer = mainWindow.frameGeometry().topLeft();
            // QRect::center() uses the inclusive right edge: left 72 and width 890 give 516, while
            // the true middle is 517, hence the added 0.5.
            EXPECT_LE(std::abs(window.x() + window.width() / 2.0 - (outer.x() + table.center().x() + 0.5)),
                      1.0);
            EXPECT_LE(std::abs(window.y() + window.height() / 2.0 - (outer.y() + table.center().y() + 0.5)),
                      1.0);
            const qreal points = Find<QLabel>(window, "Label2")->font().pointSizeF();
            const QSize icon = Find<QLabel>(window, "imgI")->size();
            // The first pass records the unscaled sizes; later passes expect the window, font and
            // picture to grow in proportion.
            if (scale == 1.0) {
                designSize = window.size();
                designPoints = points;
                designIcon = icon;
                return;
            }
            EXPECT_NEAR(window.width(), designSize.width() * scale, 1.0);
            EXPECT_NEAR(window.height(), designSize.height() * scale, 1.0);
            EXPECT_NEAR(points, designPoints * scale, 0.01);
            EXPECT_NEAR(icon.width(), designIcon.width() * scale, 1.0);
        });
    }
}

struct DragCase {
    const char* target; // nullptr: the window itself
    QPoint press;
    int kind;
    bool moves;
    bool closesOnRelease;
    Qt::MouseButton button;
};

// Only Continue, a key or the timer closes a notice: a click on its body, with either button,
// does nothing.
TEST_F(MsgTest, DraggingByTheHeaderMovesTheWindowAndABodyClickDoesNothing) {
    const QPoint delta(37, -21);
    // Presses near the top of the window or on Label1 drag the window by delta with either button;
    // presses lower down or on the body label leave it where it is. No case closes the notice.
    const DragCase cases[] = {
        {nullptr, {300, 5}, MsgPlain, true, false, Qt::LeftButton},
        {"Label1", {60, 8}, MsgPlain, true, false, Qt::RightButton},
        {nullptr, {200, 60}, MsgPlain, false, false, Qt::LeftButton},
        {nullptr, {200, 60}, MsgKnock, false, false, Qt::RightButton},
        {"Label2", {100, 20}, MsgPlain, false, false, Qt::LeftButton},
        {nullptr, {200, 60}, MsgNameEntry, false, false, Qt::LeftButton},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.target ? c.target : "window") << " kind " << c.kind);
        const bool closed = ShowAndRun(c.kind, [&] {
            QWidget* target = c.target ? Find<QWidget>(msg, c.target) : &msg;
            const QPoint start = msg.pos();
            QTest::mousePress(target, c.button, {}, c.press);
            QTest::mouseMove(target, c.press + delta);
            EXPECT_EQ(msg.pos(), c.moves ? start + delta : start);
            // The release is sent where the pointer now lies relative to the target after any
            // move; a full click follows to show that neither one closes the notice.
            QTest::mouseRelease(target, c.button, {}, c.press + delta - (msg.pos() - start));
            QTest::mouseClick(target, c.button, {}, c.press);
        });
        EXPECT_EQ(closed, c.closesOnRelease);
    }
}

} // namespace
