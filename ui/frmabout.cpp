/*
 * Builds the About dialog from fixed positions given in twips, which Px and PxSize turn into
 * pixels. The frame, the three cards and the picture are PaintBox widgets that run their paint
 * function at every paint event, so they follow the screen the window is on at that moment. The
 * text lines are centred labels, and OK accepts the dialog. The picture is placed last, measured
 * from the frame and the OK button.
 */
#include "ui/frmabout.h"

#include "art/artwork.h"
#include "art/carddeck.h"
#include "trinka_version.h"
#include "ui/twips.h"
#include "ui/uitext.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <array>
#include <functional>
#include <utility>

namespace trinka {

namespace {

const QColor FrameGrey(128, 128, 128);
const QColor TitleGreen(0, 100, 0);

// Every geometry below is in twips, except PictureSize and the card size, which are pixels.
constexpr QSize ClientTwips{7620, 2295};
constexpr QRect FrameTwips{120, 120, 5895, 2055};
constexpr std::array<int, 3> CardLeftTwips{360, 720, 1080};
constexpr int CardTopTwips = 480;
constexpr QRect TitleTwips{2160, 360, 3375, 735};
constexpr QRect VersionTwips{2040, 1200, 3732, 252};
constexpr QRect CreditTwips{1920, 1440, 3972, 252};
constexpr QRect WebTwips{2040, 1680, 3732, 252};
constexpr QRect OkTwips{6120, 120, 1335, 375};
// Pixels, not twips: the picture's size is not converted.
constexpr QSize PictureSize{91, 85};

constexpr const char* CreditText = "Written and drawn by the Trinka team";
constexpr const char* WebText = "New versions at trinka.example.org";

QRect Px(const QRect& twips) {
    return PxRect(twips.x(), twips.y(), twips.width(), twips.height());
}

// Paints on demand, so cards and picture are drawn for the screen the window is on at the time.
class PaintBox : public QWidget {
  public:
    using Painter = std::function<void(QPainter&, const QRect&, qreal)>;

    // The painter is stored and called for each paint event with the widget's rect and current
    // device pixel ratio.
    PaintBox(QWidget* parent, const QString& name, Painter painter)
        : QWidget(parent), m_painter(std::move(painter)) {
        setObjectName(name);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Antialiasing is switched on here; a paint function may switch it off again, as the frame
        // does.
        m_painter(painter, rect(), devicePixelRatioF());
    }

  private:
    Painter m_painter;
};

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& twips,
                 const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    label->setGeometry(Px(twips));
    return label;
}

// Callers pass fractional point sizes, such as 8.25, so the size is set with setPointSizeF.
QFont Font(const QString& family, qreal points, bool bold = false) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Where the named face is missing, a plain sans face keeps the look.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

QString frmAbout::VersionLine() {
    return QStringLiteral("Version %1.%2.%3, %4")
        .arg(VersionMajor)
        .arg(VersionMinor)
        .arg(VersionPatch)
        .arg(QString::fromUtf8(ReleaseDate));
}

frmAbout::frmAbout(int language, QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle(UiText(TextId::MenuAbout, language));
    setModal(true);
    setFixedSize(PxSize(ClientTwips.width(), ClientTwips.height()));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The rect shrinks by one pixel at the right and bottom because a one-pixel pen drawRect
    // covers one pixel beyond the rect; this way all four edges stay inside the widget.
    auto* frameBox = new PaintBox(this, "Shape1", [](QPainter& painter, const QRect& area, qreal) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(FrameGrey);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    });
    frameBox->setGeometry(Px(FrameTwips));

    for (int i = 0; i < static_cast<int>(CardLeftTwips.size()); ++i) {
        auto* card = new PaintBox(this, QStringLiteral("Picture1_%1").arg(i),
                                  [i](QPainter& painter, const QRect&, qreal) {
                                      // Each box draws the card whose index is its loop number i,
                                      // face up, at the box's own origin.
                                      cdtDraw(painter, 0, 0, i, ModeFaceUp, FrameGrey);
                                  });
        // Only the card's top-left comes from twips; the size is CardWidth by CardHeight pixels.
        card->setGeometry(QRect(PxPoint(CardLeftTwips[i], CardTopTwips), QSize(CardWidth, CardHeight)));
    }

    // The title colour goes in through a style sheet; the green is written out by its hex name.
    AddLabel(this, "Label1", "Trinka", TitleTwips, Font("Tahoma", 27.75))
        ->setStyleSheet(QStringLiteral("color: %1;").arg(TitleGreen.name()));
    AddLabel(this, "lblVersion", VersionLine(), VersionTwips, Font("Arial", 8.25, true));
    AddLabel(this, "Label2_0", CreditText, CreditTwips, Font("Arial", 8.25));
    AddLabel(this, "Label2_1", WebText, WebTwips, Font("Arial", 8.25));

    auto* ok = new QPushButton(UiText(TextId::Ok, language), this);
    ok->setObjectName("Command1");
    ok->setFont(Font("Verdana", 8.25));
    ok->setGeometry(Px(OkTwips));
    // Default, so Enter closes the dialog through accept.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The picture stands in the free corner under the OK button, flush with the frame's bottom.
    const QRect frame = Px(FrameTwips);
    const QRect button = Px(OkTwips);
    auto* picture = new PaintBox(this, "Image1", [](QPainter& painter, const QRect& area, qreal dpr) {
        painter.drawPixmap(area, artwork::AboutPicture(dpr));
    });
    // button.right() is the button's last pixel column, so a button ending at x = 500 gives the
    // picture a left edge of 501 - 91 = 410, filling columns 410..500; the bottom is set in the
    // same way from the frame's last row.
    picture->setGeometry(
        QRect(QPoint(button.right() + 1 - PictureSize.width(), frame.bottom() + 1 - PictureSize.height()),
              PictureSize));
}

} // namespace trinka
