/*
 * Lets the player edit the game's settings in a fixed-size dialog with three tabs: players, rules
 * and messages. The constructor builds the tabs, then loadSettings copies GameSettings into the
 * widgets. OK copies the widgets back with storeSettings before accepting, while Cancel rejects
 * and leaves the settings untouched. CharFilter keeps the name boxes and the delay box to their
 * allowed characters, and validateDelay enables OK only while the delay is a number in range. The
 * player count decides how many name boxes are enabled.
 */
#include "ui/frmoptions.h"

#include "ui/namerule.h"
#include "ui/uitext.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>
#include <functional>

namespace trinka {
namespace {

// Range of the player-count scroll bar; every seat has a name box whatever the count.
constexpr int MinPlayers = 2;
constexpr int MaxPlayers = SeatCount;
constexpr int NameBoxWidth = 150;

bool IsNameChar(QChar c) {
    return IsNameCharacter(c.unicode());
}
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Keeps refused characters out of a text box however they arrive. Typed keys are swallowed
// before the box sees them, so a refused key leaves a selection alone; pasted or dropped text
// loses its refused characters, but only in the part just inserted: a name the box was given
// keeps its form even where it holds characters no key could type.
class CharFilter : public QValidator {
  public:
    // The filter is the box's child, validator and event filter at once; textChanged keeps
    // m_before equal to the box's latest text, so validate can tell what an edit inserted.
    CharFilter(QLineEdit* box, std::function<bool(QChar)> allowed, qsizetype maxLength = -1)
        : QValidator(box), m_allowed(std::move(allowed)), m_maxLength(maxLength) {
        box->setValidator(this);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
    }

    // Sets the baseline ahead of setText, so text given by the program counts as already present
    // and only later insertions are filtered.
    void expect(const QString& text) const { m_before = text; }

    State validate(QString& input, int& pos) const override {
        // The common prefix and suffix with the previous text bound the inserted part, and the
        // suffix stops at common - prefix so the two never overlap. With "Anna", "nn" selected and
        // "b?" pasted, the input "Ab?a" has prefix 1 and suffix 1, so the inserted part is "b?".
        const qsizetype common = std::min(input.size(), m_before.size());
        qsizetype prefix = 0;
        while (prefix < common && input[prefix] == m_before[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < common - prefix &&
               input[input.size() - 1 - suffix] == m_before[m_before.size() - 1 - suffix])
            ++suffix;
        const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
        QString kept;
        for (const QChar c : inserted)
            if (m_allowed(c)) kept += c;
        // The cursor moves only when something was dropped, and it goes to the end of what was
        // kept: if '?' is refused, "Ab?a" becomes "Aba" with the cursor at 2.
        if (kept.size() != inserted.size()) {
            input = input.left(prefix) + kept + input.right(suffix);
            pos = static_cast<int>(prefix + kept.size());
        }
        // The box itself has no length limit: it would cut a paste before the filter saw it.
        if (m_maxLength >= 0) CutAtCursor(input, pos, m_maxLength);
        // Always Acceptable: the input is repaired rather than refused.
        return Acceptable;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            // A key whose text holds any printable refused character is swallowed before the box
            // sees it, so a selected range is not replaced.
            const auto* key = static_cast<QKeyEvent*>(event);
            // Control characters (backspace, return, escape, shortcuts) never enter the text.
            for (const QChar c : key->text())
                if (c.isPrint() && !m_allowed(c)) return true;
        }
        return QValidator::eventFilter(watched, event);
    }

  private:
    std::function<bool(QChar)> m_allowed;
    qsizetype m_maxLength;
    // mutable so that the const expect can set it.
    mutable QString m_before;
};

void SetBoxText(QLineEdit* box, const QString& text) {
    // Only boxes with a CharFilter need the baseline; other boxes just get the text.
    if (const auto* filter = dynamic_cast<const CharFilter*>(box->validator())) filter->expect(text);
    box->setText(text);
}

// Sets the object name and returns the widget, so a widget can be built and named in one
// expression.
template <typename Widget> Widget* Named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

QString Indexed(const char* name, int index) {
    // Indexed("Text1", 2) gives "Text1_2".
    return QStringLiteral("%1_%2").arg(name).arg(index);
}

} // namespace

frmOptions::frmOptions(GameSettings& settings, QWidget* parent) : QDialog(parent), m_settings(settings) {
    setObjectName("frmOptions");
    setWindowTitle(UiText(TextId::MenuOptions, m_settings.Language));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_tabs = Named(new QTabWidget, "tabOptions");
    m_tabs->addTab(buildPlayersPage(), UiText(TextId::Players, m_settings.Language));
    m_tabs->addTab(buildOptionsPage(), UiText(TextId::MenuOptions, m_settings.Language));
    m_tabs->addTab(buildMessagesPage(), UiText(TextId::Messages, m_settings.Language));

    m_ok = Named(new QPushButton(UiText(TextId::Ok, m_settings.Language)), "Command1");
    m_ok->setDefault(true);
    auto* cancel = Named(new QPushButton(UiText(TextId::Cancel, m_settings.Language)), "Command3");
    // Settings are written only on OK, before the dialog closes; Cancel writes nothing.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        storeSettings();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    // The dialog keeps the size its content needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Runs last because validateDelay, which it calls, uses m_ok, and m_ok is created only after
    // the pages.
    loadSettings();
}

QWidget* frmOptions::buildPlayersPage() {
    auto* page = new QWidget;

    m_playerCount = Named(new QScrollBar(Qt::Horizontal), "HScroll1");
    m_playerCount->setRange(MinPlayers, MaxPlayers);
    // A click in the trough moves one step, the same as an arrow.
    m_playerCount->setPageStep(1);
    m_playerCount->setMinimumWidth(160);
    m_playerCountValue = Named(new QLabel, "Label2");
    // Wide enough for two digits, so the row keeps its width as the count changes.
    m_playerCountValue->setMinimumWidth(m_playerCountValue->fontMetrics().horizontalAdvance("00"));
    connect(m_playerCount, &QScrollBar::valueChanged, this, &frmOptions::playerCountChanged);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(Named(new QLabel(UiText(TextId::Players, m_settings.Language) + ":"), "Label1"));
    countRow->addWidget(m_playerCount, 1);
    countRow->addWidget(m_playerCountValue);

    for (int i = 0; i < SeatCount; ++i) {
        auto* box = Named(new QLineEdit, Indexed("Text1", i));
        box->setMinimumWidth(NameBoxWidth);
        // Owned by the box, so no pointer to it is kept.
        new CharFilter(box, IsNameChar, MaxNameLength);
        m_names[static_cast<std::size_t>(i)] = box;
    }

    auto* human = Named(new QGroupBox(UiText(TextId::YourName, m_settings.Language) + ":"), "Frame2");
    auto* humanLayout = new QHBoxLayout(human);
    humanLayout->addWidget(m_names[0]);
    humanLayout->addStretch();

    auto* computers =
        Named(new QGroupBox(UiText(TextId::ComputerPlayers, m_settings.Language) + ":"), "Frame4");
    auto* computerLayout = new QGridLayout(computers);
    // Seat 0 is the human; seats 1 onward fill a two-column grid, with seat 1 at (0, 0), seat 2 at
    // (0, 1) and seat 3 at (1, 0).
    for (int i = 1; i < SeatCount; ++i)
        computerLayout->addWidget(m_names[static_cast<std::size_t>(i)], (i - 1) / 2, (i - 1) % 2);

    auto* speed = Named(new QGroupBox(UiText(TextId::GameSpeed, m_settings.Language)), "Frame3");
    auto* speedLayout = new QHBoxLayout(speed);
    // The three speeds use consecutive text ids from SpeedFast, and button i stands for GameSpeed
    // i; sharing one group box makes them exclusive.
    for (int i = 0; i < 3; ++i) {
        auto* option = Named(
            new QRadioButton(UiText(static_cast<std::int16_t>(TextId::SpeedFast + i), m_settings.Language)),
            Indexed("optSpeed", i));
        speedLayout->addWidget(option);
        m_speeds[static_cast<std::size_t>(i)] = option;
    }
    speedLayout->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(countRow);
    layout->addWidget(human);
    layout->addWidget(computers);
    layout->addWidget(speed);
    layout->addStretch();
    return page;
}

QWidget* frmOptions::buildOptionsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // One box per rule, with texts consecutive from PlayCardsOpen; the box order is the index
    // order that loadSettings and storeSettings use.
    for (int i = 0; i < static_cast<int>(m_rules.size()); ++i) {
        auto* check = Named(
            new QCheckBox(UiText(static_cast<std::int16_t>(TextId::PlayCardsOpen + i), m_settings.Language)),
            QStringLiteral("Check%1").arg(i + 1));
        layout->addWidget(check);
        m_rules[static_cast<std::size_t>(i)] = check;
    }
    layout->addStretch();
    return page;
}

QWidget* frmOptions::buildMessagesPage() {
    auto* page = new QWidget;
    m_notifyRoundStart = Named(new QCheckBox(UiText(TextId::NotifyRoundStart, m_settings.Language)), "chk8");
    m_notifyKnockSwap = Named(new QCheckBox(UiText(TextId::NotifyKnockSwap, m_settings.Language)), "Check8");
    m_autoClose = Named(new QCheckBox(UiText(TextId::AutoCloseNotify, m_settings.Language)), "Check9");

    m_delay = Named(new QLineEdit, "txtMS");
    // Seven digits' width plus room for the frame.
    m_delay->setMaximumWidth(m_delay->fontMetrics().horizontalAdvance("0000000") + 12);
    m_delay->setAlignment(Qt::AlignRight);
    // Digits only and no length cap; validateDelay judges the value.
    new CharFilter(m_delay, IsDigit);
    connect(m_delay, &QLineEdit::textChanged, this, &frmOptions::validateDelay);
    // The delay box is usable only while auto-close is on.
    connect(m_autoClose, &QCheckBox::toggled, m_delay, &QLineEdit::setEnabled);

    auto* delayRow = new QHBoxLayout;
    // Indented under the auto-close box it belongs to.
    delayRow->setContentsMargins(24, 0, 0, 0);
    delayRow->addWidget(Named(new QLabel(UiText(TextId::Delay, m_settings.Language)), "Label5"));
    delayRow->addWidget(m_delay);
    delayRow->addWidget(Named(new QLabel("ms"), "Label6"));
    delayRow->addStretch();

    m_delayWarning = Named(new QLabel(UiText(TextId::DelayOutOfRange, m_settings.Language)), "Label7");
    QPalette warning = m_delayWarning->palette();
    warning.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_delayWarning->setPalette(warning);
    // The page must not jump when the warning comes and goes.
    QSizePolicy keepSpace = m_delayWarning->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    m_delayWarning->setSizePolicy(keepSpace);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_notifyRoundStart);
    layout->addWidget(m_notifyKnockSwap);
    layout->addWidget(m_autoClose);
    layout->addLayout(delayRow);
    layout->addWidget(m_delayWarning);
    layout->addStretch();
    return page;
}

void frmOptions::loadSettings() {
    // Each load starts on the players tab.
    m_tabs->setCurrentIndex(0);
    for (std::size_t i = 0; i < m_names.size(); ++i)
        SetBoxText(m_names[i], QString::fromStdString(m_settings.PlayerNames[i]));
    // setValue clamps to 2..SeatCount and emits valueChanged only on a change, so the count label
    // and name boxes are updated directly: a stored count of 2 matches the bar's initial minimum
    // and fires nothing.
    m_playerCount->setValue(m_settings.PlayerCount);
    playerCountChanged(m_playerCount->value());

    // StopWhenHumanOut and HideKnockSwap are shown negated because their boxes are worded the
    // other way; storeSettings negates them back.
    const std::array<bool, 7> rules = {m_settings.OpenCards,        m_settings.UseDrawPile,
                                       m_settings.ThreeOfAKind,     m_settings.TrinkaScore,
                                       m_settings.DeadMansCoin,     m_settings.InfiniteRounds,
                                       !m_settings.StopWhenHumanOut};
    for (std::size_t i = 0; i < rules.size(); ++i)
        m_rules[i]->setChecked(rules[i]);
    m_notifyRoundStart->setChecked(m_settings.NotifyRoundStart);
    m_notifyKnockSwap->setChecked(!m_settings.HideKnockSwap);
    m_autoClose->setChecked(m_settings.AutoCloseNotify);

    // A GameSpeed outside 0..2 leaves no speed checked, and storeSettings then keeps the stored
    // value.
    for (std::size_t i = 0; i < m_speeds.size(); ++i)
        m_speeds[i]->setChecked(static_cast<int>(i) == m_settings.GameSpeed);

    SetBoxText(m_delay, QString::number(m_settings.NotifyDelayMs));
    // Called directly so that OK and the warning match the loaded delay.
    validateDelay();
    // Set directly because toggled fires only on a change.
    m_delay->setEnabled(m_settings.AutoCloseNotify);
}

void frmOptions::storeSettings() {
    // Names are stored for every seat, including disabled ones beyond the player count.
    for (std::size_t i = 0; i < m_names.size(); ++i)
        m_settings.PlayerNames[i] = m_names[i]->text().toStdString();
    for (std::size_t i = 0; i < m_speeds.size(); ++i) {
        if (m_speeds[i]->isChecked()) {
            m_settings.GameSpeed = static_cast<std::int16_t>(i);
            break;
        }
    }
    m_settings.PlayerCount = static_cast<std::int16_t>(m_playerCount->value());
    m_settings.OpenCards = m_rules[0]->isChecked();
    m_settings.UseDrawPile = m_rules[1]->isChecked();
    m_settings.ThreeOfAKind = m_rules[2]->isChecked();
    m_settings.TrinkaScore = m_rules[3]->isChecked();
    m_settings.DeadMansCoin = m_rules[4]->isChecked();
    m_settings.InfiniteRounds = m_rules[5]->isChecked();
    m_settings.StopWhenHumanOut = !m_rules[6]->isChecked();
    m_settings.NotifyRoundStart = m_notifyRoundStart->isChecked();
    m_settings.HideKnockSwap = !m_notifyKnockSwap->isChecked();
    m_settings.AutoCloseNotify = m_autoClose->isChecked();
    // OK is enabled only while validateDelay accepts the text, so this conversion gets a number in
    // range.
    m_settings.NotifyDelayMs = m_delay->text().toShort();
}

void frmOptions::playerCountChanged(int count) {
    m_playerCountValue->setText(QString::number(count));
    // Seats below the count stay editable: a count of 3 enables seats 0, 1 and 2.
    for (int i = 0; i < SeatCount; ++i)
        m_names[static_cast<std::size_t>(i)]->setEnabled(i < count);
}

void frmOptions::validateDelay() {
    bool isShort = false;
    // toShort fails on empty text or on a number past 32767 such as "99999", and either failure
    // makes the delay invalid, as does a value outside MinNotifyDelayMs..MaxNotifyDelayMs.
    const int delay = m_delay->text().toShort(&isShort);
    const bool valid = isShort && delay >= MinNotifyDelayMs && delay <= MaxNotifyDelayMs;
    m_ok->setEnabled(valid);
    m_delayWarning->setVisible(!valid);
}

} // namespace trinka
