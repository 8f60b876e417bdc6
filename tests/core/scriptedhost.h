#pragma once

#include "core/gamesession.h"
#include "core/pace.h"
#include "core/tableview.h"
#include "fixtures.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace trinka::testing {

struct Notice {
    std::string text;
    std::string title;
    int kind;
};

/// A window that answers waits from a script: pace ticks arrive at once, and each wait for a
/// click takes the next scripted click. An empty script ends the game, so no test can hang.
class ScriptedHost : public TableHost {
  public:
    void Attach(GameSession& session) {
        m_settings = &session.Settings();
        m_state = &session.State();
        m_table = &session.Table();
    }

    std::vector<Notice> notices;
    std::deque<std::function<void(GameState&)>> clicks;
    std::deque<std::string> names; ///< answers to the name question; none left means Esc
    int waitsForClick = 0;
    int sounds = 0;
    int saveFailures = 0;
    bool unloaded = false;
    bool ranOutOfClicks = false;

    void Changed() override {}
    void ShowMessage(const std::string& text, const std::string& title, int kind) override {
        notices.push_back({text, title, kind});
        if (kind != MsgNameEntry) return;
        if (names.empty()) {
            m_state->GameAbort = true;
        } else {
            m_settings->PlayerNames[0] = names.front();
            names.pop_front();
        }
    }
    void RunEventsUntil(Condition done) override {
        while (!done()) {
            if (m_table->Timer2) {
                Timer2_Timer(*m_state);
                continue;
            }
            ++waitsForClick;
            if (clicks.empty()) {
                ranOutOfClicks = true;
                m_state->GameAbort = true;
                return;
            }
            auto click = std::move(clicks.front());
            clicks.pop_front();
            click(*m_state);
        }
    }
    void ProcessPendingEvents() override {}
    void PlayMenuSound() override { ++sounds; }
    void ReportSaveFailure() override { ++saveFailures; }
    void UnloadMainWindow() override { unloaded = true; }

  private:
    GameSettings* m_settings = nullptr;
    GameState* m_state = nullptr;
    TableModel* m_table = nullptr;
};

/// A game session played against the scripted window.
struct Table {
    ScriptedHost host;
    GameSession session{host, 7};
    GameSettings& settings = session.Settings();
    GameState& state = session.State();
    TableModel& model = session.Table();
    Random& rng = session.Rng();
    GameContext& ctx = session.Context();

    Table() {
        host.Attach(session);
        settings.PlayerNames = {"Ann", "John", "Zorive", "Candy", "Lonnie", "Tess", "Pete"};
        ctx.settingsFile.clear();
        ResetTable(ctx);
        ShowPlayerNames(ctx);
    }
    void Click(std::function<void(GameState&)> click) { host.clicks.push_back(std::move(click)); }
    /// Plays a game to its end with the computer in every seat, the human's too, on the table the
    /// settings now ask for.
    void PlayComputersOnly(GameObserver* observer) {
        ResetTable(ctx);
        ctx.observer = observer;
        ctx.computerPlaysHumanSeat = true;
        session.StartGame();
    }
};

inline std::function<void(GameState&)> Keep() {
    return [](GameState& s) { Command1_Click(s); };
}
inline std::function<void(GameState&)> SwapButton() {
    return [](GameState& s) { Command2_Click(s); };
}
inline std::function<void(GameState&)> OwnCard(int i) {
    return [i](GameState& s) { Player_Click(s, i); };
}
inline std::function<void(GameState&)> TableCard(int i) {
    return [i](GameState& s) { Main_Click(s, i); };
}
inline std::function<void(GameState&)> Pile() {
    return [](GameState& s) { Stack_Click(s); };
}

} // namespace trinka::testing
