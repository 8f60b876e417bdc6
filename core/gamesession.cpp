/*
 * Lets only one game run: m_depth counts Start Game on the stack, and a stop arriving during it
 * only aborts the game, putting off the table reset and window unload until the loop has returned.
 */
#include "core/gamesession.h"

#include "core/roundloop.h"

namespace trinka {

GameSession::GameSession(TableHost& host, std::uint64_t seed)
    : m_rng(seed), m_ctx{m_settings, m_state, m_table, host, m_rng} {
    m_ctx.presents = host.Presents(); // a host shows things or it does not; asked once, not per text
}

void GameSession::StartGame() {
    if (m_depth > 0) return;
    ++m_depth;
    menuStart_Click(m_ctx);
    --m_depth;
    if (m_clearPending) {
        m_clearPending = false;
        ClearTableAfterGame(m_ctx);
    }
    if (m_state.QuitAfterGame) m_ctx.host.UnloadMainWindow();
}

void GameSession::EndGame() {
    if (m_depth == 0) {
        menuEnd_Click(m_ctx);
    } else if (!m_clearPending) {
        StopGame(m_ctx);
        m_ctx.host.PlayMenuSound();
        m_clearPending = true;
    }
}

void GameSession::StopForClose() {
    m_state.QuitAfterGame = true;
    if (m_depth == 0) {
        m_state.GameAbort = true;
        return;
    }
    StopGame(m_ctx);
    m_clearPending = true;
}

} // namespace trinka
