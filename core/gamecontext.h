#pragma once

#include "core/gamesettings.h"
#include "core/gamestate.h"
#include "core/host.h"
#include "core/random.h"
#include "core/settingsfile.h"
#include "core/tablemodel.h"
#include "core/texts.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace trinka {

class GameObserver;

/// What every wait tells its caller: the game goes on, or it was stopped (End Game or the
/// window closing) and the caller returns at once, leaving the table to the reset that follows.
enum class [[nodiscard]] Flow : std::uint8_t{Go, Stopped};

/// Everything a game procedure works on: the one settings record, the game state, the table
/// it shows, the window behind the table and the random source. Procedures take it whole, so
/// every one of them sees the same values.
struct GameContext {
    GameSettings& settings;
    GameState& state;
    TableModel& table;
    TableHost& host;
    Random& rng;
    GameObserver* observer = nullptr;                      ///< optional listener (the simulator's transcript)
    std::filesystem::path settingsFile = SettingsFileName; ///< empty: the game saves nothing
    bool computerPlaysHumanSeat = false; ///< the simulator lets the computer play seat 0 too
    std::int32_t maxRounds = 0;          ///< the simulator's cap on endless games; 0 for none

    bool presents = true; ///< the host's Presents(), read once by GameSession

    /// False when nobody watches (the simulator): texts are then not built at all.
    bool Shows() const { return presents; }
    /// The text `id` in the player's language.
    std::string Text(TextId id) const;
    /// The caption of a seat's name label: the name every notice uses.
    const std::string& SeatName(int seat) const {
        return table.Label2[static_cast<std::size_t>(seat)].caption;
    }
    /// "Round 3 -- " followed by `text`, the form of every turn's status line.
    std::string RoundStatus(const std::string& text) const;
    void SetStatus(std::string text);
    /// The table model changed: the host shows it. A host that shows nothing is not even called,
    /// as the simulator would otherwise take a call for every card it moves.
    void Changed() {
        if (presents) host.Changed();
    }

    // The waits of a game. Each ends early once GameAbort is set and then says Stopped.

    /// A notification; none is shown once the game is being stopped.
    Flow Notify(const std::string& text, const std::string& title, int kind);
    /// Lets the window events that are already pending run.
    Flow RunPendingEvents();
    /// Sleeps in the window's event loop until `done` holds or the game is stopped.
    Flow WaitUntil(Condition done);
    Flow Going() const { return state.GameAbort ? Flow::Stopped : Flow::Go; }

    /// Saves the settings and reports a failure to the window.
    void Save();
};

} // namespace trinka
