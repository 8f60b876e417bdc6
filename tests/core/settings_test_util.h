#pragma once

#include "core/gamesettings.h"
#include "core/settingsfile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace trinka::testing {

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "trinka-settings-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

  private:
    std::filesystem::path m_path;
};

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Why a test that needs the immutable attribute skips where ImmutableFlag could not set it.
inline constexpr const char* ImmutableFlagUnavailable =
    "cannot set the immutable attribute (chattr +i) here: it needs root with CAP_LINUX_IMMUTABLE "
    "and a file system that supports it";

/// Sets the immutable attribute (what chattr +i does), which stops writes even for root, and
/// clears it again when it goes out of scope.
class ImmutableFlag {
  public:
    explicit ImmutableFlag(const std::filesystem::path& path) : m_path(path) { m_set = Change(true); }
    ImmutableFlag(const ImmutableFlag&) = delete;
    ImmutableFlag& operator=(const ImmutableFlag&) = delete;
    ~ImmutableFlag() {
        if (m_set) Change(false);
    }
    bool isSet() const { return m_set; }

  private:
    bool Change(bool on) const {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    std::filesystem::path m_path;
    bool m_set = false;
};

} // namespace trinka::testing

namespace trinka {

// Lets a failed comparison show the record the way the file holds it.
inline void PrintTo(const GameSettings& s, std::ostream* out) {
    *out << EncodeDataLine(s) << " names:";
    for (const auto& name : s.PlayerNames)
        *out << " [" << name << "]";
    *out << " scores:";
    for (const auto& row : s.HighScores)
        *out << " [" << row[0] << "|" << row[1] << "|" << row[2] << "|" << row[3] << "]";
}

} // namespace trinka
