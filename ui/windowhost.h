#pragma once

#include "core/host.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

namespace trinka {

class GameSession;
class frmMsg;

/// The window's side of the game: what the game procedures ask of the table's window. It runs
/// the pace and flash timers, shows notifications over the table, and sleeps in the event loop
/// while the game waits. The main window keeps the menus and the table; it hears of every change
/// through TableChanged.
class WindowHost : public QObject, public TableHost {
    Q_OBJECT

  public:
    /// `tableArea` is the card table in `window`'s client coordinates; notifications centre on it.
    WindowHost(QWidget& window, QRect tableArea);
    ~WindowHost() override;

    /// The game this window shows; set once, before the first game procedure runs.
    void Attach(GameSession& session);

    void Changed() override;
    void ShowMessage(const std::string& text, const std::string& title, int kind) override;
    void RunEventsUntil(Condition done) override;
    void ProcessPendingEvents() override;
    void PlayMenuSound() override;
    void ReportSaveFailure() override;
    void UnloadMainWindow() override;

    /// Sound on or off: the menu sound plays only when on.
    void SetSoundOn(bool on) { m_soundOn = on; }

    /// The table was scaled: notifications centre on its new area and take its scale.
    void SetTable(QRect tableArea, qreal scale);

    /// The window is closing: an open notification closes, and none opens any more.
    void Unload();

  signals:
    /// The table model, a timer or a menu state changed.
    void TableChanged();

  private:
    void SyncTimers();

    QWidget& m_window;
    QRect m_tableArea;
    qreal m_scale = 1.0;
    GameSession* m_session = nullptr;
    QTimer m_timer2;
    QTimer m_tmrFlash;
    QPointer<frmMsg> m_msg;
    bool m_unloaded = false;
    bool m_soundOn = true;
};

} // namespace trinka
