#include "probe.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace trinka::bench {

long StatusKib(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    return -1;
}

double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

int IdleSecondsFromArguments(const QStringList& arguments) {
    const auto at = arguments.indexOf("--idle");
    if (at < 0 || at + 1 >= arguments.size()) return 0;
    return std::max(0, arguments.at(at + 1).toInt());
}

StartupProbe::StartupProbe(QWidget& window, int idleSeconds, std::int64_t mainNs)
    : m_window(window), m_idleSeconds(idleSeconds), m_mainNs(mainNs) {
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
    m_shownNs = shown;
    m_figures = QString("main_ns=%1 shown_ns=%2 rss_kib=%3 hwm_kib=%4")
                    .arg(m_mainNs)
                    .arg(shown)
                    .arg(StatusKib("VmRSS"))
                    .arg(StatusKib("VmHWM"));
    QTimer::singleShot(m_idleSeconds * 1000, Qt::PreciseTimer, this, &StartupProbe::Finish);
}

void StartupProbe::Finish() {
    if (m_idleSeconds > 0) {
        const double idleMs = (MonotonicNs() - m_shownNs) / 1e6;
        m_figures += QString(" idle_ms=%1 idle_cpu_ms=%2")
                         .arg(idleMs, 0, 'f', 1)
                         .arg(CpuMs() - m_cpuAtShownMs, 0, 'f', 1);
    }
    std::printf("%s\n", qPrintable(m_figures));
    std::fflush(stdout);
    m_window.close();
    QCoreApplication::quit();
}

} // namespace trinka::bench
