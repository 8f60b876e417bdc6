#include "engine/frmtable.h"
#include "engine/pace.h"
#include "engine/tablelayout.h"
#include "settings/frmmain.h"
#include "settings/settingsfile.h"
#include "ui/frmmsg.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace trinka {
namespace {

/// Each test runs the game in a fresh, empty working folder, as a first run would.
class MainWindowTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString previous = QDir::currentPath();

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir::setCurrent(dir.path());
    }
    void TearDown() override { QDir::setCurrent(previous); }

    static void WriteSettings(const std::function<void(GameSettings&)>& change) {
        GameSettings settings;
        SetDefaultSettings(settings);
        change(settings);
        ASSERT_TRUE(SaveSettings(settings));
    }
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
    for (const Case& c : {Case{2, {0, 3}}, Case{4, {0, 1, 3, 5}}, Case{7, {0, 1, 2, 3, 4, 5, 6}}}) {
        WriteSettings([&](GameSettings& s) { s.PlayerCount = static_cast<std::int16_t>(c.players); });
        frmMain window;
        const TableModel& m = window.Model();
        for (int seat = 0; seat < SeatCount; ++seat) {
            const bool inPlay = std::find(c.seats.begin(), c.seats.end(), seat) != c.seats.end();
            const auto s = static_cast<std::size_t>(seat);
            EXPECT_EQ(m.Label2[s].visible, inPlay) << c.players << " players, seat " << seat;
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_EQ(m.Player[3 * s + k].visible, inPlay);
                if (inPlay) {
                    EXPECT_EQ(m.Player[3 * s + k].picture, PictureBlankPlace);
                }
            }
            // A click on the top card of a seat reaches the handler only where cards lie.
            const auto at = layout::Player[3 * s + 2];
            const auto [hit, index] =
                window.Table()->HitTest(QPoint(layout::Px(at.x) + 60, layout::Px(at.y) + 50));
            EXPECT_EQ(hit == TableWidget::Hit::Player, inPlay);
            if (inPlay) {
                EXPECT_EQ(index, 3 * seat + 2);
            }
        }
        EXPECT_EQ(m.Label2[0].caption, "?");
        EXPECT_EQ(m.Label2[3].caption, "John");
        EXPECT_EQ(m.Label1.caption, "Welcome to Trinka");
        EXPECT_FALSE(window.MenuAction("menuEnd")->isEnabled());
    }
}

TEST_F(MainWindowTest, FirstRunInAnEmptyFolderWritesTheDefaultsOnClose) {
    {
        frmMain window;
        window.show();
        EXPECT_EQ(window.windowTitle(), "Trinka");
        EXPECT_FALSE(QFile::exists(SettingsFileName));
        EXPECT_TRUE(window.close()) << "no game runs, so nothing is asked";
    }
    EXPECT_EQ(DataLine(), "EACPDNNFCNDANWSQRTZ0003000\r");
}

TEST_F(MainWindowTest, InstallLogChoosesGermanMenusAndNames) {
    std::ofstream("install.log") << "Setup log\r\n12345678901 DE installed\r\n";
    frmMain window;
    EXPECT_EQ(window.Menu("menuGame")->title(), "Spiel");
    EXPECT_EQ(window.Model().Label2[3].caption, "Werner");
    EXPECT_EQ(window.Model().Command1.caption, "Behalten");
    EXPECT_TRUE(window.MenuAction("mnuLang_1")->isChecked());
}

TEST_F(MainWindowTest, LanguageMenuRelabelsAndSaves) {
    frmMain window;
    window.MenuAction("mnuLang_3")->trigger();
    EXPECT_EQ(window.Menu("menuGame")->title(), "Spel");
    EXPECT_EQ(window.Model().Command1.caption, "Houden");
    EXPECT_EQ(window.Table()->Command1()->text(), "Houden");
    EXPECT_TRUE(window.MenuAction("mnuLang_3")->isChecked());
    EXPECT_FALSE(window.MenuAction("mnuLang_0")->isChecked());
    EXPECT_FALSE(window.MenuAction("mnuLang_2")->isVisible());
    EXPECT_FALSE(window.MenuAction("mnuLang_6")->isVisible());
    EXPECT_EQ(DataLine().substr(19, 2), "03");
}

TEST_F(MainWindowTest, WaitTickReturnsAtOnceWhenTheGameIsStopped) {
    frmMain window;
    SetPace(window.Context(), 1700);
    window.State().GameAbort = true;
    WaitTick(window.Context());
    EXPECT_FALSE(window.State().TimerTick);
    EXPECT_FALSE(window.Model().Timer2);

    window.State().GameAbort = false;
    SetPace(window.Context(), 1);
    WaitTick(window.Context());
    EXPECT_TRUE(window.State().TimerTick) << "one tick of the pace timer ends the wait";
}

/// Plays like a patient human: keeps the first hand and swaps on every later turn, reading
/// each notification only as long as the auto-close delay.
TEST_F(MainWindowTest, WholeGamePlayedWithTheMouseEndsWithAWinnerAndAHighScore) {
    WriteSettings([](GameSettings& s) {
        s.PlayerCount = 7;
        s.GameSpeed = 0;
        s.AutoCloseNotify = true;
        s.NotifyDelayMs = 200;
        s.StopWhenHumanOut = false;
        s.PlayerNames[0] = "Tester";
    });
    auto window = std::make_unique<frmMain>();
    window->show();
    QStringList seen; // the notices' texts, in order
    QTimer player;
    player.setInterval(5);
    QObject::connect(&player, &QTimer::timeout, [&] {
        if (frmMsg* msg = window->CurrentMessage()) {
            const QString body = msg->findChild<QLabel*>("Label2")->text().trimmed();
            if (seen.isEmpty() || seen.back() != body) seen.push_back(body);
            return;
        }
        QPushButton* keep = window->Table()->Command1();
        if (!keep->isVisible()) return;
        QTest::mouseClick(keep->text() == "Keep" ? keep : window->Table()->Command2(), Qt::LeftButton);
    });
    player.start();
    window->MenuAction("menuStart")->trigger();
    player.stop();

    EXPECT_FALSE(window->State().GameRunning);
    EXPECT_TRUE(window->MenuAction("menuStart")->isEnabled());
    const auto scores = window->Settings().HighScores; // a copy: the window goes first
    const std::string winner = scores[0][0];
    EXPECT_NE(winner, "Vandor") << "a win in fewer than 50 rounds tops the default table";
    EXPECT_EQ(scores[0][1], winner == "Tester" ? "H" : "C");
    EXPECT_TRUE(seen.contains(QString::fromStdString("The winner is " + winner)))
        << seen.join(" | ").toStdString();
    EXPECT_TRUE(seen.contains(QString::fromStdString(winner + " made it into the highscores at position 1")));
    window.reset();

    GameSettings saved;
    LoadSettings(saved);
    EXPECT_EQ(saved.HighScores[0][0].substr(0, winner.size()), winner);
    EXPECT_EQ(saved.HighScores[0][2], scores[0][2]);
}

TEST_F(MainWindowTest, AFailedSaveOnClosingIsReportedOnceAndTheWindowStillCloses) {
    frmMain window;
    window.show();
    ASSERT_TRUE(QDir().mkdir(SettingsFileName)); // a folder where the file should be
    QStringList reports;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            reports << box->windowTitle() + ": " + box->text();
            box->accept();
        }
    });
    answer.start();
    EXPECT_TRUE(window.close());
    EXPECT_EQ(reports, QStringList{"Disk Error: Could not write [trinka.ini] !"});
    EXPECT_TRUE(QFileInfo(SettingsFileName).isDir());
}

// Closing in the middle of the human's turn: the question is answered Yes, the settings are
// saved, and the window goes only once the suspended game loop has returned.
TEST_F(MainWindowTest, ClosingDuringAGameFinishesAfterTheGameLoopReturns) {
    WriteSettings([](GameSettings& s) {
        s.GameSpeed = 0;
        s.PlayerNames[0] = "Tester";
        s.DeckBack = 4;
    });
    auto window = std::make_unique<frmMain>();
    window->show();
    bool asked = false;
    bool closeRequested = false;
    QTimer answer; // a timer of its own: the other one is busy inside close() while the box is up
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = true;
            box->button(QMessageBox::Yes)->click();
        }
    });
    QTimer player;
    player.setInterval(5);
    QObject::connect(&player, &QTimer::timeout, [&] {
        if (frmMsg* msg = window->CurrentMessage()) {
            QTest::keyClick(msg, Qt::Key_Return);
        } else if (!closeRequested && window->Table()->Command1()->isVisible()) {
            closeRequested = true;
            window->close();
            EXPECT_TRUE(window->isVisible()) << "the game loop is still on the stack";
        }
    });
    answer.start();
    player.start();
    window->MenuAction("menuStart")->trigger();
    player.stop();
    answer.stop();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(window->State().GameAbort);
    EXPECT_TRUE(window->State().QuitAfterGame);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 2000));
    EXPECT_EQ(DataLine().substr(0, 2), "EE") << "saved while closing";
}

} // namespace
} // namespace trinka
