/*
 * Shows one game notice at a time in a frameless green window laid over the card table, and asks
 * for the human's name when needed. Show first calls Load, which resets the last notice's state,
 * sizes and places every child in twips scaled by the table's scale, and lets ApplyKind add an
 * icon, a picture, the name box or the round's styling. Show then runs a local event loop until
 * the dialog finishes. Every way out, whether the OK button, a key, the auto-close timer or
 * Unload, ends in done, which stops the timer and any drag. Key presses on the name box and the
 * button reach HandleKey through the event filter; other key presses reach it through
 * keyPressEvent.
 */
#include "ui/frmmsg.h"

#include "ui/namerule.h"

#include "art/artwork.h"
#include "core/gamesettings.h"
#include "core/gamestate.h"
#include "core/host.h"
#include "ui/inputblock.h"
#include "ui/twips.h"
#include "ui/uitext.h"

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QValidator>

#include <algorithm>

namespace trinka {

namespace {

// Layout values are in twips and pass through Scaled before use, so the whole window grows with
// the table's scale.
constexpr int WindowWidth = 6000;
constexpr int WindowHeight = 2610;
constexpr int HeaderHeight = 375;
constexpr int TitleTop = 45;
constexpr int TitleHeight = 255;
constexpr int BodyTop = 720;
constexpr int BodyHeight = 1455;
constexpr int IconLeft = 240;
constexpr int IconTop = 600;
constexpr int PictureTop = 1320;
constexpr int NameTop = 1200;
constexpr int NameWidth = 1815;
constexpr int NameHeight = 360;
constexpr int ButtonTop = 2160;
constexpr int ButtonWidth = 1095;
constexpr int ButtonHeight = 375;

// Point sizes are multiplied by m_scale, so the text grows with the window.
constexpr double TitlePointSize = 9.75;
constexpr double BodyPointSize = 8.25;
constexpr double NamePointSize = 9.75;
constexpr double ButtonPointSize = 8.25;

// In pixels; callers multiply it by TwipsPerPixel so that Scaled can take it as twips.
constexpr int BodySideMargin = 8;

const QColor HeaderGreen(0, 64, 0);
const QColor PaleGreen(192, 255, 192);
const QColor RimGreen(0, 160, 0);

// The window's left and top are taken from the main window's outer position plus the table's
// client position, with no allowance for the main window's border and menu.
QPoint CentreOnTable(QPoint mainWindowOuter, QRect tableArea, QSize windowSize) {
    // With the main window's outer corner at (100, 50), a table at (10, 20) sized 800 by 600 and a
    // 401 by 174 window, left is 100 + 10 + 199.5 = 309.5 and top is 50 + 20 + 213 = 283, so
    // qRound gives (310, 283).
    const double left =
        mainWindowOuter.x() + tableArea.left() + (tableArea.width() - windowSize.width()) / 2.0;
    const double top =
        mainWindowOuter.y() + tableArea.top() + (tableArea.height() - windowSize.height()) / 2.0;
    return {qRound(left), qRound(top)};
}

QFont SansFont(double pointSize, bool bold) {
    // Starts from the application font, so only the family hint, size and weight differ from it.
    QFont font = QApplication::font();
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// Typing and pasting both pass through here, so a pasted name obeys the same rule as a typed one:
// character codes 48..255 only, at most MaxNameLength of them.
class NameValidator : public QValidator {
  public:
    using QValidator::QValidator;

    // Each refused character before the cursor moves the cursor back one, so it stays after the
    // same kept character: with "ab!c" and the cursor at 4, if '!' is refused the text becomes
    // "abc" with the cursor at 3. The result is always Acceptable because the input has already
    // been repaired.
    State validate(QString& input, int& pos) const override {
        QString kept;
        int cursor = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const char16_t code = input.at(i).unicode();
            if (IsNameCharacter(code))
                kept += input.at(i);
            else if (i < pos)
                --cursor;
        }
        CutAtCursor(kept, cursor, MaxNameLength);
        input = kept;
        pos = cursor;
        return Acceptable;
    }
};

// Return, Enter, Escape and Backspace count whatever text they carry; any other key counts only if
// it produces text, so arrows, function keys and bare modifiers never close a notice.
bool IsTypedCharacter(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
        return true;
    default:
        return !event->text().isEmpty();
    }
}

} // namespace

// A scale of zero or below falls back to 1.0, so no child is laid out at a zero or negative size.
frmMsg::frmMsg(GameSettings& settings, GameState& state, QWidget* mainWindow, QRect tableArea, qreal scale)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint), m_settings(settings), m_state(state),
      m_mainWindow(mainWindow), m_tableArea(tableArea), m_scale(scale > 0 ? scale : 1.0),
      Label1(new QLabel(this)), Label2(new QLabel(this)), imgI(new QLabel(this)), imgWinner(new QLabel(this)),
      imgTrinka(new QLabel(this)), txtName(new QLineEdit(this)), cmdOK(new QPushButton(this)),
      tmrMsg(new QTimer(this)) {
    setObjectName("frmMsg");
    setWindowTitle("Trinka");

    Label1->setObjectName("Label1");
    Label1->setFont(SansFont(TitlePointSize * m_scale, true));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setStyleSheet(QString("color: %1;").arg(PaleGreen.name()));
    // The title lies on the header band, so a drag that starts on it must reach the window.
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    Label2->setStyleSheet("color: white;");
    Label2->setAttribute(Qt::WA_TransparentForMouseEvents);

    for (QLabel* picture : {imgI, imgWinner, imgTrinka})
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgI->setObjectName("imgI");
    imgWinner->setObjectName("imgWinner");
    imgTrinka->setObjectName("imgTrinka");

    txtName->setObjectName("txtName");
    txtName->setFont(SansFont(NamePointSize * m_scale, false));
    txtName->setAlignment(Qt::AlignCenter);
    // Parented to the box, which owns it.
    txtName->setValidator(new NameValidator(txtName));
    txtName->setStyleSheet(QString("QLineEdit { background: %1; color: %2; border: 1px solid %2;"
                                   " border-radius: 3px; padding: 0 3px;"
                                   " selection-background-color: %2; selection-color: %1; }")
                               .arg(PaleGreen.name(), HeaderGreen.name()));
    // The name box and the button hold the focus, so their key presses are caught here and go to
    // HandleKey before the child acts on them.
    txtName->installEventFilter(this);

    cmdOK->setObjectName("cmdOK");
    cmdOK->setFont(SansFont(ButtonPointSize * m_scale, false));
    // Not an auto-default button, so QDialog does not press it on Enter; Enter is handled by
    // HandleKey instead.
    cmdOK->setAutoDefault(false);
    cmdOK->setCursor(Qt::PointingHandCursor);
    cmdOK->setStyleSheet(QString("QPushButton { background: %1; color: %2; border: 1px solid %2;"
                                 " border-radius: 4px; }"
                                 "QPushButton:hover { background: #e0ffe0; }"
                                 "QPushButton:pressed { background: #a0e0a0; }"
                                 "QPushButton:focus { border: 1px solid white; }")
                             .arg(PaleGreen.name(), HeaderGreen.name()));
    cmdOK->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, &frmMsg::Continue);

    tmrMsg->setObjectName("tmrMsg");
    tmrMsg->setSingleShot(true);
    // Accepts without going through Continue, so it stores no name; Load never starts the timer
    // for name entry.
    connect(tmrMsg, &QTimer::timeout, this, [this] { done(Accepted); });
}

void frmMsg::Show(const QString& text, const QString& title, int kind) {
    // Load runs before show, so showEvent sees the new m_nameEntry and button visibility when it
    // picks the focus.
    Load(text, title, kind);
    // Modal for the player, not for the window system: closing the main window must still ask
    // its question, and a real modal window would have that request dropped.
    const InputBlock block(m_mainWindow, this);
    QEventLoop loop;
    // The loop below returns only when done emits finished, which quits it.
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    raise();
    activateWindow();
    loop.exec(QEventLoop::DialogExec);
}

void frmMsg::Unload() {
    // A visible notice closes through done, which also quits Show's loop; a hidden one only needs
    // its timer stopped.
    if (isVisible())
        done(Rejected);
    else
        tmrMsg->stop();
}

void frmMsg::done(int result) {
    // Every way to close passes here, so neither the timer nor a drag outlives the notice.
    tmrMsg->stop();
    m_dragging = false;
    QDialog::done(result);
}

int frmMsg::Scaled(int twips) const {
    // Converts through Px, then applies the table's scale, rounding only once at the end.
    return qRound(Px(twips) * m_scale);
}

int frmMsg::CentredLeft(int childWidth) const {
    // Half the leftover width, rounded: a 401-pixel window and a 100-pixel child give 150.5, so
    // 151.
    return qRound((width() - childWidth) / 2.0);
}

void frmMsg::Load(const QString& text, const QString& title, int kind) {
    // Cleared first because ApplyKind may set it and the auto-close test below reads it.
    m_nameEntry = false;
    m_dragging = false;
    tmrMsg->stop();

    // The size is set before placing, since CentreOnTable uses size().
    setFixedSize(Scaled(WindowWidth), Scaled(WindowHeight));
    const QPoint mainOuter = m_mainWindow ? m_mainWindow->frameGeometry().topLeft() : QPoint();
    move(CentreOnTable(mainOuter, m_tableArea, size()));

    Label1->setGeometry(0, Scaled(TitleTop), width(), Scaled(TitleHeight));
    Label2->setGeometry(0, Scaled(BodyTop), width(), Scaled(BodyHeight));
    // Font and margins are reset on every load because MsgNewRound makes the body bold and
    // ShowIcon widens the margins.
    Label2->setFont(SansFont(BodyPointSize * m_scale, false));
    Label2->setContentsMargins(Scaled(BodySideMargin * TwipsPerPixel), 0,
                               Scaled(BodySideMargin * TwipsPerPixel), 0);
    txtName->setGeometry(CentredLeft(Scaled(NameWidth)), Scaled(NameTop), Scaled(NameWidth),
                         Scaled(NameHeight));
    // Children from the previous notice are cleared and hidden; ApplyKind shows only the ones this
    // kind needs.
    txtName->clear();
    txtName->hide();
    cmdOK->setGeometry(CentredLeft(Scaled(ButtonWidth)), Scaled(ButtonTop), Scaled(ButtonWidth),
                       Scaled(ButtonHeight));
    cmdOK->setText(UiText(TextId::Continue, m_settings.Language));
    // Shown again here because an auto-closing notice hides it.
    cmdOK->show();
    for (QLabel* picture : {imgI, imgWinner, imgTrinka}) {
        picture->clear();
        picture->hide();
    }

    QString body = text;
    // Kinds of zero or below leave the body plain.
    if (kind > 0) ApplyKind(kind, body);
    Label1->setText(title);
    Label2->setText(body);
    setAccessibleName(title);
    // The unmodified text, without the blank lines MsgNewRound adds to the body.
    setAccessibleDescription(text);

    // A name prompt never closes by itself; any other notice hides its button and accepts after
    // NotifyDelayMs.
    if (m_settings.AutoCloseNotify && !m_nameEntry) {
        cmdOK->hide();
        tmrMsg->start(m_settings.NotifyDelayMs);
    }
}

void frmMsg::ApplyKind(int kind, QString& text) {
    // Pictures are drawn at the device-pixel ratio times the scale, then tagged with the ratio, so
    // their logical size is the base size times m_scale: at ratio 2 and scale 1.5 they are drawn
    // at 3 and shown at 1.5.
    const qreal dpr = devicePixelRatioF();
    // Drawn at the scaled size in device pixels, then shown at the screen's ratio.
    const auto scaled = [this, dpr](QPixmap (*draw)(qreal)) {
        QPixmap picture = draw(dpr * m_scale);
        picture.setDevicePixelRatio(dpr);
        return picture;
    };
    // Swap, knock, out and high-score notices share the left icon slot; winner and Trinka pictures
    // have their own centred slots. Unknown kinds change nothing.
    switch (kind) {
    case MsgSwap:
        ShowIcon(scaled(artwork::MessageSwap));
        break;
    case MsgKnock:
        ShowIcon(scaled(artwork::MessageKnock));
        break;
    case MsgWinner:
        ShowCentredPicture(imgWinner, scaled(artwork::MessageWinner));
        break;
    case MsgTrinka:
        ShowCentredPicture(imgTrinka, scaled(artwork::MessageTrinka));
        break;
    case MsgOut:
        ShowIcon(scaled(artwork::MessageOut));
        break;
    case MsgHighScore:
        ShowIcon(scaled(artwork::MessageHighScore));
        break;
    case MsgNameEntry:
        m_nameEntry = true;
        txtName->clear();
        txtName->show();
        break;
    case MsgNewRound:
        // The round's announcement sits lower and stronger than an ordinary notice.
        text.prepend(QStringLiteral("\n\n"));
        Label2->setFont(SansFont(BodyPointSize * m_scale, true));
        break;
    default:
        break;
    }
}

void frmMsg::ShowIcon(const QPixmap& picture) {
    imgI->setPixmap(picture);
    imgI->setGeometry(
        QRect(QPoint(Scaled(IconLeft), Scaled(IconTop)), picture.deviceIndependentSize().toSize()));
    imgI->show();
    // Keep the centred text clear of the icon on both sides so that it stays centred.
    const int clearance = imgI->geometry().right() + 1 + Scaled(BodySideMargin * TwipsPerPixel);
    Label2->setContentsMargins(clearance, 0, clearance, 0);
}

void frmMsg::ShowCentredPicture(QLabel* slot, const QPixmap& picture) {
    const QSize size = picture.deviceIndependentSize().toSize();
    slot->setPixmap(picture);
    // Centred across the whole window, with its top at PictureTop.
    slot->setGeometry(CentredLeft(size.width()), Scaled(PictureTop), size.width(), size.height());
    slot->show();
}

void frmMsg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the name box in name entry, otherwise to the button, otherwise (when
    // auto-close hid the button) to the window itself, so that keyPressEvent still gets keys.
    if (m_nameEntry)
        txtName->setFocus(Qt::ActiveWindowFocusReason);
    else if (cmdOK->isVisible())
        cmdOK->setFocus(Qt::ActiveWindowFocusReason);
    else
        setFocus(Qt::ActiveWindowFocusReason);
    // A screen reader reads out a notice as it reads out a message box.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void frmMsg::Continue() {
    // Only name entry writes a name, and only into the human's seat 0.
    if (m_nameEntry) m_settings.PlayerNames[0] = txtName->text().toStdString();
    done(Accepted);
}

bool frmMsg::HandleKey(QKeyEvent* event) {
    if (!IsTypedCharacter(event)) return false;
    const int key = event->key();
    // Outside name entry any typed key continues; in name entry only Return or Enter does.
    if (!m_nameEntry || key == Qt::Key_Return || key == Qt::Key_Enter) {
        Continue();
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Escape during name entry flags the game to stop and closes without storing the name.
        m_state.GameAbort = true;
        done(Rejected);
        return true;
    }
    // Other keys in name entry are left to the box, so typing and Backspace edit the name.
    return false;
}

bool frmMsg::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the two filtered children are taken; returning true consumes the event.
    if (event->type() == QEvent::KeyPress && (watched == txtName || watched == cmdOK))
        return HandleKey(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void frmMsg::keyPressEvent(QKeyEvent* event) {
    // QDialog's own Esc and Enter handling would bypass the name rules, so it is not called.
    if (!HandleKey(event)) event->ignore();
}

// Only the header band takes a press, to drag the window; a press lower down does nothing, so
// a player clicking fast through computer moves never closes a notice unseen.
void frmMsg::mousePressEvent(QMouseEvent* event) {
    if (event->position().y() < Scaled(HeaderHeight)) {
        m_dragging = true;
        // Keeps the cursor's offset from the window's corner, so the window follows the cursor
        // without jumping to it.
        m_dragStart = event->globalPosition().toPoint() - pos();
    }
}

void frmMsg::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) move(event->globalPosition().toPoint() - m_dragStart);
}

void frmMsg::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
}

void frmMsg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int header = Scaled(HeaderHeight);
    // The felt fills the window, the header band is painted over it, then a rim line runs under
    // the band, kept inside the one-pixel border.
    painter.fillRect(rect(), artwork::FeltGreen);
    painter.fillRect(0, 0, width(), header, HeaderGreen);
    painter.setPen(RimGreen);
    painter.drawLine(1, header, width() - 2, header);
    painter.setPen(HeaderGreen);
    // Shrunk by one on the right and bottom so the border falls inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace trinka
