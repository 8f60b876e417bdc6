/*
 * Drives the options dialog through its named child widgets and checks what it writes back into
 * the GameSettings it was built on. Each test builds a fresh frmOptions over a local settings
 * object and changes controls by clicking, by typing through Retype or by pasting. It then presses
 * Command1, the button whose click leaves the dialog Accepted, or dismisses the dialog, and
 * inspects the settings afterwards. Fields lets whole settings objects be compared at once. The
 * tests cover check boxes and their inverted senses, the delay box's range and digit filter, name
 * filtering, player count, speed buttons and the captions in each language.
 */
#include "core/texts.h"
#include "ui/frmoptions.h"

#include "fixtures.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

namespace trinka {
namespace {

using namespace trinka::testing;

// Returns a tuple of references to the compared members, so two settings compare equal with ==
// only when every listed member matches; a member left out of this list is never compared by these
// tests.
auto Fields(const GameSettings& s) {
    return std::tie(s.PlayerCount, s.DeckBack, s.OpenCards, s.StopWhenHumanOut, s.ThreeOfAKind, s.TrinkaScore,
                    s.GameSpeed, s.InfiniteRounds, s.CoinPicture, s.UseDrawPile, s.DeadMansCoin,
                    s.NotifyRoundStart, s.AutoCloseNotify, s.HideKnockSwap, s.Language, s.NotifyDelayMs,
                    s.PlayerNames, s.HighScores);
}

// One check box: its object name, a pointer to the bool member it edits, and whether the box shows
// the opposite of the stored value, checked when the field is false.
struct CheckCase {
    const char* control;
    bool GameSettings::*field;
    bool shownInverted;
};

TEST(OptionsDialog, OkStoresEachCheckBoxWithItsSense) {
    const std::array<CheckCase, 10> cases = {{{"Check1", &GameSettings::OpenCards, false},
                                              {"Check2", &GameSettings::UseDrawPile, false},
                                              {"Check3", &GameSettings::ThreeOfAKind, false},
                                              {"Check4", &GameSettings::TrinkaScore, false},
                                              {"Check5", &GameSettings::DeadMansCoin, false},
                                              {"Check6", &GameSettings::InfiniteRounds, false},
                                              {"Check7", &GameSettings::StopWhenHumanOut, true},
                                              {"chk8", &GameSettings::NotifyRoundStart, false},
                                              {"Check8", &GameSettings::HideKnockSwap, true},
                                              {"Check9", &GameSettings::AutoCloseNotify, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // Both starting values are tried, so each box is toggled in both directions; for Check7,
        // with shownInverted true, an initial false shows the box checked, and the click stores
        // true.
        for (const bool initial : {false, true}) {
            GameSettings settings = Defaults();
            settings.*c.field = initial;
            // expected differs from settings in this one field only, so the equality check also
            // proves that OK changed no other compared member.
            GameSettings expected = settings;
            expected.*c.field = !initial;

            frmOptions dialog(settings);
            auto* check = Find<QCheckBox>(dialog, c.control);
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->isChecked(), initial != c.shownInverted);
            check->click();
            Find<QPushButton>(dialog, "Command1")->click();

            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(Fields(settings) == Fields(expected));
        }
    }
}

TEST(OptionsDialog, DismissingAfterChangingEverythingLeavesTheSettings) {
    // Three ways to reject the dialog: the Command3 button, close(), and the Escape key; each must
    // emit rejected exactly once.
    const std::array<std::pair<const char*, std::function<void(frmOptions&)>>, 3> dismissals = {{
        {"Cancel", [](frmOptions& d) { Find<QPushButton>(d, "Command3")->click(); }},
        {"close", [](frmOptions& d) { d.close(); }},
        {"Escape", [](frmOptions& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    }};
    for (const auto& [how, dismiss] : dismissals) {
        SCOPED_TRACE(how);
        GameSettings settings = Defaults();
        const GameSettings before = settings;
        frmOptions dialog(settings);
        dialog.show();
        QSignalSpy rejected(&dialog, &QDialog::rejected);

        Retype(Find<QLineEdit>(dialog, "Text1_0"), "Changed");
        Retype(Find<QLineEdit>(dialog, "Text1_4"), "Other");
        // Moves the player count two above its starting value, a change the final comparison would
        // catch if it were stored.
        Find<QScrollBar>(dialog, "HScroll1")->setValue(settings.PlayerCount + 2);
        Find<QRadioButton>(dialog, "optSpeed_2")->click();
        // Every check box is flipped, so a dismissal that stored anything at all would differ in
        // at least one compared field.
        for (const char* name : {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7", "chk8",
                                 "Check8", "Check9"})
            Find<QCheckBox>(dialog, name)->click();
        Retype(Find<QLineEdit>(dialog, "txtMS"), "4321");
        dismiss(dialog);

        EXPECT_EQ(rejected.count(), 1);
        EXPECT_TRUE(Fields(settings) == Fields(before));
    }
}

TEST(OptionsDialog, DelayOutsideItsRangeBlocksOk) {
    GameSettings settings = Defaults();
    // Auto-close is turned on so that txtMS is enabled; the next test shows the box disabled when
    // auto-close is off.
    settings.AutoCloseNotify = true;
    frmOptions dialog(settings);
    auto* delay = Find<QLineEdit>(dialog, "txtMS");
    auto* ok = Find<QPushButton>(dialog, "Command1");
    auto* warning = Find<QLabel>(dialog, "Label7");
    ASSERT_TRUE(delay && ok && warning);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(warning->isHidden());

    // 150 is below the accepted range, so OK is disabled and the warning is shown; one more 0
    // makes 1500, which is inside the range and enables OK again.
    Retype(delay, "150");
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(warning->isHidden());
    QTest::keyClick(delay, Qt::Key_0);
    EXPECT_EQ(delay->text(), "1500");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(warning->isHidden());

    // The boundary pairs show the accepted range as 200 to 10000 inclusive; empty text and values
    // at and past the 16-bit limits, plus a 20-digit one, are all refused.
    const std::array<std::pair<const char*, bool>, 8> cases = {{{"", false},
                                                                {"199", false},
                                                                {"200", true},
                                                                {"10000", true},
                                                                {"10001", false},
                                                                {"32767", false},
                                                                {"65536", false},
                                                                {"99999999999999999999", false}}};
    for (const auto& [typed, accepted] : cases) {
        SCOPED_TRACE(typed);
        Retype(delay, typed);
        // The box keeps what was typed unchanged, without clamping or truncating it; only OK and
        // the warning react.
        EXPECT_EQ(delay->text(), typed);
        EXPECT_EQ(ok->isEnabled(), accepted);
        EXPECT_EQ(warning->isHidden(), accepted);
    }
}

TEST(OptionsDialog, DelayBoxTakesDigitsOnlyAndOkStoresItEvenWhenDisabled) {
    GameSettings settings = Defaults();
    settings.AutoCloseNotify = false;
    frmOptions dialog(settings);
    auto* delay = Find<QLineEdit>(dialog, "txtMS");
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->text(), QString::number(settings.NotifyDelayMs));

    // With auto-close off the delay box starts disabled; clicking Check9 enables it.
    EXPECT_FALSE(delay->isEnabled());
    auto* autoClose = Find<QCheckBox>(dialog, "Check9");
    autoClose->click();
    ASSERT_TRUE(delay->isEnabled());

    // Spaces, letters, signs, the decimal point and the one-half character are dropped, leaving
    // only the digits 4, 5, 0 and 0.
    Retype(delay, "4 5x-0.0\u00bd");
    EXPECT_EQ(delay->text(), "4500");
    // Pasting is filtered as well: of +7e1 only 7 and 1 are kept and appended at the cursor, which
    // gives 450071.
    QApplication::clipboard()->setText("+7e1");
    delay->paste();
    EXPECT_EQ(delay->text(), "450071");
    Retype(delay, "750");

    // Auto-close is switched off again, which disables the box, yet OK still stores the 750 typed
    // into it.
    autoClose->click();
    EXPECT_FALSE(delay->isEnabled());
    Find<QPushButton>(dialog, "Command1")->click();
    EXPECT_EQ(settings.NotifyDelayMs, 750);
    EXPECT_FALSE(settings.AutoCloseNotify);
}

TEST(OptionsDialog, NameBoxesRefuseBlanksAndLowPunctuationButTakeAccents) {
    // Pairs of typed text and the text shown. Spaces and the punctuation in the second case are
    // dropped, Latin-1 letters and symbols such as @ and ~ stay, and characters above Latin-1, the
    // euro sign and A with macron, are dropped. Input is cut to 20 characters.
    const std::array<std::pair<QString, QString>, 5> cases = {{
        {"Zo\u00eb M\u00fcller", "Zo\u00ebM\u00fcller"},
        {"a.b,c-d!e", "abcde"},
        {"\u00ff\u00c0@9~", "\u00ff\u00c0@9~"},
        {"\u20acuro\u0100", "uro"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
    }};
    for (const auto& [typed, shown] : cases) {
        SCOPED_TRACE(typed.toStdString());
        GameSettings settings = Defaults();
        frmOptions dialog(settings);
        auto* name = Find<QLineEdit>(dialog, "Text1_0");
        ASSERT_NE(name, nullptr);
        Retype(name, typed);
        EXPECT_EQ(name->text(), shown);
        Find<QPushButton>(dialog, "Command1")->click();
        // OK stores the filtered text the box shows, not the text that was typed.
        EXPECT_EQ(settings.PlayerNames[0], shown.toStdString());
    }
}

TEST(OptionsDialog, RefusedKeyLeavesSelectionAndGivenNameAlone) {
    GameSettings settings = Defaults();
    settings.PlayerNames[1] = "Dead Man";
    frmOptions dialog(settings);
    auto* name = Find<QLineEdit>(dialog, "Text1_1");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Dead Man");

    // With all the text selected, a refused space must leave the selection in place rather than
    // replace it as an accepted key would.
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Space);
    EXPECT_EQ(name->selectedText(), "Dead Man");

    // At the end of the text the space is still refused while s is taken; the pasted string then
    // loses its spaces, brackets and full stop, leaving Jr.
    name->end(false);
    QTest::keyClicks(name, " s");
    EXPECT_EQ(name->text(), "Dead Mans");
    QApplication::clipboard()->setText("  (Jr.)");
    name->paste();
    EXPECT_EQ(name->text(), "Dead MansJr");
}

TEST(OptionsDialog, PastedNamesAreFilteredBeforeTheyAreCutAsInTheNameQuestion) {
    GameSettings settings = Defaults();
    frmOptions dialog(settings);
    auto* name = Find<QLineEdit>(dialog, "Text1_0");
    ASSERT_NE(name, nullptr);
    for (const auto& [pasted, kept] : PastedNames()) {
        SCOPED_TRACE(pasted.toStdString());
        // Selecting everything first makes each paste replace the previous result, so each
        // expected value depends only on its own clipboard text.
        name->setFocus();
        name->selectAll();
        QApplication::clipboard()->setText(pasted);
        name->paste();
        EXPECT_EQ(name->text(), kept);
    }
}

TEST(OptionsDialog, FewerPlayersDisableNameBoxesButOkKeepsTheirText) {
    GameSettings settings = Defaults();
    settings.PlayerCount = 4;
    frmOptions dialog(settings);
    auto* scroll = Find<QScrollBar>(dialog, "HScroll1");
    auto* count = Find<QLabel>(dialog, "Label2");
    ASSERT_TRUE(scroll && count);
    EXPECT_EQ(scroll->value(), 4);
    EXPECT_EQ(count->text(), "4");

    // Seat 3 is renamed while it is in play; the count then drops to 2, which disables boxes 2 and
    // 3 without clearing them.
    Retype(Find<QLineEdit>(dialog, "Text1_3"), "Renamed");
    scroll->setValue(2);
    EXPECT_EQ(count->text(), "2");
    // Records the text every box shows, enabled or not, to compare with what OK stores.
    std::array<std::string, SeatCount> shown;
    for (int i = 0; i < SeatCount; ++i) {
        auto* name = Find<QLineEdit>(dialog, QStringLiteral("Text1_%1").arg(i));
        EXPECT_EQ(name->isEnabled(), i < 2) << i;
        shown[static_cast<std::size_t>(i)] = name->text().toStdString();
    }
    Find<QPushButton>(dialog, "Command1")->click();

    EXPECT_EQ(settings.PlayerCount, 2);
    // All SeatCount names are stored, including those of seats out of play, so the fourth name
    // keeps Renamed.
    EXPECT_EQ(settings.PlayerNames, shown);
    EXPECT_EQ(settings.PlayerNames[3], "Renamed");
}

TEST(OptionsDialog, SpeedButtonsFollowGameSpeed) {
    // All nine pairs of starting and chosen speed: the radio button matching GameSpeed starts
    // checked, and OK stores the index of the button clicked, including when it is the starting
    // one.
    for (std::int16_t speed = 0; speed < 3; ++speed) {
        for (std::int16_t chosen = 0; chosen < 3; ++chosen) {
            GameSettings settings = Defaults();
            settings.GameSpeed = speed;
            frmOptions dialog(settings);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(Find<QRadioButton>(dialog, QStringLiteral("optSpeed_%1").arg(i))->isChecked(),
                          i == speed);
            Find<QRadioButton>(dialog, QStringLiteral("optSpeed_%1").arg(chosen))->click();
            Find<QPushButton>(dialog, "Command1")->click();
            EXPECT_EQ(settings.GameSpeed, chosen);
        }
    }
}

TEST(OptionsDialog, CaptionsComeFromTheTextsOfTheLanguage) {
    // A control, the text id of its caption, and a suffix that the dialog appends to that text,
    // such as a colon.
    struct Caption {
        const char* control;
        TextId id;
        const char* suffix;
    };
    const std::array<Caption, 20> captions = {
        {{"Label1", 611, ":"},    {"Frame2", 614, ":"},    {"Frame4", 615, ":"},    {"Frame3", 616, ""},
         {"optSpeed_0", 608, ""}, {"optSpeed_1", 609, ""}, {"optSpeed_2", 610, ""}, {"Check1", 601, ""},
         {"Check2", 602, ""},     {"Check3", 603, ""},     {"Check4", 604, ""},     {"Check5", 605, ""},
         {"Check6", 606, ""},     {"Check7", 607, ""},     {"chk8", 617, ""},       {"Check8", 618, ""},
         {"Check9", 619, ""},     {"Label5", 620, ""},     {"Label7", 621, ""},     {"Command1", 901, ""}}};
    // Only CompleteLanguages are checked; each dialog is built with Language already set, so it
    // takes its captions from the settings it receives.
    for (const int language : CompleteLanguages) {
        SCOPED_TRACE(language);
        GameSettings settings = Defaults();
        settings.Language = static_cast<std::int16_t>(language);
        frmOptions dialog(settings);
        const auto text = [language](TextId id) { return Text(id, language); };
        EXPECT_EQ(dialog.windowTitle(), text(101));
        auto* tabs = Find<QTabWidget>(dialog, "tabOptions");
        ASSERT_NE(tabs, nullptr);
        // The first tab must be current when the dialog opens.
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(tabs->tabText(0), text(611));
        // The second tab reuses the window title's text.
        EXPECT_EQ(tabs->tabText(1), text(101));
        EXPECT_EQ(tabs->tabText(2), text(622));
        EXPECT_EQ(Find<QPushButton>(dialog, "Command3")->text(), text(902));
        for (const auto& c : captions) {
            auto* widget = Find<QWidget>(dialog, c.control);
            ASSERT_NE(widget, nullptr);
            // Group boxes carry their caption in the title property and other widgets in text, so
            // the property read depends on the widget's type.
            const QVariant caption = widget->property(qobject_cast<QGroupBox*>(widget) ? "title" : "text");
            EXPECT_EQ(caption.toString(), text(c.id) + c.suffix) << c.control;
        }
    }
}

} // namespace
} // namespace trinka
