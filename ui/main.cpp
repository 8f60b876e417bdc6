#include "settings/frmmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Trinka");
    trinka::frmMain window;
    window.show();
    return QApplication::exec();
}
