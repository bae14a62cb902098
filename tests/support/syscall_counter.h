#pragma once
// Counts the file-system calls the calling thread makes while a piece of code runs, as the
// kernel sees them: a helper process traces this thread for the time of the call, so nothing
// is missed however the call is made (Qt, the C library or a direct system call).
#include <functional>
#include <optional>

struct FileSystemCalls {
    int opens = 0;     // open, openat, openat2, creat
    int listings = 0;  // getdents, getdents64
    int stats = 0;     // stat, lstat, newfstatat, statx, access, faccessat(2), readlink(at)
    int Total() const { return opens + listings + stats; }
    // The bytes that read, pread and their vector forms brought in, as they returned.
    long long bytesRead = 0;
    // Not file work, but counted beside it: madvise, which giving back the skin's pages makes
    // once per quiet period, never per key.
    int pageAdvice = 0;
};

// Nothing when this thread cannot be traced here (tracing refused by the system).
std::optional<FileSystemCalls> CountFileSystemCalls(const std::function<void()>& work);
