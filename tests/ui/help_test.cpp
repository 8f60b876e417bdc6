/*
 * Drives the help window and its opener against a temporary help folder holding English and German
 * copies of three linked pages. The tests check the toolbar, the back and forward counters and
 * button states, and the error page written for a missing topic. They also check that links
 * outside the help files are refused, how the window place is read from stored settings, and that
 * the opener keeps a single window. SetUp points both settings formats at a temporary folder and
 * writes every page before any test builds a window. Each test then navigates through toolbar
 * actions, emitted link clicks or OpenTopic, and reads back the browser's source file and the
 * counters.
 */
#include "core/texts.h"
#include "ui/frmhelp.h"
#include "ui/helpopener.h"
#include "ui/twips.h"

#include "fixtures.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace trinka {
namespace {

using namespace trinka::testing;

// A help folder of our own in two languages, whose pages link to each other.
class HelpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT here ends SetUp with a fatal failure, so gtest skips the test body
        // rather than running it over an unusable folder.
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_config.isValid());
        // The language list must be filled before Code can turn a language number into its folder
        // name; the next check fails if that name came back empty.
        InitLanguageList();
        ASSERT_FALSE(Code(English).isEmpty());
        // Both the native and the INI user-scope stores are sent to this test's own folder, so
        // StoreWindowPlace and the window's reads start empty for every test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
        // Six pages in all, Index, Page2 and Page3 in each language, so the only topic missing
        // from the folder is the one a test asks for.
        for (int language : {English, German}) {
            for (const char* page : {"Index", "Page2", "Page3"})
                WritePage(language, page);
        }
    }

    QString Code(int language) const { return QString::fromStdString(LanguageCode(language)); }

    // Predicts the absolute path the window should show. For example, Page2 in English gives
    // <temp>/help/<English code>/Page2.htm. A topic with spaces or symbols is used as it stands,
    // which is how the missing-topic test predicts the path named on the error page.
    QString PagePath(int language, const QString& topic) const {
        return QDir(m_dir.path()).filePath("help/" + Code(language) + "/" + topic + ".htm");
    }

    void WritePage(int language, const QString& topic) {
        // mkpath also returns true when the folder already exists, so calls for the second and
        // third page of a language do no harm.
        QDir().mkpath(QFileInfo(PagePath(language, topic)).path());
        QFile file(PagePath(language, topic));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each page has a heading with its language code and topic, plus relative links to Page2
        // and Page3, so from any page the browser can reach the other pages by href alone.
        file.write(QString("<html><body><h1>%1 %2</h1><a href=\"Page2.htm\">two</a> "
                           "<a href=\"Page3.htm\">three</a></body></html>")
                       .arg(Code(language), topic)
                       .toUtf8());
    }

    // Reads the shown page from the browser's source URL as a local path, so checks against
    // PagePath and ErrorPagePath are plain string equality.
    static QString Shown(const frmHelp& help) { return help.Browser()->source().toLocalFile(); }

    static void FollowLink(frmHelp& help, const QString& href) {
        // Emitting anchorClicked directly, instead of clicking in the rendered text, leaves the
        // window's own link handler to decide whether and where to navigate.
        emit help.Browser()->anchorClicked(QUrl(href));
    }

    // Writes each key under WinPos before a window is built; the QSettings object writes its
    // changes out when it is destroyed at the end of the function.
    static void StoreWindowPlace(const std::vector<std::pair<QString, QString>>& values) {
        QSettings store(QSettings::UserScope, "Tavrin");
        store.beginGroup("WinPos");
        for (const auto& [key, value] : values)
            store.setValue(key, value);
    }

    // Holds the help pages and the error page the window writes; both are removed with the
    // fixture.
    QTemporaryDir m_dir;
    QTemporaryDir m_config;
};

TEST_F(HelpTest, WindowHasCaptionToolbarKeysAndIsNotModal) {
    frmHelp help(m_dir.path(), English);
    EXPECT_EQ(help.windowTitle(), "Trinka Help");
    EXPECT_FALSE(help.isModal());
    const auto actions = help.findChild<QToolBar*>()->actions();
    const std::vector<std::pair<QString, QString>> expected{
        {"Index", "Go to index"}, {"Back", "Back"}, {"Forward", "Forward"}};
    // ASSERT on the count, so the indexed loop below never reads past the toolbar's actions.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actions[i]->objectName(), expected[i].first);
        EXPECT_EQ(actions[i]->toolTip(), expected[i].second);
        // The buttons carry an icon and no text, with the name given only by the tooltip.
        EXPECT_TRUE(actions[i]->text().isEmpty());
        EXPECT_FALSE(actions[i]->icon().isNull());
    }
    // Before any page loads, BackCount is -1, one below the 0 it reaches once the index is shown,
    // and both buttons start disabled.
    EXPECT_EQ(help.BackCount(), -1);
    EXPECT_EQ(help.ForwardCount(), 0);
    EXPECT_FALSE(help.HistoryMove());
    EXPECT_FALSE(help.Button("Back")->isEnabled());
    EXPECT_FALSE(help.Button("Forward")->isEnabled());
}

// One navigation and the state expected right after it: the page on view and both counters.
struct Step {
    const char* what;
    std::function<void(frmHelp&)> act;
    const char* page;
    int backCount;
    int forwardCount;
};

TEST_F(HelpTest, CountersAndButtonsFollowIndexLinksBackAndForward) {
    // Factories that return an action bound to a toolbar key or a link href, so the steps table
    // below reads as plain data.
    const auto click = [](const char* key) { return [key](frmHelp& h) { h.Button(key)->trigger(); }; };
    const auto link = [](const char* href) { return [href](frmHelp& h) { FollowLink(h, href); }; };
    // Trace: Index shows 0/0, and two links raise back to 2. Two Backs move both steps into
    // forward (0/2), and Forward returns to Page2 at 1/1. A fresh link from there reaches Page3 at
    // back 2 and clears forward to 0.
    const std::vector<Step> steps{
        {"index", click("Index"), "Index", 0, 0},       {"link", link("Page2.htm"), "Page2", 1, 0},
        {"link", link("Page3.htm"), "Page3", 2, 0},     {"back", click("Back"), "Page2", 1, 1},
        {"back", click("Back"), "Index", 0, 2},         {"forward", click("Forward"), "Page2", 1, 1},
        {"new link", link("Page3.htm"), "Page3", 2, 0},
    };
    frmHelp help(m_dir.path(), English);
    help.show();
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.what) + " to " + step.page);
        step.act(help);
        EXPECT_EQ(Shown(help), PagePath(English, step.page));
        EXPECT_EQ(help.BackCount(), step.backCount);
        EXPECT_EQ(help.ForwardCount(), step.forwardCount);
        // Each button is enabled exactly when its counter is 1 or more; Back with 0 stays disabled
        // even though a page is shown.
        EXPECT_EQ(help.Button("Back")->isEnabled(), step.backCount >= 1);
        EXPECT_EQ(help.Button("Forward")->isEnabled(), step.forwardCount >= 1);
        // Even right after a Back or Forward step, HistoryMove reads false again, and HelpFilePath
        // stays empty throughout.
        EXPECT_FALSE(help.HistoryMove());
        EXPECT_TRUE(help.HelpFilePath().isEmpty());
    }
}

TEST_F(HelpTest, MissingTopicEndsOnErrorPageNamingThePathAndBackReturns) {
    // Angle brackets, an ampersand, quotes and a non-ASCII letter in the topic show whether the
    // error page escapes the path it names.
    const QString topic = "No <such> & \"page\" \u00e9";
    frmHelp help(m_dir.path(), English);
    help.OpenTopic("Index");
    FollowLink(help, "Page2.htm");
    // Taken after Index and Page2, so the growth caused by the missing request alone can be
    // measured.
    const int backBefore = help.BackCount();

    help.OpenTopic(topic);

    const QString missing = PagePath(English, topic);
    EXPECT_EQ(Shown(help), help.ErrorPagePath());
    EXPECT_EQ(help.ErrorPagePath(), QDir(m_dir.path()).filePath("help/error.htm"));
    EXPECT_TRUE(help.HelpFilePath().isEmpty());
    // The request and the error page each count as one navigation.
    EXPECT_EQ(help.BackCount(), backBefore + 2);
    // The rendered plain text has its entities decoded, so the missing path appears here exactly
    // as PagePath built it.
    EXPECT_TRUE(help.Browser()->toPlainText().contains(missing));
    EXPECT_TRUE(help.Browser()->toPlainText().contains("File not found"));

    // The written file has seven lines, each ending in CRLF: the two counts match, so no bare LF
    // occurs. The first line is the fixed heading, and the third names the path with <, >, & and "
    // turned into entities.
    QFile page(help.ErrorPagePath());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray bytes = page.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 7);
    EXPECT_EQ(bytes.count('\n'), 7);
    const QList<QByteArray> lines = bytes.split('\n');
    EXPECT_EQ(lines[0], "<html><body><h1><font face=\"Arial\">File not found</font></h1>\r");
    EXPECT_FALSE(lines[2].contains('<'));
    EXPECT_FALSE(lines[2].contains('"'));
    EXPECT_TRUE(lines[2].contains("&lt;such&gt; &amp; &quot;page&quot;"));

    // Back from the error page lands on Page2, not on the missing request, because the browser
    // never held that request in its history.
    help.Button("Back")->trigger();
    EXPECT_EQ(Shown(help), PagePath(English, "Page2"));
}

TEST_F(HelpTest, BackThatTheBrowserCannotMakeDisablesBackAndZeroesCount) {
    frmHelp help(m_dir.path(), English);
    help.OpenTopic("Index");
    // Back from here shows Index, yet the counters still hold the missing request as a step.
    help.OpenTopic("Missing");
    ASSERT_EQ(Shown(help), help.ErrorPagePath());
    help.Button("Back")->trigger();
    ASSERT_EQ(Shown(help), PagePath(English, "Index"));
    // The counters still count the missing request, which the browser never held in its history.
    ASSERT_TRUE(help.Button("Back")->isEnabled());

    // This second Back finds no earlier page in the browser, so the window stays on Index,
    // disables Back and sets the count to 0.
    help.Button("Back")->trigger();

    EXPECT_EQ(Shown(help), PagePath(English, "Index"));
    EXPECT_FALSE(help.Button("Back")->isEnabled());
    EXPECT_EQ(help.BackCount(), 0);
}

TEST_F(HelpTest, ErrorPageThatCannotBeWrittenLeavesThePageShown) {
    const QString errorPath = QDir(m_dir.path()).filePath("help/error.htm");
    std::unique_ptr<ImmutableFlag> immutable;
    struct Blocker {
        const char* name;
        std::function<bool()> block;
        std::function<void()> unblock;
    };
    // Each blocker makes help/error.htm unwritable in its own way: a folder standing at that path,
    // a symlink to /dev/full (where writes fail for lack of space), or a file carrying the
    // immutable flag.
    const std::vector<Blocker> blockers{
        {"folder in its place", [&] { return QDir().mkpath(errorPath); },
         [&] { QDir(errorPath).removeRecursively(); }},
        {"full device", [&] { return QFile::link("/dev/full", errorPath); },
         [&] { QFile::remove(errorPath); }},
        {"immutable file",
         [&] {
             WriteBytes(errorPath.toStdString(), "old");
             immutable = std::make_unique<ImmutableFlag>(errorPath.toStdString());
             return immutable->isSet();
         },
         [&] {
             immutable.reset();
             QFile::remove(errorPath);
         }},
    };
    for (const Blocker& blocker : blockers) {
        SCOPED_TRACE(blocker.name);
        // ASSERT stops the loop when a blocker could not be set up, so a case that was never
        // blocked cannot pass.
        ASSERT_TRUE(blocker.block());
        {
            // The window lives in an inner scope, so it is destroyed before the blocker is
            // removed.
            frmHelp help(m_dir.path(), English);
            help.OpenTopic("Index");
            help.OpenTopic("Missing");
            // Index stays on view, and BackCount rises only to 1, not by the two seen when the
            // error page can be written.
            EXPECT_EQ(Shown(help), PagePath(English, "Index"));
            EXPECT_EQ(help.BackCount(), 1);
            EXPECT_TRUE(help.HelpFilePath().isEmpty());
        }
        blocker.unblock();
        // isSymLink also catches a dangling link, which exists() reports as absent, so each
        // blocker starts from an empty path.
        ASSERT_FALSE(QFileInfo(errorPath).exists() || QFileInfo(errorPath).isSymLink());
    }
}

TEST_F(HelpTest, LinksOutsideTheHelpFilesAreNotFollowed) {
    frmHelp help(m_dir.path(), English);
    help.OpenTopic("Missing");
    ASSERT_EQ(Shown(help), help.ErrorPagePath());
    // Taken on the error page; neither the web link nor the mail link below may change it.
    const int count = help.BackCount();
    for (const char* href : {"https://trinka.example.org", "mailto:support@trinka.example.org"}) {
        FollowLink(help, href);
        EXPECT_EQ(Shown(help), help.ErrorPagePath()) << href;
        EXPECT_EQ(help.BackCount(), count) << href;
    }
}

TEST_F(HelpTest, NoStoredPositionGivesTheDefaultPlace) {
    frmHelp help(m_dir.path(), English);
    // With nothing stored under WinPos, the class defaults are used, converted by the same PxPoint
    // and PxSize helpers as stored values.
    EXPECT_EQ(help.pos(), PxPoint(frmHelp::DefaultLeft, frmHelp::DefaultTop));
    EXPECT_EQ(help.size(), PxSize(frmHelp::DefaultWidth, frmHelp::DefaultHeight));
}

TEST_F(HelpTest, StoredPositionIsReadInTwipsAndNeverWritten) {
    // Values are strings in twips. Help_H is the height and Help_W the width, so PxSize below
    // takes 6000 first and then 4500.
    StoreWindowPlace({{"Help_X", "1500"}, {"Help_Y", "3000"}, {"Help_H", "4500"}, {"Help_W", "6000"}});
    const QString file = QSettings(QSettings::UserScope, "Tavrin").fileName();
    // The store file's time is taken before the window exists, so any write made while the window
    // lives or closes would change it.
    const QDateTime written = QFileInfo(file).lastModified();
    {
        frmHelp help(m_dir.path(), English);
        EXPECT_EQ(help.pos(), PxPoint(1500, 3000));
        EXPECT_EQ(help.size(), PxSize(6000, 4500));
    }
    // The inner scope has destroyed the window by now, so a write on close would already show
    // here.
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
    EXPECT_EQ(QSettings(QSettings::UserScope, "Tavrin").value("WinPos/Help_X").toString(), "1500");
}

TEST_F(HelpTest, NonNumericStoredValueCountsAsZero) {
    // Non-numeric X and Y read as 0, and that point is moved into the primary screen's available
    // area, at its top-left but no lower than 0. Height and width are absent, so the default size
    // is used.
    StoreWindowPlace({{"Help_X", "left"}, {"Help_Y", "top"}});
    frmHelp help(m_dir.path(), English);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(help.pos(), QPoint(std::max(0, area.left()), std::max(0, area.top())));
    EXPECT_EQ(help.size(), PxSize(frmHelp::DefaultWidth, frmHelp::DefaultHeight));
}

TEST_F(HelpTest, AbsurdStoredValuesKeepTheWindowOnScreen) {
    // First case: far right, far above, zero height and negative width. Second case: far left, far
    // below, and a height and width written in exponent form.
    const std::vector<std::vector<std::pair<QString, QString>>> cases{
        {{"Help_X", "99999999"}, {"Help_Y", "-99999999"}, {"Help_H", "0"}, {"Help_W", "-40"}},
        {{"Help_X", "-99999999"}, {"Help_Y", "99999999"}, {"Help_H", "1e12"}, {"Help_W", "1e12"}},
    };
    for (const auto& values : cases) {
        StoreWindowPlace(values);
        frmHelp help(m_dir.path(), English);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect placed(help.pos(), help.size());
        // At least one top corner must lie on the screen area, and at least 100 px of the width
        // (or all of it, if narrower) must overlap the area.
        EXPECT_TRUE(area.contains(placed.topLeft()) || area.contains(placed.topRight()))
            << placed.x() << "," << placed.y();
        EXPECT_GE(area.intersected(placed).width(), std::min(placed.width(), 100));
        EXPECT_LE(placed.width(), area.width());
        EXPECT_LE(placed.height(), area.height());
        EXPECT_GT(placed.width(), 100);
        EXPECT_GT(placed.height(), 100);
    }
}

TEST_F(HelpTest, OpenerShowsOneWindowAndUnloadDestroysIt) {
    HelpOpener opener(m_dir.path());
    // No window exists until OpenHelp first builds one and shows it at Index.
    EXPECT_EQ(opener.Window(), nullptr);
    opener.OpenHelp(English);
    // QPointer clears itself when the frmHelp is deleted, so isNull below proves that Unload
    // destroyed the window rather than hiding it.
    QPointer<frmHelp> first = opener.Window();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(Shown(*first), PagePath(English, "Index"));

    // A topic request reuses the same window and adds one step to its history.
    opener.OpenHelpTopic("Page2", English);
    EXPECT_EQ(opener.Window(), first.data());
    EXPECT_EQ(first->BackCount(), 1);

    opener.Unload();
    EXPECT_EQ(opener.Window(), nullptr);
    EXPECT_TRUE(first.isNull());
    // A second Unload with no window present leaves Window() null.
    opener.Unload();
    EXPECT_EQ(opener.Window(), nullptr);
}

TEST_F(HelpTest, ReopenedWindowStartsAfreshInTheNewLanguage) {
    HelpOpener opener(m_dir.path());
    opener.OpenHelp(English);
    opener.OpenHelpTopic("Page2", English);
    opener.Unload();

    opener.OpenHelp(German);
    ASSERT_NE(opener.Window(), nullptr);
    EXPECT_EQ(Shown(*opener.Window()), PagePath(German, "Index"));
    // The languages have distinct folders, so the check above could not pass with the English
    // index.
    EXPECT_NE(PagePath(German, "Index"), PagePath(English, "Index"));
    EXPECT_EQ(opener.Window()->BackCount(), 0);
    EXPECT_FALSE(opener.Window()->Button("Back")->isEnabled());
}

TEST_F(HelpTest, WindowClosedByTheUserIsLoadedAgainWithFreshCounters) {
    HelpOpener opener(m_dir.path());
    opener.OpenHelp(English);
    opener.OpenHelpTopic("Page2", English);
    // Closed by the user rather than by Unload; the next OpenHelp still shows a window, with
    // BackCount back to 0 instead of the 1 left by Page2.
    opener.Window()->close();

    opener.OpenHelp(English);
    ASSERT_NE(opener.Window(), nullptr);
    EXPECT_TRUE(opener.Window()->isVisible());
    EXPECT_EQ(opener.Window()->BackCount(), 0);
}

} // namespace
} // namespace trinka
