/*
 * Checks how TableWidget paints and lays out the table: the felt, the table area and status box,
 * cards placed and sized for a scale factor, coins, tooltips and the single FirstPainted signal.
 * The TablePaint fixture builds a TableModel, a GameState and a CardPictureStore rendered at ratio
 * 1, then a TableWidget made from them and sized to its size hint. Tests change the model, call
 * Sync where the widget must take up the change, and compare grabbed images with exact felt
 * colours, design rectangles times the scale, or cards from CardDrawnAlone. Parameterised suites
 * run the scale test at 1.5 and 2.0, and the screen test for both ways a window learns of a new
 * pixel ratio, with ScreenRatio setting a screen's factor for one scope.
 */
#include "art/cardpictures.h"
#include "core/tablelayout.h"
#include "fixtures.h"
#include "ui/tablewidget.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace trinka {
namespace {

using testing::CardDrawnAlone;

// The plain felt colour; tests compare pixels with it exactly, so any shading of the plain felt
// breaks them.
constexpr QColor TableGreen(0, 128, 0);

// m_table is declared last because members are built in declaration order, so the model, state and
// picture store it is made from exist first; SetUp renders the pictures at ratio 1 before the
// widget is sized.
class TablePaint : public ::testing::Test {
  protected:
    void SetUp() override {
        m_cards.Render(1.0);
        m_table.resize(m_table.sizeHint());
    }
    // grab() paints the widget into a pixmap even while it is not shown, so most tests never call
    // show().
    QImage Shot() { return m_table.grab().toImage(); }

    TableModel m_model;
    GameState m_state;
    CardPictureStore m_cards;
    TableWidget m_table{m_model, m_state, m_cards};
};

TEST_F(TablePaint, FeltTableAreaAndStatusBoxLieWhereTheyBelong) {
    const QImage shot = Shot();
    const QRect area = m_table.TableArea();
    // A point 20 px inside the right end of Label1's box and 14 px below its top, which must carry
    // the status box's darker green.
    const QPoint status(layout::Px(layout::Label1.x) + layout::Px(layout::Label1Width) - 20,
                        layout::Px(layout::Label1.y) + 14);
    EXPECT_EQ(shot.pixelColor(2, 2), TableGreen);
    // A point 4 px left of the table area's left edge, at half its height, so it lies on plain
    // felt just outside the area.
    EXPECT_EQ(shot.pixelColor(area.topLeft() + QPoint(1, area.height() / 2) - QPoint(4, 0)), TableGreen);
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), TableGreen);
    // The lit middle of the baize is brighter than the plain felt around it.
    EXPECT_GT(shot.pixelColor(area.center() + QPoint(0, 150)).green(), TableGreen.green());
    EXPECT_EQ(shot.pixelColor(status), QColor(0, 96, 0));
}

// A window wider than the design's proportions keeps the table at its scale, centred, with felt
// on both sides.
TEST_F(TablePaint, AWiderTableStaysCentredWithFeltAround) {
    const QImage before = Shot();
    m_table.resize(m_table.sizeHint() + QSize(200, 0));
    const QImage after = Shot();
    // Growing only the width by 200 px must leave the scale at 1.0, so the extra width is margin
    // and not a larger table.
    ASSERT_EQ(after.size(), before.size() + QSize(200, 0));
    EXPECT_EQ(m_table.Scale().Factor(), 1.0);
    // The old picture is found whole at x = 100, half of the added 200, which is what being
    // centred means here.
    EXPECT_EQ(after.copy(QRect(QPoint(100, 0), before.size())), before);
    // x = 50 lies inside the 100 px left margin, so it must be felt like the two corners.
    for (const QPoint felt : {QPoint(5, 5), QPoint(after.width() - 5, after.height() - 5), QPoint(50, 200)})
        EXPECT_EQ(after.pixelColor(felt), TableGreen) << felt.x() << "," << felt.y();
}

// The same fixture with the scale factor as a test parameter.
class ScaledTable : public TablePaint, public ::testing::WithParamInterface<double> {};

// Every place of the design lands at its design place times the scale, and the cards are drawn
// afresh at the scaled size, not stretched.
TEST_P(ScaledTable, EveryPlaceSitsAtItsDesignPlaceTimesTheScaleAndCardsAreDrawnAtThatSize) {
    const double f = GetParam();
    for (std::size_t i = 0; i < m_model.Player.size(); ++i)
        m_model.Player[i] = Sprite{true, static_cast<std::int16_t>(i + 1), 0, 0};
    for (Sprite& card : m_model.Main)
        card = Sprite{true, 0, 0, 0};
    m_model.Stack = Sprite{true, PictureEmptyPile, 0, 0};
    m_model.Command1 = Button{true, true, "Keep"};
    m_model.Command2 = Button{true, true, "Swap"};
    for (Label& name : m_model.Label2)
        name = Label{true, "Giovanni"};
    m_table.Sync();
    m_table.show();
    // The window is the design size times f, e.g. 1.5 times both sides, and the widget must derive
    // exactly that factor back from it.
    m_table.resize(
        QSize(qRound(TableScale::DesignSize.width() * f), qRound(TableScale::DesignSize.height() * f)));
    ASSERT_DOUBLE_EQ(m_table.Scale().Factor(), f);

    // Allows 1 px either way, since scaled positions and sizes are rounded to whole pixels.
    const auto expectScaled = [f](QRect actual, QRect design, const std::string& what) {
        EXPECT_NEAR(actual.left(), design.left() * f, 1.0) << what;
        EXPECT_NEAR(actual.top(), design.top() * f, 1.0) << what;
        EXPECT_NEAR(actual.width(), design.width() * f, 1.0) << what;
        EXPECT_NEAR(actual.height(), design.height() * f, 1.0) << what;
    };
    // Builds the unscaled rectangle of a card at a layout point, for expectScaled to multiply by
    // f.
    const auto cardAt = [](layout::Point at) {
        return QRect(layout::Px(at.x), layout::Px(at.y), CardWidth, CardHeight);
    };
    for (int i = 0; i < static_cast<int>(m_model.Player.size()); ++i)
        expectScaled(m_table.PlaceRect({PlaceKind::Card, i}),
                     cardAt(layout::Player[static_cast<std::size_t>(i)]), "card " + std::to_string(i));
    for (int i = 0; i < 3; ++i)
        expectScaled(m_table.PlaceRect({PlaceKind::TableCard, i}),
                     cardAt(layout::Main[static_cast<std::size_t>(i)]), "table card " + std::to_string(i));
    expectScaled(m_table.PlaceRect({PlaceKind::DrawPile, 0}), cardAt(layout::Stack), "pile");
    // Both command buttons measure 82 by 18 in the design.
    expectScaled(m_table.Command1()->geometry(),
                 QRect(layout::Px(layout::Command1.x), layout::Px(layout::Command1.y), 82, 18), "Command1");
    expectScaled(m_table.Command2()->geometry(),
                 QRect(layout::Px(layout::Command2.x), layout::Px(layout::Command2.y), 82, 18), "Command2");
    // Seats are checked only for their top-left corner, not their size.
    for (int s = 0; s < SeatCount; ++s) {
        const QRect seat = m_table.PlaceRect({PlaceKind::Seat, s});
        const auto at = layout::Label2[static_cast<std::size_t>(s)];
        EXPECT_NEAR(seat.left(), layout::Px(at.x) * f, 1.0) << "seat " << s;
        EXPECT_NEAR(seat.top(), layout::Px(at.y) * f, 1.0) << "seat " << s;
    }
    expectScaled(m_table.TableArea(), TableWidget::DesignTableArea(), "table area");

    // A stretched picture stands in until resizing pauses; then the crisp one is drawn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_cards.Scale() == f; }));
    // The size a picture drawn afresh at scale f must have, e.g. qRound(CardWidth * 1.5) by
    // qRound(CardHeight * 1.5).
    const QSize scaledCard(qRound(CardWidth * f), qRound(CardHeight * f));
    EXPECT_EQ(m_cards.Picture(1).size(), scaledCard);
    // Equal pixels to a card drawn alone at scale f show the picture was drawn at that size, not
    // stretched from the ratio-1 one.
    EXPECT_EQ(testing::Pixels(m_cards.Picture(1)),
              CardDrawnAlone(CardPictureStore::LibraryIndex(1), ModeFaceUp, 1.0, f));
    const QImage shot = Shot();
    const QRect face(m_table.PlaceRect({PlaceKind::Card, 0}).topLeft(), scaledCard);
    // Insets by 6 px times the scale so the rounded corners, where felt shows through, stay out of
    // the comparison.
    const QRect inside = face.adjusted(qRound(6 * f), qRound(6 * f), -qRound(6 * f), -qRound(6 * f));
    EXPECT_EQ(shot.copy(inside).convertToFormat(QImage::Format_ARGB32_Premultiplied),
              CardDrawnAlone(CardPictureStore::LibraryIndex(1), ModeFaceUp, 1.0, f)
                  .copy(inside.translated(-face.topLeft())));
}

// Names the instances OneAndAHalf and Double so test names read clearly.
INSTANTIATE_TEST_SUITE_P(Scales, ScaledTable, ::testing::Values(1.5, 2.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param == 1.5 ? std::string("OneAndAHalf") : std::string("Double");
                         });

// A name cut short on the table shows whole in a tooltip; one that fits needs none, and the status
// line lists the keys.
TEST_F(TablePaint, TooltipsShowCutNamesWholeAndTheStatusLineTheKeys) {
    // Seat 5 gets a name long enough to be cut short, seat 3 one that fits.
    m_model.Label2[5] = Label{true, "Giovanni"};
    m_model.Label2[3] = Label{true, "Jo"};
    const auto tipAt = [this](QPoint pos) { return m_table.ToolTipAt(pos); };
    const auto inside = [this](int seat) { return m_table.PlaceRect({PlaceKind::Seat, seat}).center(); };
    EXPECT_EQ(tipAt(inside(5)), "Giovanni");
    EXPECT_EQ(tipAt(inside(3)), "");
    // A point 40 px right of and 8 px below the status label's corner, inside the status line.
    const QPoint status(layout::Px(layout::Label1.x) + 40, layout::Px(layout::Label1.y) + 8);
    EXPECT_TRUE(tipAt(status).contains("F11")) << tipAt(status).toStdString();
    // After SetLanguage(1) the status tip is expected to begin with "Tasten".
    m_table.SetLanguage(1);
    EXPECT_TRUE(tipAt(status).startsWith("Tasten")) << tipAt(status).toStdString();
    EXPECT_EQ(tipAt(QPoint(2, 2)), "");
    // A tooltip shown for real, through the help event a hovering mouse sends.
    QHelpEvent help(QEvent::ToolTip, inside(5), m_table.mapToGlobal(inside(5)));
    m_table.show();
    QApplication::sendEvent(&m_table, &help);
    EXPECT_EQ(QToolTip::text(), "Giovanni");
    QToolTip::hideText();
}

TEST_F(TablePaint, CoinsAppearOnceTheModelShowsThem) {
    // A point 12 px inside the first Image1 slot, where the coin is drawn.
    const QPoint coin(layout::Px(layout::Image1[0].x) + 12, layout::Px(layout::Image1[0].y) + 12);
    const QColor bare = Shot().pixelColor(coin);
    m_model.Image1[0] = true;
    EXPECT_NE(Shot().pixelColor(coin), bare);
}

TEST_F(TablePaint, FirstPaintIsAnnouncedOnce) {
    // Two grabs paint twice, yet FirstPainted must be emitted only once.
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
    // Setting the factor back to 1.0 keeps later tests at ratio 1; copying is deleted so only one
    // object restores it.
    ~ScreenRatio() { QHighDpiScaling::setScreenFactor(m_screen, 1.0); }
    ScreenRatio(const ScreenRatio&) = delete;
    ScreenRatio& operator=(const ScreenRatio&) = delete;

  private:
    QScreen* m_screen;
};

// The inside of a card as it lies on the table, in device pixels: its rounded corners show the felt.
QImage CardInside(const QImage& image, QPoint logical, qreal dpr) {
    // Insets by 6 logical px, then multiplies by the ratio to get device pixels; at dpr 2 a card
    // at (10, 20) yields a copy from (32, 52) of (CardWidth - 12) * 2 by (CardHeight - 12) * 2.
    const QRect inside = QRect(logical, QSize(CardWidth, CardHeight)).adjusted(6, 6, -6, -6);
    return image.copy(QRect(inside.topLeft() * dpr, inside.size() * dpr))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// How the window learns of the new ratio: it moved to another screen, or its screen changed.
enum class Announcement { ScreenMove, ScreenRatioChange };

// Gives the parameter's name both for test names and for PrintTo.
std::string Name(Announcement announcement) {
    return announcement == Announcement::ScreenMove ? "ScreenMove" : "ScreenRatioChange";
}

// googletest finds this by argument-dependent lookup and uses it to print the parameter in failure
// messages.
void PrintTo(Announcement announcement, std::ostream* out) {
    *out << Name(announcement);
}

class TableOnAScreen : public TablePaint, public ::testing::WithParamInterface<Announcement> {};

TEST_P(TableOnAScreen, CardsAreRenderedAgainAtTheRatioOfTheScreenAndShownCrisp) {
    // The back is set before the window shows, so the later re-render must keep the choice.
    constexpr int ChosenBack = 4;
    m_cards.SetBack(ChosenBack);
    m_model.Player[0] = Sprite{true, 1, 0, 0};
    m_model.Main[0] = Sprite{true, 0, 0, 0};
    m_table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_table));
    // Asks the widget where it draws each sprite instead of deriving the point from the layout.
    const auto place = [this](layout::Point at, const Sprite& sprite) {
        return m_table.CardRect({at.x, at.y}, sprite).topLeft();
    };
    const QPoint face = place(layout::Player[0], m_model.Player[0]);
    const QPoint back = place(layout::Main[0], m_model.Main[0]);
    // Reference pictures at ratio 2 to compare the repainted table with.
    const QImage faceAt2 = CardDrawnAlone(CardPictureStore::LibraryIndex(1), ModeFaceUp, 2.0);
    const QImage backAt2 = CardDrawnAlone(CardPictureStore::BackDesignId(ChosenBack), ModeFaceDown, 2.0);

    QScreen* screen = m_table.screen();
    // Held to the end of the test; its destructor gives the screen ratio 1 back.
    const ScreenRatio doubled(screen, 2.0);
    ASSERT_EQ(m_table.devicePixelRatioF(), 2.0);
    // The offscreen screen announces nothing by itself, so the test emits the signal the window
    // would otherwise receive.
    if (GetParam() == Announcement::ScreenMove)
        emit m_table.windowHandle()->screenChanged(screen);
    else
        emit screen->physicalDotsPerInchChanged(screen->physicalDotsPerInch());
    // The table repaints by itself, and that paint renders the pictures anew.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_cards.DevicePixelRatio() == 2.0; }));
    // The picture's size is in device pixels, so at ratio 2 it is twice the card's logical size.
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
