#include <QApplication>
#include <QMainWindow>
#include <QPalette>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Trinka");
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    window.setPalette(palette);
    window.setFixedSize(688, 481);
    window.show();
    return app.exec();
}
