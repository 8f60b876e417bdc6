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

QSoundEffect& Player() {
    // Made on first use only: opening the audio backend can take a while, and never at start-up.
    static std::unique_ptr<QSoundEffect> player;
    if (!player) {
        player = std::make_unique<QSoundEffect>();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { player.reset(); });
    }
    return *player;
}

} // namespace

bool PlaySoundFile(const QString& path) {
    if (!QCoreApplication::instance() || !LooksLikeWave(path)) return false;
    const QUrl source = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    QTimer::singleShot(0, QCoreApplication::instance(), [source] {
        QSoundEffect& player = Player();
        if (player.source() != source) player.setSource(source);
        player.play();
    });
    return true;
}

} // namespace trinka
