/*
 * Counting happens in a forked helper that attaches to the calling thread and follows its system
 * calls stop by stop. Two pipes join the processes: one carries a single byte saying whether
 * tracing took hold, the other brings the finished FileSystemCalls back. The caller waits for that
 * byte, makes the start mark, runs the work and makes the end mark, on which the helper detaches
 * and sends its totals. Order matters: the work must not start before the byte has arrived, or its
 * first calls would go unseen.
 */
#include "syscall_counter.h"

#include <cerrno>
#include <csignal>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The traced thread marks the start and end of the counted stretch with a call that fails at
// once and that nothing else makes: dup of an impossible descriptor.
constexpr long kStartMark = -7001;
constexpr long kEndMark = -7002;

void Classify(long nr, FileSystemCalls& calls)
{
    // Older calls are missing on some architectures, so their labels are conditional; each group
    // shares the counter at its last label.
    switch (nr) {
#ifdef SYS_open
    case SYS_open:
#endif
#ifdef SYS_creat
    case SYS_creat:
#endif
#ifdef SYS_openat2
    case SYS_openat2:
#endif
    case SYS_openat: ++calls.opens; break;
#ifdef SYS_getdents
    case SYS_getdents:
#endif
    case SYS_getdents64: ++calls.listings; break;
#ifdef SYS_stat
    case SYS_stat:
#endif
#ifdef SYS_lstat
    case SYS_lstat:
#endif
#ifdef SYS_access
    case SYS_access:
#endif
#ifdef SYS_readlink
    case SYS_readlink:
#endif
#ifdef SYS_faccessat2
    case SYS_faccessat2:
#endif
#ifdef SYS_newfstatat
    case SYS_newfstatat:
#endif
    case SYS_statx:
    case SYS_faccessat:
    case SYS_readlinkat: ++calls.stats; break;
    case SYS_madvise: ++calls.pageAdvice; break;
    default: break;
    }
}

bool IsRead(long nr)
{
    switch (nr) {
    case SYS_read:
    case SYS_pread64:
    case SYS_readv:
    case SYS_preadv:
#ifdef SYS_preadv2
    case SYS_preadv2:
#endif
        return true;
    default:
        return false;
    }
}

// Moves all `size` bytes through read or write, across interrupted calls and short transfers.
template <typename Transfer, typename Byte>
bool TransferAll(Transfer transfer, int fd, Byte* p, size_t size)
{
    // A zero return from the transfer, such as end of file on a pipe, counts as failure; this is
    // how a reader learns that the other side has gone.
    while (size > 0) {
        const ssize_t n = transfer(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size)
{
    return TransferAll(::write, fd, static_cast<const char*>(data), size);
}

bool ReadAll(int fd, void* data, size_t size) { return TransferAll(::read, fd, static_cast<char*>(data), size); }

// The tracer's whole life, in the forked helper: only system calls, no allocation.
[[noreturn]] void Trace(pid_t tid, int readyFd, int resultFd)
{
    char ok = 0;
    // Seizing attaches without stopping the thread, so the interrupt and wait below bring it to a
    // halt.
    if (::ptrace(PTRACE_SEIZE, tid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD)) != 0) {
        WriteAll(readyFd, &ok, 1);
        _exit(1);
    }
    int status = 0;
    ::ptrace(PTRACE_INTERRUPT, tid, nullptr, nullptr);
    ::waitpid(tid, &status, __WALL);
    // The thread is stopped here and stays so until the first PTRACE_SYSCALL, so it cannot reach
    // its start mark untraced.
    ok = 1;
    WriteAll(readyFd, &ok, 1);

    FileSystemCalls calls;
    bool counting = false;
    long entered = -1;  // the call whose exit comes next
    int signal = 0;
    for (;;) {
        // Lets the thread run to its next call entry or exit, handing over the signal held back at
        // the last stop.
        if (::ptrace(PTRACE_SYSCALL, tid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal))) != 0)
            break;
        signal = 0;
        if (::waitpid(tid, &status, __WALL) < 0 || !WIFSTOPPED(status))
            break;
        const int stop = WSTOPSIG(status);
        // PTRACE_O_TRACESYSGOOD sets bit 0x80 on system-call stops, which tells them from a real
        // SIGTRAP.
        if (stop != (SIGTRAP | 0x80)) {
            // A signal for the thread goes on to it; the stops of tracing itself do not.
            if (status >> 16 == 0)
                signal = stop;
            continue;
        }
        __ptrace_syscall_info info {};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, tid, reinterpret_cast<void*>(sizeof info), &info) <= 0)
            continue;
        // Bytes are known only on exit: a read that asks for 4096 and returns 100 adds 100, while
        // errors and end of file add nothing.
        if (info.op == PTRACE_SYSCALL_INFO_EXIT) {
            if (counting && IsRead(entered) && !info.exit.is_error && info.exit.rval > 0)
                calls.bytesRead += info.exit.rval;
            entered = -1;
            continue;
        }
        if (info.op != PTRACE_SYSCALL_INFO_ENTRY)
            continue;
        const long nr = static_cast<long>(info.entry.nr);
        entered = nr;
        const long arg = static_cast<long>(info.entry.args[0]);
        // Marks are tested before the counting branch, so neither is itself classified.
        if (nr == SYS_dup && arg == kStartMark) {
            counting = true;
        } else if (nr == SYS_dup && arg == kEndMark) {
            ::ptrace(PTRACE_DETACH, tid, nullptr, nullptr);
            break;
        } else if (counting) {
            Classify(nr, calls);
        }
    }
    WriteAll(resultFd, &calls, sizeof calls);
    // Leaves without exit handlers or flushing the stdio buffers copied by the fork.
    _exit(0);
}

} // namespace

// An empty result does not tell whether the work ran: it is skipped when tracing is refused, but
// has already run when reading the totals fails.
std::optional<FileSystemCalls> CountFileSystemCalls(const std::function<void()>& work)
{
    int ready[2];
    int result[2];
    if (::pipe(ready) != 0)
        return std::nullopt;
    if (::pipe(result) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return std::nullopt;
    }
    // Tracing is per thread, so calls made by other threads during the work are not counted.
    const pid_t tid = static_cast<pid_t>(::syscall(SYS_gettid));
    // Where the system restricts tracing to ancestors, let any process of ours trace us.
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const pid_t helper = ::fork();
    if (helper == 0) {
        ::close(ready[0]);
        ::close(result[0]);
        Trace(tid, ready[1], result[1]);
    }
    ::close(ready[1]);
    ::close(result[1]);
    std::optional<FileSystemCalls> counted;
    char ok = 0;
    // With the parent's write ends closed, a helper that dies early gives end of file here instead
    // of an endless wait.
    if (helper > 0 && ReadAll(ready[0], &ok, 1) && ok == 1) {
        ::syscall(SYS_dup, kStartMark);
        work();
        ::syscall(SYS_dup, kEndMark);
        FileSystemCalls calls;
        if (ReadAll(result[0], &calls, sizeof calls))
            counted = calls;
    }
    ::close(ready[0]);
    ::close(result[0]);
    // Reaps the helper so that it does not linger as a zombie.
    if (helper > 0) {
        int status = 0;
        while (::waitpid(helper, &status, 0) < 0 && errno == EINTR) {
        }
    }
    return counted;
}
