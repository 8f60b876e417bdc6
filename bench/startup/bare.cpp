/*
 * Opens a plain main window with a green fixed-size table and a game-like menu bar, and hands it
 * to the start-up probe, so Qt's own start-up cost can be measured without the game's code.
 */
#include "probe.h"

#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QWidget>

namespace {

constexpr int TableWidth = 688;
constexpr int TableHeight = 481;

// A menu bar of the same weight as the game's: three menus of a few items with shortcuts.
void AddMenus(QMenuBar& bar) {
    QMenu* game = bar.addMenu("Game");
    game->addAction("Start Game", QKeySequence(Qt::Key_F2));
    game->addAction("End Game")->setEnabled(false);
    game->addSeparator();
    game->addAction("High Scores", QKeySequence(Qt::Key_F3));
    game->addSeparator();
    game->addAction("Exit");
    QMenu* customise = bar.addMenu("Customise");
    customise->addAction("Options");
    customise->addAction("Deck");
    QMenu* help = bar.addMenu("Help");
    help->addAction("Game Help", QKeySequence(Qt::Key_F1));
    help->addSeparator();
    help->addAction("About");
}

} // namespace

int main(int argc, char** argv) {
    // Read before QApplication exists, so the application's construction falls between this
    // reading and the next.
    const std::int64_t mainNs = trinka::bench::MonotonicNs();
    QApplication app(argc, argv);
    const std::int64_t appNs = trinka::bench::MonotonicNs();
    QMainWindow window;
    window.setWindowTitle("Bare");
    // The window owns the table through its parent.
    auto* table = new QWidget(&window);
    QPalette green = table->palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    table->setPalette(green);
    // Without auto-fill, the palette's Window colour would not be painted behind the widget.
    table->setAutoFillBackground(true);
    table->setFixedSize(TableWidth, TableHeight);
    window.setCentralWidget(table);
    AddMenus(*window.menuBar());

    // Set up before show(), so it is in place when the window first appears.
    trinka::bench::StartupProbe probe(window, trinka::bench::IdleSecondsFromArguments(app.arguments()),
                                      mainNs, appNs);
    window.show();
    return QApplication::exec();
}
