#include "ui/sound.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace trinka {
namespace {

bool LooksLikeWave(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

constexpr int FirstSoundDelayMs = 40;

std::unique_ptr<QSoundEffect>& Instance() {
    static std::unique_ptr<QSoundEffect> player;
    return player;
}

bool Ready() {
    return Instance() != nullptr;
}

QSoundEffect& Player() {
    // Made on first use only, since opening the audio backend can take a while; it goes while the
    // application still runs, because stopping a sound needs its event loop.
    auto& player = Instance();
    if (!player) {
        player = std::make_unique<QSoundEffect>();
        qAddPostRoutine([] { Instance().reset(); });
    }
    return *player;
}

} // namespace

bool PlaySoundFile(const QString& path) {
    if (!QCoreApplication::instance() || !LooksLikeWave(path)) return false;
    const QUrl source = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    // The first sound comes a moment late, so opening the audio device never delays the first
    // paint of the table.
    const int delay = Ready() ? 0 : FirstSoundDelayMs;
    QTimer::singleShot(delay, QCoreApplication::instance(), [source] {
        QSoundEffect& player = Player();
        if (player.source() != source) player.setSource(source);
        player.play();
    });
    return true;
}

} // namespace trinka
