/*
 * Shows help pages from the help folder beneath the start directory in a text browser, with Index,
 * Back and Forward buttons on a toolbar. OpenTopic records the page it asks for.
 * OnNavigationCompleted compares the page reached against that record; when they differ, it writes
 * an error page naming the missing file and opens it instead. Back and Forward are enabled from
 * two counters, m_backCount and m_forwardCount, that move on each completion. They are kept
 * separately from the browser's history, which ToolbarClick checks before moving. The window's
 * place and size come from stored twips, kept on a screen.
 */
#include "ui/frmhelp.h"

#include "core/texts.h"
#include "ui/twips.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <map>

namespace trinka {

namespace {

// Both end up only as text and links on the error page.
constexpr const char* DownloadSite = "https://trinka.example.org";
constexpr const char* SupportAddress = "support@trinka.example.org";

// Sizes below this cannot show a page; a stored size beyond the screen is cut to the screen.
constexpr QSize MinimumWindow{160, 120};
// How much of the window must stay on the screen so that it can still be grabbed and moved.
constexpr int VisibleMargin = 100;

struct ToolButton {
    const char* key;
    const char* tooltip;
    const char* imageKey;
};

// Each key doubles as the action's object name, which Button looks it up by.
constexpr std::array<ToolButton, 3> ToolButtons{{
    {"Index", "Go to index", "HOME"},
    {"Back", "Back", "LEFT"},
    {"Forward", "Forward", "RIGHT"},
}};

// The desktop's own icon theme where it has one, so the buttons look like its browser's.
std::map<QString, QIcon> ImageList(const QStyle& style) {
    // The style's standard icons stand in where the theme lacks a name.
    return {{"HOME", QIcon::fromTheme("go-home", style.standardIcon(QStyle::SP_DirHomeIcon))},
            {"LEFT", QIcon::fromTheme("go-previous", style.standardIcon(QStyle::SP_ArrowBack))},
            {"RIGHT", QIcon::fromTheme("go-next", style.standardIcon(QStyle::SP_ArrowForward))}};
}

// A missing key gives the fallback; a number is clamped to ±1e9 so that the conversion to int
// cannot overflow.
int StoredTwips(const QSettings& store, const char* key, int fallback) {
    const QVariant value = store.value(key);
    if (!value.isValid()) return fallback;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? static_cast<int>(std::clamp(number, -1e9, 1e9)) : 0;
}

// Everything outside ASCII goes out as a character reference, so the page needs no charset line.
QString HtmlEscaped(const QString& text) {
    QString out;
    for (const QChar c : text.toHtmlEscaped()) {
        if (c.unicode() < 0x80)
            out += c;
        else
            out += QStringLiteral("&#%1;").arg(c.unicode());
    }
    return out;
}

// Returns true only when the file opens, every byte is written, the flush succeeds and closing
// reports no error; the caller shows the page only then.
bool WriteErrorPage(const QString& path, const QString& missingFile) {
    const QString site = QString::fromLatin1(DownloadSite);
    const QString mail = QString::fromLatin1(SupportAddress);
    const std::array<QString, 7> lines{
        R"(<html><body><h1><font face="Arial">File not found</font></h1>)",
        R"(<p><font face="Arial"><font size="2">The following file could not be located:</font></font>)"
        R"(<font face="Fixedsys">)",
        HtmlEscaped(missingFile),
        R"(</font><font size="2" face="Arial"><br>If your helpfile is not complete please re-install Trinka. )"
        R"(A new version of)",
        QStringLiteral(R"(Trinka can be downloaded from <a href="%1">%1</a><br>)").arg(site),
        "In case the file is not installed by the Trinka setup program please report this bug to",
        QStringLiteral(R"(<a href="mailto:%1">%1</a>.</font></p></body></html>)").arg(mail),
    };
    // Lines are joined with CRLF, the last one included.
    QByteArray page;
    for (const QString& line : lines)
        page += line.toUtf8() + "\r\n";

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool written = file.write(page) == page.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

// A directory or an unreadable file counts as missing, which leads to the error page.
bool Readable(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

// Uses the screen under the top-left corner, else the primary screen; with neither, the rectangle
// is returned unchanged.
QRect KeptOnScreen(QRect wanted) {
    const QScreen* screen = QGuiApplication::screenAt(wanted.topLeft());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return wanted;
    const QRect area = screen->availableGeometry();
    const QSize size = wanted.size().expandedTo(MinimumWindow).boundedTo(area.size());
    // At least VisibleMargin pixels stay inside the area: on an area spanning x 0..1919, an
    // 800-wide window may have its left edge anywhere from -700 to 1820.
    const int left = std::clamp(wanted.left(), area.left() - size.width() + VisibleMargin,
                                area.right() + 1 - VisibleMargin);
    // The top never goes above the area, so the title bar stays reachable, and at least 50 pixels
    // stay above the bottom.
    const int top = std::clamp(wanted.top(), area.top(), area.bottom() + 1 - VisibleMargin / 2);
    return {QPoint(left, top), size};
}

} // namespace

frmHelp::frmHelp(QString startDir, int language, QWidget* parent)
    : QWidget(parent, Qt::Window), m_startDir(std::move(startDir)), m_language(language) {
    setObjectName("frmHelp");
    setWindowTitle("Trinka Help");

    m_toolbar = new QToolBar(this);
    m_browser = new QTextBrowser(this);
    // The error page carries web and mail links; none of them may leave the help folder.
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_browser, 1);

    // UpdateButtons finds the actions that BuildToolbar creates, so it must come after it.
    PlaceFromStore();
    BuildToolbar();
    UpdateButtons();

    connect(m_browser, &QTextBrowser::sourceChanged, this, &frmHelp::OnNavigationCompleted);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &frmHelp::OnLinkClicked);
}

frmHelp::~frmHelp() = default;

void frmHelp::PlaceFromStore() {
    // The values are in twips; PxRect converts them to pixels before they are kept on screen.
    QSettings store(QSettings::UserScope, "Tavrin");
    store.beginGroup("WinPos");
    const int left = StoredTwips(store, "Help_X", DefaultLeft);
    const int top = StoredTwips(store, "Help_Y", DefaultTop);
    const int height = StoredTwips(store, "Help_H", DefaultHeight);
    const int width = StoredTwips(store, "Help_W", DefaultWidth);
    const QRect placed = KeptOnScreen(PxRect(left, top, width, height));
    move(placed.topLeft());
    resize(placed.size());
}

void frmHelp::BuildToolbar() {
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const auto images = ImageList(*style());
    for (const ToolButton& button : ToolButtons) {
        auto* action = m_toolbar->addAction(images.at(button.imageKey), QString());
        action->setObjectName(button.key);
        action->setToolTip(button.tooltip);
        const QString key = button.key;
        connect(action, &QAction::triggered, this, [this, key] { ToolbarClick(key); });
    }
}

// Finds the action by the object name that BuildToolbar gave it.
QAction* frmHelp::Button(const QString& key) const {
    return m_toolbar->findChild<QAction*>(key, Qt::FindDirectChildrenOnly);
}

// With a start directory of /opt/t and a language code of en, the topic Index gives
// /opt/t/help/en/Index.htm.
QString frmHelp::TopicPath(const QString& topic) const {
    const QString code = QString::fromStdString(LanguageCode(m_language));
    return QDir(m_startDir).filePath("help/" + code + "/" + topic + ".htm");
}

QString frmHelp::ErrorPagePath() const {
    return QDir(m_startDir).filePath("help/error.htm");
}

// The recorded path is what OnNavigationCompleted checks the page it reaches against.
void frmHelp::OpenTopic(const QString& topic) {
    m_helpFilePath = TopicPath(topic);
    Navigate(m_helpFilePath);
}

void frmHelp::Navigate(const QString& path) {
    if (Readable(path))
        m_browser->setSource(QUrl::fromLocalFile(path));
    else
        // The browser would show an empty page under the requested address; report no address
        // instead, so that the request can never look fulfilled and the history stays clean.
        OnNavigationCompleted(QUrl());
}

// A button can still be enabled after the browser's history has run out, since the counters are
// kept apart from it; such a click only disables the button and resets its counter.
void frmHelp::ToolbarClick(const QString& key) {
    if (key == "Index") {
        OpenTopic("Index");
    } else if (key == "Back") {
        if (!m_browser->isBackwardAvailable()) {
            Button("Back")->setEnabled(false);
            m_backCount = 0;
            return;
        }
        // The counters move before the browser does: its completion arrives at once here and
        // must already see HistoryMove. The -2 makes room for the +1 of that completion.
        m_backCount -= 2;
        ++m_forwardCount;
        m_historyMove = true;
        m_browser->backward();
    } else if (key == "Forward") {
        if (!m_browser->isForwardAvailable()) {
            Button("Forward")->setEnabled(false);
            m_forwardCount = 0;
            return;
        }
        // Completion adds one to m_backCount, so one step forward costs one forward count and
        // earns one back count.
        --m_forwardCount;
        m_historyMove = true;
        m_browser->forward();
    }
}

// Trace: Index, then page A, leaves back at 2 and forward at 0; Back sets back to 0 and forward to
// 1, and its completion brings back to 1.
void frmHelp::OnNavigationCompleted(const QUrl& reached) {
    ++m_backCount;
    if (m_historyMove)
        m_historyMove = false;
    else
        m_forwardCount = 0;
    UpdateButtons();

    const QString reachedPath = reached.isLocalFile() ? reached.toLocalFile() : QString();
    bool showErrorPage = false;
    // Paths are compared case-insensitively; if the error page cannot be written, the failed page
    // stays without one.
    if (!m_helpFilePath.isEmpty() && reachedPath.toLower() != m_helpFilePath.toLower())
        showErrorPage = WriteErrorPage(ErrorPagePath(), m_helpFilePath);
    // Cleared before the error page is shown, so that its own completion never counts as missing.
    m_helpFilePath.clear();
    // Listeners hear of the failed request before the error page's own completion follows.
    emit NavigationCompleted(reached);
    if (showErrorPage) Navigate(ErrorPagePath());
}

// Relative links resolve against the current page; web and mail links are not local files and are
// ignored.
void frmHelp::OnLinkClicked(const QUrl& link) {
    const QUrl target = m_browser->source().resolved(link);
    if (target.isLocalFile()) m_browser->setSource(target);
}

// The buttons follow only the counters, not the browser's own history.
void frmHelp::UpdateButtons() {
    Button("Back")->setEnabled(m_backCount >= 1);
    Button("Forward")->setEnabled(m_forwardCount >= 1);
}

} // namespace trinka
