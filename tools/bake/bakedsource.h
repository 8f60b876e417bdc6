// What the build's bakers share: each draws with Qt, off screen, and writes one C++ source. The
// source appears whole or not at all, so a baker that fails leaves no half file for the next build.
#pragma once

#include <QGuiApplication>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace trinka::bake {

/// Runs `write` on OUTPUT.cpp, the one argument, and returns main's exit code: 2 for a wrong
/// call, 1 when `write` fails (having said why on stderr) or the file cannot be written.
inline int WriteSource(int argc, char** argv, const std::function<bool(std::ostream&)>& write) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const std::string target = argv[1];
    const std::string temporary = target + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::string tool = argv[0];
        out << "// Made by " << tool.substr(tool.find_last_of('/') + 1) << " at build time.\n";
        if (!write(out)) return 1;
        out.close();
        if (!out) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::perror(argv[0]);
        return 1;
    }
    return 0;
}

} // namespace trinka::bake
