// Writes a contact sheet of every card picture and every piece of artwork, for judging them by eye.
#include "art/artwork.h"
#include "art/carddeck.h"
#include "art/cardpictures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <cstdio>

using namespace trinka;

namespace {

// Lays pictures on a 13-column, 6-row grid with 6 px gaps in logical units; the pixmap holds w *
// dpr by h * dpr device pixels and is tagged with dpr so drawing uses logical coordinates. Slots 0
// to 51 hold pictures 1 to 52, the back designs follow from slot 52, and pictures 53, 54 and 0
// take slots 60 to 62.
QPixmap Sheet(const CardPictureStore& store, qreal dpr) {
    constexpr int gap = 6;
    constexpr int cols = 13;
    const int w = cols * (CardWidth + gap) + gap;
    const int h = 6 * (CardHeight + gap) + gap;
    QPixmap sheet(qRound(w * dpr), qRound(h * dpr));
    sheet.setDevicePixelRatio(dpr);
    sheet.fill(QColor(0, 128, 0));
    QPainter p(&sheet);
    auto place = [&](int slot, const QPixmap& pm) {
        // Slot to cell: column is slot % 13 and row is slot / 13, so slot 60 lands in column 8 of
        // row 4.
        p.drawPixmap(gap + (slot % cols) * (CardWidth + gap), gap + (slot / cols) * (CardHeight + gap), pm);
    };
    for (int i = 1; i <= 52; ++i)
        place(i - 1, store.Picture(i));
    for (int i = 0; i < CardPictureStore::BackDesigns; ++i)
        place(52 + i, store.BackDesign(i));
    place(52 + 8, store.Picture(53));
    place(52 + 9, store.Picture(54));
    place(52 + 10, store.Picture(0));
    return sheet;
}

// Artwork laid out at fixed logical positions on a 560 by 420 sheet.
QPixmap ArtSheet(qreal dpr) {
    const int w = 560;
    const int h = 420;
    QPixmap sheet(qRound(w * dpr), qRound(h * dpr));
    sheet.setDevicePixelRatio(dpr);
    sheet.fill(QColor(0, 128, 0));
    QPainter p(&sheet);
    int x = 10;
    for (int i = 0; i < 5; ++i) {
        const QPixmap coin = artwork::Coin(i, dpr);
        p.drawPixmap(x, 10, coin);
        x += 40;
    }
    x = 10;
    for (const QPixmap& m :
         {artwork::KnockMarker(dpr), artwork::SwapMarker(dpr), artwork::LastTurnMarker(dpr)}) {
        p.drawPixmap(x, 50, m);
        x += 40;
    }
    // A light band behind the message pictures, from y 85 to 175.
    p.fillRect(QRect(0, 85, w, 90), QColor(240, 240, 240));
    x = 10;
    for (const QPixmap& m : {artwork::MessageSwap(dpr), artwork::MessageKnock(dpr), artwork::MessageOut(dpr),
                             artwork::MessageHighScore(dpr), artwork::MessageWinner(dpr),
                             artwork::MessageTrinka(dpr), artwork::AboutPicture(dpr)}) {
        p.drawPixmap(x, 92, m);
        // m.width() counts device pixels, so dividing by dpr gives the logical step, plus a 12 px
        // gap.
        x += qRound(m.width() / dpr) + 12;
    }
    p.drawPixmap(10, 185, artwork::Splash(dpr));
    // The app icons are asked for by pixel size, not by ratio, and drawn in a row at the top
    // right.
    p.drawPixmap(w - 74, 10, artwork::AppIcon(64));
    p.drawPixmap(w - 110, 10, artwork::AppIcon(32));
    p.drawPixmap(w - 130, 10, artwork::AppIcon(16));
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Optional arguments: the output directory (default ".") and the pixel ratio (default 2.0).
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const qreal dpr = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 2.0;
    int w = CardWidth;
    int h = CardHeight;
    // Called before any rendering and paired with cdtTerm before exit.
    cdtInit(&w, &h);
    CardPictureStore store;
    QElapsedTimer timer;
    timer.start();
    // Rendering is timed twice to show the cost of a first render against a repeat.
    store.Render(dpr);
    const qint64 first = timer.nsecsElapsed();
    timer.restart();
    store.Render(dpr);
    const qint64 second = timer.nsecsElapsed();
    std::printf("61 renders at dpr %.1f: first %.2f ms, again %.2f ms\n", dpr, first / 1e6, second / 1e6);
    // Both sheets are saved as PNG into the chosen directory.
    Sheet(store, dpr).save(dir + QStringLiteral("/cards.png"));
    ArtSheet(dpr).save(dir + QStringLiteral("/art.png"));
    cdtTerm();
    return 0;
}
