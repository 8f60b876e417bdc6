#include "ui/frmmain.h"

#include "art/artwork.h"
#include "art/carddeck.h"
#include "core/card.h"
#include "core/movenarrator.h"
#include "core/pace.h"
#include "core/roundloop.h"
#include "core/settingsfile.h"
#include "core/tablelayout.h"
#include "core/tableview.h"
#include "ui/frmdeck.h"
#include "ui/frmloading.h"
#include "ui/frmmsg.h"
#include "ui/sound.h"
#include "ui/tablewidget.h"
#include "ui/uitext.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <chrono>

namespace trinka {

frmMain::frmMain(std::optional<std::uint64_t> seed)
    : m_seed(seed), m_host(*this, TableWidget::DesignTableArea()), m_help(QDir::currentPath()) {
    setObjectName("frmMain");
    m_host.Attach(m_session);
    m_host.SetSoundOn(m_prefs.sound);
    m_view = new TableWidget(m_model, m_state, m_cards, this);
    setCentralWidget(m_view);
    m_view->setFocus(); // the keys play on the table
    connect(&m_host, &WindowHost::TableChanged, this, [this] {
        SyncMenus();
        ShowHandValue();
        m_view->Sync();
    });
    connect(m_view, &TableWidget::Rescaled, this,
            [this](QRect area, qreal factor) { m_host.SetTable(area, factor); });
    BuildMovesPanel();
    BuildMenus();
    Form_Load();
}

frmMain::~frmMain() = default;

// Start-up, in the order every later step relies on.
void frmMain::Form_Load() {
    int width = CardWidth, height = CardHeight;
    cdtInit(&width, &height);
    // The window takes the size it was left at first, so that the cards are drawn for that size.
    RestoreWindow();
    const qreal tableScale = ExpectedTableScale();
    // The cards start drawing now, on a helper, while the window is put together; the loading
    // window finishes them at the density the window then turns out to have.
    m_cards.BeginRender(devicePixelRatioF(), tableScale);
    m_session.Rng().Seed(m_seed.value_or(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())));
    setWindowTitle("Trinka");
    // The icon waits until the table is on screen.
    const auto setIcon = [this] { setWindowIcon(QIcon(artwork::AppIcon(64))); };
    connect(m_view, &TableWidget::FirstPainted, this, setIcon, Qt::QueuedConnection);
    m_state.GameRunning = false;
    m_startDir = QDir::currentPath();
    InitLanguageList();
    LoadSettings(m_settings);
    ApplyLanguage();

    winId(); // the native window knows the density of its screen
    const qreal dpr = windowHandle() ? windowHandle()->devicePixelRatio() : devicePixelRatioF();
    frmLoading::RenderWithSplash(m_cards, dpr, this, tableScale);
    m_deck = std::make_unique<frmDeck>(m_cards, m_settings, this);
    m_cards.SetBack(m_settings.DeckBack);
    m_host.PlayMenuSound();
    ShowCoinPictures(m_ctx);
    ShowPlayerNames(m_ctx);
    ResetTable(m_ctx);
}

bool frmMain::Form_QueryUnload() {
    if (!m_state.GameRunning) return true;
    return QMessageBox::question(this, UiText(TextId::Exit, m_settings.Language),
                                 UiText(TextId::QuitQuestion, m_settings.Language),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// The window comes back as it was left: its size and place, or full screen. A size or place that
// no screen can show any more falls back to the design size.
void frmMain::RestoreWindow() {
    resize(m_view->sizeHint().width(), m_view->sizeHint().height() + menuBar()->sizeHint().height());
    if (!m_prefs.windowGeometry.isEmpty()) restoreGeometry(m_prefs.windowGeometry);
    if (m_prefs.fullScreen) setWindowState(windowState() | Qt::WindowFullScreen);
}

// The table's scale once the window shows: full screen fills the screen, otherwise the window keeps
// the size just restored.
qreal frmMain::ExpectedTableScale() const {
    const QScreen* on = screen();
    const QSize outer = isFullScreen() && on ? on->size() : size();
    return TableScale::For(outer - QSize(0, menuBar()->sizeHint().height())).Factor();
}

void frmMain::KeepWindowPreferences() {
    m_prefs.fullScreen = isFullScreen();
    m_prefs.windowGeometry = saveGeometry();
    m_prefs.Save();
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_menuFullScreen)
        m_menuFullScreen->setChecked(isFullScreen());
}

// The human's value is read off the cards the table shows, so it never tells more than they do.
void frmMain::ShowHandValue() {
    std::optional<int> value;
    const auto face = [this](int k) {
        const std::int16_t picture = m_model.Player[static_cast<std::size_t>(k)].picture;
        return m_model.Player[static_cast<std::size_t>(k)].visible && picture >= 1 && picture <= DeckSize;
    };
    if (m_prefs.showHandValue && m_state.GameRunning && face(0) && face(1) && face(2))
        value = HandValueOf(static_cast<Card>(m_model.Player[0].picture),
                            static_cast<Card>(m_model.Player[1].picture),
                            static_cast<Card>(m_model.Player[2].picture), m_settings.ThreeOfAKind);
    m_view->SetHandValue(value);
}

void frmMain::Form_Unload() {
    m_unloaded = true;
    KeepWindowPreferences();
    // A game loop still waiting inside Start Game gives up, and closes the window once it has returned.
    m_session.StopForClose();
    m_ctx.Save();
    cdtTerm();
    m_deck.reset();
    m_help.Unload();
    m_host.Unload();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!m_unloaded) {
        if (!Form_QueryUnload()) {
            event->ignore();
            return;
        }
        Form_Unload();
    }
    // While Start Game is still on the stack the window stays, so nothing the game uses goes
    // away under it; the session closes it again once the game has unwound.
    if (m_session.GameOnStack())
        event->ignore();
    else
        event->accept();
}

void frmMain::menuStart_Click() {
    m_session.StartGame();
}

void frmMain::menuEnd_Click() {
    m_session.EndGame();
}

} // namespace trinka
