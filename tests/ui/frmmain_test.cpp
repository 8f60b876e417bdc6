/*
 * Tests the main window end to end, each test in a fresh temporary folder with its own per-user
 * store. A test writes a settings file, builds frmMain, and plays as a user would through menu
 * actions, mouse clicks, keys and close requests. It reads the results back from the table
 * widget's model, the menus, the notices and the settings file on disk. Triggering menuStart runs
 * a whole game and returns only once the game loop has unwound. The player's moves therefore come
 * from Repeating timers that fire inside the game's own event loop. A second timer answers message
 * boxes, because the first is busy inside a close while a box is up.
 */
#include "core/pace.h"
#include "core/settingsfile.h"
#include "core/tablelayout.h"
#include "ui/frmmain.h"
#include "ui/frmmsg.h"
#include "ui/tablewidget.h"

#include "fixtures.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>

namespace trinka {
namespace {

using namespace trinka::testing;

// The window's parts, found as a player finds them: by what is on screen.
TableWidget* TableOf(const frmMain& window) {
    // Takes the first table widget found under the window; the tests assume there is one.
    return window.findChild<TableWidget*>();
}
const TableModel& ModelOf(const frmMain& window) {
    return TableOf(window)->Model();
}
QAction* MenuAction(const frmMain& window, const char* name) {
    return window.findChild<QAction*>(name);
}
QMenu* MenuOf(const frmMain& window, const char* name) {
    return window.findChild<QMenu*>(name);
}
frmMsg* OpenNotice(const frmMain& window) {
    // The notice stays a child of the window after it closes, so only a visible one counts as
    // open.
    frmMsg* msg = window.findChild<frmMsg*>();
    return msg && msg->isVisible() ? msg : nullptr;
}

class MainWindowTest : public InFreshFolder {
  protected:
    // The fourth line of the settings file. The file is read in binary mode, so the line keeps its
    // trailing carriage return and expected values end in "\r".
    static std::string DataLine() {
        std::ifstream in(SettingsFileName, std::ios::binary);
        std::string line;
        for (int i = 0; i < 4; ++i)
            std::getline(in, line);
        return line;
    }
};

TEST_F(MainWindowTest, SeatsInPlayFollowThePlayerCount) {
    struct Case {
        int players;
        std::vector<int> seats;
    };
    // Two players sit at seats 0 and 3, and seven fill every seat from 0 to 6.
    for (const Case& c : {Case{2, {0, 3}}, Case{4, {0, 1, 3, 5}}, Case{7, {0, 1, 2, 3, 4, 5, 6}}}) {
        WriteSettings([&](GameSettings& s) { s.PlayerCount = static_cast<std::int16_t>(c.players); });
        frmMain window;
        const TableModel& m = ModelOf(window);
        for (int seat = 0; seat < SeatCount; ++seat) {
            const bool inPlay = std::find(c.seats.begin(), c.seats.end(), seat) != c.seats.end();
            const auto s = static_cast<std::size_t>(seat);
            EXPECT_EQ(m.Label2[s].visible, inPlay) << c.players << " players, seat " << seat;
            for (std::size_t k = 0; k < 3; ++k) {
                // Each seat owns three card places, 3 * s to 3 * s + 2. Seat 3, for example, owns
                // places 9, 10 and 11.
                EXPECT_EQ(m.Player[3 * s + k].visible, inPlay);
                if (inPlay) {
                    EXPECT_EQ(m.Player[3 * s + k].picture, PictureBlankPlace);
                }
            }
            // A click on the top card of a seat reaches the handler only where cards lie.
            const auto at = layout::Player[3 * s + 2];
            const auto [hit, index] =
                TableOf(window)->HitTest(QPoint(layout::Px(at.x) + 60, layout::Px(at.y) + 50));
            EXPECT_EQ(hit == TableWidget::Hit::Player, inPlay);
            if (inPlay) {
                EXPECT_EQ(index, 3 * seat + 2);
            }
        }
        // The default names are "?" for the human at seat 0 and "John" at seat 3.
        EXPECT_EQ(m.Label2[0].caption, "?");
        EXPECT_EQ(m.Label2[3].caption, "John");
        EXPECT_EQ(m.Label1.caption, "Welcome to Trinka");
        EXPECT_FALSE(MenuAction(window, "menuEnd")->isEnabled());
    }
}

TEST_F(MainWindowTest, FirstRunInAnEmptyFolderWritesTheDefaultsOnClose) {
    {
        frmMain window;
        window.show();
        EXPECT_EQ(window.windowTitle(), "Trinka");
        // Nothing is written while the window is open; the file appears only when the window
        // closes.
        EXPECT_FALSE(QFile::exists(SettingsFileName));
        EXPECT_TRUE(window.close()) << "no game runs, so nothing is asked";
    }
    EXPECT_EQ(DataLine(), "EACPDNNFCNDANWSQRTZ0003000\r");
}

TEST_F(MainWindowTest, InstallLogChoosesGermanMenusAndNames) {
    // A log in the working folder naming DE makes the first run choose German without any settings
    // file.
    std::ofstream("install.log") << "Setup log\r\n12345678901 DE installed\r\n";
    frmMain window;
    EXPECT_EQ(MenuOf(window, "menuGame")->title(), "Spiel");
    EXPECT_EQ(ModelOf(window).Label2[3].caption, "Werner");
    EXPECT_EQ(ModelOf(window).Command1.caption, "Behalten");
    EXPECT_TRUE(MenuAction(window, "mnuLang_1")->isChecked());
}

TEST_F(MainWindowTest, LanguageMenuRelabelsAndSaves) {
    frmMain window;
    MenuAction(window, "mnuLang_3")->trigger();
    EXPECT_EQ(MenuOf(window, "menuGame")->title(), "Spel");
    EXPECT_EQ(ModelOf(window).Command1.caption, "Houden");
    EXPECT_EQ(TableOf(window)->Command1()->text(), "Houden");
    EXPECT_TRUE(MenuAction(window, "mnuLang_3")->isChecked());
    EXPECT_FALSE(MenuAction(window, "mnuLang_0")->isChecked());
    // Only the languages that exist are shown in the menu, so entries 2 and 6 stay hidden.
    EXPECT_FALSE(MenuAction(window, "mnuLang_2")->isVisible());
    EXPECT_FALSE(MenuAction(window, "mnuLang_6")->isVisible());
    // Each language is offered in its own name, whatever language the menus are in.
    const QStringList names = {"English",    "Deutsch",  "Espa\u00f1ol",
                               "Nederlands", "Italiano", "Fran\u00e7ais"};
    for (int language = 0; language < LanguageCount; ++language) {
        const std::string action = "mnuLang_" + std::to_string(language);
        EXPECT_EQ(MenuAction(window, action.c_str())->text(), names[language]);
    }
    // The chosen language is saved at once as two digits in columns 19 and 20 of the data line.
    EXPECT_EQ(DataLine().substr(19, 2), "03");
}

/// Plays like a patient human: keeps the first hand and swaps on every later turn, reading
/// each notification only as long as the auto-close delay.
TEST_F(MainWindowTest, WholeGamePlayedWithTheMouseEndsWithAWinnerAndAHighScore) {
    // Seven players at full speed. Notices close themselves after 200 ms, and the game goes on
    // after the human drops out, so the game plays through to a winner.
    WriteSettings([](GameSettings& s) {
        s.PlayerCount = 7;
        s.GameSpeed = 0;
        s.AutoCloseNotify = true;
        s.NotifyDelayMs = 200;
        s.StopWhenHumanOut = false;
        s.PlayerNames[0] = "Tester";
    });
    auto window = std::make_unique<frmMain>(20261213);
    window->show();
    QStringList seen; // the notices' texts, in order
    // While a notice is open the step only records its text and drops repeats, because the
    // auto-close dismisses it. Otherwise the step clicks Keep when it is offered and Command2 at
    // every other turn.
    Repeating player([&] {
        if (frmMsg* msg = OpenNotice(*window)) {
            const QString body = msg->findChild<QLabel*>("Label2")->text().trimmed();
            if (seen.isEmpty() || seen.back() != body) seen.push_back(body);
            return;
        }
        QPushButton* keep = TableOf(*window)->Command1();
        if (!keep->isVisible()) return;
        QTest::mouseClick(keep->text() == "Keep" ? keep : TableOf(*window)->Command2(), Qt::LeftButton);
    });
    player.start();
    // Blocks until the game is over, and the timer plays from inside that wait.
    MenuAction(*window, "menuStart")->trigger();
    player.stop();

    EXPECT_TRUE(MenuAction(*window, "menuStart")->isEnabled());
    EXPECT_FALSE(MenuAction(*window, "menuEnd")->isEnabled());
    EXPECT_EQ(ModelOf(*window).Label1.caption, "Game Over");
    GameSettings stored; // the high score is saved as soon as it is made
    LoadSettings(stored);
    const auto scores = stored.HighScores;
    // Names are stored padded with spaces, so the trailing spaces are cut before comparing.
    std::string winner = scores[0][0];
    winner.erase(winner.find_last_not_of(' ') + 1);
    EXPECT_NE(winner, "Vandor") << "a win in fewer than 50 rounds tops the default table";
    // The second column marks whether the winner was the human ("H") or a computer ("C").
    EXPECT_EQ(scores[0][1], winner == "Tester" ? "H" : "C");
    EXPECT_TRUE(seen.contains(QString::fromStdString("The winner is " + winner)))
        << seen.join(" | ").toStdString();
    EXPECT_TRUE(seen.contains(QString::fromStdString(winner + " made it into the highscores at position 1")));
    EXPECT_NE(scores[0][2], "50");
}

/// Plays with the keys alone: F2 starts, the name is typed, Enter closes each notice; the first
/// hand is kept with Tab and Enter, then turns alternate between an exchange by digits and a swap
/// reached with the arrow keys and played with Space.
TEST_F(MainWindowTest, WholeGamePlayedWithTheKeysAloneEndsWithAWinner) {
    WriteSettings([](GameSettings& s) {
        s.PlayerCount = 4;
        s.GameSpeed = 0;
        s.StopWhenHumanOut = false;
    });
    auto window = std::make_unique<frmMain>(20261214);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    TableWidget* table = TableOf(*window);
    QStringList seen;
    int turns = 0;
    bool exchanged = false, swapped = false, kept = false;
    // Presses the key up to 12 times until the focus ring reaches the place, then reports whether
    // it got there.
    const auto focusOn = [&](TablePlace place, Qt::Key key) {
        for (int i = 0; i < 12 && table->FocusedPlace() != place; ++i)
            QTest::keyClick(table, key);
        return table->FocusedPlace() == place;
    };
    Repeating player([&] {
        // A notice with an empty name box gets "Keys" typed into it. Return then goes to the box
        // when it is shown and to the notice otherwise.
        if (frmMsg* msg = OpenNotice(*window)) {
            QLineEdit* name = msg->findChild<QLineEdit*>("txtName");
            if (name->isVisible() && name->text().isEmpty()) TypeText(name, "Keys");
            const QString body = msg->findChild<QLabel*>("Label2")->text().trimmed();
            if (seen.isEmpty() || seen.back() != body) seen.push_back(body);
            QTest::keyClick(name->isVisible() ? static_cast<QWidget*>(name) : msg, Qt::Key_Return);
            return;
        }
        // Command2 is visible only during the human's turn.
        if (!table->Command2()->isVisible()) return;
        if (table->Command1()->text() == "Keep") {
            if (focusOn({PlaceKind::Button, 0}, Qt::Key_Tab)) QTest::keyClick(table, Qt::Key_Return);
            kept = true;
            return;
        }
        if (ModelOf(*window).Player[0].dy != 0) { // the first card is chosen: take the first table card
            QTest::keyClick(table, Qt::Key_4);
            exchanged = true;
            return;
        }
        // Odd turns press 1 to lift the first card, and the next step exchanges it with 4. Even
        // turns reach the second button with the arrows and press it with Space.
        if (++turns % 2 == 1) {
            QTest::keyClick(table, Qt::Key_1);
            return;
        }
        QTest::keyClick(table, Qt::Key_Down); // the ring shows on the first card
        QTest::keyClick(table, Qt::Key_Down); // and goes down to the buttons
        if (focusOn({PlaceKind::Button, 1}, Qt::Key_Right)) {
            QTest::keyClick(table, Qt::Key_Space);
            swapped = true;
        }
    });
    player.start();
    // F2 goes to the window handle, as a key press from the window system does. The call returns
    // when the game ends.
    QTest::keyClick(window->windowHandle(), Qt::Key_F2);
    player.stop();

    EXPECT_EQ(ModelOf(*window).Label1.caption, "Game Over");
    EXPECT_TRUE(kept && exchanged && swapped) << kept << exchanged << swapped;
    EXPECT_EQ(ModelOf(*window).Label2[0].caption, "Keys");
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const QString& s) {
        return s.startsWith("The winner is ");
    })) << seen.join(" | ").toStdString();
}

TEST_F(MainWindowTest, TheWindowScalesItsTableAndComesBackAsItWasLeft) {
    QSize scaled;
    {
        frmMain window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        TableWidget* table = TableOf(window);
        EXPECT_EQ(table->size(), TableScale::DesignSize);
        // A window smaller than the design size still leaves the table at the design size.
        window.resize(200, 150); // the design size is the least it takes
        EXPECT_EQ(table->size(), TableScale::DesignSize);
        // Adding half the design size in each direction turns the factor to 1.5, starting from the
        // least size.
        window.resize(window.size() + TableScale::DesignSize / 2);
        EXPECT_DOUBLE_EQ(table->Scale().Factor(), 1.5);
        scaled = window.size();
        MenuAction(window, "menuFullScreen")->trigger();
        EXPECT_TRUE(window.isFullScreen());
        // F11 leaves full screen and also unchecks the menu action.
        QTest::keyClick(window.windowHandle(), Qt::Key_F11);
        EXPECT_FALSE(window.isFullScreen());
        EXPECT_FALSE(MenuAction(window, "menuFullScreen")->isChecked());
        EXPECT_TRUE(window.close());
    }
    // The new window takes its size and scale from the settings saved on the close above.
    frmMain again;
    again.show();
    EXPECT_EQ(again.size(), scaled);
    EXPECT_DOUBLE_EQ(TableOf(again)->Scale().Factor(), 1.5);
    // The cards were drawn for that size at start-up: the first paint, before any pause, is the
    // crisp one already.
    const QRect place = TableOf(again)->PlaceRect({PlaceKind::Card, 0});
    const QImage first = TableOf(again)->grab(place).toImage();
    // After a pause the same region must be unchanged. This shows that no later redraw replaces
    // the first picture.
    QTest::qWait(200);
    EXPECT_EQ(first, TableOf(again)->grab(place).toImage());
}

// The View menu's choices show at once and come back with the next window.
TEST_F(MainWindowTest, ViewChoicesTakeEffectAndAreRemembered) {
    WriteSettings([](GameSettings& s) {
        s.PlayerNames[0] = "Tester";
        s.GameSpeed = 0;
        // No round-start notice, so the first turn comes straight to the human.
        s.NotifyRoundStart = false;
    });
    {
        frmMain window(7);
        window.show();
        EXPECT_FALSE(MenuAction(window, "menuShowHandValue")->isChecked()) << "off by default";
        MenuAction(window, "menuShowHandValue")->trigger();
        MenuAction(window, "menuSound")->trigger();
        std::optional<int> shown, expected;
        // At the human's first turn, the step records the value shown and computes the expected
        // one from seat 0's three cards. It then ends the game so that menuStart returns.
        Repeating player([&] {
            const TableModel& m = ModelOf(window);
            if (!TableOf(window)->Command2()->isVisible() || OpenNotice(window)) return;
            shown = TableOf(window)->HandValueShown();
            expected =
                HandValueOf(static_cast<Card>(m.Player[0].picture), static_cast<Card>(m.Player[1].picture),
                            static_cast<Card>(m.Player[2].picture), true);
            MenuAction(window, "menuEnd")->trigger();
        });
        player.start();
        MenuAction(window, "menuStart")->trigger();
        player.stop();
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(TableOf(window)->HandValueShown(), std::nullopt) << "no hand, no value";
        EXPECT_TRUE(window.close());
    }
    // The window is not shown; the menu checks are read from settings at construction.
    frmMain again;
    EXPECT_TRUE(MenuAction(again, "menuShowHandValue")->isChecked());
    EXPECT_FALSE(MenuAction(again, "menuSound")->isChecked());
}

// Qt's own buttons follow the game's language, and come back to English with it.
TEST_F(MainWindowTest, MessageBoxButtonsSpeakTheGamesLanguage) {
    frmMain window;
    struct Case {
        const char* action;
        QString yes, no;
    };
    for (const Case& c : {Case{"mnuLang_1", "&Ja", "&Nein"}, Case{"mnuLang_3", "&Ja", "&Nee"},
                          Case{"mnuLang_5", "&Oui", "&Non"}, Case{"mnuLang_0", "&Yes", "&No"}}) {
        // Switching language also changes Qt's standard button texts for boxes created afterwards.
        // The last case checks the return to English.
        MenuAction(window, c.action)->trigger();
        QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), c.yes) << c.action;
        EXPECT_EQ(box.button(QMessageBox::No)->text(), c.no) << c.action;
    }
}

TEST_F(MainWindowTest, AFailedSaveOnClosingIsReportedOnceAndTheWindowStillCloses) {
    frmMain window;
    window.show();
    // A folder with the settings file's name makes the save on close fail.
    ASSERT_TRUE(QDir().mkdir(SettingsFileName)); // a folder where the file should be
    QStringList reports;
    // Records each box's title and text and accepts it, so a second report would show up as a
    // second entry.
    Repeating answer(AnswerMessageBox([&](QMessageBox& box) {
        reports << box.windowTitle() + ": " + box.text();
        box.accept();
    }));
    answer.start();
    EXPECT_TRUE(window.close());
    EXPECT_EQ(reports, QStringList{"Disk Error: Could not write [trinka.ini] !"});
    EXPECT_TRUE(QFileInfo(SettingsFileName).isDir());
}

enum class Moment { ComputerPause, HumanTurn, Notice, NameQuestion };
enum class Stop { EndGame, CloseAnsweredYes };

struct StopCase {
    const char* name;
    Moment moment;
    Stop stop;
};

// End Game, or a close answered Yes, in each kind of wait of the real window: the game loop
// unwinds at once, the table is the empty one, and a close then really closes the window.
TEST_F(MainWindowTest, EndGameOrCloseInEveryKindOfWait) {
    const StopCase cases[] = {
        {"End Game in a computer's pause", Moment::ComputerPause, Stop::EndGame},
        {"End Game in the human's turn", Moment::HumanTurn, Stop::EndGame},
        {"close in a computer's pause", Moment::ComputerPause, Stop::CloseAnsweredYes},
        {"close in the human's turn", Moment::HumanTurn, Stop::CloseAnsweredYes},
        {"close while a notice is open", Moment::Notice, Stop::CloseAnsweredYes},
        {"close in the name question", Moment::NameQuestion, Stop::CloseAnsweredYes},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings([&](GameSettings& s) {
            // In a pause of 1.7 s a stop must not wait for the pace; elsewhere the game goes fast.
            s.GameSpeed = c.moment == Moment::ComputerPause ? 2 : 0;
            s.NotifyRoundStart = c.moment == Moment::Notice;
            s.PlayerNames[0] = c.moment == Moment::NameQuestion ? "?" : "Tester";
        });
        auto window = std::make_unique<frmMain>(7);
        window->show();
        bool stopped = false;
        bool asked = false;
        // A timer of its own: the player's is busy inside the close while the box is up.
        Repeating answer(AnswerMessageBox([&](QMessageBox& box) {
            asked = true;
            box.button(QMessageBox::Yes)->click();
        }));
        // The stopped flag makes the step act once. Later ticks during the unwinding do nothing.
        Repeating player([&] {
            const TableModel& m = ModelOf(*window);
            if (stopped) return;
            frmMsg* notice = OpenNotice(*window);
            const bool naming = notice && notice->findChild<QLineEdit*>("txtName")->isVisible();
            bool now = false;
            switch (c.moment) {
            case Moment::ComputerPause:
                // A click on the human's card during a computer's move must change nothing.
                if (!notice && m.Timer2) {
                    QTest::mouseClick(TableOf(*window), Qt::LeftButton, {}, QPoint(240, 300));
                    now = true;
                }
                break;
            case Moment::HumanTurn:
                now = !notice && m.Command1.visible;
                break;
            case Moment::Notice:
                now = notice && !naming;
                break;
            case Moment::NameQuestion:
                now = naming;
                break;
            }
            // Notices that are not the moment under test are dismissed with Return, so the game
            // moves on to that moment.
            if (notice && !now) {
                QTest::keyClick(notice, Qt::Key_Return);
                return;
            }
            if (!now) return;
            stopped = true;
            if (c.stop == Stop::EndGame)
                MenuAction(*window, "menuEnd")->trigger();
            else
                RequestClose(*window);
        });
        answer.start();
        player.start();
        MenuAction(*window, "menuStart")->trigger(); // returns once the game loop has unwound
        player.stop();
        answer.stop();

        ASSERT_TRUE(stopped);
        EXPECT_EQ(OpenNotice(*window), nullptr);
        const TableModel& m = ModelOf(*window);
        // After a stop every card place is back at its home and the draw pile is blank. Markers
        // and buttons are hidden, and no computer move is pending.
        for (const Sprite& card : m.Player)
            EXPECT_TRUE(card.dx == 0 && card.dy == 0) << "a card place left off its home";
        for (const Sprite& card : m.Main)
            EXPECT_EQ(card, (Sprite{true, PictureBlankPlace, 0, 0}));
        for (const ActionMarker& marker : m.imgAction)
            EXPECT_FALSE(marker.visible);
        EXPECT_FALSE(m.Command1.visible || m.Command2.visible || m.Timer2);
        EXPECT_TRUE(MenuAction(*window, "menuStart")->isEnabled());
        if (c.stop == Stop::EndGame) {
            EXPECT_EQ(m.Label1.caption, "Game Over");
            EXPECT_TRUE(window->isVisible());
        } else {
            EXPECT_TRUE(asked);
            // The window closes only after the game loop has unwound, so the check waits up to two
            // seconds.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 2000)) << "the window closes";
            EXPECT_EQ(DataLine().substr(0, 1), "E") << "saved while closing";
        }
    }
}

// Answered No, the close question leaves the game running where it was.
TEST_F(MainWindowTest, CloseAnsweredNoDuringANoticeKeepsPlaying) {
    WriteSettings([](GameSettings& s) {
        s.PlayerNames[0] = "Tester";
        s.GameSpeed = 0;
        s.NotifyRoundStart = true;
    });
    frmMain window(7);
    window.show();
    int asked = 0;
    bool endedGame = false;
    Repeating answer(AnswerMessageBox([&](QMessageBox& box) {
        ++asked;
        box.button(QMessageBox::No)->click();
    }));
    Repeating player([&] {
        frmMsg* notice = OpenNotice(window);
        // The first notice brings a close request, which the answer timer refuses with No. Later
        // notices are dismissed with Return.
        if (notice && asked == 0) {
            RequestClose(window);
        } else if (notice) {
            QTest::keyClick(notice, Qt::Key_Return);
        } else if (asked > 0 && !endedGame && ModelOf(window).Command1.visible) {
            endedGame = true; // the game went on to the human's turn
            MenuAction(window, "menuEnd")->trigger();
        }
    });
    answer.start();
    player.start();
    MenuAction(window, "menuStart")->trigger();
    player.stop();
    answer.stop();
    // The question came exactly once, because the close was requested once.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(endedGame);
    EXPECT_TRUE(window.isVisible());
}

} // namespace
} // namespace trinka
