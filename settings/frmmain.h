#pragma once

#include "engine/gamecontext.h"
#include "engine/host.h"
#include "ui/cardpictures.h"
#include "ui/frmmsg.h"
#include "ui/helpopener.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <memory>

class QAction;
class QMenu;

namespace trinka {

class TableWidget;
class frmDeck;

/// The main window: brings every part of the game up in its fixed order, carries the menu bar,
/// and is the window behind the table for the game procedures.
class frmMain : public QMainWindow, public TableHost {
    Q_OBJECT

  public:
    frmMain();
    ~frmMain() override;

    // The window behind the table.
    void Changed() override;
    void ShowMessage(const std::string& text, const std::string& title, int kind) override;
    void RunEventsUntil(const std::function<bool()>& done) override;
    void ProcessPendingEvents() override;
    void PlayMenuSound() override;
    void ReportSaveFailure() override;
    void UnloadMainWindow() override;

    // Reached by the tests, which drive the window as a player would.
    GameSettings& Settings() { return m_settings; }
    GameState& State() { return m_state; }
    TableModel& Model() { return m_model; }
    GameContext& Context() { return m_ctx; }
    TableWidget* Table() const { return m_view; }
    frmMsg* CurrentMessage() const { return m_msg; }
    HelpOpener& Help() { return m_help; }
    QAction* MenuAction(const char* objectName) const;
    QMenu* Menu(const char* objectName) const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();
    bool Form_QueryUnload();
    void Form_Unload();
    void BuildMenus();
    void ApplyLanguage();
    void SyncMenus();
    void SyncTimers();
    QString Text(int id) const;

    void menuStart_Click();
    void menuEnd_Click();
    void menuHiScore_Click();
    void menuOptions_Click();
    void menuCardBax_Click();
    void mnuLang_Click(int index);
    void menuGameHelp_Click();
    void menuAboutTrinka_Click();

    GameSettings m_settings;
    GameState m_state;
    TableModel m_model;
    Random m_rng;
    GameContext m_ctx;
    CardPictureStore m_cards;
    HelpOpener m_help;
    QString m_startDir;

    TableWidget* m_view = nullptr;
    std::unique_ptr<frmDeck> m_deck;
    QPointer<frmMsg> m_msg;
    QTimer m_timer2;
    QTimer m_tmrFlash;

    QMenu* m_menuGame = nullptr;
    QMenu* m_menuCustomize = nullptr;
    QMenu* m_menuHelp = nullptr;
    QMenu* m_mnuLanguage = nullptr;
    QAction* m_menuStart = nullptr;
    QAction* m_menuEnd = nullptr;
    QAction* m_menuHiScore = nullptr;
    QAction* m_menuExit = nullptr;
    QAction* m_menuOptions = nullptr;
    QAction* m_menuCardBax = nullptr;
    QAction* m_menuGameHelp = nullptr;
    QAction* m_menuAboutTrinka = nullptr;
    std::array<QAction*, 8> m_mnuLang{};

    int m_gameDepth = 0; ///< Start Game frames on the stack; closing waits for them to unwind
    bool m_unloaded = false;
};

} // namespace trinka
