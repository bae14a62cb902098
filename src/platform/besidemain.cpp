#include "besidemain.h"

#include <sched.h>

int CurrentCore()
{
#ifdef __linux__
    return sched_getcpu();
#else
    return -1;
#endif
}

void LeaveCore(int core)
{
#ifdef __linux__
    // A machine of more cores than the set holds fails the first call, and is left as it is.
    cpu_set_t allowed;
    if (core < 0 || core >= CPU_SETSIZE || sched_getaffinity(0, sizeof allowed, &allowed) != 0 ||
        !CPU_ISSET(core, &allowed) || CPU_COUNT(&allowed) < 2)
        return;
    cpu_set_t others = allowed;
    CPU_CLR(core, &others);
    // The move is made at once; allowing the core again does not move the thread back.
    if (sched_setaffinity(0, sizeof others, &others) == 0)
        sched_setaffinity(0, sizeof allowed, &allowed);
#else
    (void)core;
#endif
}

std::thread ThreadBeside(std::function<void()> work)
{
    return std::thread([core = CurrentCore(), work = std::move(work)] {
        LeaveCore(core);
        work();
    });
}
