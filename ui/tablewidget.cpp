#include "ui/tablewidget.h"

#include "art/artwork.h"
#include "art/carddeck.h"
#include "art/cardpictures.h"
#include "art/sharedjobs.h"
#include "core/tablelayout.h"
#include "core/tableview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <functional>

namespace trinka {

namespace {

constexpr int LabelWidth = 84;
constexpr int LabelHeight = 17;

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

void PaintFelt(QPainter& p, const QRect& rect) {
    p.fillRect(rect, artwork::FeltGreen);
    // The table area: a lighter baize with a soft light in the middle and a darker rim.
    const QRectF area = QRectF(TableWidget::TableArea()).adjusted(0.5, 0.5, -0.5, -0.5);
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
    QRect area = TableWidget::TableArea().adjusted(-2, -2, 2, 2);
    const QPointF corner = QPointF(area.topLeft()) * dpr;
    if (corner != QPointF(corner.toPoint())) area = QRect(QPoint(0, 0), size);
    QImage image(qRound(area.width() * dpr), qRound(area.height() * dpr), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-area.topLeft());
    PaintFelt(p, area);
    p.end();
    return {std::move(image), area, size};
}

} // namespace

TableWidget::TableWidget(TableModel& model, GameState& state, CardPictureStore& cards, QWidget* parent)
    : QWidget(parent), m_model(model), m_state(state), m_cards(cards), m_command1(new QPushButton(this)),
      m_command2(new QPushButton(this)) {
    setObjectName("frmMainTable");
    // The felt is painted on another thread while the window is still being built.
    m_feltJob = std::make_unique<SharedJobs>(
        1, [this, size = sizeHint(), dpr = devicePixelRatioF()](int) { m_feltMade = RenderFelt(size, dpr); });
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QString buttonStyle =
        "QPushButton { background: #f4efd8; color: #143d14; border: 1px solid #0b3d0b;"
        " border-radius: 5px; font-weight: bold; font-size: 8pt; padding: 0px 4px; }"
        "QPushButton:hover { background: #fffbe8; }"
        "QPushButton:pressed { background: #d9d2b4; }"
        "QPushButton:disabled { background: #9fb59f; color: #4f684f; }";
    int i = 0;
    for (QPushButton* b : {m_command1, m_command2}) {
        b->setObjectName(i == 0 ? "Command1" : "Command2");
        // 18 px high: the human's coins lie just below the buttons.
        b->setGeometry(QRect(ToPx(i == 0 ? layout::Command1 : layout::Command2), QSize(82, 18)));
        b->setStyleSheet(buttonStyle);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        ++i;
    }
    connect(m_command1, &QPushButton::clicked, this, [this] { Command1_Click(m_state); });
    connect(m_command2, &QPushButton::clicked, this, [this] { Command2_Click(m_state); });
}

TableWidget::~TableWidget() = default;

QSize TableWidget::sizeHint() const {
    return {layout::Px(layout::ClientWidth), layout::Px(layout::ClientHeight)};
}

QRect TableWidget::TableArea() {
    return {layout::Px(layout::Shape1Left), layout::Px(layout::Shape1Top), layout::Px(layout::Shape1Width),
            layout::Px(layout::Shape1Height)};
}

QRect TableWidget::CardRect(QPoint twips, const Sprite& sprite) {
    return {layout::Px(twips.x() + sprite.dx), layout::Px(twips.y() + sprite.dy), CardWidth, CardHeight};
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
    update();
}

std::pair<TableWidget::Hit, int> TableWidget::HitTest(QPoint pos) const {
    // Fanned cards overlap: the one drawn last lies on top.
    for (int i = static_cast<int>(m_model.Player.size()) - 1; i >= 0; --i) {
        const Sprite& s = m_model.Player[static_cast<std::size_t>(i)];
        const auto at = layout::Player[static_cast<std::size_t>(i)];
        if (s.visible && CardRect({at.x, at.y}, s).contains(pos)) return {Hit::Player, i};
    }
    for (int i = 0; i < 3; ++i) {
        const Sprite& s = m_model.Main[static_cast<std::size_t>(i)];
        const auto at = layout::Main[static_cast<std::size_t>(i)];
        if (s.visible && CardRect({at.x, at.y}, s).contains(pos)) return {Hit::Main, i};
    }
    if (m_model.Stack.visible && CardRect({layout::Stack.x, layout::Stack.y}, m_model.Stack).contains(pos))
        return {Hit::Stack, 0};
    return {Hit::None, -1};
}

void TableWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const auto [hit, index] = HitTest(event->position().toPoint());
    switch (hit) {
    case Hit::Player:
        Player_Click(m_state, index);
        break;
    case Hit::Main:
        Main_Click(m_state, index);
        break;
    case Hit::Stack:
        Stack_Click(m_state);
        break;
    case Hit::None:
        break;
    }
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
    if (CardsNeedRatio(dpr)) m_cards.BeginRender(dpr);
    update();
}

void TableWidget::RenderArtwork(qreal dpr) {
    if (dpr == m_artworkDpr && m_coinDesign == m_model.CoinPicture) return;
    m_artworkDpr = dpr;
    m_coinDesign = m_model.CoinPicture;
    m_coin = artwork::Coin(m_coinDesign, dpr);
    m_knock = artwork::KnockMarker(dpr);
    m_swap = artwork::SwapMarker(dpr);
    m_lastTurn = artwork::LastTurnMarker(dpr);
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
    if (CardsNeedRatio(dpr)) m_cards.Render(dpr);
    const FeltImage& felt = Felt(dpr);
    if (felt.area != rect()) p.fillRect(rect(), artwork::FeltGreen);
    p.drawImage(felt.area.topLeft(), felt.image);
    PaintStatusBox(p);
    PaintCards(p);
    PaintCoinsAndMarkers(p);
    PaintLabels(p);
    if (!m_painted) {
        m_painted = true;
        emit FirstPainted();
    }
}

void TableWidget::PaintCards(QPainter& p) const {
    for (std::size_t i = 0; i < 3; ++i) {
        if (!m_model.Shadow[i]) continue;
        const QRect r(ToPx(layout::Shadow[i]), QSize(CardWidth, CardHeight));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 30, 0, 120));
        p.drawRoundedRect(QRectF(r), 6, 6);
    }
    const auto draw = [&](layout::Point at, const Sprite& s) {
        if (!s.visible) return;
        p.drawPixmap(CardRect({at.x, at.y}, s).topLeft(), m_cards.Picture(s.picture));
    };
    for (std::size_t i = 0; i < m_model.Player.size(); ++i)
        draw(layout::Player[i], m_model.Player[i]);
    draw(layout::Stack, m_model.Stack);
    for (std::size_t i = 0; i < 3; ++i)
        draw(layout::Main[i], m_model.Main[i]);
}

void TableWidget::PaintCoinsAndMarkers(QPainter& p) {
    for (std::size_t i = 0; i < m_model.Image1.size(); ++i)
        if (m_model.Image1[i]) p.drawPixmap(ToPx(layout::Image1[i]), m_coin);
    if (m_model.DeadCoinCross) {
        p.setPen(QPen(QColor(20, 40, 20), 2, Qt::SolidLine, Qt::RoundCap));
        const QPoint a = ToPx(layout::DeadCoinCrossFrom), b = ToPx(layout::DeadCoinCrossTo);
        p.drawLine(a, b);
        p.drawLine(QPoint(a.x(), b.y()), QPoint(b.x(), a.y()));
    }
    for (std::size_t s = 0; s < SeatCount; ++s) {
        const ActionMarker& m = m_model.imgAction[s];
        if (!m.visible || m.picture == Marker::None) continue;
        p.drawPixmap(ToPx(layout::ImgAction[s]), m.picture == Marker::Knocked ? m_knock : m_swap);
    }
    if (m_model.imgLastTurn) p.drawPixmap(ToPx(layout::ImgLastTurn), m_lastTurn);
}

void TableWidget::PaintLabels(QPainter& p) const {
    p.setFont(LabelFont(9, true));
    for (std::size_t s = 0; s < SeatCount; ++s) {
        const Label& name = m_model.Label2[s];
        if (!name.visible) continue;
        const QRect r = LabelRect(layout::Label2[s], s == 0 ? 140 : LabelWidth);
        const QString text =
            p.fontMetrics().elidedText(QString::fromStdString(name.caption), Qt::ElideRight, r.width());
        ShadowedText(p, r, Qt::AlignLeft | Qt::AlignVCenter, text, QColor(250, 250, 235));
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

} // namespace trinka
