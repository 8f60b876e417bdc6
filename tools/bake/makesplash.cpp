// Bakes the loading window's splash, at the two screen densities most players have, into a C++
// source of ready pixels. Drawn while the game starts, the splash costs more than everything else
// the loading window does: it needs a font of its own and three cards drawn at an angle; even
// decoding it from a PNG takes longer than copying the pixels.
#include "art/artwork.h"

#include "bakedsource.h"

#include <QImage>
#include <cstdio>

namespace {

bool WriteArray(std::ostream& out, const char* name, const QByteArray& bytes) {
    out << "constexpr unsigned char " << name << "[] = {";
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out << (i % 24 == 0 ? "\n" : "") << static_cast<unsigned>(static_cast<unsigned char>(bytes[i]))
            << ',';
    out << "\n};\n\n";
    return bytes.size() > 0;
}

// Premultiplied ARGB words in this machine's byte order, row after row without padding: the
// game is built where it runs.
QByteArray SplashPixels(int scale) {
    const QImage image =
        trinka::artwork::Splash(scale).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray pixels;
    for (int y = 0; y < image.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
    return pixels;
}

} // namespace

int main(int argc, char** argv) {
    return trinka::bake::WriteSource(argc, argv, [](std::ostream& out) {
        out << "#include \"ui/splashpicture.h\"\n\nnamespace trinka {\nnamespace {\n\n";
        if (!WriteArray(out, "SplashAt1", SplashPixels(1)) ||
            !WriteArray(out, "SplashAt2", SplashPixels(2))) {
            std::fprintf(stderr, "makesplash: the splash could not be drawn\n");
            return false;
        }
        out << "} // namespace\n\n"
               "std::span<const unsigned char> BakedSplashPixels(int scale) {\n"
               "    if (scale == 1) return SplashAt1;\n"
               "    if (scale == 2) return SplashAt2;\n"
               "    return {};\n"
               "}\n\n"
               "} // namespace trinka\n";
        return true;
    });
}
