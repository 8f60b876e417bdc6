#pragma once

#include "core/gamesettings.h"

#include <QDialog>

namespace trinka {

/// Shows the ten best wins of the settings' high-score table; it changes nothing.
class frmHiScores : public QDialog {
    Q_OBJECT
  public:
    explicit frmHiScores(const GameSettings& settings, QWidget* parent = nullptr);
};

} // namespace trinka
