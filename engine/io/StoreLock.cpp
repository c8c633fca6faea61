#include "engine/io/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

StoreLock::~StoreLock() { release(); }

StoreLock::Result StoreLock::acquire(const std::string& file, std::string& why) {
    release();
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return Result::Failed;
    }
    // flock, not fcntl: SQLite's own fcntl locks on the store are not touched by it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::Busy;
        why = std::strerror(err);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Held;
}

void StoreLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace eng
