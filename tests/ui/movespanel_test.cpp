/*
 * Checks the moves panel of the main window. The View menu action opens and closes it, and each
 * new window opens the panel as the last window left it. During play the panel lists each round
 * from its deal, starting afresh at the next deal. SetUp writes settings for three players and
 * notices that close by themselves after 50 ms. A repeating callback then plays as the human,
 * clicking at each turn until three rounds have been seen, and then ends the game.
 */
#include "ui/frmmain.h"
#include "ui/frmmsg.h"
#include "ui/movespanel.h"
#include "ui/tablewidget.h"

#include "fixtures.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace trinka {
namespace {

using namespace trinka::testing;

class MovesPanelTest : public InFreshFolder {
  protected:
    void SetUp() override {
        InFreshFolder::SetUp();
        WriteSettings([](GameSettings& s) {
            s.PlayerCount = 3;
            s.GameSpeed = 0;
            // Notices that close by themselves let play go on without clicks on them; the name set
            // below is what humanMove looks for.
            s.AutoCloseNotify = true;
            s.NotifyDelayMs = 50;
            s.PlayerNames[0] = "Tester";
        });
    }

    static MovesPanel* Panel(const frmMain& window) { return window.findChild<MovesPanel*>("movesPanel"); }
    static QAction* MenuMoves(const frmMain& window) { return window.findChild<QAction*>("menuMoves"); }
    // The panel's rows as text, top to bottom.
    static QStringList Shown(const frmMain& window) {
        QStringList lines;
        for (int i = 0; i < Panel(window)->List()->count(); ++i)
            lines << Panel(window)->List()->item(i)->text();
        return lines;
    }
};

TEST_F(MovesPanelTest, TheViewMenuOpensAndClosesThePanelAndItIsRemembered) {
    // Three windows in turn. Each one toggles the action, and the next opens as the last was left,
    // so the expected states run closed, open, closed.
    for (const bool open : {false, true, false}) {
        frmMain window;
        window.show();
        SCOPED_TRACE(open ? "left open" : "left closed");
        ASSERT_NE(Panel(window), nullptr);
        EXPECT_EQ(MenuMoves(window)->isChecked(), open);
        EXPECT_EQ(Panel(window)->isVisible(), open);
        EXPECT_EQ(MenuMoves(window)->text(), "&Moves of the Round");
        EXPECT_EQ(Panel(window)->windowTitle(), "Moves of the Round");
        MenuMoves(window)->trigger(); // the next window opens as this one was left
        EXPECT_EQ(Panel(window)->isVisible(), !open);
    }
    frmMain german;
    // Choosing the menu entry for language 1 retitles the panel.
    german.findChild<QAction*>("mnuLang_1")->trigger();
    EXPECT_EQ(Panel(german)->windowTitle(), "Züge der Runde");
}

// The panel, opened in the middle of the first round, shows that round from its deal on, the
// settlement's values and losses, and starts afresh at each deal; End Game leaves it as it was.
TEST_F(MovesPanelTest, ThePanelShowsTheRoundAndStartsAfreshAtEachDeal) {
    auto window = std::make_unique<frmMain>(20261213);
    window->show();
    std::vector<QStringList> rounds; // each round's lines as last seen before the next deal
    bool openedWithLines = false;
    // Runs again and again while menuStart's trigger is still running the game, acting as the
    // human player.
    Repeating player([&] {
        const QStringList shown = Shown(*window);
        if (!shown.isEmpty()) {
            // Each view holds exactly one "Round N" line, and it is the first, so the panel never
            // mixes two rounds.
            EXPECT_EQ(shown.filter(QRegularExpression("^Round \\d+$")), QStringList{shown.front()})
                << "one round";
            // A different first line means a new deal and opens a new entry; otherwise the latest
            // view replaces the last one seen.
            if (rounds.empty() || rounds.back().front() != shown.front())
                rounds.push_back(shown);
            else
                rounds.back() = shown;
        }
        // While a notice is on screen, the human does nothing.
        if (auto* msg = window->findChild<frmMsg*>(); msg && msg->isVisible()) return;
        // Once a third round has been seen, End Game stops play, which lets menuStart's trigger
        // return.
        if (rounds.size() == 3) {
            window->findChild<QAction*>("menuEnd")->trigger();
            return;
        }
        QPushButton* keep = window->findChild<TableWidget*>()->Command1();
        // Command1 visible means it is the human's turn.
        if (!keep->isVisible()) return;
        if (!MenuMoves(*window)->isChecked()) {
            MenuMoves(*window)->trigger();
            // Notes whether, on its first opening in the middle of a round, the panel already held
            // more than the round heading.
            openedWithLines = Panel(*window)->isVisible() && shown.size() > 1;
        }
        // Keep when the button reads Keep, otherwise the table's second button.
        QTest::mouseClick(keep->text() == "Keep" ? keep : window->findChild<TableWidget*>()->Command2(),
                          Qt::LeftButton);
    });
    player.start();
    window->findChild<QAction*>("menuStart")->trigger();
    player.stop();

    EXPECT_TRUE(openedWithLines) << "the round so far is there when the panel opens";
    ASSERT_EQ(rounds.size(), 3u);
    // Only the first two rounds ran to their end; the third was cut short by End Game.
    for (std::size_t r = 0; r < 2; ++r) {
        const QStringList& round = rounds[r];
        SCOPED_TRACE(round.join(" | ").toStdString());
        EXPECT_EQ(round.front(), QString("Round %1").arg(r + 1));
        // Three players give three value lines, each a whole number of points, possibly with a
        // half.
        EXPECT_EQ(round.filter(QRegularExpression(": \\d+½? points$")).size(), 3) << "every hand's value";
        EXPECT_TRUE(round.filter(QRegularExpression(" loses a coin, \\d left$")).size() > 0 ||
                    round.contains("All players have the same score"));
    }
    // The human plays in the first round unless a 31 ends it before the human's turn.
    const QRegularExpression humanMove("^Tester (knocks|swaps hands with the table)$");
    const QRegularExpression thirtyOne("(Trinka|: 31 points)");
    EXPECT_FALSE(rounds[0].filter(humanMove).isEmpty() && rounds[0].filter(thirtyOne).isEmpty());
    EXPECT_EQ(Shown(*window), rounds[2]) << "End Game leaves the last round in view";
    // The last row's rectangle must overlap the viewport, so the list has scrolled to the newest
    // line.
    EXPECT_TRUE(Panel(*window)
                    ->List()
                    ->visualItemRect(Panel(*window)->List()->item(Shown(*window).size() - 1))
                    .intersects(Panel(*window)->List()->viewport()->rect()))
        << "the newest line is in view";
}

} // namespace
} // namespace trinka
