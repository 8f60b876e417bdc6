// The main window's side panel with the moves of the round.

#include "core/movenarrator.h"
#include "core/phrases.h"
#include "ui/frmmain.h"
#include "ui/movespanel.h"

namespace trinka {

void frmMain::BuildMovesPanel() {
    m_narrator = std::make_unique<MoveNarrator>(m_ctx);
    m_moves = new MovesPanel(this);
    addDockWidget(Qt::RightDockWidgetArea, m_moves);
    m_moves->setVisible(m_prefs.movesPanel);
    // The panel fills while hidden too, so opening it mid-round shows the round so far.
    m_narrator->SetListener([this] { m_moves->Show(m_narrator->Lines()); });
    m_ctx.observer = m_narrator.get();
}

void frmMain::ApplyMovesLanguage(int language) {
    const QString title = QString::fromUtf8(PhraseText(Phrase::MenuMoves, language));
    m_menuMoves->setText(title);
    m_moves->SetTitle(QString(title).remove('&'));
}

void frmMain::menuMoves_Click(bool on) {
    m_prefs.movesPanel = on;
    m_prefs.Save();
    m_moves->setVisible(on);
}

} // namespace trinka
