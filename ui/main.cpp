/*
 * Creates the application between the display check's construction and its Opened call, then shows
 * the main window and runs the event loop.
 */
#include "settings/frmmain.h"
#include "ui/displaycheck.h"

#include <QApplication>

int main(int argc, char** argv) {
    trinka::DisplayCheck displayCheck(argc, argv);
    QApplication app(argc, argv);
    displayCheck.Opened();
    QApplication::setApplicationName("Trinka");
    trinka::frmMain window;
    window.show();
    return QApplication::exec();
}
