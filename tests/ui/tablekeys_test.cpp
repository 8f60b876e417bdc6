#include "art/cardpictures.h"
#include "ui/tablewidget.h"

#include "fixtures.h"

#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace trinka {
namespace {

// The human's turn with a card selected: own cards, the pile, the table cards, Knock (not yet
// allowed) and Swap are on the table.
class TableKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        m_cards.Render(1.0);
        for (int k = 0; k < 3; ++k) {
            m_model.Player[static_cast<std::size_t>(k)] =
                Sprite{true, static_cast<std::int16_t>(k + 1), 0, 0};
            m_model.Main[static_cast<std::size_t>(k)] = Sprite{true, static_cast<std::int16_t>(k + 20), 0, 0};
        }
        m_model.Stack = Sprite{true, PictureBack, 0, 0};
        m_model.Command1 = Button{true, false, "Knock"};
        m_model.Command2 = Button{true, true, "Swap"};
        m_table.Sync();
        m_table.resize(m_table.sizeHint());
        m_table.show();
    }

    TableModel m_model;
    GameState m_state;
    CardPictureStore m_cards;
    TableWidget m_table{m_model, m_state, m_cards};
};

struct KeyCase {
    const char* name;
    std::vector<Qt::Key> keys;
    std::optional<TablePlace> ring; // where the ring ends
};

TEST_F(TableKeys, TheRingMovesByRowsColumnsAndTab) {
    const KeyCase cases[] = {
        {"first key shows the ring on the first card", {Qt::Key_Right}, TablePlace{PlaceKind::Card, 0}},
        {"right stays in the row",
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right},
         TablePlace{PlaceKind::Card, 2}},
        {"up goes to the nearest table card, the left one of two as near",
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up},
         TablePlace{PlaceKind::TableCard, 0}},
        {"left in the top row reaches the pile",
         {Qt::Key_Up, Qt::Key_Up, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left},
         TablePlace{PlaceKind::DrawPile, 0}},
        {"down skips the button that is not available",
         {Qt::Key_Down, Qt::Key_Down},
         TablePlace{PlaceKind::Button, 1}},
        {"tab walks cards, buttons, pile, table",
         {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab},
         TablePlace{PlaceKind::TableCard, 0}},
        {"backtab wraps round", {Qt::Key_Tab, Qt::Key_Backtab}, TablePlace{PlaceKind::TableCard, 2}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(&m_table, Qt::LeftButton, {}, QPoint(2, 2)); // hides the ring
        EXPECT_EQ(m_table.FocusedPlace(), std::nullopt);
        for (const Qt::Key key : c.keys)
            QTest::keyClick(&m_table, key);
        EXPECT_EQ(m_table.FocusedPlace(), c.ring);
    }
}

TEST_F(TableKeys, EnterSpaceAndDigitsDoWhatAClickDoes) {
    QTest::keyClick(&m_table, Qt::Key_Tab); // the ring shows on the first card
    QTest::keyClick(&m_table, Qt::Key_Right);
    QTest::keyClick(&m_table, Qt::Key_Return);
    EXPECT_EQ(m_state.ClickedPlayerCard, 1);
    QTest::keyClick(&m_table, Qt::Key_5);
    EXPECT_EQ(m_state.ClickedTableCard, 1);
    EXPECT_EQ(m_table.FocusedPlace(), (TablePlace{PlaceKind::TableCard, 1}));
    QTest::keyClick(&m_table, Qt::Key_7);
    EXPECT_TRUE(m_state.StackClicked);

    // A button that is not available ignores the key as it ignores the mouse.
    m_model.Command1.enabled = true;
    m_table.Sync();
    QTest::keyClick(&m_table, Qt::Key_Down);
    QTest::keyClick(&m_table, Qt::Key_Down);
    ASSERT_EQ(m_table.FocusedPlace(), (TablePlace{PlaceKind::Button, 0}));
    m_model.Command1.enabled = false;
    m_table.Sync();
    QTest::keyClick(&m_table, Qt::Key_Space);
    EXPECT_FALSE(m_state.KeepClicked);
    QTest::keyClick(&m_table, Qt::Key_Right);
    EXPECT_EQ(m_table.FocusedPlace(), (TablePlace{PlaceKind::Button, 1}));
    QTest::keyClick(&m_table, Qt::Key_Space);
    EXPECT_TRUE(m_state.SwapClicked);

    // Where the pile is not in use, its digit does nothing.
    m_model.Stack.visible = false;
    m_state.StackClicked = false;
    m_table.Sync();
    QTest::keyClick(&m_table, Qt::Key_7);
    EXPECT_FALSE(m_state.StackClicked);
}

// When the place under the ring goes away (the buttons hide after a move), the ring moves on.
TEST_F(TableKeys, TheRingLeavesAPlaceThatIsGone) {
    QTest::keyClick(&m_table, Qt::Key_Down);
    QTest::keyClick(&m_table, Qt::Key_Down);
    ASSERT_EQ(m_table.FocusedPlace(), (TablePlace{PlaceKind::Button, 1}));
    m_model.Command1.visible = m_model.Command2.visible = false;
    m_table.Sync();
    EXPECT_EQ(m_table.FocusedPlace(), (TablePlace{PlaceKind::Card, 0}));
}

} // namespace
} // namespace trinka
