#pragma once

#include <QDialog>
#include <QString>

namespace trinka {

/// The About window: the game's name, version, a picture and three cards from the card library.
class frmAbout : public QDialog {
    Q_OBJECT

  public:
    explicit frmAbout(int language, QWidget* parent = nullptr);

    /// "Version " with major.minor.patch and the release date, as the window shows it.
    static QString VersionLine();
};

} // namespace trinka
