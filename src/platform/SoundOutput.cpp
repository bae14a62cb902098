#include "SoundOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

namespace {

// Short enough that a key's sound follows the key at once, long enough not to stutter.
constexpr int kBufferMilliseconds = 40;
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

} // namespace

SoundOutput::SoundOutput(QObject* parent) : QObject(parent)
{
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
