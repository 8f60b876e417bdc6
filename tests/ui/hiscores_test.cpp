/*
 * Checks the high-score dialog. Each row shows its stored name, rounds and coins unchanged, and
 * its played-by value maps to one of two texts. The captions follow the chosen language, Close
 * ends the dialog once, and the headings fit their text between the top edge and the first row.
 * Cells are found by object name: a column's label name, an underscore and the row number.
 */
#include "core/texts.h"
#include "ui/frmhiscores.h"

#include "fixtures.h"
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace trinka {
namespace {

using namespace trinka::testing;

// For column Label6 and row 3 this looks up Label6_3. A missing label yields an empty string, so
// the comparison fails instead of crashing.
QString Cell(frmHiScores& window, const char* column, int row) {
    auto* label = Find<QLabel>(window, QStringLiteral("%1_%2").arg(column).arg(row));
    return label ? label->text() : QString();
}

TEST(HighScoreWindow, ShowsEveryRowAsStored) {
    // The rows mix empty names, leading zeros, non-numeric rounds, empty and negative coins, and
    // odd played-by values, showing that nothing is parsed, trimmed or reordered before display.
    GameSettings settings;
    settings.HighScores = {{{"Ann", "C", "3", "2"},
                            {"Bert", "H", "4", "3"},
                            {"Cleo", "", "07", "0"},
                            {"Dirk", "c", "12", "1"},
                            {"Eve", "Computer", "999", "3"},
                            {"\u00c9lise", "CC", "50", "1"},
                            {"Frank", " C", "x", ""},
                            {"", "C", "1000", "-1"},
                            {"Gus", "H", "5", "2"},
                            {"Hal", "C", "6", "2"}}};
    for (const int language : CompleteLanguages) {
        SCOPED_TRACE(language);
        settings.Language = static_cast<std::int16_t>(language);
        frmHiScores window(settings);
        for (int row = 0; row < HighScoreRows; ++row) {
            SCOPED_TRACE(row);
            const auto& stored = settings.HighScores[static_cast<std::size_t>(row)];
            // The rank column is the 1-based row number with a dot, so row 0 shows "1." and row 9
            // shows "10.".
            EXPECT_EQ(Cell(window, "Label5", row), QStringLiteral("%1.").arg(row + 1));
            EXPECT_EQ(Cell(window, "Label6", row).toStdString(), stored[ScoreName]);
            // Only an exact "C" selects the first text; "c", " C", "CC", "Computer", "H" and ""
            // all get the second.
            EXPECT_EQ(Cell(window, "Label7", row), Text(stored[ScorePlayedBy] == "C" ? 33 : 34, language));
            EXPECT_EQ(Cell(window, "Label8", row).toStdString(), stored[ScoreRounds]);
            EXPECT_EQ(Cell(window, "Label9", row).toStdString(), stored[ScoreCoins]);
        }
    }
}

TEST(HighScoreWindow, DefaultTableReadsVandorComputerFiftyOne) {
    // Defaults() fills every row alike, so each row must read the same name, the computer text, 50
    // rounds and 1 coin.
    GameSettings settings = Defaults();
    frmHiScores window(settings);
    for (int row = 0; row < HighScoreRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Cell(window, "Label5", row), QStringLiteral("%1.").arg(row + 1));
        EXPECT_EQ(Cell(window, "Label6", row), "Vandor");
        EXPECT_EQ(Cell(window, "Label7", row), "Computer");
        EXPECT_EQ(Cell(window, "Label8", row), "50");
        EXPECT_EQ(Cell(window, "Label9", row), "1");
    }
}

TEST(HighScoreWindow, CaptionsFollowTheLanguageAndCloseCloses) {
    for (const int language : CompleteLanguages) {
        SCOPED_TRACE(language);
        GameSettings settings;
        settings.Language = static_cast<std::int16_t>(language);
        frmHiScores window(settings);
        EXPECT_EQ(window.windowTitle(), Text(105, language));
        const std::array<const char*, 4> headings = {"Label1", "Label2", "Label3", "Label4"};
        for (std::size_t i = 0; i < headings.size(); ++i) {
            auto* heading = Find<QLabel>(window, headings[i]);
            ASSERT_NE(heading, nullptr);
            // The four headings take consecutive text ids, Label1 the first and Label4 the fourth.
            EXPECT_EQ(heading->text(), Text(static_cast<TextId>(201 + i), language));
        }
        auto* close = Find<QPushButton>(window, "Command1");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), Text(900, language));

        window.show();
        // The spy is attached before the click, so it counts exactly the finished signals that
        // Close causes.
        QSignalSpy finished(&window, &QDialog::finished);
        close->click();
        EXPECT_EQ(finished.count(), 1);
        EXPECT_FALSE(window.isVisible());
    }
}

// However long a language's headings, each shows whole, clear of the top edge and above the rows,
// and the Close button stays inside the window.
TEST(HighScoreWindow, HeadingsShowWholeClearOfTheTopEdgeInEveryLanguage) {
    for (const int language : CompleteLanguages) {
        SCOPED_TRACE(language);
        GameSettings settings = Defaults();
        settings.Language = static_cast<std::int16_t>(language);
        frmHiScores window(settings);
        // The top of the first name cell is the line that no heading may pass below.
        const int firstRow = Find<QLabel>(window, "Label6_0")->geometry().top();
        for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
            SCOPED_TRACE(name);
            auto* heading = Find<QLabel>(window, name);
            const QRect box = heading->geometry();
            // Measures the heading's text wrapped to the label's width, with a 1000 px high bound
            // so the height is not limited.
            const QRect text = heading->fontMetrics().boundingRect(QRect(0, 0, box.width(), 1000),
                                                                   Qt::TextWordWrap, heading->text());
            EXPECT_GE(box.top(), 6);
            EXPECT_LE(box.bottom(), firstRow);
            EXPECT_GE(box.height(), text.height());
            // A wrapping heading needs only a positive width, since its wrapped lines are covered
            // by the height check; a non-wrapping heading must be as wide as its text.
            EXPECT_GE(box.width(), heading->wordWrap() ? 1 : text.width());
        }
        EXPECT_LE(Find<QPushButton>(window, "Command1")->geometry().bottom(), window.height());
    }
}

} // namespace
} // namespace trinka
