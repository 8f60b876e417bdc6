#pragma once

#include "core/gamesettings.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace trinka {

/// The options dialog: players and names, game speed, rule options and notifications.
/// It edits its own controls only; OK copies them into the settings and accepts, Cancel or
/// closing the window rejects and leaves the settings as they were.
class frmOptions : public QDialog {
    Q_OBJECT
  public:
    explicit frmOptions(GameSettings& settings, QWidget* parent = nullptr);

  private:
    QWidget* buildPlayersPage();
    QWidget* buildOptionsPage();
    QWidget* buildMessagesPage();
    void loadSettings();
    void storeSettings();
    void playerCountChanged(int count);
    void validateDelay();

    GameSettings& m_settings;
    QTabWidget* m_tabs = nullptr;
    QScrollBar* m_playerCount = nullptr;
    QLabel* m_playerCountValue = nullptr;
    std::array<QLineEdit*, SeatCount> m_names{};
    std::array<QRadioButton*, 3> m_speeds{};
    std::array<QCheckBox*, 7> m_rules{};
    QCheckBox* m_notifyRoundStart = nullptr;
    QCheckBox* m_notifyKnockSwap = nullptr;
    QCheckBox* m_autoClose = nullptr;
    QLineEdit* m_delay = nullptr;
    QLabel* m_delayWarning = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace trinka
