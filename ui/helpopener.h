#pragma once

#include <QString>

#include <memory>

namespace trinka {

class frmHelp;

/// Opens the help viewer on demand and keeps it beside the game; owned by the main window.
class HelpOpener {
  public:
    /// `startDir` is the working directory at start-up; the help pages lie in its folder "help".
    explicit HelpOpener(QString startDir);
    ~HelpOpener();
    HelpOpener(const HelpOpener&) = delete;
    HelpOpener& operator=(const HelpOpener&) = delete;

    /// Shows the help window (created if needed) on the page of `topic` in `language`.
    void OpenHelpTopic(const QString& topic, int language);

    /// Shows the index page; any error is ignored.
    void OpenHelp(int language);

    /// Closes and destroys the help window if it exists.
    void Unload();

    /// The help window, or nullptr when it is not loaded.
    frmHelp* Window() const { return m_window.get(); }

  private:
    QString m_startDir;
    std::unique_ptr<frmHelp> m_window;
};

} // namespace trinka
