#pragma once
#include <string>

namespace eng {

// Marks a store as held by this process: an advisory lock on a file beside it.
// The system drops the lock when the process ends in any way, a kill included,
// so a crashed game never leaves its store locked.
class StoreLock {
public:
    StoreLock() = default;
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    enum class Result { Held, Busy, Failed };
    // Takes the lock on `file` without waiting; Busy when another holder has it,
    // Failed (with `why`) when the file cannot be made.
    Result acquire(const std::string& file, std::string& why);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace eng
