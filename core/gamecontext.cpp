/*
 * Builds the context's texts and status line, and its waits: each one lets the host run window
 * events, then reads GameAbort, so a stop made meanwhile comes back as Stopped.
 */
#include "core/gamecontext.h"

namespace trinka {

std::string GameContext::Text(TextId id) const {
    return GetText(id, settings.Language);
}

std::string GameContext::RoundStatus(const std::string& text) const {
    return Text(TextId::Round) + " " + std::to_string(state.RoundNo) + " -- " + text;
}

void GameContext::SetStatus(std::string text) {
    table.Label1.caption = std::move(text);
    Changed();
}

Flow GameContext::Notify(const std::string& text, const std::string& title, int kind) {
    // No message is shown once stopping; the result is read after any message closes.
    if (!state.GameAbort) host.ShowMessage(text, title, kind);
    return Going();
}

Flow GameContext::RunPendingEvents() {
    host.ProcessPendingEvents();
    return Going();
}

Flow GameContext::WaitUntil(Condition done) {
    host.RunEventsUntil([this, done] { return state.GameAbort || done(); });
    return Going();
}

void GameContext::Save() {
    if (settingsFile.empty()) return;
    if (!SaveSettings(settings, settingsFile)) host.ReportSaveFailure();
}

} // namespace trinka
