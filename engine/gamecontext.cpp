/*
 * Small services the game procedures share: texts in the chosen language, a status line prefixed
 * with the round (as in "Round 3 -- Zorive is playing"), notices muted once the game aborts, and
 * saving the settings.
 */
#include "engine/gamecontext.h"

#include "settings/texts.h"

namespace trinka {

std::string GameContext::Text(int id) const {
    return GetText(static_cast<TextId>(id), settings.Language);
}

std::string GameContext::RoundStatus(const std::string& text) const {
    return Text(8) + " " + std::to_string(state.RoundNo) + " -- " + text;
}

void GameContext::SetStatus(std::string text) {
    table.Label1.caption = std::move(text);
    host.Changed();
}

void GameContext::Notify(const std::string& text, const std::string& title, int kind) {
    if (!state.GameAbort) host.ShowMessage(text, title, kind);
}

void GameContext::Save() {
    // With no settings file set, nothing is saved and no failure is reported.
    if (settingsFile.empty()) return;
    if (!SaveSettings(settings, settingsFile)) host.ReportSaveFailure();
}

} // namespace trinka
