#include "SoundOutput.h"

#include "soundmodule.h"

#include <QCoreApplication>

#include <chrono>
#include <thread>

namespace {

// Short enough that a key's sound follows the key at once. The output is fed in 20 ms chunks,
// and the server grants about three quarters of what is asked; below three chunks granted,
// a stream can wait for its start-up fill forever and never sound.
constexpr int kBufferMilliseconds = 80;
constexpr int kIdleCheckMilliseconds = 1000;
constexpr int kIdleTicksBeforeClose = 3;

// Closing a stream makes the sound server send a change notice. Qt's sound system can crash
// when such a notice arrives while it shuts down at exit, so the exit waits until the last
// close is this long past.
constexpr auto kSettleTime = std::chrono::milliseconds(150);
std::chrono::steady_clock::time_point g_lastClose;
bool g_bClosedAny = false;

void SettleBeforeExit()
{
    if (!g_bClosedAny)
        return;
    const auto since = std::chrono::steady_clock::now() - g_lastClose;
    if (since < kSettleTime)
        std::this_thread::sleep_for(kSettleTime - since);
}

} // namespace

SoundOutput::SoundOutput(QObject* parent) : QObject(parent)
{
    static const bool settleRegistered = [] {
        qAddPostRoutine(SettleBeforeExit);
        return true;
    }();
    (void)settleRegistered;
    m_stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_idleTimer.setInterval(kIdleCheckMilliseconds);
    connect(&m_idleTimer, &QTimer::timeout, this, &SoundOutput::CloseWhenIdle);
}

SoundOutput::~SoundOutput()
{
    Close();
}

bool SoundOutput::DeviceAvailable()
{
    const SoundModuleEntries* module = SoundModule();
    return module != nullptr && module->AnyOutput();
}

bool SoundOutput::Start()
{
    const SoundModuleEntries* module = SoundModule();
    QByteArray defaultId;
    if (module == nullptr || !module->DefaultOutput(&defaultId)) {
        Close();
        return false;
    }
    // Follow the default device when it changes (headphones plugged in, a device removed).
    if (m_sink != nullptr && (m_module != module || m_deviceId != defaultId || m_module->Stopped(m_sink)))
        Close();
    m_nIdleTicks = 0;
    if (m_sink != nullptr)
        return true;

    if (!m_stream.isOpen())
        m_stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    QByteArray openedId;
    m_sink = module->Open(&m_stream, kBufferMilliseconds,
                          [this](const SoundFormat& format) { m_stream.SetOutputFormat(format); }, &openedId);
    m_module = module;
    if (m_sink == nullptr || !module->Started(m_sink)) {
        Close();
        return false;
    }
    m_deviceId = openedId;
    m_idleTimer.start();
    return true;
}

void SoundOutput::Close()
{
    m_idleTimer.stop();
    if (m_sink == nullptr)
        return;
    SoundSink* sink = m_sink;
    m_sink = nullptr;
    m_module->Close(sink);
    m_deviceId.clear();
    g_lastClose = std::chrono::steady_clock::now();
    g_bClosedAny = true;
}

void SoundOutput::CloseWhenIdle()
{
    if (m_stream.IsPlaying()) {
        m_nIdleTicks = 0;
        return;
    }
    if (++m_nIdleTicks >= kIdleTicksBeforeClose)
        Close();
}
