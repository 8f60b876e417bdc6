#include "ui/helpopener.h"

#include "ui/frmhelp.h"

#include <exception>

namespace trinka {

HelpOpener::HelpOpener(QString startDir) : m_startDir(std::move(startDir)) {}

HelpOpener::~HelpOpener() = default;

void HelpOpener::OpenHelpTopic(const QString& topic, int language) {
    // A window the user closed is loaded afresh, with new counters and the stored position.
    if (m_window && (!m_window->isVisible() || m_window->Language() != language)) Unload();
    if (!m_window) m_window = std::make_unique<frmHelp>(m_startDir, language);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_window->OpenTopic(topic);
}

void HelpOpener::OpenHelp(int language) {
    try {
        OpenHelpTopic("Index", language);
    } catch (const std::exception&) {
        // Help is an extra; the game goes on without it.
    }
}

void HelpOpener::Unload() {
    if (!m_window) return;
    m_window->close();
    m_window.reset();
}

} // namespace trinka
