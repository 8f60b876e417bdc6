// Bakes the cards' rank glyphs ("A", "2".."10", "J", "Q", "K") into a C++ source of polygons. Made
// from a font while the game starts, they would send the thread drawing the cards through the font
// database just when the window is using it, and each would wait for the other.
#include "bakedsource.h"

#include <QFont>
#include <QPainterPath>
#include <QTransform>
#include <array>
#include <cstdio>

namespace {

// One unit high, the cap height of "A", with the ink's left edge at 0 and the cap's top at 0, so
// every rank stands equally tall. Flattened once here: the outlines' many small curves would
// otherwise be split on every fill.
QList<QPolygonF> Glyph(const QString& text) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(100);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, text);
    QPainterPath cap;
    cap.addText(0, 0, font, QStringLiteral("A"));
    const QRectF capBox = cap.boundingRect();
    const QRectF box = path.boundingRect();
    QTransform t;
    t.scale(1.0 / capBox.height(), 1.0 / capBox.height());
    t.translate(-box.left(), -capBox.top());
    QList<QPolygonF> polygons;
    for (const QPolygonF& polygon : path.toSubpathPolygons())
        polygons.append(t.map(polygon));
    return polygons;
}

} // namespace

int main(int argc, char** argv) {
    return trinka::bake::WriteSource(argc, argv, [](std::ostream& out) {
        static const std::array<const char*, 13> names = {"A", "2", "3",  "4", "5", "6", "7",
                                                          "8", "9", "10", "J", "Q", "K"};
        out << "#include \"art/bakedglyphs.h\"\n\nnamespace trinka::cardpaint {\nnamespace {\n\n";
        for (std::size_t i = 0; i < names.size(); ++i) {
            const QList<QPolygonF> polygons = Glyph(QString::fromLatin1(names[i]));
            if (polygons.isEmpty()) {
                std::fprintf(stderr, "makeglyphs: no outline for %s\n", names[i]);
                return false;
            }
            out << "constexpr double Rank" << i + 1 << "[] = {" << polygons.size() << ",\n";
            for (const QPolygonF& polygon : polygons) {
                out << polygon.size() << ",\n";
                for (const QPointF& point : polygon) {
                    char pair[64];
                    std::snprintf(pair, sizeof pair, "%.17g,%.17g,", point.x(), point.y());
                    out << pair;
                }
                out << "\n";
            }
            out << "};\n\n";
        }
        out << "} // namespace\n\nstd::span<const double> BakedRankGlyph(int rank) {\n    switch (rank) {\n";
        for (std::size_t i = 0; i < names.size(); ++i)
            out << "    case " << i + 1 << ":\n        return Rank" << i + 1 << ";\n";
        out << "    default:\n        return {};\n    }\n}\n\n} // namespace trinka::cardpaint\n";
        return true;
    });
}
