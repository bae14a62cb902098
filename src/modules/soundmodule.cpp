// The sound module: the output device through Qt Multimedia, behind the table in
// platform/soundmodule.h. Loaded by the program at its first sound, never at start.
#include "platform/soundmodule.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <pulse/context.h>
#include <pulse/mainloop.h>

#include <chrono>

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

// Qt's sound system waits for the sound server's greeting with no time limit: a server that
// takes the connection and never answers would hang the program at its first sound. So the
// server is greeted here first, on a loop of our own with a deadline, and Qt is asked only
// when it answered. A server that is not there, or does not answer in time, means no sound
// for the rest of the run.
constexpr auto kGreetingDeadline = std::chrono::seconds(1);

bool GreetServer()
{
    pa_mainloop* loop = pa_mainloop_new();
    if (loop == nullptr)
        return false;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Quillora");
    bool bReady = false;
    if (context != nullptr && pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
        const auto deadline = std::chrono::steady_clock::now() + kGreetingDeadline;
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY) {
                bReady = true;
                break;
            }
            if (!PA_CONTEXT_IS_GOOD(state))
                break;
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            if (pa_mainloop_prepare(loop, static_cast<int>(left.count())) < 0 || pa_mainloop_poll(loop) < 0
                || pa_mainloop_dispatch(loop) < 0)
                break;
        }
        pa_context_disconnect(context);
    }
    if (context != nullptr)
        pa_context_unref(context);
    pa_mainloop_free(loop);
    return bReady;
}

bool ServerAnswered()
{
    static const bool bAnswered = GreetServer();
    return bAnswered;
}

bool AnyOutput()
{
    return ServerAnswered() && !QMediaDevices::audioOutputs().isEmpty();
}

bool DefaultOutput(QByteArray* deviceId)
{
    if (!ServerAnswered())
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    *deviceId = device.id();
    return true;
}

SoundSink* Open(QIODevice* source, int nBufferMilliseconds, const std::function<void(const SoundFormat&)>& useFormat,
                QByteArray* deviceId)
{
    if (!ServerAnswered())
        return nullptr;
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
