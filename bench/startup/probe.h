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
/// main_ns, app_ns, shown_ns, rss_kib, hwm_kib and, with idling, settle_cpu_ms (the CPU of the first second
/// after the paint: the start-up's deferred work, the bare window's too). Idling, the line comes at the end
/// of that second; the probe then sleeps for the idle time and half a second more, for its watcher to
/// measure, and closes the window and quits.
class StartupProbe : public QObject {
  public:
    /// Watches `window` and its central widget; install before the window is shown. `mainNs` and
    /// `appNs`, reported as main_ns and app_ns, are the stamps taken on entering main and once the
    /// QApplication is made.
    StartupProbe(QWidget& window, int idleSeconds, std::int64_t mainNs, std::int64_t appNs);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FirstPaintDone();
    void Settled();
    void Finish();

    QWidget& m_window;
    int m_idleSeconds;
    std::int64_t m_mainNs;
    std::int64_t m_appNs;
    bool m_painted = false;
    double m_cpuAtShownMs = 0;
    QString m_figures;
};

} // namespace trinka::bench
