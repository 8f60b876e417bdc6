/*
 * Shows the seven deck backs from the picture store as clickable swatches, with a bar above each
 * that turns red for the marked one. Clicks reach eventFilter, which marks a swatch; OK writes it
 * into the settings and into the store's picture 0, and Cancel only rejects. Texts and swatch
 * pictures are refreshed on every show, since the language and the store's render may have changed
 * while the window was hidden.
 */
#include "ui/frmdeck.h"

#include "ui/twips.h"
#include "ui/uitext.h"

#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace trinka {
namespace {

// Window and swatch geometry in twips, except BarThickness, which is in pixels.
constexpr int ClientWidth = 8745;
constexpr int ClientHeight = 2535;
constexpr int SwatchLeft = 240;
constexpr int SwatchStep = 1200;
constexpr int SwatchTop = 360;
constexpr int SwatchSize = 732;
constexpr int BarY = 240;
constexpr int BarLength = 1080;
constexpr int BarThickness = 5;
constexpr int ButtonTop = 2040;
constexpr int ButtonWidth = 1215;
constexpr int ButtonHeight = 372;
const QColor SelectedBar(192, 0, 0);

QFont ButtonFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(8.25);
    return font;
}

} // namespace

frmDeck::frmDeck(CardPictureStore& store, GameSettings& settings, QWidget* parent)
    : QDialog(parent), m_store(store), m_settings(settings) {
    setObjectName("frmDeck");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(PxSize(ClientWidth, ClientHeight));

    // Each swatch sits SwatchStep twips right of the one before; the filter on it lets this dialog
    // catch its clicks.
    for (int i = 0; i < CardPictureStore::BackDesigns; ++i) {
        auto* swatch = new QLabel(this);
        swatch->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        swatch->setGeometry(PxRect(SwatchLeft + SwatchStep * i, SwatchTop, SwatchSize, SwatchSize));
        swatch->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        swatch->setCursor(Qt::PointingHandCursor);
        swatch->installEventFilter(this);
        m_swatches[static_cast<std::size_t>(i)] = swatch;
    }
    // Shows nothing while the store is not yet rendered; showEvent tries again.
    showSwatches();

    m_ok = new QPushButton(this);
    m_ok->setObjectName("Command1");
    m_ok->setGeometry(PxRect(240, ButtonTop, ButtonWidth, ButtonHeight));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName("cmdCancel");
    m_cancel->setGeometry(PxRect(1560, ButtonTop, ButtonWidth, ButtonHeight));
    for (auto* button : {m_ok, m_cancel})
        button->setFont(ButtonFont());
    m_ok->setDefault(true);

    // m_selected starts at 0, so OK with no swatch marked stores back 0.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_settings.DeckBack = static_cast<std::int16_t>(m_selected);
        m_store.SetBack(m_settings.DeckBack);
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // An out-of-range back marks no swatch until the player picks one.
    if (m_settings.DeckBack >= 0 && m_settings.DeckBack < CardPictureStore::BackDesigns)
        select(m_settings.DeckBack);
}

// The language may change between openings, so the texts are set at each show, not once when the
// window is built.
void frmDeck::showEvent(QShowEvent* event) {
    setWindowTitle(UiText(TextId::ChooseDeck, m_settings.Language));
    m_ok->setText(UiText(TextId::Ok, m_settings.Language));
    m_cancel->setText(UiText(TextId::Cancel, m_settings.Language));
    showSwatches();
    QDialog::showEvent(event);
}

void frmDeck::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    const QColor other = palette().color(QPalette::WindowText);
    for (int i = 0; i < CardPictureStore::BackDesigns; ++i) {
        const int left = Px(SwatchLeft + SwatchStep * i);
        // The bar is centred on BarY: integer BarThickness / 2 is 2, so a five-pixel bar spans two
        // pixels above and below Px(BarY).
        const QRect bar(left, Px(BarY) - BarThickness / 2, Px(BarLength), BarThickness);
        // Only when a swatch is marked does its bar turn red; every other bar takes the window
        // text colour.
        painter.fillRect(bar, m_marked && i == m_selected ? SelectedBar : other);
    }
}

// A press on a swatch is consumed by returning true; other events go to the base filter.
bool frmDeck::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (std::size_t i = 0; i < m_swatches.size(); ++i) {
            if (watched == m_swatches[i]) {
                select(static_cast<int>(i));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Reads the store each time, so after a render at another ratio the swatches pick up the new
// pixmaps.
void frmDeck::showSwatches() {
    // The store may be rendered after this window is made, and again at another pixel ratio.
    for (int i = 0; i < CardPictureStore::BackDesigns; ++i)
        if (m_store.IsRendered()) m_swatches[static_cast<std::size_t>(i)]->setPixmap(m_store.BackDesign(i));
}

// update repaints the bars; nothing is stored in the settings until OK.
void frmDeck::select(int index) {
    m_selected = index;
    m_marked = true;
    update();
}

} // namespace trinka
