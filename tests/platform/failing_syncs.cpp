// Kept apart from every other header: the C library's own declaration of fsync() would clash
// with the definition here.
#include "failing_syncs.h"

#include <atomic>
#include <cerrno>
#include <sys/syscall.h>

extern "C" long syscall(long number, ...) noexcept;

namespace {

std::atomic<int> g_error{0};
std::atomic<int> g_failed{0};

}  // namespace

FailingSyncs::FailingSyncs(int error)
{
    g_failed.store(0);
    g_error.store(error);
}

FailingSyncs::~FailingSyncs() { g_error.store(0); }

int FailingSyncs::Failed() const { return g_failed.load(); }

extern "C" int fsync(int fd)
{
    if (const int error = g_error.load(); error != 0) {
        g_failed.fetch_add(1);
        errno = error;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}
