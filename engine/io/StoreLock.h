#pragma once
#include <string>

namespace eng {

// Marks a store as held by this process: an advisory lock on the store file
// itself, taken on a descriptor of its own. Every name of the file (a link, a
// relative or an absolute path) reaches the same lock, and there is no lock
// file that could be deleted from under it. The system drops the lock when the
// process ends in any way, a kill included, so a crashed game never leaves its
// store locked.
class StoreLock {
public:
    StoreLock() = default;
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    enum class Result { Held, Busy, Failed };
    // Takes the lock on `file` (made empty when missing) without waiting; Busy
    // when another holder has it, Failed (with `why`) when the file cannot be
    // opened. A lock held before is kept until the new one is taken.
    Result acquire(const std::string& file, std::string& why);
    void release();
    bool held() const { return fd_ >= 0; }

    // Who holds `file`'s lock, for a message: "process 1234"; empty when
    // nobody does or the system does not say.
    static std::string holder(const std::string& file);

private:
    int fd_ = -1;
};

}  // namespace eng
