#include "probe.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace trinka::bench {

constexpr int SettleMs = 1000;
// The watcher reads the idle figure before the probe wakes to close its window.
constexpr int FinishAfterIdleMs = 500;

long StatusKib(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    return -1;
}

// The scheduler's own count, to the nanosecond, where getrusage's user and system times are
// sampled at the tick.
double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

int IdleSecondsFromArguments(const QStringList& arguments) {
    const auto at = arguments.indexOf("--idle");
    if (at < 0 || at + 1 >= arguments.size()) return 0;
    return std::max(0, arguments.at(at + 1).toInt());
}

StartupProbe::StartupProbe(QWidget& window, int idleSeconds, std::int64_t mainNs, std::int64_t appNs)
    : m_window(window), m_idleSeconds(idleSeconds), m_mainNs(mainNs), m_appNs(appNs) {
    window.installEventFilter(this);
    if (auto* main = qobject_cast<QMainWindow*>(&window); main && main->centralWidget())
        main->centralWidget()->installEventFilter(this);
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // The filter runs before the paint; the queued call runs once the whole window is drawn.
        QTimer::singleShot(0, this, &StartupProbe::FirstPaintDone);
    }
    return QObject::eventFilter(watched, event);
}

void StartupProbe::FirstPaintDone() {
    const std::int64_t shown = MonotonicNs();
    m_cpuAtShownMs = CpuMs();
    m_figures = QString("main_ns=%1 app_ns=%2 shown_ns=%3 rss_kib=%4 hwm_kib=%5")
                    .arg(m_mainNs)
                    .arg(m_appNs)
                    .arg(shown)
                    .arg(StatusKib("VmRSS"))
                    .arg(StatusKib("VmHWM"));
    if (m_idleSeconds > 0)
        QTimer::singleShot(SettleMs, Qt::PreciseTimer, this, &StartupProbe::Settled);
    else
        QTimer::singleShot(0, this, &StartupProbe::Finish);
}

// Work that a program defers until just after its first paint (a window's second expose, the
// accessibility bus, the game's start-up sound) is start-up, not sitting idle: it is counted apart.
// The idle time itself is measured from outside: a probe that woke up to measure it would count its
// own waking, which after seconds of sleep in a virtual machine costs more than all the rest.
void StartupProbe::Settled() {
    m_figures += QString(" settle_cpu_ms=%1").arg(CpuMs() - m_cpuAtShownMs, 0, 'f', 1);
    std::printf("%s\n", qPrintable(m_figures));
    std::fflush(stdout);
    m_figures.clear();
    QTimer::singleShot(m_idleSeconds * 1000 + FinishAfterIdleMs, Qt::PreciseTimer, this,
                       &StartupProbe::Finish);
}

void StartupProbe::Finish() {
    if (!m_figures.isEmpty()) {
        std::printf("%s\n", qPrintable(m_figures));
        std::fflush(stdout);
    }
    m_window.close();
    QCoreApplication::quit();
}

} // namespace trinka::bench
