#include "ui/sound.h"

#include "core/timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTimer>

namespace trinka {
namespace {

bool LooksLikeWave(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

using PlayFunction = bool (*)(const char*);

struct SoundModule {
    bool tried = false;
    PlayFunction play = nullptr;
};

SoundModule& Module() {
    static SoundModule module;
    return module;
}

// The player lives in a module beside the game (or, in the build tree, where the build put it);
// without it the game is simply silent.
PlayFunction LoadPlayer() {
    SoundModule& module = Module();
    if (module.tried) return module.play;
    module.tried = true;
    const QStringList places = {QCoreApplication::applicationDirPath(),
                                QStringLiteral(TRINKA_SOUND_MODULE_DIR)};
    for (const QString& dir : places) {
        QLibrary library(QDir(dir).filePath(QStringLiteral("trinka-sound")));
        if (!library.load()) continue;
        // The module hands its player to the application and lets it go as the application ends.
        module.play = reinterpret_cast<PlayFunction>(library.resolve("TrinkaPlaySound"));
        break;
    }
    return module.play;
}

} // namespace

bool PlaySoundFile(const QString& path) {
    if (!QCoreApplication::instance() || !LooksLikeWave(path)) return false;
    const QByteArray source = QFileInfo(path).absoluteFilePath().toUtf8();
    const int delay = Module().play ? 0 : FirstSoundDelayMs;
    QTimer::singleShot(delay, QCoreApplication::instance(), [source] {
        if (PlayFunction play = LoadPlayer()) play(source.constData());
    });
    return true;
}

} // namespace trinka
