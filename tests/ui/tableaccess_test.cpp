/*
 * Checks what a screen reader gets from the game table: the accessible children of TableWidget,
 * with their roles, names, states and actions, and the events raised as focus and status change.
 * Expected names are built from Speech tables written out in the test, and WalkTable checks the
 * child list against the TableModel the widget shows. TableAccessTest plays a real frmMain, using
 * Repeating callbacks that answer notices and act once Command1 is visible in the human's turn.
 * PreparedTable builds a TableWidget over a model filled by hand and calls Sync to push each model
 * into the widget.
 */
#include "art/cardpictures.h"
#include "core/tableview.h"
#include "ui/frmmain.h"
#include "ui/frmmsg.h"
#include "ui/tableaccessible.h"
#include "ui/tablewidget.h"

#include "accessibility.h"
#include "fixtures.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace trinka {
namespace {

using namespace trinka::testing;

/// How a player says things, written out here apart from the game's own tables.
struct Speech {
    // Indexed by (card - 1) % 13, so within each suit card 1 is Ace and card 13 is King.
    std::array<const char*, 13> ranks;
    std::array<const char*, 4> suits; // clubs, diamonds, hearts, spades
    // When true the suit is said first with no joining word, as in Kreuz Dame; otherwise the form
    // is rank of suit.
    bool suitFirst;
    const char* faceDown;
    const char* empty;
    const char* notInPlay;
    const char* coins; ///< %1 name, %2 coins left
    // %1 is the caption of a disabled button.
    const char* notAvailable;

    // Card numbers start at 1; card 23 gives rank index 22 % 13 = 9 (Ten) and suit index 22 / 13 =
    // 1 (Diamonds), so English says Ten of Diamonds.
    QString Card(int card) const {
        const QString rank = ranks[static_cast<std::size_t>((card - 1) % 13)];
        const QString suit = suits[static_cast<std::size_t>((card - 1) / 13)];
        return suitFirst ? suit + " " + rank : rank + " of " + suit;
    }
};

const Speech EnglishSpeech{
    {"Ace", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Jack", "Queen", "King"},
    {"Clubs", "Diamonds", "Hearts", "Spades"},
    false,
    "face-down card",
    "empty place",
    "not in play",
    "%1, %2 coins",
    "%1, not available"};
const Speech GermanSpeech{{"Ass", "Zwei", "Drei", "Vier", "Fünf", "Sechs", "Sieben", "Acht", "Neun", "Zehn",
                           "Bube", "Dame", "König"},
                          {"Kreuz", "Karo", "Herz", "Pik"},
                          true,
                          "verdeckte Karte",
                          "leerer Platz",
                          "nicht im Spiel",
                          "%1, %2 Münzen",
                          "%1, nicht verfügbar"};

// A hidden sprite reads as not in play before its picture is looked at; any picture other than the
// back or the blank place is treated as a card number.
QString CardPlace(const Sprite& sprite, const Speech& say) {
    if (!sprite.visible) return say.notInPlay;
    if (sprite.picture == PictureBack) return say.faceDown;
    if (sprite.picture == PictureBlankPlace) return say.empty;
    return say.Card(sprite.picture);
}

/// Kinds of names a walk met, so a test knows it saw faces as well as backs.
struct Walked {
    // Visible cards whose picture lies between 1 and DeckSize.
    int faces = 0;
    int faceDown = 0;
    int seatsInPlay = 0;
};

/// Walks every child of the table as a screen reader does and checks its role, name and
/// visibility against the model; `coinsLeft` is what every seat in play holds, none between games.
Walked WalkTable(TableWidget& table, const Speech& say, std::optional<int> coinsLeft) {
    Walked walked;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&table);
    EXPECT_NE(root, nullptr);
    if (!root) return walked;
    // The root must have exactly tablechild::Count children; the loops below check the player
    // cards, table cards, seats, buttons and status by their child indexes.
    EXPECT_EQ(root->childCount(), tablechild::Count);
    const TableModel& m = table.Model();
    // Also checks that the child maps back to its own index and has the root as its parent, so the
    // tree is consistent in both directions.
    const auto check = [&](int child, QAccessible::Role role, const QString& name, bool visible) {
        QAccessibleInterface* place = root->child(child);
        ASSERT_NE(place, nullptr) << child;
        EXPECT_EQ(place->role(), role) << child;
        EXPECT_EQ(place->text(QAccessible::Name), name) << child;
        EXPECT_EQ(place->state().invisible, !visible) << child;
        EXPECT_EQ(root->indexOfChild(place), child);
        EXPECT_EQ(place->parent(), root);
    };
    // Children 0 to 3*SeatCount-1 are the player cards, three per seat; only the first three, the
    // human's, may be focusable, and only while they are visible.
    for (int i = 0; i < 3 * SeatCount; ++i) {
        const Sprite& card = m.Player[static_cast<std::size_t>(i)];
        check(i, QAccessible::Button, CardPlace(card, say), card.visible);
        EXPECT_EQ(root->child(i)->state().focusable, i < 3 && card.visible)
            << "the ring knows the human's cards only";
        walked.faces += card.visible && card.picture >= 1 && card.picture <= DeckSize;
        walked.faceDown += card.visible && card.picture == PictureBack;
    }
    for (int i = 0; i < 3; ++i) {
        const Sprite& card = m.Main[static_cast<std::size_t>(i)];
        // Table cards are expected visible whatever the sprite says, while their names still
        // follow the sprite.
        check(tablechild::FirstTableCard + i, QAccessible::Button, CardPlace(card, say), true);
    }
    for (int s = 0; s < SeatCount; ++s) {
        const Label& seat = m.Label2[static_cast<std::size_t>(s)];
        const QString caption = QString::fromStdString(seat.caption);
        // During a game a seat is named by its caption and the coins given; between games, when
        // coinsLeft is empty, by its caption alone; a hidden seat reads as not in play.
        const QString name = coinsLeft ? QString(say.coins).arg(caption).arg(*coinsLeft) : caption;
        check(tablechild::FirstSeat + s, QAccessible::StaticText, seat.visible ? name : say.notInPlay,
              seat.visible);
        walked.seatsInPlay += seat.visible;
    }
    int b = 0;
    for (const Button* button : {&m.Command1, &m.Command2}) {
        const QString caption = QString::fromStdString(button->caption);
        // A disabled button's caption is wrapped in the not-available wording; its visibility
        // follows the model.
        check(tablechild::FirstButton + b++, QAccessible::PushButton,
              button->enabled ? caption : QString(say.notAvailable).arg(caption), button->visible);
    }
    check(tablechild::Status, QAccessible::StaticText, QString::fromStdString(m.Label1.caption), true);
    return walked;
}

class TableAccessTest : public InFreshFolder {
  protected:
    // Settings are written before any test builds its window: four players, speed 0 and
    // round-start notices on, so a notice appears for the player callback to answer.
    void SetUp() override {
        InFreshFolder::SetUp();
        WriteSettings([](GameSettings& s) {
            s.PlayerCount = 4;
            s.GameSpeed = 0;
            s.NotifyRoundStart = true;
            s.PlayerNames[0] = "Tester";
        });
    }
};

// In the human's first turn a screen reader finds every place named as the table shows it, in
// the game's language; End Game inside that wait leaves a tree that still answers.
TEST_F(TableAccessTest, EveryPlaceSeatAndButtonIsNamedInTheHumansTurn) {
    HeardEvents heard;
    auto window = std::make_unique<frmMain>(20261213);
    window->show();
    TableWidget& table = *window->findChild<TableWidget*>();
    bool walked = false;
    bool noticeNamed = false;
    bool alerted = false;
    // Runs repeatedly while the game plays: a visible notice is checked for its accessible name
    // and description and answered with Return, and the table is walked once, the first time
    // Command1 is visible, which marks the human's turn.
    Repeating player([&] {
        if (walked) return;
        if (auto* msg = window->findChild<frmMsg*>(); msg && msg->isVisible()) {
            noticeNamed = msg->accessibleName() == msg->findChild<QLabel*>("Label1")->text() &&
                          msg->accessibleDescription() == msg->findChild<QLabel*>("Label2")->text().trimmed();
            QTest::keyClick(msg, Qt::Key_Return);
            return;
        }
        if (!table.Model().Command1.visible) return;
        walked = true;
        // rfind with position 0 checks that the status caption starts with the round-one prefix.
        ASSERT_EQ(table.Model().Label1.caption.rfind("Round 1 -- ", 0), 0u) << "nobody has lost a coin yet";
        const Walked english = WalkTable(table, EnglishSpeech, StartCoins);
        // Four seats of three cards each: the human's three face up and the other nine face down.
        EXPECT_EQ(english.faces, 3) << "the human's own cards, and nobody else's";
        EXPECT_EQ(english.faceDown, 9);
        EXPECT_EQ(english.seatsInPlay, 4);

        // Switching to German must rename the children in place; the same model is walked again
        // with the German speech.
        window->findChild<QAction*>("mnuLang_1")->trigger();
        WalkTable(table, GermanSpeech, StartCoins);

        // The focus ring moves as a screen reader hears it.
        QApplication::setActiveWindow(window.get());
        table.setFocus();
        // The notice answered earlier must have raised an Alert; the log is cleared afterwards so
        // that the focus check sees only events caused by the Tab press.
        alerted = heard.Contains(QAccessible::Alert);
        heard.Clear();
        QTest::keyClick(&table, Qt::Key_Tab);
        const std::optional<TablePlace> focused = table.FocusedPlace();
        ASSERT_TRUE(focused.has_value());
        // The Tab press must raise a Focus event for this child, mark it focused and make it the
        // root's focusChild.
        const int child = tablechild::ChildOf(*focused);
        EXPECT_TRUE(heard.Contains(QAccessible::Focus, child));
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(&table)->child(child)->state().focused);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&table)->focusChild(),
                  QAccessible::queryAccessibleInterface(&table)->child(child));
        // Ends the game inside the human's turn; the final walk then passes no coin count and
        // expects no cards.
        window->findChild<QAction*>("menuEnd")->trigger();
    });
    player.start();
    // The player callback is started before the game so that it can act while the start action
    // runs.
    window->findChild<QAction*>("menuStart")->trigger();
    player.stop();

    ASSERT_TRUE(walked);
    EXPECT_TRUE(noticeNamed) << "a notice tells its title and body";
    EXPECT_TRUE(alerted) << "a notice is announced as it opens";
    EXPECT_TRUE(heard.Contains(QAccessible::NameChanged, tablechild::Status)) << "status changes are heard";
    const Walked after = WalkTable(table, GermanSpeech, std::nullopt);
    EXPECT_EQ(after.faces + after.faceDown, 0) << "the ended game leaves empty places only";
}

// Closing the window inside the human's turn: the cleared table still answers until the window
// goes, and then takes its children with it.
TEST_F(TableAccessTest, ClosingInTheHumansTurnLeavesNoChildBehind) {
    HeardEvents heard;
    auto window = std::make_unique<frmMain>(7);
    window->show();
    TableWidget& table = *window->findChild<TableWidget*>();
    std::vector<QAccessible::Id> ids;
    // Any message box met while the test runs is answered with its Yes button.
    Repeating answer(AnswerMessageBox([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); }));
    Repeating player([&] {
        if (!ids.empty()) return;
        if (auto* msg = window->findChild<frmMsg*>(); msg && msg->isVisible()) {
            QTest::keyClick(msg, Qt::Key_Return);
            return;
        }
        if (!table.Model().Command1.visible) return;
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&table);
        // Records the unique id of every child during the human's turn, then asks the window to
        // close.
        for (int i = 0; i < root->childCount(); ++i)
            ids.push_back(QAccessible::uniqueId(root->child(i)));
        RequestClose(*window);
    });
    answer.start();
    player.start();
    window->findChild<QAction*>("menuStart")->trigger();
    player.stop();
    answer.stop();

    ASSERT_EQ(ids.size(), static_cast<std::size_t>(tablechild::Count));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 2000)) << "the window closes";
    // Once the window is hidden but not yet destroyed, the table still answers, now with empty
    // places only.
    const Walked after = WalkTable(table, EnglishSpeech, std::nullopt);
    EXPECT_EQ(after.faces + after.faceDown, 0);
    // Destroying the window must also remove every child interface, so each recorded id then looks
    // up to null.
    window.reset();
    for (QAccessible::Id id : ids)
        EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

/// A table with a model of our own, for the names a game reaches only by chance.
class PreparedTable : public ::testing::Test {
  protected:
    void SetUp() override {
        // Card pictures are rendered at scale 1.0 before use, and the table is sized to its size
        // hint.
        m_cards.Render(1.0);
        m_table.resize(m_table.sizeHint());
    }
    QAccessibleInterface* Child(int child) {
        return QAccessible::queryAccessibleInterface(&m_table)->child(child);
    }

    TableModel m_model;
    GameState m_state;
    CardPictureStore m_cards;
    // Declared after the model, state and picture store it is built from, so those members are
    // constructed before it.
    TableWidget m_table{m_model, m_state, m_cards};
};

TEST_F(PreparedTable, NamesForEveryStateOfAPlace) {
    struct Case {
        const char* name;
        int language;
        std::function<void(TableModel&)> set;
        int child;
        const char* spoken;
    };
    // The fourth seat's child.
    const auto seat = tablechild::FirstSeat + 3;
    const Case cases[] = {
        {"disabled Knock", English,
         [](TableModel& m) {
             // Shown but disabled, so the name is wrapped in the not-available wording.
             m.Command1 = {true, false, "Knock"};
         },
         tablechild::FirstButton, "Knock, not available"},
        {"German disabled Knock", German,
         [](TableModel& m) {
             m.Command1 = {true, false, "Klopfen"};
         },
         tablechild::FirstButton, "Klopfen, nicht verfügbar"},
        {"enabled Swap", English,
         [](TableModel& m) {
             m.Command2 = {true, true, "Swap"};
         },
         tablechild::FirstButton + 1, "Swap"},
        {"a card face up", English,
         [](TableModel& m) {
             // Cards parses the string, and its first card, the ten of diamonds, is placed face up
             // on the table.
             m.Main[1] = {true, Cards("10D 2C 3C")[0]};
         },
         tablechild::FirstTableCard + 1, "Ten of Diamonds"},
        {"French card", French,
         [](TableModel& m) {
             m.Main[1] = {true, Cards("10D 2C 3C")[0]};
         },
         tablechild::FirstTableCard + 1, "Dix de carreau"},
        {"Dutch card", Dutch,
         [](TableModel& m) {
             // Player card 4 is child 4, because the player cards come first in the child list.
             m.Player[4] = {true, Cards("10D 2C 3C")[0]};
         },
         4, "Ruiten tien"},
        {"draw pile", English,
         [](TableModel& m) {
             m.Stack = {true, PictureBack};
         },
         tablechild::DrawPile, "draw pile"},
        {"draw pile used up", German,
         [](TableModel& m) {
             m.Stack = {true, PictureEmptyPile};
         },
         tablechild::DrawPile, "leerer Stapel"},
        {"no draw pile", English,
         [](TableModel& m) {
             m.Stack = {false, PictureBack};
         },
         tablechild::DrawPile, "not in play"},
        {"one coin left", English,
         [](TableModel& m) {
             // With menuEndEnabled set, the seat is named with its coins, counted from its coin
             // images; one image set gives the singular 1 coin, and none gives 0.
             m.menuEndEnabled = true;
             m.Label2[3] = {true, "John"};
             m.Image1[CoinImage(3, 0)] = true;
         },
         seat, "John, 1 coin"},
        {"no coins left", French,
         [](TableModel& m) {
             m.menuEndEnabled = true;
             m.Label2[3] = {true, "John"};
         },
         seat, "John, 0 pièces"},
        {"lost counter", English,
         [](TableModel& m) {
             m.menuEndEnabled = true;
             m.Label2[3] = {true, "John"};
             // A visible Label4 caption replaces the coin count with the lost figure.
             m.Label4[3] = {true, "12"};
         },
         seat, "John, lost 12"},
        {"between games", English,
         [](TableModel& m) {
             // Without menuEndEnabled the seat is named by its caption alone, as between games.
             m.Label2[3] = {true, "John"};
         },
         seat, "John"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model is reset for each case so that none inherits another's changes; Sync runs
        // after the language is set, so names come out in the case's language.
        m_model = TableModel();
        c.set(m_model);
        m_table.SetLanguage(c.language);
        m_table.Sync();
        EXPECT_EQ(Child(c.child)->text(QAccessible::Name), c.spoken);
    }
}

TEST_F(PreparedTable, TheCardChosenToGiveAwayIsSelected) {
    for (int chosen = 0; chosen < 3; ++chosen) {
        m_model = TableModel();
        // Marking one of the human's cards in Shadow must make that child, and no other, selected;
        // no Sync runs between setting the model and reading the state.
        m_model.Shadow[static_cast<std::size_t>(chosen)] = true;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Child(i)->state().selected, i == chosen) << chosen << " chosen, card " << i;
    }
}

// A press on a place does what a click there does; a disabled button and a seat do nothing.
TEST_F(PreparedTable, PressingAPlaceClicksIt) {
    // clicked reads the GameState field that a press should set; a seat has no action interface,
    // so its entry is null.
    struct Case {
        int child;
        bool pressable;
        std::function<bool(const GameState&)> clicked;
    };
    const Case cases[] = {
        {1, true, [](const GameState& s) { return s.ClickedPlayerCard == 1; }},
        {tablechild::FirstTableCard + 2, true, [](const GameState& s) { return s.ClickedTableCard == 2; }},
        {tablechild::DrawPile, true, [](const GameState& s) { return s.StackClicked; }},
        {tablechild::FirstButton, true, [](const GameState& s) { return s.KeepClicked; }},
        {tablechild::FirstButton + 1, true, [](const GameState& s) { return s.SwapClicked; }},
        {tablechild::FirstSeat, false, nullptr},
    };
    // Each place is pressed with the buttons enabled and then disabled; card places and the draw
    // pile respond either way, buttons only while enabled.
    for (bool enabled : {true, false}) {
        for (const Case& c : cases) {
            m_model = TableModel();
            m_model.Player[1].visible = true;
            m_model.Main[2].visible = true;
            m_model.Stack.visible = true;
            m_model.Label2[0].visible = true;
            m_model.Command1 = {true, enabled, "Keep"};
            m_model.Command2 = {true, enabled, "Swap"};
            m_table.Sync();
            m_state = GameState();
            // -1 means no card was clicked, so a press recorded against any index, including 0,
            // shows up.
            m_state.ClickedPlayerCard = -1;
            m_state.ClickedTableCard = -1;
            auto* actions = Child(c.child)->actionInterface();
            ASSERT_EQ(actions != nullptr, c.pressable) << c.child;
            if (!actions) continue;
            EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
            actions->doAction(QAccessibleActionInterface::pressAction());
            // Button children are the only ones whose press depends on enabled, and only they
            // report disabled when it is off.
            const bool button = c.child >= tablechild::FirstButton;
            EXPECT_EQ(c.clicked(m_state), enabled || !button)
                << c.child << (enabled ? " enabled" : " disabled");
            EXPECT_EQ(Child(c.child)->state().disabled, button && !enabled);
        }
    }
}

} // namespace
} // namespace trinka
