#include "engine/io/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace eng {
namespace {

int openStoreFile(const std::string& file) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A store the player may only read is still locked, so a second game cannot write it either.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    return fd;
}

// Whether `fd` is still the file under `file`: a store mended by its holder is
// renamed into place between our open and our lock.
bool stillNamed(int fd, const std::string& file) {
    struct stat held = {};
    struct stat named = {};
    return ::fstat(fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

StoreLock::~StoreLock() { release(); }

StoreLock::Result StoreLock::acquire(const std::string& file, std::string& why) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = openStoreFile(file);
        if (fd < 0) {
            why = std::strerror(errno);
            return Result::Failed;
        }
        struct stat st = {};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            why = std::strerror(EISDIR);
            return Result::Failed;
        }
        // flock, not fcntl: SQLite's own fcntl locks on the same file are not touched by it.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK) return Result::Busy;
            why = std::strerror(err);
            return Result::Failed;
        }
        if (!stillNamed(fd, file)) {
            ::close(fd);
            continue;
        }
        release();
        fd_ = fd;
        return Result::Held;
    }
    why = "the file kept being replaced";
    return Result::Failed;
}

void StoreLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

std::string StoreLock::holder(const std::string& file) {
    struct stat st = {};
    if (::stat(file.c_str(), &st) != 0) return {};
    char id[64];
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    // Lines like "1: FLOCK  ADVISORY  WRITE 4242 08:01:1234 0 EOF"; waiters start with "->".
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream words(line);
        std::string number, kind, mode, access, pid, where;
        if (!(words >> number >> kind >> mode >> access >> pid >> where)) continue;
        if (kind == "FLOCK" && where == id) return "process " + pid;
    }
    return {};
}

}  // namespace eng
