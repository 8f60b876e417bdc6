#pragma once

#include <unistd.h>

namespace trinka {

/// An open file descriptor that closes itself; -1 holds nothing.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    /// Hands the descriptor over; this one then holds nothing.
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Close errors matter: on some file systems a failed write only shows up here.
    bool close() {
        const int fd = release();
        return fd >= 0 && ::close(fd) == 0;
    }

  private:
    int m_fd;
};

} // namespace trinka
