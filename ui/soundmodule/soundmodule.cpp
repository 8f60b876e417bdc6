// The menu sound's player, in a module of its own: Qt Multimedia and the audio libraries behind
// it are loaded only when the first sound plays, not while the game starts.

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

namespace {

// The application owns the player, so no static destructor ever runs it down: when the X
// connection breaks, Qt calls exit() with the application still alive, and a player destroyed
// then reaches into Qt Multimedia's sample cache, already gone or locked, and crashes or hangs.
QPointer<QSoundEffect>& Player() {
    static QPointer<QSoundEffect> player;
    return player;
}

// Stopping a sound needs the event loop, so the player goes while the application still runs.
void ReleasePlayer() {
    delete Player().data();
}

} // namespace

extern "C" Q_DECL_EXPORT bool TrinkaPlaySound(const char* absolutePath) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    auto& player = Player();
    if (!player) {
        player = new QSoundEffect(app);
        qAddPostRoutine(ReleasePlayer);
    }
    const QUrl source = QUrl::fromLocalFile(QString::fromUtf8(absolutePath));
    if (player->source() != source) player->setSource(source);
    player->play();
    return true;
}
