#pragma once

#include "core/gamecontext.h"

#include <cstdint>

namespace trinka {

/// One running game and everything it works on: the settings record, the game state, the
/// table it shows, the random source, all wired once to the window behind the table. The
/// window, the tests and the simulator all play through it.
///
/// It also guards Start Game. A stop (End Game, or the window closing) can come in any wait of
/// the game; it only stops the game there. The table is reset, and the window closed, once the
/// stopped game loop has returned, so nothing the loop still uses changes or goes away under it.
class GameSession {
  public:
    explicit GameSession(TableHost& host, std::uint64_t seed = 0);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    GameSettings& Settings() { return m_settings; }
    const GameSettings& Settings() const { return m_settings; }
    GameState& State() { return m_state; }
    const GameState& State() const { return m_state; }
    TableModel& Table() { return m_table; }
    const TableModel& Table() const { return m_table; }
    Random& Rng() { return m_rng; }
    GameContext& Context() { return m_ctx; }

    /// Start Game: returns when the game has ended or was stopped. Never starts a second game
    /// inside a running one.
    void StartGame();
    /// End Game: during a game it stops the game, and the table is cleared once the game has
    /// unwound; outside a game it clears the table at once.
    void EndGame();
    /// The window is closing: a running game stops, and the window is unloaded once the game
    /// has unwound (GameOnStack tells whether it may go at once).
    void StopForClose();
    /// True while Start Game is on the call stack.
    bool GameOnStack() const { return m_depth > 0; }

  private:
    GameSettings m_settings;
    GameState m_state;
    TableModel m_table;
    Random m_rng;
    GameContext m_ctx;
    int m_depth = 0;
    bool m_clearPending = false;
};

} // namespace trinka
