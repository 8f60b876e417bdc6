/*
 * Replaces a file's contents atomically where it can: the bytes go into a fresh temporary beside
 * the target, are synced, renamed over it, and then the folder is synced. A symlink is resolved to
 * its target first, and anything that exists but is not a regular file is written in place
 * instead. FileDescriptor owns each descriptor, so every early return closes it.
 */
#include "settings/safefile.h"

#include <atomic>
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trinka {
namespace {

// Owns one descriptor and closes it on destruction unless close() already did; -1 marks none held.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Close errors matter: on some file systems a failed write only shows up here.
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

  private:
    int m_fd;
};

// Loops because write may store fewer bytes than asked; an interrupted call is retried, and any
// other error fails.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool WriteInPlace(const std::filesystem::path& file, std::string_view bytes) {
    // O_NONBLOCK keeps the open of a FIFO or device from waiting for the other end.
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    return fd.valid() && WriteAll(fd.get(), bytes) && fd.close();
}

// Example: target settings.dat in process 4321 on the first call gives .settings.dat.4321-0.tmp in
// the same folder, so the rename stays on one file system.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    const std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                             std::to_string(counter++) + ".tmp";
    return target.parent_path() / name;
}

void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
}

} // namespace

bool ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::path target = file;
    std::error_code ec;
    // Replacing a link would cut it; the file it points to is the one to replace.
    if (std::filesystem::is_symlink(file, ec)) {
        auto real = std::filesystem::canonical(file, ec);
        if (!ec) target = std::move(real);
    }

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // A stat error other than a missing file fails rather than guessing.
    if (!exists && errno != ENOENT) return false;
    if (exists && !S_ISREG(old.st_mode)) return WriteInPlace(target, bytes);
    if (exists) {
        // A rename needs only a writable folder, so it would overrule a read-only or immutable file.
        FileDescriptor probe(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!probe.valid()) return false;
    }

    std::filesystem::path temporary;
    int raw = -1;
    // O_EXCL never reuses an existing name; a clash tries the next counter value, up to 100 times,
    // and any other error stops at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryNameFor(target);
        raw = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (raw >= 0 || errno != EEXIST) break;
    }
    FileDescriptor fd(raw);
    if (!fd.valid()) return false;

    if (exists) {
        ::fchmod(fd.get(), old.st_mode & 07777);
        [[maybe_unused]] const int owned = ::fchown(fd.get(), old.st_uid, old.st_gid);
    }
    const bool written = WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    // On any failure the temporary is removed and the target is left untouched.
    if (!fd.close() || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

} // namespace trinka
