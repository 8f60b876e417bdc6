#include "art/cardpictures.h"
#include "probe.h"
#include "ui/frmmain.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>

namespace {

// The card renders alone, in a run of their own, so that they add nothing to the start-up run.
// The second render shows what is left once fonts and caches are warm.
int TimeRenders() {
    const qreal dpr =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
    trinka::CardPictureStore first;
    const std::int64_t start = trinka::bench::MonotonicNs();
    first.Render(dpr);
    const std::int64_t between = trinka::bench::MonotonicNs();
    trinka::CardPictureStore second;
    second.Render(dpr);
    const std::int64_t end = trinka::bench::MonotonicNs();
    std::printf("render_ms=%.2f render_again_ms=%.2f dpr=%.2f\n", (between - start) / 1e6,
                (end - between) / 1e6, dpr);
    return first.IsRendered() && second.IsRendered() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::int64_t mainNs = trinka::bench::MonotonicNs();
    QApplication app(argc, argv);
    const std::int64_t appNs = trinka::bench::MonotonicNs();
    if (app.arguments().contains("--render")) return TimeRenders();

    // From here on exactly what the game's own main does, with the probe watching the window.
    QApplication::setApplicationName("Trinka");
    trinka::frmMain window;
    trinka::bench::StartupProbe probe(window, trinka::bench::IdleSecondsFromArguments(app.arguments()),
                                      mainNs, appNs);
    window.show();
    return QApplication::exec();
}
