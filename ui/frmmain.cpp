#include "ui/frmmain.h"

#include "ui/tablewidget.h"
#include "core/pace.h"
#include "core/roundloop.h"
#include "core/tablelayout.h"
#include "core/tableview.h"
#include "core/settingsfile.h"
#include "core/texts.h"
#include "art/artwork.h"
#include "art/carddeck.h"
#include "ui/frmdeck.h"
#include "ui/frmloading.h"
#include "ui/frmmsg.h"
#include "ui/sound.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>
#include <QMessageBox>
#include <QWindow>
#include <chrono>

namespace trinka {

namespace {
constexpr int FlashIntervalMs = 500;
const char* const SoundFile = "trinka.dll";
} // namespace

frmMain::frmMain(std::optional<std::uint64_t> seed)
    : m_seed(seed), m_session(*this), m_help(QDir::currentPath()) {
    setObjectName("frmMain");
    m_view = new TableWidget(m_model, m_state, m_cards, this);
    setCentralWidget(m_view);
    m_timer2.setTimerType(Qt::PreciseTimer);
    connect(&m_timer2, &QTimer::timeout, this, [this] { Timer2_Timer(m_state); });
    m_tmrFlash.setInterval(FlashIntervalMs);
    connect(&m_tmrFlash, &QTimer::timeout, this, [this] { tmrFlash_Timer(m_ctx); });
    BuildMenus();
    Form_Load();
}

frmMain::~frmMain() = default;

// Start-up, in the order every later step relies on.
void frmMain::Form_Load() {
    int width = CardWidth, height = CardHeight;
    cdtInit(&width, &height);
    // The cards start drawing now, on a helper, while the window is put together; the loading
    // window finishes them at the density the window then turns out to have.
    m_cards.BeginRender(devicePixelRatioF());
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

    setFixedSize(m_view->sizeHint().width(), m_view->sizeHint().height() + menuBar()->sizeHint().height());
    winId(); // the native window knows the density of its screen
    const qreal dpr = windowHandle() ? windowHandle()->devicePixelRatio() : devicePixelRatioF();
    frmLoading::RenderWithSplash(m_cards, dpr, this);
    m_deck = std::make_unique<frmDeck>(m_cards, m_settings, this);
    m_cards.SetBack(m_settings.DeckBack);
    PlaySoundFile(SoundFile);
    ShowCoinPictures(m_ctx);
    ShowPlayerNames(m_ctx);
    ResetTable(m_ctx);
}

bool frmMain::Form_QueryUnload() {
    if (!m_state.GameRunning) return true;
    return QMessageBox::question(this, Text(3), Text(2), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void frmMain::Form_Unload() {
    m_unloaded = true;
    // A game loop still waiting inside Start Game gives up, and closes the window once it has returned.
    m_session.StopForClose();
    m_ctx.Save();
    cdtTerm();
    m_deck.reset();
    m_help.Unload();
    if (m_msg) m_msg->Unload();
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

void frmMain::Changed() {
    SyncTimers();
    SyncMenus();
    m_view->Sync();
}

void frmMain::SyncTimers() {
    if (!m_model.Timer2) {
        m_timer2.stop();
    } else if (!m_timer2.isActive() || m_timer2.interval() != m_model.Timer2IntervalMs) {
        m_timer2.start(m_model.Timer2IntervalMs);
    }
    if (m_model.tmrFlash != m_tmrFlash.isActive()) {
        if (m_model.tmrFlash)
            m_tmrFlash.start();
        else
            m_tmrFlash.stop();
    }
}

void frmMain::ShowMessage(const std::string& text, const std::string& title, int kind) {
    if (m_unloaded) return;
    frmMsg message(m_settings, m_state, this, TableWidget::TableArea());
    m_msg = &message;
    message.Show(QString::fromStdString(text), QString::fromStdString(title), kind);
    m_msg = nullptr;
}

// Sleeps in the event loop until an event makes `done` true: no CPU is used while waiting.
void frmMain::RunEventsUntil(const std::function<bool()>& done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void frmMain::ProcessPendingEvents() {
    QCoreApplication::processEvents();
}

void frmMain::PlayMenuSound() {
    PlaySoundFile(SoundFile);
}

void frmMain::ReportSaveFailure() {
    QMessageBox::warning(this, "Disk Error", QString("Could not write [%1] !").arg(SettingsFileName));
}

void frmMain::UnloadMainWindow() {
    // Called from inside Start Game: close once it has returned.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

QString frmMain::Text(int id) const {
    return QString::fromStdString(GetText(static_cast<TextId>(id), m_settings.Language));
}

void frmMain::menuStart_Click() {
    m_session.StartGame();
}

void frmMain::menuEnd_Click() {
    m_session.EndGame();
}

} // namespace trinka
