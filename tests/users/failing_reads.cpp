// Kept apart from every other header: the C library's own declaration of read() may come with
// an inline wrapper that a second definition would clash with.
#include "failing_reads.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>

extern "C" long syscall(long number, ...) noexcept;
extern "C" off_t lseek(int fd, off_t offset, int whence) noexcept;

namespace {

std::atomic<bool> g_armed{false};
dev_t g_device = 0;
ino_t g_inode = 0;
off_t g_offset = 0;

}  // namespace

FailingReads::FailingReads(const char* nativePath, long long offset)
{
    struct stat st;
    if (::stat(nativePath, &st) != 0)
        return;
    g_device = st.st_dev;
    g_inode = st.st_ino;
    g_offset = static_cast<off_t>(offset);
    g_armed.store(true);
}

FailingReads::~FailingReads() { g_armed.store(false); }

bool FailingReads::Armed() const { return g_armed.load(); }

extern "C" ssize_t read(int fd, void* buffer, size_t count)
{
    if (g_armed.load()) {
        struct stat st;
        if (::fstat(fd, &st) == 0 && st.st_dev == g_device && st.st_ino == g_inode) {
            const off_t at = lseek(fd, 0, 1 /* SEEK_CUR */);
            if (at >= g_offset) {
                errno = EIO;
                return -1;
            }
            if (static_cast<off_t>(count) > g_offset - at)
                count = static_cast<size_t>(g_offset - at);
        }
    }
    return static_cast<ssize_t>(syscall(SYS_read, fd, buffer, count));
}
