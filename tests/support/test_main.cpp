// One main for every test program: a QApplication on the offscreen platform (window tests need
// one, engine tests do not mind it) and a watchdog per test.
#include "test_support.h"

#include "platform/files.h"
#include "platform/modules.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

// A thread that ends the program when one test runs longer than the watchdog allows. A stuck
// modal loop cannot be failed from inside, so the only honest way out is to stop with a message.
class Watchdog : public testing::EmptyTestEventListener {
public:
    Watchdog() : m_thread([this] { Run(); }) {}
    ~Watchdog() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void OnTestStart(const testing::TestInfo& info) override
    {
        std::lock_guard lock(m_mutex);
        m_name = std::string(info.test_suite_name()) + "." + info.name();
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWatchdogSeconds);
        m_running = true;
        m_wake.notify_all();
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        std::lock_guard lock(m_mutex);
        m_running = false;
    }

private:
    void Run()
    {
        std::unique_lock lock(m_mutex);
        while (!m_quit) {
            if (!m_running) {
                m_wake.wait(lock);
                continue;
            }
            if (m_wake.wait_until(lock, m_deadline) == std::cv_status::timeout && m_running &&
                std::chrono::steady_clock::now() >= m_deadline) {
                std::fprintf(stderr, "\n[  FAILED  ] %s: stuck for more than %d s (watchdog)\n",
                             m_name.c_str(), kWatchdogSeconds);
                std::fflush(stderr);
                std::_Exit(3);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_name;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_running = false;
    bool m_quit = false;
    std::thread m_thread;
};

// Failed saves are noted program-wide until a road reports them; a test that made one must not
// leave it for the next test's message box.
class ForgetSaveFailures : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { TakeSaveFailures(); }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Benchmarks and tests start with a clean argument list for Qt.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // Test programs run from outside the installation folder; its modules are in the built one.
    SetModuleFolder(BuiltInstallation());
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ForgetSaveFailures);
    // The watchdog's timing would be meaningless under a debugger.
    if (qEnvironmentVariableIsEmpty("QUILLORA_NO_WATCHDOG"))
        testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
    return RUN_ALL_TESTS();
}
