#pragma once

#include "core/gamestate.h"
#include "core/tablemodel.h"
#include "ui/tableplace.h"
#include "ui/tablescale.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QScreen;
class QWindow;

namespace trinka {

class CardPictureStore;
class SharedJobs;
class TableSpeech;

/// The unchanging part of the table's felt, painted once: `image` covers `area` of a widget of
/// `widgetSize`.
struct FeltImage {
    QImage image;
    QRect area;
    QSize widgetSize;
};

/// The green card table of the main window. It paints the table model, places the Keep and
/// Swap buttons, and turns clicks and keys on cards into the click handlers' flags; it decides
/// nothing. The table's design scales uniformly with the widget, centred; pictures are drawn
/// afresh at each scale and pixel ratio, so they stay crisp.
class TableWidget : public QWidget {
    Q_OBJECT

  public:
    TableWidget(TableModel& model, GameState& state, CardPictureStore& cards, QWidget* parent = nullptr);
    ~TableWidget() override;

    /// Brings the buttons in line with the model and repaints.
    void Sync();

    /// The language of the keyboard hint and the places' names.
    void SetLanguage(int language);
    int Language() const { return m_language; }
    /// The human's hand value beside their name, or nothing.
    void SetHandValue(std::optional<int> tenths);
    std::optional<int> HandValueShown() const { return m_handValue; }

    /// How the design maps onto the widget now.
    const TableScale& Scale() const { return m_scale; }
    /// The card table area in this widget's coordinates, logical pixels.
    QRect TableArea() const;
    /// The card table area of the design.
    static QRect DesignTableArea();

    /// What the table shows.
    const TableModel& Model() const { return m_model; }
    QPushButton* Command1() const { return m_command1; }
    QPushButton* Command2() const { return m_command2; }

    /// Where a place lies now, in this widget's coordinates.
    QRect PlaceRect(TablePlace place) const;
    /// Whether the place shows on the table now (a button: visible; a card: its sprite).
    bool PlaceShown(TablePlace place) const;
    /// Does what a click on the place does.
    void ClickPlace(TablePlace place);
    /// The place the keyboard's focus ring is on, if the ring shows.
    std::optional<TablePlace> FocusedPlace() const;

    /// The tooltip at `pos`, empty for none; `area` gets the part of the table it belongs to.
    QString ToolTipAt(QPoint pos, QRect* area = nullptr) const;

    /// The card place a click at `pos` hits, as the click handlers name it.
    enum class Hit { None, Player, Main, Stack };
    std::pair<Hit, int> HitTest(QPoint pos) const;
    /// Where a card of the design lies now, offsets included.
    QRect CardRect(QPoint twips, const Sprite& sprite) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    /// Emitted once, when the table has been painted for the first time.
    void FirstPainted();
    /// The table area or scale changed; notifications centre on the area and scale with it.
    void Rescaled(QRect tableArea, qreal factor);
    /// The focus ring moved to another place, or the place under it changed.
    void FocusMoved(TablePlace place);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void WatchScreen();
    void WatchRatioOf(QScreen* screen);
    void FollowScreenRatio();
    void RenderCrisp();
    bool CardsNeedRatio(qreal dpr) const;
    const FeltImage& Felt(qreal dpr);
    void PlaceButtons();
    void PaintCards(QPainter& p) const;
    void PaintLabels(QPainter& p) const;
    void PaintCoinsAndMarkers(QPainter& p);
    void PaintFocusRing(QPainter& p) const;
    void RenderArtwork(qreal dpr);
    void DrawPicture(QPainter& p, QPoint designTopLeft, const QPixmap& picture, QSize designSize) const;

    std::vector<TablePlace> FocusOrder() const;
    void MoveFocus(int step);
    void MoveFocusRow(int rows);
    void MoveFocusInRow(int direction);
    bool ShowRing();
    void FocusOn(TablePlace place);

    TableModel& m_model;
    GameState& m_state;
    CardPictureStore& m_cards;
    QPushButton* m_command1;
    QPushButton* m_command2;
    TableScale m_scale;
    int m_language = 0;
    std::optional<int> m_handValue;

    std::optional<TablePlace> m_focus;
    bool m_ringShown = false; // only once the keyboard is used; a mouse click hides it again

    QPointer<QWindow> m_watchedWindow; // the window whose screen the table follows
    QMetaObject::Connection m_screenMove;
    QMetaObject::Connection m_screenRatio;
    QTimer m_crisp; // renders the pictures at a new scale once resizing has paused
    qreal m_artworkDpr = 0;
    qreal m_artworkScale = 0;
    QPixmap m_coin;
    int m_coinDesign = -1;
    QPixmap m_knock;
    QPixmap m_swap;
    QPixmap m_lastTurn;
    bool m_painted = false;
    FeltImage m_felt;
    FeltImage m_feltMade;                  // by the job below, taken over on the first paint
    std::unique_ptr<SharedJobs> m_feltJob; // after m_feltMade: gone first, so its job never outlives it
    TableSpeech* m_speech;                 // a child: what screen readers hear of the table
};

} // namespace trinka
