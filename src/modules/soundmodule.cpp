// The sound module: the output device through Qt Multimedia, behind the table in
// platform/soundmodule.h. Loaded by the program at its first sound, never at start.
#include "platform/soundmodule.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

struct SoundSink {
    SoundSink(const QAudioDevice& device, const QAudioFormat& format) : sink(device, format) {}
    QAudioSink sink;
};

namespace {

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

SoundFormat ToSoundFormat(const QAudioFormat& format)
{
    SoundFormat out;
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8:
        out.sample = SoundFormat::Sample::UInt8;
        break;
    case QAudioFormat::Int16:
        out.sample = SoundFormat::Sample::Int16;
        break;
    case QAudioFormat::Int32:
        out.sample = SoundFormat::Sample::Int32;
        break;
    case QAudioFormat::Float:
        out.sample = SoundFormat::Sample::Float;
        break;
    default:
        out.sample = SoundFormat::Sample::Unknown;
        break;
    }
    out.nRate = format.sampleRate();
    out.nChannels = format.channelCount();
    return out;
}

bool AnyOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool DefaultOutput(QByteArray* deviceId)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    *deviceId = device.id();
    return true;
}

SoundSink* Open(QIODevice* source, int nBufferMilliseconds, const std::function<void(const SoundFormat&)>& useFormat,
                QByteArray* deviceId)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    const QAudioFormat format = ChooseFormat(device);
    useFormat(ToSoundFormat(format));
    auto* sink = new SoundSink(device, format);
    sink->sink.setBufferSize(format.bytesForDuration(qint64(nBufferMilliseconds) * 1000));
    sink->sink.start(source);
    *deviceId = device.id();
    return sink;
}

bool Started(const SoundSink* sink)
{
    return sink->sink.error() == QAudio::NoError && sink->sink.state() != QAudio::StoppedState;
}

bool Stopped(const SoundSink* sink)
{
    return sink->sink.state() == QAudio::StoppedState;
}

void Close(SoundSink* sink)
{
    sink->sink.stop();
    delete sink;
}

constexpr SoundModuleEntries kEntries{AnyOutput, DefaultOutput, Open, Started, Stopped, Close};

} // namespace

extern "C" Q_DECL_EXPORT const void* QUILLORA_SOUND_MODULE_ENTRY()
{
    return &kEntries;
}
