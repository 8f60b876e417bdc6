// The main window's menu bar, its language and the commands behind its items.

#include "core/phrases.h"
#include "core/tablelayout.h"
#include "core/tableview.h"
#include "ui/frmabout.h"
#include "ui/frmdeck.h"
#include "ui/frmhiscores.h"
#include "ui/frmmain.h"
#include "ui/frmmsg.h"
#include "ui/frmoptions.h"
#include "ui/tablewidget.h"
#include "ui/uitext.h"

#include <QMenuBar>

namespace trinka {

namespace {

// ApplyLanguage indexes m_mnuLang up to LanguageCount, which therefore must stay within these
// eight actions.
constexpr int MenuLanguages = 8;

// Dialogs open at fixed offsets from the main window's outer corner.
QPoint Beside(const QWidget* window, int twipsX, int twipsY) {
    // Offsets are twips, turned into pixels and added to the frame corner, title bar included.
    return window->frameGeometry().topLeft() + QPoint(layout::Px(twipsX), layout::Px(twipsY));
}

} // namespace

void frmMain::BuildMenus() {
    // Actions start without text; ApplyLanguage fills every caption later, so it must run after
    // this.
    const auto add = [this](QMenu* menu, const char* name, auto slot, QKeySequence key = {}) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(name);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_menuGame = menuBar()->addMenu(QString());
    m_menuGame->setObjectName("menuGame");
    m_menuStart = add(m_menuGame, "menuStart", &frmMain::menuStart_Click, Qt::Key_F2);
    m_menuEnd = add(m_menuGame, "menuEnd", &frmMain::menuEnd_Click);
    m_menuGame->addSeparator();
    m_menuHiScore = add(m_menuGame, "menuHiScore", &frmMain::menuHiScore_Click, Qt::Key_F3);
    m_menuGame->addSeparator();
    // Exit goes through close(), the same path as the title-bar button, so closeEvent still asks
    // and unloads.
    m_menuExit = add(m_menuGame, "menuExit", &QWidget::close);

    m_menuCustomize = menuBar()->addMenu(QString());
    m_menuCustomize->setObjectName("menuCustomize");
    m_menuOptions = add(m_menuCustomize, "menuOptions", &frmMain::menuOptions_Click);
    m_menuCardBax = add(m_menuCustomize, "menuCardBax", &frmMain::menuCardBax_Click);
    m_menuCustomize->addSeparator();
    m_mnuLanguage = m_menuCustomize->addMenu(QString());
    m_mnuLanguage->setObjectName("mnuLanguage");
    // All eight are built hidden; ApplyLanguage shows and checks the ones in use.
    for (int i = 0; i < MenuLanguages; ++i) {
        QAction* lang = m_mnuLanguage->addAction(QString());
        lang->setObjectName(QString("mnuLang_%1").arg(i));
        lang->setCheckable(true);
        lang->setVisible(false);
        // The captured index is the language number stored by mnuLang_Click.
        connect(lang, &QAction::triggered, this, [this, i] { mnuLang_Click(i); });
        m_mnuLang[static_cast<std::size_t>(i)] = lang;
    }

    m_menuView = menuBar()->addMenu(QString());
    m_menuView->setObjectName("menuView");
    // The view items start checked from the saved preferences; triggered passes the new checked
    // state as the slot's bool.
    const auto toggle = [this, &add](const char* name, auto slot, bool on, QKeySequence key = {}) {
        QAction* action = add(m_menuView, name, slot, key);
        action->setCheckable(true);
        action->setChecked(on);
        return action;
    };
    m_menuFullScreen =
        toggle("menuFullScreen", &frmMain::menuFullScreen_Click, m_prefs.fullScreen, Qt::Key_F11);
    m_menuView->addSeparator();
    m_menuShowHandValue =
        toggle("menuShowHandValue", &frmMain::menuShowHandValue_Click, m_prefs.showHandValue);
    m_menuSound = toggle("menuSound", &frmMain::menuSound_Click, m_prefs.sound);
    m_menuMoves = toggle("menuMoves", &frmMain::menuMoves_Click, m_prefs.movesPanel);

    m_menuHelp = menuBar()->addMenu(QString());
    m_menuHelp->setObjectName("menuHelp");
    m_menuGameHelp = add(m_menuHelp, "menuGameHelp", &frmMain::menuGameHelp_Click, Qt::Key_F1);
    m_menuHelp->addSeparator();
    m_menuAboutTrinka = add(m_menuHelp, "menuAboutTrinka", &frmMain::menuAboutTrinka_Click);
    SyncMenus();
}

// Called after every TableChanged; disabling Customize's menu action also greys its title in the
// menu bar.
void frmMain::SyncMenus() {
    m_menuStart->setEnabled(m_model.menuStartEnabled);
    m_menuEnd->setEnabled(m_model.menuEndEnabled);
    m_menuCustomize->setEnabled(m_model.menuCustomizeEnabled);
    m_menuCustomize->menuAction()->setEnabled(m_model.menuCustomizeEnabled);
}

void frmMain::ApplyLanguage() {
    for (int i = 0; i < LanguageCount; ++i) {
        QAction* lang = m_mnuLang[static_cast<std::size_t>(i)];
        lang->setText(QString::fromUtf8(LanguageList[static_cast<std::size_t>(i)]));
        lang->setVisible(true);
        lang->setChecked(i == m_settings.Language);
    }
    // Spanish and Italian are only begun: reachable from a settings file, not offered here.
    m_mnuLang[2]->setVisible(false);
    m_mnuLang[4]->setVisible(false);

    const int language = m_settings.Language;
    m_qtTexts.Use(language);
    // The status line returns to the welcome text on each language change, even mid-game.
    m_model.Label1.caption = GetText(TextId::Welcome, language);
    m_menuGame->setTitle(UiText(TextId::MenuGame, language));
    m_menuStart->setText(UiText(TextId::MenuStartGame, language));
    m_menuEnd->setText(UiText(TextId::MenuEndGame, language));
    m_menuHiScore->setText(UiText(TextId::MenuHighScores, language));
    m_menuExit->setText(UiText(TextId::MenuExit, language));
    m_menuCustomize->setTitle(UiText(TextId::MenuCustomise, language));
    m_menuOptions->setText(UiText(TextId::MenuOptions, language));
    m_menuCardBax->setText(UiText(TextId::MenuDeck, language));
    m_menuHelp->setTitle(UiText(TextId::MenuHelp, language));
    m_menuGameHelp->setText(UiText(TextId::MenuGameHelp, language));
    m_menuAboutTrinka->setText(UiText(TextId::MenuAbout, language));
    m_mnuLanguage->setTitle(UiText(TextId::MenuLanguage, language));
    const auto phrase = [language](Phrase p) { return QString::fromUtf8(PhraseText(p, language)); };
    m_menuView->setTitle(phrase(Phrase::MenuView));
    m_menuFullScreen->setText(phrase(Phrase::MenuFullScreen));
    m_menuShowHandValue->setText(phrase(Phrase::MenuShowHandValue));
    m_menuSound->setText(phrase(Phrase::MenuSound));
    ApplyMovesLanguage(language);
    m_view->SetLanguage(language);
    m_model.Command1.caption = GetText(TextId::Keep, language);
    m_model.Command2.caption = GetText(TextId::Swap, language);
    m_host.Changed();
}

void frmMain::mnuLang_Click(int index) {
    // The menu index is the language number itself.
    m_settings.Language = static_cast<std::int16_t>(index);
    m_help.Unload(); // help reads the language only when it opens
    ApplyLanguage();
    m_ctx.Save();
}

// The preference is only kept in memory here; KeepWindowPreferences saves it at unload, and
// changeEvent keeps the check in step with the real state.
void frmMain::menuFullScreen_Click(bool on) {
    setWindowState(on ? windowState() | Qt::WindowFullScreen : windowState() & ~Qt::WindowFullScreen);
    m_prefs.fullScreen = on;
}

void frmMain::menuShowHandValue_Click(bool on) {
    m_prefs.showHandValue = on;
    // Unlike full screen, these toggles save at once.
    m_prefs.Save();
    ShowHandValue();
}

void frmMain::menuSound_Click(bool on) {
    m_prefs.sound = on;
    m_prefs.Save();
    m_host.SetSoundOn(on);
}

void frmMain::menuHiScore_Click() {
    frmHiScores scores(m_settings, this);
    scores.exec();
}

void frmMain::menuOptions_Click() {
    // The status line is emptied while the dialog is open and restored afterwards.
    const std::string status = m_model.Label1.caption;
    m_ctx.SetStatus("");
    {
        // The inner scope closes and destroys the dialog before the sound plays.
        frmOptions options(m_settings, this);
        options.exec();
    }
    m_host.PlayMenuSound();
    m_ctx.Save(); // also after Cancel
    ShowPlayerNames(m_ctx);
    m_ctx.SetStatus(status);
    // The table is reset only between games, so a running game keeps its cards.
    if (!m_state.GameRunning) ResetTable(m_ctx);
}

void frmMain::menuCardBax_Click() {
    const std::string status = m_model.Label1.caption;
    m_ctx.SetStatus("");
    // The same deck dialog is reused each time and moved beside the window before showing.
    m_deck->move(Beside(this, 200, 900));
    m_deck->exec();
    m_host.PlayMenuSound();
    m_ctx.SetStatus(status);
    m_ctx.Save();
    if (!m_state.GameRunning) ResetTable(m_ctx);
}

void frmMain::menuGameHelp_Click() {
    // The language is passed on each opening, which is why mnuLang_Click unloads help.
    m_help.OpenHelp(m_settings.Language);
}

void frmMain::menuAboutTrinka_Click() {
    {
        frmAbout about(m_settings.Language, this);
        about.move(Beside(this, 1200, 1900));
        about.setWindowTitle(UiText(TextId::MenuAbout, m_settings.Language));
        about.exec();
    }
    m_host.PlayMenuSound();
}

} // namespace trinka
