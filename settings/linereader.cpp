#include "settings/linereader.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace trinka {

std::vector<std::string_view> SplitLines(std::string_view bytes, std::size_t maxLines) {
    std::vector<std::string_view> lines;
    while (!bytes.empty() && lines.size() < maxLines) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

std::optional<std::vector<std::string>> ReadLinePrefixes(const std::filesystem::path& file,
                                                         std::size_t maxLines, std::size_t keep) {
    // C streams rather than iostreams: a read error (a folder, a failing disk) must be a result,
    // not an exception.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    std::size_t fullLength = 0;
    while (lines.size() < maxLines) {
        const int ch = std::getc(in.get());
        if (ch == EOF) {
            if (std::ferror(in.get())) return std::nullopt;
            if (fullLength > 0) {
                line.resize(std::min(line.size(), keep));
                lines.push_back(std::move(line));
            }
            break;
        }
        if (ch == '\n') {
            // One byte more than kept is held, so that a CR ending a short line can still be seen.
            if (fullLength == line.size() && !line.empty() && line.back() == '\r') line.pop_back();
            line.resize(std::min(line.size(), keep));
            lines.push_back(std::move(line));
            line.clear();
            fullLength = 0;
            continue;
        }
        ++fullLength;
        if (line.size() <= keep) line.push_back(static_cast<char>(ch));
    }
    return lines;
}

} // namespace trinka
