#pragma once

#include "core/gamestate.h"
#include "core/tablemodel.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>

class QScreen;
class QWindow;

namespace trinka {

class CardPictureStore;
class SharedJobs;

/// The unchanging part of the table's felt, painted once: `image` covers `area` of a widget of
/// `widgetSize`.
struct FeltImage {
    QImage image;
    QRect area;
    QSize widgetSize;
};

/// The green card table of the main window. It paints the table model, places the Keep and
/// Swap buttons, and turns clicks on cards into the click handlers' flags; it decides nothing.
/// When its window comes to a screen of another pixel ratio, it renders the card pictures again
/// at that ratio.
class TableWidget : public QWidget {
    Q_OBJECT

  public:
    TableWidget(TableModel& model, GameState& state, CardPictureStore& cards, QWidget* parent = nullptr);
    ~TableWidget() override;

    /// Brings the buttons in line with the model and repaints.
    void Sync();

    /// The card table area in this widget's coordinates, logical pixels.
    static QRect TableArea();

    /// What the table shows.
    const TableModel& Model() const { return m_model; }
    QPushButton* Command1() const { return m_command1; }
    QPushButton* Command2() const { return m_command2; }

    /// The card place a click at `pos` hits, as the click handlers name it; for tests.
    enum class Hit { None, Player, Main, Stack };
    std::pair<Hit, int> HitTest(QPoint pos) const;
    /// Where a card place lies now, offsets included; for tests and hit testing.
    static QRect CardRect(QPoint twips, const Sprite& sprite);

    QSize sizeHint() const override;

  signals:
    /// Emitted once, when the table has been painted for the first time.
    void FirstPainted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void WatchScreen();
    void WatchRatioOf(QScreen* screen);
    void FollowScreenRatio();
    bool CardsNeedRatio(qreal dpr) const;
    const FeltImage& Felt(qreal dpr);
    void PaintCards(QPainter& p) const;
    void PaintLabels(QPainter& p) const;
    void PaintCoinsAndMarkers(QPainter& p);
    void RenderArtwork(qreal dpr);

    TableModel& m_model;
    GameState& m_state;
    CardPictureStore& m_cards;
    QPushButton* m_command1;
    QPushButton* m_command2;

    QPointer<QWindow> m_watchedWindow; // the window whose screen the table follows
    QMetaObject::Connection m_screenMove;
    QMetaObject::Connection m_screenRatio;
    qreal m_artworkDpr = 0;
    QPixmap m_coin;
    int m_coinDesign = -1;
    QPixmap m_knock;
    QPixmap m_swap;
    QPixmap m_lastTurn;
    bool m_painted = false;
    FeltImage m_felt;
    FeltImage m_feltMade;                  // by the job below, taken over on the first paint
    std::unique_ptr<SharedJobs> m_feltJob; // after m_feltMade: gone first, so its job never outlives it
};

} // namespace trinka
