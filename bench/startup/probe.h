#pragma once

#include "monoclock.h"

#include <QObject>
#include <QString>
#include <cstdint>

class QWidget;

namespace trinka::bench {

/// The resident set of this process in KiB, `field` being "VmRSS" or "VmHWM"; -1 if unreadable.
long StatusKib(const char* field);

/// User plus system CPU time of this process in milliseconds.
double CpuMs();

/// The seconds to sit idle after the first paint, from `--idle SECONDS` (0 when absent).
int IdleSecondsFromArguments(const QStringList& arguments);

/// Waits for the first paint of a window, then prints one line of key=value figures on stdout:
/// main_ns, shown_ns, rss_kib, hwm_kib and, after idling, idle_ms (wall) and idle_cpu_ms. Then closes the
/// window and quits.
class StartupProbe : public QObject {
  public:
    /// Watches `window` and its central widget; install before the window is shown. `mainNs` is the
    /// stamp taken on entering main, reported as main_ns.
    StartupProbe(QWidget& window, int idleSeconds, std::int64_t mainNs);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FirstPaintDone();
    void Finish();

    QWidget& m_window;
    int m_idleSeconds;
    std::int64_t m_mainNs;
    bool m_painted = false;
    std::int64_t m_shownNs = 0;
    double m_cpuAtShownMs = 0;
    QString m_figures;
};

} // namespace trinka::bench
