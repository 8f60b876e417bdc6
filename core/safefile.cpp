#include "core/safefile.h"

#include "core/filedescriptor.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trinka {
namespace {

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
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid() || !WriteAll(fd.get(), bytes)) return false;
    // A device has nothing to sync; a regular file is synced so that a late write error still shows.
    struct stat status {};
    if (::fstat(fd.get(), &status) == 0 && S_ISREG(status.st_mode) && ::fsync(fd.get()) != 0) return false;
    return fd.close();
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

constexpr std::string_view TemporarySuffix = ".tmp";

// Appended rather than concatenated: GCC 12 warns falsely (-Wrestrict) on "." + name + ".".
std::string TemporaryPrefixFor(const std::filesystem::path& target) {
    return std::string(".").append(target.filename().native()).append(".");
}

std::filesystem::path TemporaryNameFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    const std::string name = TemporaryPrefixFor(target) + std::to_string(::getpid()) + "-" +
                             std::to_string(counter++) + std::string(TemporarySuffix);
    return FolderOf(target) / name;
}

// The number exactly as std::to_string writes it, so that no other spelling matches a temporary's name.
std::optional<unsigned long> PlainNumber(std::string_view text) {
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || std::to_string(value) != text)
        return std::nullopt;
    return value;
}

// The process that named a temporary file `name`, when the name is one TemporaryNameFor gives.
std::optional<pid_t> TemporaryOwner(std::string_view name, std::string_view prefix) {
    if (name.size() < prefix.size() + TemporarySuffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(TemporarySuffix))
        return std::nullopt;
    name = name.substr(prefix.size(), name.size() - prefix.size() - TemporarySuffix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || !PlainNumber(name.substr(dash + 1))) return std::nullopt;
    const auto pid = PlainNumber(name.substr(0, dash));
    // Zero would ask about our own process group rather than one process.
    if (!pid || *pid == 0 || *pid > static_cast<unsigned long>(std::numeric_limits<pid_t>::max()))
        return std::nullopt;
    return static_cast<pid_t>(*pid);
}

// Removes the temporaries of saves that were killed before they could clean up. A live owner may be
// another copy of the game in the middle of its own save, so only an owner that is gone counts.
void RemoveLeftoverTemporaries(const std::filesystem::path& target) {
    const std::string prefix = TemporaryPrefixFor(target);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(FolderOf(target), ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto owner = TemporaryOwner(it->path().filename().native(), prefix);
        std::error_code typeError;
        if (!owner || it->symlink_status(typeError).type() != std::filesystem::file_type::regular) continue;
        if (::kill(*owner, 0) == -1 && errno == ESRCH) ::unlink(it->path().c_str());
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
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
    if (!exists && errno != ENOENT) return false;
    if (exists && !S_ISREG(old.st_mode)) return WriteInPlace(target, bytes);
    if (exists) {
        // A rename needs only a writable folder, so it would overrule a read-only or immutable file.
        FileDescriptor probe(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!probe.valid()) return false;
    }

    RemoveLeftoverTemporaries(target);
    std::filesystem::path temporary;
    int raw = -1;
    int createError = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryNameFor(target);
        raw = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        createError = errno;
        if (raw >= 0 || createError != EEXIST) break;
    }
    FileDescriptor fd(raw);
    if (!fd.valid()) {
        // A folder closed to us may hold a file open to us; that is rewritten in place, without the
        // temporary's safety. Not on a full disk, though: there the rewrite would likely stop half way.
        const bool folderClosed = createError == EACCES || createError == EPERM;
        return exists && folderClosed && WriteInPlace(target, bytes);
    }

    if (exists) {
        ::fchmod(fd.get(), old.st_mode & 07777);
        [[maybe_unused]] const int owned = ::fchown(fd.get(), old.st_uid, old.st_gid);
    }
    const bool written = WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    if (!fd.close() || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

} // namespace trinka
