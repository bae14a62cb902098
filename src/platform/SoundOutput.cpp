#include "SoundOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>

#include <chrono>
#include <thread>

namespace {

// Short enough that a key's sound follows the key at once. The output is fed in 20 ms chunks,
// and the server grants about three quarters of what is asked; below three chunks granted,
// a stream can wait for its start-up fill forever and never sound.
constexpr int kBufferMilliseconds = 80;
constexpr int kIdleCheckMilliseconds = 1000;
constexpr int kIdleTicksBeforeClose = 3;

QAudioFormat ChooseFormat(const QAudioDevice& device)
{
    QAudioFormat format;
    format.setSampleRate(44100);  // the rate of the program's own sounds: no resampling
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(format))
        return format;
    format = device.preferredFormat();
    const auto sample = format.sampleFormat();
    if (sample != QAudioFormat::UInt8 && sample != QAudioFormat::Int16 && sample != QAudioFormat::Int32
        && sample != QAudioFormat::Float)
        format.setSampleFormat(QAudioFormat::Int16);
    if (format.sampleRate() <= 0)
        format.setSampleRate(44100);
    if (format.channelCount() <= 0)
        format.setChannelCount(2);
    return format;
}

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
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool SoundOutput::Start()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        Close();
        return false;
    }
    // Follow the default device when it changes (headphones plugged in, a device removed).
    if (m_sink != nullptr && (m_deviceId != device.id() || m_sink->state() == QAudio::StoppedState))
        Close();
    m_nIdleTicks = 0;
    if (m_sink != nullptr)
        return true;

    if (!m_stream.isOpen())
        m_stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    const QAudioFormat format = ChooseFormat(device);
    m_stream.SetOutputFormat(format);
    m_sink = new QAudioSink(device, format, this);
    m_sink->setBufferSize(format.bytesForDuration(kBufferMilliseconds * 1000));
    m_sink->start(&m_stream);
    if (m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
        Close();
        return false;
    }
    m_deviceId = device.id();
    m_idleTimer.start();
    return true;
}

void SoundOutput::Close()
{
    m_idleTimer.stop();
    if (m_sink == nullptr)
        return;
    QAudioSink* sink = m_sink;
    m_sink = nullptr;
    sink->stop();
    delete sink;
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
