#pragma once

#include <QDialog>
#include <QPixmap>

namespace trinka {

class CardPictureStore;

/// The start-up window: shows the splash while every card picture is rendered, then closes itself.
class frmLoading : public QDialog {
    Q_OBJECT
  public:
    frmLoading(CardPictureStore& store, qreal devicePixelRatio, QWidget* parent = nullptr,
               qreal tableScale = 1.0);

    /// Shows the window modally, renders `store` at `devicePixelRatio` and the table's scale once
    /// it is on screen, and returns when the window has closed.
    static void RenderWithSplash(CardPictureStore& store, qreal devicePixelRatio, QWidget* parent,
                                 qreal tableScale = 1.0);

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void Form_Activate();

    CardPictureStore& m_store;
    qreal m_dpr;
    QPixmap m_splash;
    bool m_started = false;
};

} // namespace trinka
