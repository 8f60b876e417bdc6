#include "core/linereader.h"

#include "core/filedescriptor.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trinka {
namespace {

// A settings file or install log is under 4 KB; the cap keeps a huge or sparse file from stalling start-up.
constexpr std::size_t ReadLimit = 64 * 1024;

// `file` opened for reading when it is a regular file, else -1: FIFOs, devices and folders count
// as missing.
int OpenRegularFile(const std::filesystem::path& file) {
    // Checked before opening as well, because opening some devices already does something.
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    // Non-blocking, so that a FIFO put in the file's place in the meantime cannot stall the open.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    return fd.release();
}

class RegularFileReader {
  public:
    explicit RegularFileReader(const std::filesystem::path& file) : m_fd(OpenRegularFile(file)) {}

    bool isOpen() const { return m_fd.valid(); }

    // Bytes read, 0 at the end of the file, -1 on a read error.
    ssize_t read(char* into, std::size_t size) const {
        ssize_t got = 0;
        do {
            got = ::read(m_fd.get(), into, size);
        } while (got < 0 && errno == EINTR);
        return got;
    }

  private:
    FileDescriptor m_fd;
};

// Gathers lines byte by byte, holding only the first `keep` bytes of each.
class LinePrefixCollector {
  public:
    LinePrefixCollector(std::size_t maxLines, std::size_t keep) : m_maxLines(maxLines), m_keep(keep) {}

    bool full() const { return m_lines.size() >= m_maxLines; }

    void add(char ch) {
        if (ch == '\n') {
            // One byte more than kept is held, so that a CR ending a short line can still be seen.
            if (m_fullLength == m_line.size() && !m_line.empty() && m_line.back() == '\r') m_line.pop_back();
            endLine();
            return;
        }
        ++m_fullLength;
        if (m_line.size() <= m_keep) m_line.push_back(ch);
    }

    void endOfFile() {
        if (m_fullLength > 0) endLine();
    }

    std::vector<std::string> take() { return std::move(m_lines); }

  private:
    void endLine() {
        m_line.resize(std::min(m_line.size(), m_keep));
        m_lines.push_back(std::move(m_line));
        m_line.clear();
        m_fullLength = 0;
    }

    std::size_t m_maxLines;
    std::size_t m_keep;
    std::vector<std::string> m_lines;
    std::string m_line;
    std::size_t m_fullLength = 0;
};

} // namespace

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
    const RegularFileReader in(file);
    if (!in.isOpen()) return std::nullopt;
    LinePrefixCollector lines(maxLines, keep);
    std::array<char, 4096> buffer{};
    std::size_t total = 0;
    // At the cap the line being read is dropped rather than cut: it never ended, so it is not there.
    while (!lines.full() && total < ReadLimit) {
        const ssize_t got = in.read(buffer.data(), std::min(buffer.size(), ReadLimit - total));
        if (got < 0) return std::nullopt;
        if (got == 0) {
            lines.endOfFile();
            break;
        }
        total += static_cast<std::size_t>(got);
        for (ssize_t i = 0; i < got && !lines.full(); ++i)
            lines.add(buffer[static_cast<std::size_t>(i)]);
    }
    return lines.take();
}

} // namespace trinka
