// The menu sound's player, in a module of its own: Qt Multimedia and the audio libraries behind
// it are loaded only when the first sound plays, not while the game starts.

#include <QSoundEffect>
#include <QString>
#include <QUrl>
#include <memory>

namespace {
std::unique_ptr<QSoundEffect>& Player() {
    static std::unique_ptr<QSoundEffect> player;
    return player;
}
} // namespace

extern "C" Q_DECL_EXPORT bool TrinkaPlaySound(const char* absolutePath) {
    auto& player = Player();
    if (!player) player = std::make_unique<QSoundEffect>();
    const QUrl source = QUrl::fromLocalFile(QString::fromUtf8(absolutePath));
    if (player->source() != source) player->setSource(source);
    player->play();
    return true;
}

// Stopping a sound needs the event loop, so the player goes while the application still runs.
extern "C" Q_DECL_EXPORT void TrinkaReleaseSound() {
    Player().reset();
}
