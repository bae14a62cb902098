/*
 * Checks that LeaveCore moves the calling thread off a given core without narrowing its affinity
 * mask, and that ThreadBeside runs its work under the creator's mask. The LeaveCore tests run on a
 * throwaway thread and compare masks read by Allowed, where pid 0 means the calling thread.
 */
#include "platform/besidemain.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

namespace {

cpu_set_t Allowed()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    return set;
}

bool SameSet(const cpu_set_t& a, const cpu_set_t& b) { return CPU_EQUAL(&a, &b); }

// Runs the check on a thread of its own, so that affinity changes never reach the test's thread.
template <typename Check>
void OnOwnThread(Check check)
{
    std::thread(check).join();
}

}  // namespace

TEST(ThreadBeside, LeavesTheGivenCoreAndKeepsEveryCoreAllowed)
{
    // With a single allowed core there is nowhere to move to, so the check for a different core
    // could not hold.
    if (const cpu_set_t all = Allowed(); CPU_COUNT(&all) < 2)
        GTEST_SKIP() << "one core is allowed here";
    OnOwnThread([] {
        const cpu_set_t before = Allowed();
        const int core = CurrentCore();
        ASSERT_GE(core, 0);
        LeaveCore(core);
        EXPECT_NE(CurrentCore(), core);
        // Not pinned: the scheduler may place it anywhere it could before.
        EXPECT_TRUE(SameSet(Allowed(), before));
    });
}

TEST(ThreadBeside, StaysWhereNoOtherCoreIsAllowedOrTheCoreIsUnknown)
{
    OnOwnThread([] {
        const int core = CurrentCore();
        ASSERT_GE(core, 0);
        cpu_set_t only;
        CPU_ZERO(&only);
        CPU_SET(core, &only);
        ASSERT_EQ(sched_setaffinity(0, sizeof only, &only), 0);
        // Core numbers in a cpu_set_t run from 0 to CPU_SETSIZE - 1, so the last three values name
        // no core.
        for (const int given : {core, -1, CPU_SETSIZE, CPU_SETSIZE + 5}) {
            LeaveCore(given);
            EXPECT_EQ(CurrentCore(), core) << "given " << given;
            EXPECT_TRUE(SameSet(Allowed(), only)) << "given " << given;
        }
    });
}

TEST(ThreadBeside, RunsTheWorkOnAThreadThatIsNotPinned)
{
    const cpu_set_t creators = Allowed();
    bool ran = false;
    cpu_set_t workers;
    CPU_ZERO(&workers);
    // The join must come before the checks, since the worker writes ran and workers by reference.
    ThreadBeside([&] {
        ran = true;
        workers = Allowed();
    }).join();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(SameSet(workers, creators));
}
