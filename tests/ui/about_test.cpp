/*
 * Checks the about dialog: its version line, its fixed size, its OK button and title in every
 * language, that OK accepts and hides it, and that its three card pictures and its main picture
 * draw real content. Each test builds a frmAbout for one language index and finds its children by
 * object name. Rendered draws a widget into an image at a given pixel ratio so that the tests can
 * inspect its pixels.
 */
#include "core/texts.h"
#include "trinka_version.h"
#include "ui/frmabout.h"
#include "ui/twips.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace trinka {
namespace {

// The image gets the widget's size times the ratio in physical pixels, and its device pixel ratio
// is set so that render draws at logical coordinates. A 74 by 98 card at ratio 2 therefore fills
// 148 by 196 pixels. The transparent fill keeps any pixel the widget leaves unpainted
// distinguishable.
QImage Rendered(QWidget& widget, qreal dpr) {
    QImage image(widget.size() * dpr, QImage::Format_ARGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

TEST(AboutTest, VersionLineIsBuiltFromTheVersionNumbersAndDate) {
    frmAbout about(0);
    auto* version = about.findChild<QLabel*>("lblVersion");
    ASSERT_NE(version, nullptr);
    // The expected text is built from the version constants. The pattern then also requires
    // numbers without leading zeros and a date written as a capitalised month name, a day and a
    // four-digit year.
    const QString expected = QString("Version %1.%2.%3, %4")
                                 .arg(QString::number(VersionMajor), QString::number(VersionMinor),
                                      QString::number(VersionPatch), QString(ReleaseDate));
    EXPECT_EQ(version->text(), expected);
    EXPECT_TRUE(QRegularExpression(R"(^Version (0|[1-9]\d*)(\.(0|[1-9]\d*)){2}, [A-Z][a-z]+ \d{1,2}, \d{4}$)")
                    .match(version->text())
                    .hasMatch())
        << version->text().toStdString();
    EXPECT_TRUE(version->font().bold());
}

TEST(AboutTest, FixedClientAreaAndOkTextInEachLanguage) {
    for (int language = 0; language < LanguageCount; ++language) {
        frmAbout about(language);
        // The minimum and maximum sizes are the same, so the dialog cannot be resized.
        EXPECT_EQ(about.minimumSize(), PxSize(7620, 2295));
        EXPECT_EQ(about.maximumSize(), PxSize(7620, 2295));
        auto* ok = about.findChild<QPushButton*>("Command1");
        ASSERT_NE(ok, nullptr);
        // The OK button shows text 901 and the title shows text 100, both in the dialog's
        // language.
        EXPECT_EQ(ok->text().toStdString(), GetText(901, language));
        EXPECT_EQ(about.windowTitle().toStdString(), GetText(100, language));
    }
}

TEST(AboutTest, OkClosesTheWindow) {
    frmAbout about(0);
    about.show();
    // The spy must exist before the click, or it would miss the accepted signal.
    QSignalSpy accepted(&about, &QDialog::accepted);
    QTest::mouseClick(about.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

// Each of Picture1_0 to Picture1_2 is drawn at ratios 1 and 2. At ratio 2 the test counts colours
// to show real drawing, then keeps the raw bytes so the last check can demand three different
// faces.
TEST(AboutTest, CardsAreDrawnAtTheWindowsPixelRatio) {
    frmAbout about(0);
    std::set<QByteArray> faces;
    for (int i = 0; i < 3; ++i) {
        auto* card = about.findChild<QWidget*>(QString("Picture1_%1").arg(i));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->size(), QSize(74, 98));
        for (qreal dpr : {1.0, 2.0}) {
            const QImage image = Rendered(*card, dpr);
            EXPECT_EQ(image.size(), QSize(74, 98) * dpr);
            // A card face has a light body; the grey background shows only in its corners.
            const QColor centre = image.pixelColor(image.width() / 2, image.height() / 4);
            EXPECT_GT(centre.lightness(), 180) << i;
            EXPECT_EQ(image.pixelColor(0, 0), QColor(128, 128, 128)) << i;
            if (dpr == 2.0) {
                std::set<QRgb> colours;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        colours.insert(image.pixel(x, y));
                EXPECT_GT(colours.size(), 3u) << i;
                faces.insert(
                    QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
            }
        }
    }
    EXPECT_EQ(faces.size(), 3u);
}

// Every third pixel in each direction is sampled. More than two colours shows that a picture is
// drawn rather than a flat fill.
TEST(AboutTest, PictureAndTitleAreShown) {
    frmAbout about(0);
    auto* picture = about.findChild<QWidget*>("Image1");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(91, 85));
    EXPECT_TRUE(about.rect().contains(picture->geometry()));
    const QImage image = Rendered(*picture, 1.0);
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 2u);
    EXPECT_EQ(about.findChild<QLabel*>("Label1")->text(), "Trinka");
}

} // namespace
} // namespace trinka
