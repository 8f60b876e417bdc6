#pragma once

#include "art/cardpictures.h"
#include "core/gamesession.h"
#include "ui/helpopener.h"
#include "ui/qttranslations.h"
#include "ui/viewpreferences.h"
#include "ui/windowhost.h"

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QMenu;

namespace trinka {

class TableWidget;
class frmDeck;
class MoveNarrator;
class MovesPanel;

/// The main window: brings every part of the game up in its fixed order and carries the menu
/// bar and the table; its WindowHost is what the game procedures talk to.
class frmMain : public QMainWindow {
    Q_OBJECT

  public:
    /// `seed` fixes the shuffles of the run; without it they follow the clock.
    explicit frmMain(std::optional<std::uint64_t> seed = std::nullopt);
    ~frmMain() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void Form_Load();
    bool Form_QueryUnload();
    void Form_Unload();
    void BuildMenus();
    void ApplyLanguage();
    void SyncMenus();
    void RestoreWindow();
    qreal ExpectedTableScale() const;
    void KeepWindowPreferences();
    void ShowHandValue();
    void BuildMovesPanel();
    void ApplyMovesLanguage(int language);

    void menuFullScreen_Click(bool on);
    void menuShowHandValue_Click(bool on);
    void menuSound_Click(bool on);
    void menuMoves_Click(bool on);

    void menuStart_Click();
    void menuEnd_Click();
    void menuHiScore_Click();
    void menuOptions_Click();
    void menuCardBax_Click();
    void mnuLang_Click(int index);
    void menuGameHelp_Click();
    void menuAboutTrinka_Click();

    std::optional<std::uint64_t> m_seed;
    // Before the session, which holds it as its observer: it goes only after the session has.
    std::unique_ptr<MoveNarrator> m_narrator;
    WindowHost m_host;
    GameSession m_session{m_host};
    // Short names for the session's parts, which the window reads and writes throughout.
    GameSettings& m_settings = m_session.Settings();
    GameState& m_state = m_session.State();
    TableModel& m_model = m_session.Table();
    GameContext& m_ctx = m_session.Context();
    CardPictureStore m_cards;
    HelpOpener m_help;
    QtTranslations m_qtTexts;
    QString m_startDir;
    ViewPreferences m_prefs = ViewPreferences::Load();

    TableWidget* m_view = nullptr;
    std::unique_ptr<frmDeck> m_deck;
    MovesPanel* m_moves = nullptr;

    QMenu* m_menuGame = nullptr;
    QMenu* m_menuCustomize = nullptr;
    QMenu* m_menuView = nullptr;
    QMenu* m_menuHelp = nullptr;
    QMenu* m_mnuLanguage = nullptr;
    QAction* m_menuStart = nullptr;
    QAction* m_menuEnd = nullptr;
    QAction* m_menuHiScore = nullptr;
    QAction* m_menuExit = nullptr;
    QAction* m_menuOptions = nullptr;
    QAction* m_menuCardBax = nullptr;
    QAction* m_menuFullScreen = nullptr;
    QAction* m_menuShowHandValue = nullptr;
    QAction* m_menuSound = nullptr;
    QAction* m_menuMoves = nullptr;
    QAction* m_menuGameHelp = nullptr;
    QAction* m_menuAboutTrinka = nullptr;
    std::array<QAction*, 8> m_mnuLang{};

    bool m_unloaded = false;
};

} // namespace trinka
