// Plays the menu sound, then ends in one of two ways: "return" destroys the application and returns
// from main, "exit" calls exit(1) from inside the event loop, as Qt's xcb plugin does when the X
// connection breaks. Either way the process must end at once: a player left to a static destructor
// hangs or crashes there.

#include "ui/sound.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int SettleMs = 500; // the player loads its module and starts the sample in this time

bool ApplicationOwnsPlayer() {
    const auto children = QCoreApplication::instance()->findChildren<QObject*>();
    return std::any_of(children.begin(), children.end(), [](const QObject* child) {
        return std::strcmp(child->metaObject()->className(), "QSoundEffect") == 0;
    });
}

} // namespace

int main(int argc, char** argv) {
    const bool exitInLoop = argc == 3 && std::strcmp(argv[1], "exit") == 0;
    if (argc != 3 || (!exitInLoop && std::strcmp(argv[1], "return") != 0)) {
        std::fprintf(stderr, "usage: %s return|exit SOUNDFILE\n", argv[0]);
        return 2;
    }
    int status = 0;
    {
        QGuiApplication app(argc, argv);
        if (!trinka::PlaySoundFile(QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "the sound file was refused\n");
            return 3;
        }
        QTimer::singleShot(SettleMs, &app, [&status, exitInLoop] {
            if (!ApplicationOwnsPlayer()) {
                std::fprintf(stderr, "no player was made\n");
                status = 4;
            } else if (exitInLoop) {
                std::exit(1);
            }
            QCoreApplication::quit();
        });
        QGuiApplication::exec();
    }
    return status;
}
