/*
 * Builds a fixed-size tool dialog listing the settings' high-score table: a bold heading row, then
 * for each row a number and four cells (name, who played, rounds, coins), and a Close button that
 * accepts. Positions are given in twips and turned into pixels by Px, PxRect and PxSize, and
 * FitText widens any label whose text outgrows its column. A heading too wide for its column wraps
 * upwards, and the largest overflow above the first row becomes a push that moves the other
 * children down and grows the window. The constructor does all the work and keeps no state.
 */
#include "ui/frmhiscores.h"

#include "art/artwork.h"
#include "ui/twips.h"
#include "ui/uitext.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <vector>

namespace trinka {
namespace {

// HeadingColour also paints the row numbers; EntryColour paints the four entry cells.
const QColor HeadingColour(255, 255, 192);
const QColor EntryColour(128, 255, 128);

// All but HeadingMargin are twips; HeadingMargin is used directly as pixels.
constexpr int ClientWidth = 6300;
constexpr int ClientHeight = 3510;
constexpr int HeadingTop = 240;
constexpr int FirstRowTop = 480;
constexpr int RowStep = 240;
constexpr int LabelHeight = 255;
constexpr qreal LabelPoints = 8.25;
constexpr int HeadingMargin = 8; // logical pixels kept free above a wrapped heading

// One label's object name, left edge and width in twips, and horizontal alignment, which also
// tells FitText which way to grow.
struct Column {
    const char* name;
    int left;
    int width;
    Qt::Alignment alignment;
};

// Right alignment makes the numbers "1." to "10." end at the same edge.
constexpr Column Position{"Label5", 360, 255, Qt::AlignRight};
// The fourth cell (5160 + 855/2) and the fourth heading (5040 + 1095/2) share the centre 5587.5,
// so their centred texts line up.
constexpr std::array<Column, 4> Entries = {{{"Label6", 720, 1695, Qt::AlignLeft},
                                            {"Label7", 2520, 975, Qt::AlignLeft},
                                            {"Label8", 3600, 1455, Qt::AlignHCenter},
                                            {"Label9", 5160, 855, Qt::AlignHCenter}}};
// Heading c takes its text from TextId::HeadingName + c, so the four heading ids must follow each
// other in this order.
constexpr std::array<Column, 4> Headings = {{{"Label1", 720, 1215, Qt::AlignLeft},
                                             {"Label2", 2520, 975, Qt::AlignLeft},
                                             {"Label3", 3600, 1455, Qt::AlignHCenter},
                                             {"Label4", 5040, 1095, Qt::AlignHCenter}}};

QFont SansFont(qreal points, bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Longer translations outgrow their columns; a label then widens about the point its text
// hangs from (left edge, centre or right edge) instead of clipping, without leaving the window.
QRect FitText(QRect box, Qt::Alignment alignment, int textWidth, int windowWidth) {
    // Example: a centred box 100 px wide with text 131 px wide gives grow 31, so the left edge
    // moves 15 px out and the right edge 16 px.
    const int grow = textWidth - box.width();
    if (grow <= 0) return box;
    if (alignment & Qt::AlignHCenter)
        box.adjust(-grow / 2, 0, grow - grow / 2, 0);
    else if (alignment & Qt::AlignRight)
        box.setLeft(box.left() - grow);
    else
        box.setRight(box.right() + grow);
    // QRect::right() is left + width - 1, so a box sticking out is shifted left whole, keeping its
    // width.
    if (box.right() >= windowWidth) box.translate(windowWidth - 1 - box.right(), 0);
    // Only a box wider than the window is cut at the left edge.
    if (box.left() < 0) box.setLeft(0);
    return box;
}

} // namespace

frmHiScores::frmHiScores(const GameSettings& settings, QWidget* parent) : QDialog(parent) {
    // The +2 pixels are slack against clipping; width() is the window width, which is why
    // setFixedSize runs before the first label is made.
    const auto addLabel = [this](const QString& name, const QString& caption, const Column& column, int top,
                                 bool bold, const QColor& colour) -> QLabel* {
        auto* label = new QLabel(caption, this);
        label->setObjectName(name);
        label->setAlignment(column.alignment | Qt::AlignVCenter);
        label->setFont(SansFont(LabelPoints, bold));
        label->setGeometry(FitText(PxRect(column.left, top, column.width, LabelHeight), column.alignment,
                                   label->fontMetrics().horizontalAdvance(caption) + 2, width()));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
        return label;
    };

    setObjectName("frmHiScores");
    setWindowTitle(UiText(TextId::MenuHighScores, settings.Language));
    // A tool window whose frame offers only the title and the close button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(PxSize(ClientWidth, ClientHeight));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, artwork::FeltGreen);
    setPalette(palette);
    // Without auto-fill the felt-green Window colour set in the palette would not be painted.
    setAutoFillBackground(true);

    // A heading too long for its column wraps upwards, its last line level with the other headings.
    // Where its lines do not fit above the first row with a margin to spare, everything else moves
    // down and the window grows by as much, so that no heading touches the top edge.
    int push = 0;
    // Wrapped headings are stretched, not moved, when the rest is pushed down.
    std::vector<QLabel*> wrapped;
    for (std::size_t c = 0; c < Headings.size(); ++c) {
        const Column& column = Headings[c];
        const QString caption = UiText(static_cast<std::int16_t>(TextId::HeadingName + c), settings.Language);
        QLabel* heading = addLabel(column.name, caption, column, HeadingTop, true, HeadingColour);
        const QFontMetrics metrics = heading->fontMetrics();
        // A caption that fits keeps the single-line label addLabel made.
        if (metrics.horizontalAdvance(caption) + 2 <= Px(column.width)) continue;
        // Word wrap cannot break a word, so the box must be at least as wide as the widest word,
        // with the same 2-pixel slack.
        int widestWord = 0;
        for (const QString& word : caption.split(' ', Qt::SkipEmptyParts))
            widestWord = std::max(widestWord, metrics.horizontalAdvance(word) + 2);
        heading->setWordWrap(true);
        // The box ends where the first row starts, and bottom alignment keeps the last line there
        // while the others stack upwards.
        heading->setAlignment(column.alignment | Qt::AlignBottom);
        heading->setGeometry(
            FitText(QRect(Px(column.left), HeadingMargin, Px(column.width), Px(FirstRowTop) - HeadingMargin),
                    column.alignment, widestWord, width()));
        // Despite its name this is the wrapped text's height in pixels; 1000 is just a bound tall
        // enough for it.
        const int lines =
            metrics.boundingRect(QRect(0, 0, heading->width(), 1000), Qt::TextWordWrap, caption).height();
        // Example: with the first row at 32 px and text 36 px tall, push becomes 8 + 36 - 32 = 12.
        push = std::max(push, HeadingMargin + lines - Px(FirstRowTop));
        wrapped.push_back(heading);
    }

    // Row r starts at 480 + 240 * r twips; labels are named after their column and row, such as
    // "Label6_0".
    for (int row = 0; row < HighScoreRows; ++row) {
        const auto& entry = settings.HighScores[static_cast<std::size_t>(row)];
        const int top = FirstRowTop + RowStep * row;
        const auto name = [row](const Column& column) {
            return QStringLiteral("%1_%2").arg(column.name).arg(row);
        };
        addLabel(name(Position), QStringLiteral("%1.").arg(row + 1), Position, top, true, HeadingColour);
        const std::array<QString, 4> cells = {
            QString::fromStdString(entry[ScoreName]),
            UiText(entry[ScorePlayedBy] == "C" ? TextId::Computer : TextId::Human, settings.Language),
            QString::fromStdString(entry[ScoreRounds]), QString::fromStdString(entry[ScoreCoins])};
        for (std::size_t c = 0; c < Entries.size(); ++c)
            addLabel(name(Entries[c]), cells[c], Entries[c], top, false, EntryColour);
    }

    auto* close = new QPushButton(UiText(TextId::Close, settings.Language), this);
    close->setObjectName("Command1");
    close->setGeometry(PxRect(2400, 3000, 1575, 372));
    close->setFont(SansFont(LabelPoints, false));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Without any overflow the design layout stands as built.
    if (push <= 0) return;
    // Growing a wrapped heading's height by push lowers its bottom-aligned last line together with
    // the rows, while its top stays at the margin.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (std::find(wrapped.begin(), wrapped.end(), child) == wrapped.end())
            child->move(child->pos() + QPoint(0, push));
        else
            child->setGeometry(child->geometry().adjusted(0, 0, 0, push));
    }
    // The window grows by exactly the distance everything moved down.
    setFixedSize(PxSize(ClientWidth, ClientHeight) + QSize(0, push));
}

} // namespace trinka
