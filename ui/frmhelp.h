#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QAction;
class QTextBrowser;
class QToolBar;

namespace trinka {

/// The help viewer: a browser for the game's HTML help under a toolbar with Index, Back and Forward.
/// It is not modal; the main window creates it through HelpOpener and unloads it when the language
/// changes or the game closes.
class frmHelp : public QWidget {
    Q_OBJECT

  public:
    /// Window position and size in twips as they are stored per user (read only).
    static constexpr int DefaultLeft = 10000;
    static constexpr int DefaultTop = 600;
    static constexpr int DefaultHeight = 6000;
    static constexpr int DefaultWidth = 5000;

    /// `startDir` holds the help folder; `language` picks its sub-folder for as long as the window lives.
    frmHelp(QString startDir, int language, QWidget* parent = nullptr);
    ~frmHelp() override;

    /// The path of a topic's page in this window's language.
    QString TopicPath(const QString& topic) const;

    /// Requests the page of `topic`; a missing page ends on the error page.
    void OpenTopic(const QString& topic);

    /// Handles a click on the toolbar button `key` ("Index", "Back" or "Forward").
    void ToolbarClick(const QString& key);

    /// The file of the error page that a missing help file leads to.
    QString ErrorPagePath() const;

    QString HelpFilePath() const { return m_helpFilePath; }
    qint32 BackCount() const { return m_backCount; }
    qint32 ForwardCount() const { return m_forwardCount; }
    bool HistoryMove() const { return m_historyMove; }
    int Language() const { return m_language; }

    /// The toolbar button of `key`, or nullptr.
    QAction* Button(const QString& key) const;
    QTextBrowser* Browser() const { return m_browser; }

  signals:
    /// Fires once per completed navigation with the address reached (empty for a missing file).
    void NavigationCompleted(const QUrl& reached);

  private:
    void BuildToolbar();
    void PlaceFromStore();
    void Navigate(const QString& path);
    void OnNavigationCompleted(const QUrl& reached);
    void OnLinkClicked(const QUrl& link);
    void UpdateButtons();

    QString m_startDir;
    int m_language;
    QString m_helpFilePath;
    qint32 m_backCount = -1;
    qint32 m_forwardCount = 0;
    bool m_historyMove = false;
    QToolBar* m_toolbar = nullptr;
    QTextBrowser* m_browser = nullptr;
};

} // namespace trinka
