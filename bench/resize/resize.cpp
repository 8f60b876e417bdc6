// trinka-bench-resize: how long the table takes, once a resize from the design size to twice it has
// paused, to show crisp cards again. Runs offscreen; prints each run and the median.

#include "art/carddeck.h"
#include "art/cardpictures.h"
#include "core/gamestate.h"
#include "core/tablemodel.h"
#include "ui/tablewidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace trinka;

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A table in the middle of a round with four players: every kind of picture on it.
void DealFourPlayers(TableModel& model) {
    for (const int seat : {0, 1, 3, 5})
        for (int k = 0; k < 3; ++k)
            model.Player[HandSlot(seat, k)] =
                Sprite{true, static_cast<std::int16_t>(seat == 0 ? 10 + k : 0), 0, 0};
    for (int k = 0; k < 3; ++k)
        model.Main[static_cast<std::size_t>(k)] = Sprite{true, static_cast<std::int16_t>(30 + k), 0, 0};
    model.Stack = Sprite{true, PictureBack, 0, 0};
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    int width = 0, height = 0;
    cdtInit(&width, &height);

    TableModel model;
    GameState state;
    CardPictureStore cards;
    cards.Render(1.0);
    TableWidget table(model, state, cards);
    DealFourPlayers(model);
    table.Sync();
    table.resize(table.sizeHint());
    table.show();
    if (!QTest::qWaitForWindowExposed(&table)) return 1;

    // End to end: from the resize to the crisp table on screen, the resizing pause included.
    std::vector<double> sinceResize;
    for (int run = 0; run < runs; ++run) {
        table.resize(TableScale::DesignSize);
        if (!QTest::qWaitFor([&] { return cards.Scale() == 1.0; }, 2000)) return 1;
        QElapsedTimer clock;
        clock.start();
        table.resize(TableScale::DesignSize * 2);
        table.repaint(); // at once, with the pictures stretched
        while (cards.Scale() != 2.0) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            if (clock.elapsed() > 5000) return 1;
        }
        table.repaint();
        sinceResize.push_back(clock.nsecsElapsed() / 1e6);
    }
    // The drawing alone: every table picture again at twice the size, then the repaint.
    std::vector<double> drawing;
    for (int run = 0; run < runs; ++run) {
        cards.Render(1.0, 1.0);
        QElapsedTimer clock;
        clock.start();
        cards.Render(1.0, 2.0);
        table.repaint();
        drawing.push_back(clock.nsecsElapsed() / 1e6);
    }
    for (int run = 0; run < runs; ++run)
        std::printf("run %2d: crisp %6.1f ms after the resize; drawing %5.1f ms\n", run + 1,
                    sinceResize[static_cast<std::size_t>(run)], drawing[static_cast<std::size_t>(run)]);
    std::printf(
        "median of %d: crisp %.1f ms after the resize (the pause before drawing included), drawing %.1f ms\n",
        runs, Median(sinceResize), Median(drawing));
    return 0;
}
