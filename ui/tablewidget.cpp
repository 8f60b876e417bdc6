#include "ui/tablewidget.h"

#include "art/artwork.h"
#include "art/carddeck.h"
#include "art/cardpictures.h"
#include "art/sharedjobs.h"
#include "core/card.h"
#include "core/phrases.h"
#include "core/tablelayout.h"
#include "core/tableview.h"
#include "ui/tableaccessible.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <functional>

namespace trinka {

namespace {

constexpr int LabelWidth = 84;
constexpr int HumanLabelWidth = 140;
constexpr int LabelHeight = 17;
constexpr QSize ButtonSize(82, 18);
// How long resizing must pause before the pictures are drawn again at the new scale; meanwhile
// the old ones stand in, stretched.
constexpr int CrispDelayMs = 40;

QPoint ToPx(layout::Point p) {
    return {layout::Px(p.x), layout::Px(p.y)};
}

QFont LabelFont(int pointSize, bool bold) {
    QFont font;
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// Text with a soft shadow reads well on any shade of felt.
void ShadowedText(QPainter& p, const QRect& rect, int flags, const QString& text, const QColor& colour) {
    p.setPen(QColor(0, 40, 0, 170));
    p.drawText(rect.translated(1, 1), flags, text);
    p.setPen(colour);
    p.drawText(rect, flags, text);
}

// Labels on the right edge would run off the window: they end at its border instead.
QRect LabelRect(layout::Point at, int width = LabelWidth) {
    QRect r(ToPx(at), QSize(width, LabelHeight));
    const int right = layout::Px(layout::ClientWidth) - 2;
    if (r.right() > right) r.setRight(right);
    return r;
}

// The ring's rows: the pile and the table cards, the human's cards, the buttons.
int RowOf(const TablePlace& place) {
    switch (place.kind) {
    case PlaceKind::DrawPile:
    case PlaceKind::TableCard:
        return 0;
    case PlaceKind::Button:
        return 2;
    default:
        return 1;
    }
}

QRect SeatLabelRect(std::size_t seat) {
    return LabelRect(layout::Label2[seat], seat == HumanSeat ? HumanLabelWidth : LabelWidth);
}

QString ElidedName(const QFontMetrics& metrics, const std::string& name, int width) {
    return metrics.elidedText(QString::fromStdString(name), Qt::ElideRight, width);
}

// Paints in the design's coordinates: vector shapes and text come out sharp at any scale.
void ToDesign(QPainter& p, const TableScale& scale) {
    p.translate(scale.Origin());
    p.scale(scale.Factor(), scale.Factor());
}

void PaintFelt(QPainter& p, const QRect& rect, const TableScale& scale) {
    p.fillRect(rect, artwork::FeltGreen);
    p.save();
    ToDesign(p, scale);
    // The table area: a lighter baize with a soft light in the middle and a darker rim.
    const QRectF area = QRectF(TableWidget::DesignTableArea()).adjusted(0.5, 0.5, -0.5, -0.5);
    QRadialGradient light(area.center(), area.width() * 0.62);
    light.setColorAt(0.0, QColor(30, 160, 48));
    light.setColorAt(0.75, QColor(8, 134, 24));
    light.setColorAt(1.0, QColor(0, 112, 10));
    p.setPen(QPen(QColor(0, 80, 0), 2));
    p.setBrush(light);
    p.drawRoundedRect(area, 26, 26);
    p.setPen(QPen(QColor(120, 200, 120, 70), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(area.adjusted(5, 5, -5, -5), 22, 22);

    // A frame around the places of the table cards and the draw pile.
    const QPoint first = ToPx(layout::Stack);
    const QRectF frame(first.x() - 10, first.y() - 10,
                       layout::Px(layout::Main[2].x) - first.x() + CardWidth + 20, CardHeight + 20);
    p.setPen(QPen(QColor(180, 230, 170, 90), 1.2, Qt::DashLine));
    p.drawRoundedRect(frame, 10, 10);
    p.restore();
}

// The status line sits in a box of its own below the table.
void PaintStatusBox(QPainter& p) {
    const QRectF status(layout::Px(layout::Label1.x) - 6, layout::Px(layout::Label1.y) - 3,
                        layout::Px(layout::Label1Width) + 12, 22);
    p.setPen(QPen(QColor(0, 70, 0), 1));
    p.setBrush(QColor(0, 96, 0));
    p.drawRoundedRect(status, 6, 6);
}

// The table area with its rims and frame is the costly part of the felt and never changes: it is
// painted once per size and ratio into an image. Where the area does not start on a whole device
// pixel, the image covers the whole widget instead, so that it is copied without resampling.
FeltImage RenderFelt(QSize size, qreal dpr) {
    const TableScale scale = TableScale::For(size);
    QRect area = scale.Map(TableWidget::DesignTableArea().adjusted(-2, -2, 2, 2));
    const QPointF corner = QPointF(area.topLeft()) * dpr;
    if (corner != QPointF(corner.toPoint())) area = QRect(QPoint(0, 0), size);
    QImage image(qRound(area.width() * dpr), qRound(area.height() * dpr), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-area.topLeft());
    PaintFelt(p, area, scale);
    p.end();
    return {std::move(image), area, size};
}

} // namespace

TableWidget::TableWidget(TableModel& model, GameState& state, CardPictureStore& cards, QWidget* parent)
    : QWidget(parent), m_model(model), m_state(state), m_cards(cards), m_command1(new QPushButton(this)),
      m_command2(new QPushButton(this)), m_speech(new TableSpeech(*this)) {
    setObjectName("frmMainTable");
    InstallTableAccessibility();
    // The felt is painted on another thread while the window is still being built.
    m_feltJob = std::make_unique<SharedJobs>(
        1, [this, size = sizeHint(), dpr = devicePixelRatioF()](int) { m_feltMade = RenderFelt(size, dpr); });
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    int i = 0;
    for (QPushButton* b : {m_command1, m_command2}) {
        b->setObjectName(i == 0 ? "Command1" : "Command2");
        b->setCursor(Qt::PointingHandCursor);
        // The table takes the keys and moves its own focus ring over the buttons too.
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        ++i;
    }
    PlaceButtons();
    connect(m_command1, &QPushButton::clicked, this, [this] { Command1_Click(m_state); });
    connect(m_command2, &QPushButton::clicked, this, [this] { Command2_Click(m_state); });
    m_crisp.setSingleShot(true);
    m_crisp.setInterval(CrispDelayMs);
    connect(&m_crisp, &QTimer::timeout, this, &TableWidget::RenderCrisp);
}

TableWidget::~TableWidget() = default;

QSize TableWidget::sizeHint() const {
    return TableScale::DesignSize;
}

QSize TableWidget::minimumSizeHint() const {
    return TableScale::DesignSize;
}

QRect TableWidget::DesignTableArea() {
    return {layout::Px(layout::Shape1Left), layout::Px(layout::Shape1Top), layout::Px(layout::Shape1Width),
            layout::Px(layout::Shape1Height)};
}

QRect TableWidget::TableArea() const {
    return m_scale.Map(DesignTableArea());
}

QRect TableWidget::CardRect(QPoint twips, const Sprite& sprite) const {
    return m_scale.Map(
        QRect(layout::Px(twips.x() + sprite.dx), layout::Px(twips.y() + sprite.dy), CardWidth, CardHeight));
}

void TableWidget::SetLanguage(int language) {
    m_language = language;
    setToolTip(QString());
}

void TableWidget::SetHandValue(std::optional<int> tenths) {
    if (m_handValue == tenths) return;
    m_handValue = tenths;
    update();
}

void TableWidget::Sync() {
    const auto sync = [](QPushButton* b, const Button& model) {
        const QString caption = QString::fromStdString(model.caption);
        if (b->text() != caption) b->setText(caption);
        if (b->isEnabled() != model.enabled) b->setEnabled(model.enabled);
        if (b->isVisible() != model.visible) b->setVisible(model.visible);
    };
    sync(m_command1, m_model.Command1);
    sync(m_command2, m_model.Command2);
    // A ring on a place that went away moves on to the first place that can take it.
    if (m_focus && !PlaceShown(*m_focus)) {
        const std::vector<TablePlace> order = FocusOrder();
        if (!order.empty()) FocusOn(order.front());
    }
    update();
    m_speech->Sync();
}

void TableWidget::PlaceButtons() {
    const qreal f = m_scale.Factor();
    const QString style =
        QString("QPushButton { background: #f4efd8; color: #143d14; border: %1px solid #0b3d0b;"
                " border-radius: %2px; font-weight: bold; font-size: %3pt; padding: 0px %4px; }"
                "QPushButton:hover { background: #fffbe8; }"
                "QPushButton:pressed { background: #d9d2b4; }"
                "QPushButton:disabled { background: #9fb59f; color: #4f684f; }")
            .arg(std::max(1, qRound(f)))
            .arg(qRound(5 * f))
            .arg(8 * f, 0, 'f', 2)
            .arg(qRound(4 * f));
    int i = 0;
    for (QPushButton* b : {m_command1, m_command2}) {
        b->setGeometry(m_scale.Map(QRect(ToPx(i == 0 ? layout::Command1 : layout::Command2), ButtonSize)));
        if (b->styleSheet() != style) b->setStyleSheet(style);
        ++i;
    }
}

QRect TableWidget::PlaceRect(TablePlace place) const {
    const auto index = static_cast<std::size_t>(place.index);
    switch (place.kind) {
    case PlaceKind::Card:
        if (index >= m_model.Player.size()) return {};
        return CardRect({layout::Player[index].x, layout::Player[index].y}, m_model.Player[index]);
    case PlaceKind::TableCard:
        if (index >= m_model.Main.size()) return {};
        return CardRect({layout::Main[index].x, layout::Main[index].y}, m_model.Main[index]);
    case PlaceKind::DrawPile:
        return CardRect({layout::Stack.x, layout::Stack.y}, m_model.Stack);
    case PlaceKind::Button:
        if (index > 1) return {};
        return (index == 0 ? m_command1 : m_command2)->geometry();
    case PlaceKind::Seat:
        if (index >= SeatCount) return {};
        return m_scale.Map(SeatLabelRect(index));
    }
    return {};
}

bool TableWidget::PlaceShown(TablePlace place) const {
    const auto index = static_cast<std::size_t>(place.index);
    switch (place.kind) {
    case PlaceKind::Card:
        return index < m_model.Player.size() && m_model.Player[index].visible;
    case PlaceKind::TableCard:
        return index < m_model.Main.size() && m_model.Main[index].visible;
    case PlaceKind::DrawPile:
        return m_model.Stack.visible;
    case PlaceKind::Button:
        return index <= 1 && (index == 0 ? m_model.Command1 : m_model.Command2).visible;
    case PlaceKind::Seat:
        return index < SeatCount && m_model.Label2[index].visible;
    }
    return false;
}

void TableWidget::ClickPlace(TablePlace place) {
    if (!PlaceShown(place)) return;
    switch (place.kind) {
    case PlaceKind::Card:
        Player_Click(m_state, place.index);
        break;
    case PlaceKind::TableCard:
        Main_Click(m_state, place.index);
        break;
    case PlaceKind::DrawPile:
        Stack_Click(m_state);
        break;
    case PlaceKind::Button:
        // A disabled button ignores this, as it ignores the mouse.
        (place.index == 0 ? m_command1 : m_command2)->click();
        break;
    case PlaceKind::Seat:
        break;
    }
}

std::optional<TablePlace> TableWidget::FocusedPlace() const {
    if (!m_ringShown || !m_focus || !PlaceShown(*m_focus)) return std::nullopt;
    return m_focus;
}

std::pair<TableWidget::Hit, int> TableWidget::HitTest(QPoint pos) const {
    // Fanned cards overlap: the one drawn last lies on top.
    for (int i = static_cast<int>(m_model.Player.size()) - 1; i >= 0; --i)
        if (PlaceShown({PlaceKind::Card, i}) && PlaceRect({PlaceKind::Card, i}).contains(pos))
            return {Hit::Player, i};
    for (int i = 0; i < 3; ++i)
        if (PlaceShown({PlaceKind::TableCard, i}) && PlaceRect({PlaceKind::TableCard, i}).contains(pos))
            return {Hit::Main, i};
    if (PlaceShown({PlaceKind::DrawPile, 0}) && PlaceRect({PlaceKind::DrawPile, 0}).contains(pos))
        return {Hit::Stack, 0};
    return {Hit::None, -1};
}

void TableWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (m_ringShown) {
        m_ringShown = false;
        update();
    }
    const auto [hit, index] = HitTest(event->position().toPoint());
    switch (hit) {
    case Hit::Player:
        ClickPlace({PlaceKind::Card, index});
        break;
    case Hit::Main:
        ClickPlace({PlaceKind::TableCard, index});
        break;
    case Hit::Stack:
        ClickPlace({PlaceKind::DrawPile, 0});
        break;
    case Hit::None:
        break;
    }
}

// The ring's rows, top to bottom: the pile and the table cards, the human's cards, the buttons.
// Tab walks them from the human's cards on, as a turn is played.
std::vector<TablePlace> TableWidget::FocusOrder() const {
    std::vector<TablePlace> order;
    const auto add = [&](TablePlace place) {
        if (!PlaceShown(place)) return;
        if (place.kind == PlaceKind::Button && !(place.index == 0 ? m_command1 : m_command2)->isEnabled())
            return;
        order.push_back(place);
    };
    for (int i = 0; i < 3; ++i)
        add({PlaceKind::Card, i});
    add({PlaceKind::Button, 0});
    add({PlaceKind::Button, 1});
    add({PlaceKind::DrawPile, 0});
    for (int i = 0; i < 3; ++i)
        add({PlaceKind::TableCard, i});
    return order;
}

void TableWidget::FocusOn(TablePlace place) {
    const bool moved = m_focus != place;
    m_focus = place;
    update();
    if (moved) emit FocusMoved(place);
}

void TableWidget::MoveFocus(int step) {
    const std::vector<TablePlace> order = FocusOrder();
    if (order.empty()) return;
    const auto at = m_focus ? std::find(order.begin(), order.end(), *m_focus) : order.end();
    if (at == order.end()) {
        FocusOn(order.front());
        return;
    }
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    const std::ptrdiff_t next = ((at - order.begin()) + step % n + n) % n;
    FocusOn(order[static_cast<std::size_t>(next)]);
}

// Up and down go to the nearest place of the next row that has one; of two as near, the left one.
void TableWidget::MoveFocusRow(int rows) {
    const std::vector<TablePlace> order = FocusOrder();
    if (order.empty()) return;
    if (!m_focus || std::find(order.begin(), order.end(), *m_focus) == order.end()) {
        FocusOn(order.front());
        return;
    }
    const int x = PlaceRect(*m_focus).center().x();
    for (int row = RowOf(*m_focus) + rows; row >= 0 && row <= 2; row += rows) {
        const TablePlace* best = nullptr;
        for (const TablePlace& place : order)
            if (RowOf(place) == row && (!best || std::abs(PlaceRect(place).center().x() - x) <
                                                     std::abs(PlaceRect(*best).center().x() - x)))
                best = &place;
        if (best) {
            FocusOn(*best);
            return;
        }
    }
}

// The first key after the ring was hidden only shows it, on the first place; a digit acts at once.
bool TableWidget::ShowRing() {
    if (m_ringShown && m_focus) return false;
    m_ringShown = true;
    const std::vector<TablePlace> order = FocusOrder();
    if (!order.empty()) FocusOn(order.front());
    update();
    return true;
}

// Left and right go to the next place of the same row in that direction, if there is one.
void TableWidget::MoveFocusInRow(int direction) {
    const int x = PlaceRect(*m_focus).center().x();
    const TablePlace* best = nullptr;
    const std::vector<TablePlace> order = FocusOrder();
    for (const TablePlace& place : order) {
        const int dx = PlaceRect(place).center().x() - x;
        if (RowOf(place) != RowOf(*m_focus) || dx * direction <= 0) continue;
        if (!best || std::abs(dx) < std::abs(PlaceRect(*best).center().x() - x)) best = &place;
    }
    if (best) FocusOn(*best);
}

void TableWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plain && key >= Qt::Key_1 && key <= Qt::Key_7) {
        const int digit = key - Qt::Key_1;
        const TablePlace place = digit < 3   ? TablePlace{PlaceKind::Card, digit}
                                 : digit < 6 ? TablePlace{PlaceKind::TableCard, digit - 3}
                                             : TablePlace{PlaceKind::DrawPile, 0};
        if (PlaceShown(place)) {
            m_ringShown = true;
            FocusOn(place);
            ClickPlace(place);
        }
        return;
    }
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!ShowRing()) MoveFocusInRow(key == Qt::Key_Left ? -1 : 1);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!ShowRing()) MoveFocusRow(key == Qt::Key_Up ? -1 : 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!ShowRing() && PlaceShown(*m_focus)) ClickPlace(*m_focus);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
}

bool TableWidget::focusNextPrevChild(bool next) {
    if (!ShowRing()) MoveFocus(next ? 1 : -1);
    return true;
}

bool TableWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QRect area;
        const QString tip = ToolTipAt(help->pos(), &area);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this, area);
        return true;
    }
    return QWidget::event(event);
}

// A name cut short on the table shows in full; the status line lists the keys.
QString TableWidget::ToolTipAt(QPoint pos, QRect* area) const {
    const QPointF design = m_scale.Unmap(pos);
    const QFontMetrics metrics(LabelFont(9, true));
    for (std::size_t s = 0; s < SeatCount; ++s) {
        const Label& name = m_model.Label2[s];
        const QRect r = SeatLabelRect(s);
        if (!name.visible || !QRectF(r).contains(design)) continue;
        const QString full = QString::fromStdString(name.caption);
        if (ElidedName(metrics, name.caption, r.width()) == full) return {};
        if (area) *area = m_scale.Map(r);
        return full;
    }
    const QRect status(ToPx(layout::Label1), QSize(layout::Px(layout::Label1Width), 16));
    if (!QRectF(status).contains(design)) return {};
    if (area) *area = m_scale.Map(status);
    return QString::fromUtf8(PhraseText(Phrase::KeysHint, m_language));
}

void TableWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const TableScale scale = TableScale::For(size());
    if (scale == m_scale) return;
    m_scale = scale;
    PlaceButtons();
    if (m_cards.IsRendered() && !qFuzzyCompare(m_cards.Scale(), m_scale.Factor())) m_crisp.start();
    emit Rescaled(TableArea(), m_scale.Factor());
}

void TableWidget::RenderCrisp() {
    if (!m_cards.IsRendered()) return;
    m_cards.Render(devicePixelRatioF(), m_scale.Factor());
    update();
}

void TableWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    WatchScreen();
}

// The window handle exists once the window is shown, and a table put into another window has
// another one: each show checks which window to follow.
void TableWidget::WatchScreen() {
    QWindow* handle = window()->windowHandle();
    if (!handle || handle == m_watchedWindow) return;
    disconnect(m_screenMove);
    m_watchedWindow = handle;
    m_screenMove = connect(handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
        WatchRatioOf(screen);
        FollowScreenRatio();
    });
    WatchRatioOf(handle->screen());
}

// A screen announces a change of its pixel ratio with physicalDotsPerInchChanged.
void TableWidget::WatchRatioOf(QScreen* screen) {
    disconnect(m_screenRatio);
    if (screen)
        m_screenRatio =
            connect(screen, &QScreen::physicalDotsPerInchChanged, this, &TableWidget::FollowScreenRatio);
}

bool TableWidget::CardsNeedRatio(qreal dpr) const {
    // Until the loading window has rendered the pictures, they are its business.
    return m_cards.IsRendered() && !qFuzzyCompare(m_cards.DevicePixelRatio(), dpr);
}

// A helper starts on the pictures at once; the repaint asked for here finishes them, sharing
// out what the helper has not taken yet.
void TableWidget::FollowScreenRatio() {
    const qreal dpr = devicePixelRatioF();
    if (CardsNeedRatio(dpr)) m_cards.BeginRender(dpr, m_scale.Factor());
    update();
}

void TableWidget::RenderArtwork(qreal dpr) {
    const qreal f = m_scale.Factor();
    if (dpr == m_artworkDpr && f == m_artworkScale && m_coinDesign == m_model.CoinPicture) return;
    m_artworkDpr = dpr;
    m_artworkScale = f;
    m_coinDesign = m_model.CoinPicture;
    // Drawn at the scaled size in device pixels, then shown at the screen's ratio.
    const auto scaled = [dpr](QPixmap picture) {
        picture.setDevicePixelRatio(dpr);
        return picture;
    };
    m_coin = scaled(artwork::Coin(m_coinDesign, dpr * f));
    m_knock = scaled(artwork::KnockMarker(dpr * f));
    m_swap = scaled(artwork::SwapMarker(dpr * f));
    m_lastTurn = scaled(artwork::LastTurnMarker(dpr * f));
}

const FeltImage& TableWidget::Felt(qreal dpr) {
    const auto fits = [&] { return m_felt.image.devicePixelRatio() == dpr && m_felt.widgetSize == size(); };
    if (!fits() && m_feltJob) {
        m_feltJob->Finish();
        m_feltJob.reset();
        m_felt = std::move(m_feltMade);
    }
    if (!fits()) m_felt = RenderFelt(size(), dpr);
    return m_felt;
}

void TableWidget::paintEvent(QPaintEvent*) {
    // Pictures lie on whole pixels and need no smoothing; smoothed, Qt would send every picture of
    // 96 rows or more through its thread pool, a round trip that costs far more than the copy.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal dpr = devicePixelRatioF();
    // Coins and markers are drawn when first needed: the idle table shows none.
    const bool markerShown =
        std::ranges::any_of(m_model.imgAction, [](const ActionMarker& m) { return m.visible; });
    if (markerShown || m_model.imgLastTurn || std::ranges::any_of(m_model.Image1, std::identity{}))
        RenderArtwork(dpr);
    // The cards follow the ratio painted at, whether a screen's signal announced it or not.
    if (CardsNeedRatio(dpr)) m_cards.Render(dpr, m_scale.Factor());
    const FeltImage& felt = Felt(dpr);
    if (felt.area != rect()) p.fillRect(rect(), artwork::FeltGreen);
    p.drawImage(felt.area.topLeft(), felt.image);
    p.save();
    ToDesign(p, m_scale);
    PaintStatusBox(p);
    p.restore();
    PaintCards(p);
    PaintCoinsAndMarkers(p);
    p.save();
    ToDesign(p, m_scale);
    PaintLabels(p);
    p.restore();
    PaintFocusRing(p);
    if (!m_painted) {
        m_painted = true;
        emit FirstPainted();
    }
}

// A picture drawn for this scale goes on whole pixels as it is; one drawn for another scale stands
// in, stretched, until the crisp one is ready.
void TableWidget::DrawPicture(QPainter& p, QPoint designTopLeft, const QPixmap& picture,
                              QSize designSize) const {
    const QRect target = m_scale.Map(QRect(designTopLeft, designSize));
    if (qFuzzyCompare(m_cards.Scale(), m_scale.Factor())) {
        p.drawPixmap(target.topLeft(), picture);
        return;
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target, picture);
    p.restore();
}

void TableWidget::PaintCards(QPainter& p) const {
    for (std::size_t i = 0; i < 3; ++i) {
        if (!m_model.Shadow[i]) continue;
        const QRect r = m_scale.Map(QRect(ToPx(layout::Shadow[i]), QSize(CardWidth, CardHeight)));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 30, 0, 120));
        p.drawRoundedRect(QRectF(r), 6 * m_scale.Factor(), 6 * m_scale.Factor());
    }
    const auto draw = [&](layout::Point at, const Sprite& s) {
        if (!s.visible) return;
        DrawPicture(p, QPoint(layout::Px(at.x + s.dx), layout::Px(at.y + s.dy)), m_cards.Picture(s.picture),
                    QSize(CardWidth, CardHeight));
    };
    for (std::size_t i = 0; i < m_model.Player.size(); ++i)
        draw(layout::Player[i], m_model.Player[i]);
    draw(layout::Stack, m_model.Stack);
    for (std::size_t i = 0; i < 3; ++i)
        draw(layout::Main[i], m_model.Main[i]);
}

void TableWidget::PaintCoinsAndMarkers(QPainter& p) {
    for (std::size_t i = 0; i < m_model.Image1.size(); ++i)
        if (m_model.Image1[i]) p.drawPixmap(m_scale.Map(ToPx(layout::Image1[i])), m_coin);
    if (m_model.DeadCoinCross) {
        p.save();
        ToDesign(p, m_scale);
        p.setPen(QPen(QColor(20, 40, 20), 2, Qt::SolidLine, Qt::RoundCap));
        const QPoint a = ToPx(layout::DeadCoinCrossFrom), b = ToPx(layout::DeadCoinCrossTo);
        p.drawLine(a, b);
        p.drawLine(QPoint(a.x(), b.y()), QPoint(b.x(), a.y()));
        p.restore();
    }
    for (std::size_t s = 0; s < SeatCount; ++s) {
        const ActionMarker& m = m_model.imgAction[s];
        if (!m.visible || m.picture == Marker::None) continue;
        p.drawPixmap(m_scale.Map(ToPx(layout::ImgAction[s])),
                     m.picture == Marker::Knocked ? m_knock : m_swap);
    }
    if (m_model.imgLastTurn) p.drawPixmap(m_scale.Map(ToPx(layout::ImgLastTurn)), m_lastTurn);
}

void TableWidget::PaintLabels(QPainter& p) const {
    p.setFont(LabelFont(9, true));
    for (std::size_t s = 0; s < SeatCount; ++s) {
        const Label& name = m_model.Label2[s];
        if (!name.visible) continue;
        QRect r = SeatLabelRect(s);
        const bool withValue = s == HumanSeat && m_handValue;
        const QString value =
            withValue ? QString::fromStdString(FormatHandValue(static_cast<std::int16_t>(*m_handValue)))
                      : QString();
        const int valueWidth = withValue ? p.fontMetrics().horizontalAdvance(value) + 16 : 0;
        const QString text = ElidedName(p.fontMetrics(), name.caption, r.width() - valueWidth);
        ShadowedText(p, r, Qt::AlignLeft | Qt::AlignVCenter, text, QColor(250, 250, 235));
        if (withValue) {
            // The human's value in a small pale badge right after the name.
            const int left = r.left() + p.fontMetrics().horizontalAdvance(text) + 6;
            const QRectF badge(left, r.top() + 1, valueWidth - 8, r.height() - 2);
            p.setPen(QPen(QColor(20, 70, 20), 1));
            p.setBrush(QColor(220, 245, 200));
            p.drawRoundedRect(badge.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
            p.setPen(QColor(20, 60, 20));
            p.drawText(badge, Qt::AlignCenter, value);
        }
    }
    for (std::size_t s = 0; s < SeatCount; ++s) {
        const Label& score = m_model.Label5[s];
        if (!score.visible) continue;
        // The hand's value in a small badge beside the seat.
        const QRect r(ToPx(layout::Label5[s]), QSize(30, 18));
        p.setPen(QPen(QColor(120, 90, 0), 1));
        p.setBrush(QColor(255, 232, 120));
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.setPen(QColor(70, 40, 0));
        p.drawText(r, Qt::AlignCenter, QString::fromStdString(score.caption));
    }
    p.setFont(LabelFont(8, false));
    for (std::size_t s = 0; s < SeatCount; ++s) {
        if (m_model.Label3[s].visible)
            ShadowedText(p, LabelRect(layout::Label3[s], 40), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(m_model.Label3[s].caption), QColor(220, 240, 220));
        if (m_model.Label4[s].visible)
            ShadowedText(p, LabelRect(layout::Label4[s], 40), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(m_model.Label4[s].caption), QColor(255, 240, 150));
    }
    p.setFont(LabelFont(9, false));
    const QRect status(ToPx(layout::Label1), QSize(layout::Px(layout::Label1Width), 16));
    ShadowedText(p, status, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(m_model.Label1.caption),
                 QColor(255, 255, 255));
}

// Drawn whenever the keys are in use, not only while the window is active: without a window
// manager the table takes keys without Qt ever calling its window active.
void TableWidget::PaintFocusRing(QPainter& p) const {
    const std::optional<TablePlace> place = FocusedPlace();
    if (!place) return;
    const qreal f = m_scale.Factor();
    const QRectF r = QRectF(PlaceRect(*place)).adjusted(-3 * f, -3 * f, 3 * f, 3 * f);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 40, 0, 160), 5 * f));
    p.drawRoundedRect(r, 8 * f, 8 * f);
    p.setPen(QPen(QColor(255, 214, 64), 2.5 * f));
    p.drawRoundedRect(r, 8 * f, 8 * f);
}

} // namespace trinka
