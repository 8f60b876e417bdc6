#pragma once

#include "art/cardpictures.h"
#include "core/gamesettings.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace trinka {

/// The deck-back chooser. Created hidden once and only ever hidden again, so the swatch the
/// player last clicked stays selected between openings. OK makes the selection the deck back
/// and picture 0 of the store; Cancel only hides.
class frmDeck : public QDialog {
    Q_OBJECT
  public:
    frmDeck(CardPictureStore& store, GameSettings& settings, QWidget* parent = nullptr);

    /// The swatch marked as chosen, 0..6.
    int SelectedIndex() const { return m_selected; }

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showSwatches();
    void select(int index);

    CardPictureStore& m_store;
    GameSettings& m_settings;
    std::array<QLabel*, CardPictureStore::BackDesigns> m_swatches{};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    int m_selected = 0;
    bool m_marked = false;
};

} // namespace trinka
