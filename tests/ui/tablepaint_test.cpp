#include "art/cardpictures.h"
#include "core/tablelayout.h"
#include "fixtures.h"
#include "ui/tablewidget.h"

#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace trinka {
namespace {

using testing::CardDrawnAlone;

constexpr QColor TableGreen(0, 128, 0);

class TablePaint : public ::testing::Test {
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

// Gives the screen another pixel ratio, the way Qt's own high-DPI tests do, and gives it back on
// leaving. The offscreen screen announces nothing by itself.
class ScreenRatio {
  public:
    ScreenRatio(QScreen* screen, qreal ratio) : m_screen(screen) {
        QHighDpiScaling::setScreenFactor(m_screen, ratio);
    }
    ~ScreenRatio() { QHighDpiScaling::setScreenFactor(m_screen, 1.0); }
    ScreenRatio(const ScreenRatio&) = delete;
    ScreenRatio& operator=(const ScreenRatio&) = delete;

  private:
    QScreen* m_screen;
};

// The inside of a card as it lies on the table, in device pixels: its rounded corners show the felt.
QImage CardInside(const QImage& image, QPoint logical, qreal dpr) {
    const QRect inside = QRect(logical, QSize(CardWidth, CardHeight)).adjusted(6, 6, -6, -6);
    return image.copy(QRect(inside.topLeft() * dpr, inside.size() * dpr))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// How the window learns of the new ratio: it moved to another screen, or its screen changed.
enum class Announcement { ScreenMove, ScreenRatioChange };

std::string Name(Announcement announcement) {
    return announcement == Announcement::ScreenMove ? "ScreenMove" : "ScreenRatioChange";
}

void PrintTo(Announcement announcement, std::ostream* out) {
    *out << Name(announcement);
}

class TableOnAScreen : public TablePaint, public ::testing::WithParamInterface<Announcement> {};

TEST_P(TableOnAScreen, CardsAreRenderedAgainAtTheRatioOfTheScreenAndShownCrisp) {
    constexpr int ChosenBack = 4;
    m_cards.SetBack(ChosenBack);
    m_model.Player[0] = Sprite{true, 1, 0, 0};
    m_model.Main[0] = Sprite{true, 0, 0, 0};
    m_table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_table));
    const auto place = [](layout::Point at, const Sprite& sprite) {
        return TableWidget::CardRect({at.x, at.y}, sprite).topLeft();
    };
    const QPoint face = place(layout::Player[0], m_model.Player[0]);
    const QPoint back = place(layout::Main[0], m_model.Main[0]);
    const QImage faceAt2 = CardDrawnAlone(CardPictureStore::LibraryIndex(1), ModeFaceUp, 2.0);
    const QImage backAt2 = CardDrawnAlone(CardPictureStore::BackDesignId(ChosenBack), ModeFaceDown, 2.0);

    QScreen* screen = m_table.screen();
    const ScreenRatio doubled(screen, 2.0);
    ASSERT_EQ(m_table.devicePixelRatioF(), 2.0);
    if (GetParam() == Announcement::ScreenMove)
        emit m_table.windowHandle()->screenChanged(screen);
    else
        emit screen->physicalDotsPerInchChanged(screen->physicalDotsPerInch());
    // The table repaints by itself, and that paint renders the pictures anew.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_cards.DevicePixelRatio() == 2.0; }));
    EXPECT_EQ(m_cards.Picture(1).size(), QSize(CardWidth, CardHeight) * 2);

    const QImage shot = Shot();
    ASSERT_EQ(shot.devicePixelRatio(), 2.0);
    EXPECT_EQ(CardInside(shot, face, 2.0), CardInside(faceAt2, QPoint(0, 0), 2.0));
    // The back the player chose stays chosen through the new render.
    EXPECT_EQ(CardInside(shot, back, 2.0), CardInside(backAt2, QPoint(0, 0), 2.0));
}

INSTANTIATE_TEST_SUITE_P(Announcements, TableOnAScreen,
                         ::testing::Values(Announcement::ScreenMove, Announcement::ScreenRatioChange),
                         [](const ::testing::TestParamInfo<Announcement>& info) { return Name(info.param); });

} // namespace
} // namespace trinka
