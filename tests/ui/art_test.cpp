/*
 * Checks the card component and the pictures built from it. Covered are cdtDraw's accepted values,
 * colours and placement, CardPictureStore's index mapping and its rendering at each pixel ratio,
 * and the artwork sizes and the baked splash. The last tests cover the loading window and
 * PlaySoundFile. DrawCard paints one card onto a transparent canvas, and LargestDifference
 * measures how far two drawings differ inside an area. SilentWave builds a small wave file in
 * memory for the sound test.
 */
#include "art/artwork.h"
#include "art/carddeck.h"
#include "art/cardpaint.h"
#include "art/cardpictures.h"
#include "core/card.h"
#include "fixtures.h"
#include "ui/frmloading.h"
#include "ui/sound.h"
#include "ui/splashpicture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>

namespace trinka {
namespace {

using testing::Pixels;

// The canvas defaults to exactly one card. A failed draw is reported through EXPECT, but the image
// is still returned so that the caller's own checks run.
QImage DrawCard(int card, int mode, const QColor& background, QSize canvas = QSize(CardWidth, CardHeight),
                QPoint at = QPoint(0, 0)) {
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    EXPECT_TRUE(cdtDraw(painter, at.x(), at.y(), card, mode, background)) << card << " mode " << mode;
    return image;
}

// Only fully opaque pixels count, so the card's anti-aliased edges cannot pass as red.
bool HasStrongRed(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 255 && c.red() > 150 && c.green() < 80 && c.blue() < 90) return true;
        }
    return false;
}

// Store numbering runs through one suit before the next, while the library runs rank by rank, four
// suits per rank. For example, card 14 maps to index 1, which is rank 1 and suit 2. The set then
// proves that all 52 indices 0 to 51 are hit once each.
TEST(CardFaceIndex, CountsRankByRankFourSuitsPerRank) {
    struct Case {
        Card card;
        int index;
    };
    for (const Case c : {Case{1, 0}, Case{2, 4}, Case{14, 1}, Case{52, 51}})
        EXPECT_EQ(CardPictureStore::LibraryIndex(c.card), c.index) << c.card;

    std::set<int> seen;
    for (Card card = 1; card <= 52; ++card) {
        const int index = CardPictureStore::LibraryIndex(card);
        EXPECT_EQ(index / 4 + 1, CardRank(card)) << card;
        EXPECT_EQ(index % 4 + 1, CardSuit(card)) << card;
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 51);
}

// Chooser positions 0 to 6 map to the listed design ids, and any other position falls back to 53.
TEST(CardFaceIndex, BackDesignIdsFollowTheChooserTable) {
    const int expected[] = {54, 61, 62, 63, 58, 57, 56};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(CardPictureStore::BackDesignId(i), expected[i]) << i;
    for (int outside : {-1, 7, 100})
        EXPECT_EQ(CardPictureStore::BackDesignId(outside), 53) << outside;
}

// Each rejected call must return false and leave the image byte for byte as it was. painter.end()
// flushes the painter before the comparison.
TEST(CardDrawing, RejectsValuesItDoesNotDraw) {
    struct Case {
        int card;
        int mode;
    };
    for (const Case c : {Case{-1, ModeFaceUp}, Case{52, ModeFaceUp}, Case{53, ModeFaceUp},
                         Case{56, ModeFaceUp}, Case{52, ModeFaceDown}, Case{64, ModeFaceDown}, Case{0, 2}}) {
        QImage image(CardWidth, CardHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QImage untouched = image;
        QPainter painter(&image);
        EXPECT_FALSE(cdtDraw(painter, 0, 0, c.card, c.mode, Qt::white)) << c.card << " mode " << c.mode;
        painter.end();
        EXPECT_EQ(image, untouched) << c.card << " mode " << c.mode;
    }
}

// The corner pixels lie outside the rounded outline and keep the background colour. The pixel two
// rows down at the middle of the top edge lies on the card.
TEST(CardDrawing, BackgroundShowsOnlyOutsideTheRoundedCorners) {
    const QColor grey(128, 128, 128);
    for (int card : {0, 51}) {
        const QImage image = DrawCard(card, ModeFaceUp, grey);
        EXPECT_EQ(image.pixelColor(0, 0), grey) << card;
        EXPECT_EQ(image.pixelColor(CardWidth - 1, CardHeight - 1), grey) << card;
        EXPECT_NE(image.pixelColor(CardWidth / 2, 2), grey) << card;
    }
    const QImage back = DrawCard(62, ModeFaceDown, grey);
    EXPECT_EQ(back.pixelColor(0, CardHeight - 1), grey);
    EXPECT_NE(back.pixelColor(CardWidth / 2, CardHeight / 2), grey);
}

// Suits 2 and 3 must show opaque strong red; the other suits must show none.
TEST(CardDrawing, HeartsAndDiamondsAreRedClubsAndSpadesAreNot) {
    // Court figures carry red in every suit, so the number cards tell the suit colours apart.
    for (Card card = 1; card <= 52; ++card) {
        if (CardRank(card) > 10) continue;
        const bool red = CardSuit(card) == 2 || CardSuit(card) == 3;
        EXPECT_EQ(HasStrongRed(DrawCard(CardPictureStore::LibraryIndex(card), ModeFaceUp, Qt::white)), red)
            << card;
    }
}

// Both drawings use a transparent background on the same canvas, which has 3 spare pixels past the
// card. The card-sized crops must match exactly, so a card's pixels depend on nothing but where it
// is drawn.
TEST(CardDrawing, ACardLooksTheSameWhereverItIsDrawn) {
    const QPoint offset(37, 51);
    const QSize canvas(CardWidth + offset.x() + 3, CardHeight + offset.y() + 3);
    struct Case {
        int card;
        int mode;
    };
    for (const Case c :
         {Case{20, ModeFaceUp}, Case{39, ModeFaceUp}, Case{48, ModeFaceUp}, Case{56, ModeFaceDown}}) {
        const QImage atOrigin = DrawCard(c.card, c.mode, Qt::transparent, canvas);
        const QImage moved = DrawCard(c.card, c.mode, Qt::transparent, canvas, offset);
        EXPECT_EQ(moved.copy(QRect(offset, QSize(CardWidth, CardHeight))),
                  atOrigin.copy(QRect(QPoint(0, 0), QSize(CardWidth, CardHeight))))
            << c.card;
    }
}

// The largest difference of any colour channel between two pictures, inside `area`.
int LargestDifference(const QImage& a, const QImage& b, const QRect& area) {
    int largest = 0;
    // QRect's bottom and right are inclusive, so the whole area is scanned. Alpha is not compared.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

TEST(CardDrawing, CachedPipsMatchPaintingStraightOnTheDevice) {
    // A shear too small to see makes the component paint every shape directly instead of reusing
    // its cached pieces; both ways must put each pip on the same device pixels. The rounded border
    // is left out: the stroker outlines it a little differently under a shear.
    const QTransform almostIdentity(1, 1e-9, 0, 1, 0, 0);
    // For example, at ratio 1.5 the border margin of 4 logical pixels becomes 6 device pixels on
    // each side.
    for (qreal dpr : {1.0, 1.5, 2.0}) {
        const QSize size(qRound(CardWidth * dpr), qRound(CardHeight * dpr));
        const QRect inside =
            QRect(QPoint(0, 0), size)
                .adjusted(qRound(4 * dpr), qRound(4 * dpr), -qRound(4 * dpr), -qRound(4 * dpr));
        for (int card : {0, 2, 4, 21, 30, 39, 7}) {
            std::array<QImage, 2> images;
            // Index 0 draws with the identity transform and index 1 draws with the barely sheared
            // one. A single channel may differ by at most 16.
            for (std::size_t direct = 0; direct < 2; ++direct) {
                images[direct] = QImage(size, QImage::Format_ARGB32_Premultiplied);
                images[direct].setDevicePixelRatio(dpr);
                images[direct].fill(Qt::white);
                QPainter painter(&images[direct]);
                if (direct) painter.setWorldTransform(almostIdentity);
                cdtDraw(painter, 0, 0, card, ModeFaceUp, Qt::white);
            }
            EXPECT_LE(LargestDifference(images[0], images[1], inside), 16) << card << " at " << dpr;
        }
    }
}

// A scale comes back only for a transform that translates and scales both axes equally, such as
// 1.5 with a shift of (7.25, -3). Unequal axes, a negative scale, a rotation or any shear give
// nullopt.
TEST(CardDrawing, PiecesAreCachedOnlyWhenThePainterMovesAndScalesAlike) {
    struct Case {
        const char* name;
        QTransform device;
        std::optional<qreal> scale;
    };
    const Case cases[] = {
        {"identity", QTransform(), 1.0},
        {"moved and scaled", QTransform::fromScale(1.5, 1.5) * QTransform::fromTranslate(7.25, -3), 1.5},
        {"stretched", QTransform::fromScale(2, 1), std::nullopt},
        {"turned over", QTransform::fromScale(-1, -1), std::nullopt},
        {"rotated", QTransform().rotate(30), std::nullopt},
        {"sheared", QTransform(1, 1e-9, 0, 1, 0, 0), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cardpaint::UniformScale(c.device), c.scale) << c.name;
}

TEST(CardDrawing, ACardTurnedOverIsTheCardMirroredBothWays) {
    // Half a turn only scales by -1: no cached piece fits, so every part of the card, the court
    // figures too, is painted straight on the device. Court halves then meet at a clip rather than
    // as two images, which moves their anti-aliasing a little; a lost figure differs by over 200.
    const QRect inside = QRect(0, 0, CardWidth, CardHeight).adjusted(4, 4, -4, -4);
    // Translating by the card's size and then rotating half a turn keeps the card on the canvas.
    // Mirroring the result both ways should reproduce the upright card to within 32 per channel.
    for (const int card : {2, 21, 40, 45, 51}) {
        const QImage upright = DrawCard(card, ModeFaceUp, Qt::white);
        QImage turned(CardWidth, CardHeight, QImage::Format_ARGB32_Premultiplied);
        turned.fill(Qt::transparent);
        QPainter painter(&turned);
        painter.translate(CardWidth, CardHeight);
        painter.rotate(180);
        ASSERT_TRUE(cdtDraw(painter, 0, 0, card, ModeFaceUp, Qt::white));
        painter.end();
        EXPECT_LE(LargestDifference(turned.mirrored(true, true), upright, inside), 32) << card;
    }
}

// The store is rendered once for each test, at the ratio the suite is instantiated with.
class PictureStoreAt : public ::testing::TestWithParam<qreal> {
  protected:
    void SetUp() override { m_store.Render(GetParam()); }
    CardPictureStore m_store;
};

TEST_P(PictureStoreAt, RendersEveryPictureAtCardSize) {
    const qreal dpr = GetParam();
    const QSize physical(qRound(CardWidth * dpr), qRound(CardHeight * dpr));
    ASSERT_TRUE(m_store.IsRendered());
    // An ASSERT inside the lambda leaves only the lambda, so the loop still checks the remaining
    // pictures.
    auto check = [&](const QPixmap& pixmap, const char* what, int i) {
        ASSERT_FALSE(pixmap.isNull()) << what << i;
        EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(CardWidth, CardHeight)) << what << i;
        EXPECT_EQ(pixmap.size(), physical) << what << i;
        EXPECT_EQ(pixmap.devicePixelRatio(), dpr) << what << i;
    };
    for (int i = 0; i < CardPictureStore::Pictures; ++i)
        check(m_store.Picture(i), "picture ", i);
    for (int i = 0; i < CardPictureStore::BackDesigns; ++i)
        check(m_store.BackDesign(i), "back ", i);
}

// Picture 0 is left out because it equals the chosen back design, as the next test shows. All
// other pictures and all backs must differ pairwise.
TEST_P(PictureStoreAt, EveryFaceAndEveryBackIsDistinct) {
    std::vector<QImage> pictures;
    for (int i = 1; i < CardPictureStore::Pictures; ++i)
        pictures.push_back(Pixels(m_store.Picture(i)));
    for (int i = 0; i < CardPictureStore::BackDesigns; ++i)
        pictures.push_back(Pixels(m_store.BackDesign(i)));
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            ASSERT_NE(pictures[a], pictures[b]) << a << " " << b;
}

// A fresh store uses back design 2. Each valid SetBack makes picture 0 that design. After 3 is
// set, the values -1 and 7 are ignored and leave design 3 in place.
TEST_P(PictureStoreAt, PictureZeroIsTheChosenBack) {
    EXPECT_EQ(Pixels(m_store.Picture(0)), Pixels(m_store.BackDesign(2)));
    for (int back : {5, 0, 6, 3}) {
        m_store.SetBack(back);
        EXPECT_EQ(Pixels(m_store.Picture(0)), Pixels(m_store.BackDesign(back))) << back;
    }
    const QImage before = Pixels(m_store.Picture(0));
    for (int outside : {-1, 7}) {
        m_store.SetBack(outside);
        EXPECT_EQ(Pixels(m_store.Picture(0)), before) << outside;
    }
}

TEST_P(PictureStoreAt, IndicesOutsideTheStoreGiveNoPicture) {
    for (int outside : {-1, CardPictureStore::Pictures, 1000})
        EXPECT_TRUE(m_store.Picture(outside).isNull());
    for (int outside : {-1, CardPictureStore::BackDesigns})
        EXPECT_TRUE(m_store.BackDesign(outside).isNull());
}

INSTANTIATE_TEST_SUITE_P(Ratios, PictureStoreAt, ::testing::Values(1.0, 2.0));

// Sizes are given in logical pixels, so at ratio 2 the physical size doubles. Coin exists only for
// indices 0 to 4, and AppIcon takes a plain pixel size with no ratio.
TEST(Artwork, PicturesHaveTheirSizesAtEveryRatio) {
    struct Case {
        const char* name;
        std::function<QPixmap(qreal)> make;
        QSize size;
    };
    const std::vector<Case> cases = {
        {"coin 0", [](qreal d) { return artwork::Coin(0, d); }, {24, 27}},
        {"coin 1", [](qreal d) { return artwork::Coin(1, d); }, {29, 26}},
        {"coin 2", [](qreal d) { return artwork::Coin(2, d); }, {24, 24}},
        {"coin 3", [](qreal d) { return artwork::Coin(3, d); }, {30, 30}},
        {"coin 4", [](qreal d) { return artwork::Coin(4, d); }, {24, 24}},
        {"splash", artwork::Splash, {498, 177}},
        {"about", artwork::AboutPicture, {91, 85}},
        {"winner", artwork::MessageWinner, {64, 48}},
        // The notification shows it 56 px above its Continue button.
        {"trinka", artwork::MessageTrinka, {88, 56}},
    };
    for (qreal dpr : {1.0, 2.0}) {
        for (const Case& c : cases) {
            const QPixmap pixmap = c.make(dpr);
            EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(c.size)) << c.name << " at " << dpr;
            EXPECT_EQ(pixmap.size(), c.size * dpr) << c.name << " at " << dpr;
        }
    }
    for (int outside : {-1, 5})
        EXPECT_TRUE(artwork::Coin(outside, 1.0).isNull()) << outside;
    for (int size : {16, 48})
        EXPECT_EQ(artwork::AppIcon(size).size(), QSize(size, size));
}

// 4 bytes per pixel: 498 by 177 pixels at ratio 1 and 996 by 354 at ratio 2. Any other ratio has
// no baked pixels.
TEST(Artwork, TheBakedSplashIsTheSplashDrawnNow) {
    // Baked by the build at ratios 1 and 2; any other ratio is drawn when asked.
    for (const qreal dpr : {1.0, 1.5, 2.0}) {
        const QPixmap splash = SplashPicture(dpr);
        EXPECT_EQ(splash.size(), QSize(qRound(498 * dpr), qRound(177 * dpr))) << dpr;
        EXPECT_EQ(splash.devicePixelRatio(), dpr);
        EXPECT_EQ(Pixels(splash), Pixels(artwork::Splash(dpr))) << dpr;
    }
    EXPECT_EQ(BakedSplashPixels(1).size(), std::size_t{498 * 177 * 4});
    EXPECT_EQ(BakedSplashPixels(2).size(), std::size_t{996 * 354 * 4});
    EXPECT_TRUE(BakedSplashPixels(3).empty());
}

// Each picture must be opaque in its middle, and all eight must differ pairwise.
TEST(Artwork, MarkersAndMessagePicturesAreDistinctAndVisible) {
    const std::vector<QPixmap> pictures = {artwork::KnockMarker(1),      artwork::SwapMarker(1),
                                           artwork::LastTurnMarker(1),   artwork::MessageSwap(1),
                                           artwork::MessageKnock(1),     artwork::MessageOut(1),
                                           artwork::MessageHighScore(1), artwork::MessageTrinka(1)};
    std::vector<QImage> images;
    for (const QPixmap& pixmap : pictures) {
        const QImage image = Pixels(pixmap);
        const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_EQ(middle.alpha(), 255) << images.size();
        images.push_back(image);
    }
    for (std::size_t a = 0; a < images.size(); ++a)
        for (std::size_t b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << a << " " << b;
}

// The store is rendered with no parent window. Afterwards it holds pictures up to index 52, and no
// loading window is left visible.
TEST(LoadingWindow, RendersTheStoreAndClosesItself) {
    CardPictureStore store;
    frmLoading::RenderWithSplash(store, 1.0, nullptr);
    EXPECT_TRUE(store.IsRendered());
    EXPECT_FALSE(store.Picture(52).isNull());
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmLoading*>(widget) && widget->isVisible());
}

// The file is a 44-byte header followed by 441 silent 16-bit mono samples at 44100 Hz, which is 10
// ms of sound. The RIFF size is 36 plus 882 bytes of data. The format chunk declares PCM (1), one
// channel, a byte rate of 44100 × 2 = 88200 and a block size of 2.
QByteArray SilentWave() {
    QByteArray wave("RIFF");
    // Each value is written as its lowest `bytes` bytes, least significant first, as the wave
    // format requires.
    auto put = [&wave](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wave.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    const quint32 samples = 441;
    put(36 + samples * 2, 4);
    wave.append("WAVEfmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(44100, 4);
    put(88200, 4);
    put(2, 2);
    put(16, 2);
    wave.append("data");
    put(samples * 2, 4);
    wave.append(QByteArray(static_cast<int>(samples * 2), '\0'));
    return wave;
}

// Only the real wave file is accepted. A missing file, a text file that starts with RIFF, a folder
// named like a wave file and an empty path are all refused.
TEST(MenuSound, PlaysOnlyWaveFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString wave = dir.filePath("chime.wav");
    const QString text = dir.filePath("notes.txt");
    const QString folder = dir.filePath("folder.wav");
    {
        QFile file(wave);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SilentWave());
        QFile other(text);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("RIFF but not a wave at all");
    }
    ASSERT_TRUE(QDir().mkdir(folder));

    EXPECT_TRUE(PlaySoundFile(wave));
    EXPECT_FALSE(PlaySoundFile(dir.filePath("missing.wav")));
    EXPECT_FALSE(PlaySoundFile(text));
    EXPECT_FALSE(PlaySoundFile(folder));
    EXPECT_FALSE(PlaySoundFile(QString()));
    // Playing starts from the event loop; with or without an audio device it must not fail there.
    QTest::qWait(100);
    // A second play while the first one's player already exists must also be accepted.
    EXPECT_TRUE(PlaySoundFile(wave));
    QTest::qWait(20);
}

} // namespace
} // namespace trinka
