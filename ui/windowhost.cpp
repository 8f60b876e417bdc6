/*
 * Carries out the game's requests to its window. The table model decides whether the pace and
 * flash timers run, and notifications open modally, centred on the table. Attach must come first,
 * since timer ticks and messages reach the session through it. SetTable gives later notifications
 * the table's new area and scale, and Unload closes the open one and stops any more.
 */
#include "ui/windowhost.h"

#include "core/gamesession.h"
#include "core/pace.h"
#include "core/settingsfile.h"
#include "core/tableview.h"
#include "core/timing.h"
#include "ui/frmmsg.h"
#include "ui/sound.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

namespace trinka {

namespace {
const char* const SoundFile = "trinka.dll";
} // namespace

WindowHost::WindowHost(QWidget& window, QRect tableArea) : m_window(window), m_tableArea(tableArea) {
    // A precise timer keeps the game's pace close to the interval the model asks for.
    m_timer2.setTimerType(Qt::PreciseTimer);
    m_tmrFlash.setInterval(FlashIntervalMs);
}

WindowHost::~WindowHost() = default;

void WindowHost::Attach(GameSession& session) {
    m_session = &session;
    connect(&m_timer2, &QTimer::timeout, this, [this] { Timer2_Timer(m_session->State()); });
    connect(&m_tmrFlash, &QTimer::timeout, this, [this] { tmrFlash_Timer(m_session->Context()); });
}

void WindowHost::Changed() {
    SyncTimers();
    emit TableChanged();
}

void WindowHost::SyncTimers() {
    const TableModel& model = m_session->Table();
    if (!model.Timer2) {
        m_timer2.stop();
    } else if (!m_timer2.isActive() || m_timer2.interval() != model.Timer2IntervalMs) {
        m_timer2.start(model.Timer2IntervalMs);
    }
    // The flash timer starts or stops only when the model's flag differs from its state.
    if (model.tmrFlash != m_tmrFlash.isActive()) {
        if (model.tmrFlash)
            m_tmrFlash.start();
        else
            m_tmrFlash.stop();
    }
}

void WindowHost::ShowMessage(const std::string& text, const std::string& title, int kind) {
    if (m_unloaded) return;
    frmMsg message(m_session->Settings(), m_session->State(), &m_window, m_tableArea, m_scale);
    // m_msg points at the message only while Show runs, so Unload can close it from inside that
    // wait.
    m_msg = &message;
    message.Show(QString::fromStdString(text), QString::fromStdString(title), kind);
    m_msg = nullptr;
}

// Sleeps in the event loop until an event makes `done` true: no CPU is used while waiting.
void WindowHost::RunEventsUntil(Condition done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void WindowHost::ProcessPendingEvents() {
    QCoreApplication::processEvents();
}

void WindowHost::PlayMenuSound() {
    if (m_soundOn) PlaySoundFile(SoundFile);
}

void WindowHost::ReportSaveFailure() {
    QMessageBox::warning(&m_window, "Disk Error", QString("Could not write [%1] !").arg(SettingsFileName));
}

void WindowHost::UnloadMainWindow() {
    // Called once Start Game has returned, from inside the menu command: close after it.
    QMetaObject::invokeMethod(&m_window, &QWidget::close, Qt::QueuedConnection);
}

void WindowHost::SetTable(QRect tableArea, qreal scale) {
    m_tableArea = tableArea;
    m_scale = scale;
}

void WindowHost::Unload() {
    m_unloaded = true;
    if (m_msg) m_msg->Unload();
}

} // namespace trinka
