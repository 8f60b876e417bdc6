#pragma once

#include <QByteArray>

namespace trinka {

/// The player's own view of the game, kept in the per-user store beside the help window's place:
/// how the main window was left and what the View menu shows. None of it goes into trinka.ini,
/// whose bytes stay as every version of the game reads them.
struct ViewPreferences {
    QByteArray windowGeometry; ///< as QWidget::saveGeometry gives it; empty for the design size
    bool fullScreen = false;
    bool movesPanel = false;
    bool showHandValue = false;
    bool sound = true;

    static ViewPreferences Load();
    void Save() const;
};

} // namespace trinka
