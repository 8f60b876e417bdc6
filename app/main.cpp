#include "ui/displaycheck.h"
#include "ui/frmmain.h"
#include "ui/lostwindow.h"
#include "ui/windowloss.h"

#include <QApplication>

int main(int argc, char** argv) {
    trinka::DisplayCheck displayCheck(argc, argv);
    QApplication app(argc, argv);
    displayCheck.Opened();
    QApplication::setApplicationName("Trinka");
    // Wayland names the window by this, and the desktop finds the menu entry and icon by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(TRINKA_APP_ID));
    trinka::frmMain window;
    auto* watch = new trinka::WindowLossWatch(&window);
    QObject::connect(watch, &trinka::WindowLossWatch::Lost, &window,
                     [&window] { trinka::CloseLostWindow(window); });
    window.show();
    return QApplication::exec();
}
