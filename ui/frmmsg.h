#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QTimer;

namespace trinka {

struct GameSettings;
struct GameState;

/// The modal notification window through which the game announces every event and asks for
/// the human's name. It is created once and loaded afresh by every Show.
class frmMsg : public QDialog {
    Q_OBJECT

  public:
    /// `mainWindow`'s outer position and `tableArea` (the card table, in the main window's client
    /// coordinates) place the window over the middle of the table; `scale` is the table's, which
    /// the window and its text take on.
    frmMsg(GameSettings& settings, GameState& state, QWidget* mainWindow, QRect tableArea, qreal scale = 1.0);

    /// Loads the window with this notification (`kind` is a MessageKind) and shows it modally;
    /// returns when it closes. Name entry (kind 10) stores the typed name into PlayerNames[0],
    /// or sets GameAbort on Esc.
    void Show(const QString& text, const QString& title, int kind);

    /// Closes an open notification without storing anything.
    void Unload();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    void Load(const QString& text, const QString& title, int kind);
    void ApplyKind(int kind, QString& text);
    void ShowIcon(const QPixmap& picture);
    void ShowCentredPicture(QLabel* slot, const QPixmap& picture);
    bool HandleKey(QKeyEvent* event);
    int Scaled(int twips) const;
    int CentredLeft(int childWidth) const;
    void Continue();

    GameSettings& m_settings;
    GameState& m_state;
    QWidget* m_mainWindow;
    QRect m_tableArea;
    qreal m_scale;

    // Children owned by the dialog, named as the game's controls.
    QLabel* Label1;
    QLabel* Label2;
    QLabel* imgI;
    QLabel* imgWinner;
    QLabel* imgTrinka;
    QLineEdit* txtName;
    QPushButton* cmdOK;
    QTimer* tmrMsg;

    bool m_nameEntry = false;
    bool m_dragging = false;
    QPoint m_dragStart;
};

} // namespace trinka
