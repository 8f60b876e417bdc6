#include "ui/tablewidget.h"
#include "core/tablelayout.h"
#include "art/cardpictures.h"

#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace trinka {
namespace {

constexpr QColor TableGreen(0, 128, 0);

class TablePaint : public testing::Test {
  protected:
    void SetUp() override {
        m_cards.Render(1.0);
        m_table.resize(m_table.sizeHint());
    }
    QImage Shot() { return m_table.grab().toImage(); }

    TableModel m_model;
    GameState m_state;
    CardPictureStore m_cards;
    TableWidget m_table{m_model, m_state, m_cards};
};

TEST_F(TablePaint, FeltTableAreaAndStatusBoxLieWhereTheyBelong) {
    const QImage shot = Shot();
    const QRect area = TableWidget::TableArea();
    const QPoint status(layout::Px(layout::Label1.x) + layout::Px(layout::Label1Width) - 20,
                        layout::Px(layout::Label1.y) + 14);
    EXPECT_EQ(shot.pixelColor(2, 2), TableGreen);
    EXPECT_EQ(shot.pixelColor(area.topLeft() + QPoint(1, area.height() / 2) - QPoint(4, 0)), TableGreen);
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), TableGreen);
    // The lit middle of the baize is brighter than the plain felt around it.
    EXPECT_GT(shot.pixelColor(area.center() + QPoint(0, 150)).green(), TableGreen.green());
    EXPECT_EQ(shot.pixelColor(status), QColor(0, 96, 0));
}

TEST_F(TablePaint, AResizedTableIsFeltRightUpToItsNewEdge) {
    const QImage before = Shot();
    m_table.resize(m_table.sizeHint() + QSize(40, 30));
    const QImage after = Shot();
    ASSERT_EQ(after.size(), before.size() + QSize(40, 30));
    EXPECT_EQ(after.copy(QRect(QPoint(0, 0), before.size())), before);
    EXPECT_EQ(after.pixelColor(after.width() - 1, after.height() - 1), TableGreen);
    EXPECT_EQ(after.pixelColor(before.width() + 10, 5), TableGreen);
}

TEST_F(TablePaint, CoinsAppearOnceTheModelShowsThem) {
    const QPoint coin(layout::Px(layout::Image1[0].x) + 12, layout::Px(layout::Image1[0].y) + 12);
    const QColor bare = Shot().pixelColor(coin);
    m_model.Image1[0] = true;
    EXPECT_NE(Shot().pixelColor(coin), bare);
}

TEST_F(TablePaint, FirstPaintIsAnnouncedOnce) {
    QSignalSpy firstPaint(&m_table, &TableWidget::FirstPainted);
    Shot();
    Shot();
    EXPECT_EQ(firstPaint.count(), 1);
}

} // namespace
} // namespace trinka
