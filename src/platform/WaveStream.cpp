/*
 * Renders one wave held in memory into the device's format, as the device asks for it. For each
 * output frame readData blends the two source frames around m_position, converts the result and
 * moves on by the ratio of the two rates. The other methods set or report the state it works from.
 * They share m_mutex with it, so a change takes effect between two reads and never in the middle
 * of one.
 */
#include "WaveStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

WaveStream::WaveStream(QObject* parent) : QIODevice(parent) {}

void WaveStream::SetOutputFormat(const SoundFormat& format)
{
    std::lock_guard lock(m_mutex);
    m_format = format;
}

SoundFormat WaveStream::OutputFormat() const
{
    std::lock_guard lock(m_mutex);
    return m_format;
}

void WaveStream::SetSound(std::shared_ptr<const WaveData> sound)
{
    std::lock_guard lock(m_mutex);
    m_sound = std::move(sound);
    m_position = 0.0;
    m_bPlaying = false;
    m_bLoop = false;
    m_nRate = m_sound ? m_sound->m_nSampleRate : 0;
}

std::shared_ptr<const WaveData> WaveStream::Sound() const
{
    std::lock_guard lock(m_mutex);
    // The caller shares ownership, so its samples outlive a later SetSound.
    return m_sound;
}

void WaveStream::Play(bool loop)
{
    std::lock_guard lock(m_mutex);
    // Without frames readData would never reach an end and clear the flag, so IsPlaying would stay
    // true.
    if (!m_sound || m_sound->Frames() == 0)
        return;
    m_bLoop = loop;
    m_bPlaying = true;
}

void WaveStream::Stop()
{
    std::lock_guard lock(m_mutex);
    m_bPlaying = false;
}

bool WaveStream::IsPlaying() const
{
    std::lock_guard lock(m_mutex);
    return m_bPlaying;
}

void WaveStream::SetRate(int framesPerSecond)
{
    std::lock_guard lock(m_mutex);
    if (framesPerSecond > 0)
        m_nRate = framesPerSecond;
}

int WaveStream::Rate() const
{
    std::lock_guard lock(m_mutex);
    return m_nRate;
}

std::int64_t WaveStream::Position() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<std::int64_t>(m_position);
}

void WaveStream::SetPosition(std::int64_t frame)
{
    std::lock_guard lock(m_mutex);
    const std::int64_t frames = m_sound ? m_sound->Frames() : 0;
    m_position = static_cast<double>(std::clamp<std::int64_t>(frame, 0, frames));
}

qint64 WaveStream::bytesAvailable() const
{
    // Silence never runs out; outputs that ask first should always find something to read.
    return QIODevice::bytesAvailable() + (qint64(1) << 20);
}

// Call with m_mutex held and a sound loaded; locking again here would deadlock readData. Samples
// are interleaved: frame 10, channel 1 of a stereo sound is index 21.
float WaveStream::SourceSample(std::int64_t frame, int channel) const
{
    const int channels = m_sound->m_nChannels;
    const auto index = static_cast<std::size_t>(frame * channels + std::min(channel, channels - 1));
    return static_cast<float>(m_sound->m_samples[index]) / 32768.0f;
}

qint64 WaveStream::readData(char* data, qint64 maxSize)
{
    std::lock_guard lock(m_mutex);
    const int outChannels = std::max(1, m_format.nChannels);
    using Sample = SoundFormat::Sample;
    const Sample sampleFormat = m_format.sample;
    // An unknown format is rendered as 16-bit, never with a sample size of zero.
    const int sampleBytes = sampleFormat == Sample::UInt8                                   ? 1
                            : (sampleFormat == Sample::Int32 || sampleFormat == Sample::Float) ? 4
                                                                                               : 2;
    const int frameBytes = outChannels * sampleBytes;
    // Whole frames only: 1023 bytes of 16-bit stereo take 255 frames, 1020 bytes.
    const qint64 outFrames = maxSize / frameBytes;
    const int outRate = std::max(1, m_format.nRate);

    const std::int64_t frames = m_sound ? m_sound->Frames() : 0;
    const int srcChannels = m_sound ? m_sound->m_nChannels : 1;
    // A rate of 22050 into a 44100 output gives 0.5, so each source frame lasts two output frames.
    const double step = static_cast<double>(m_nRate) / outRate;

    char* out = data;
    for (qint64 i = 0; i < outFrames; ++i) {
        // Asked again for each frame, because a one-shot can end partway and the rest must be
        // silence.
        const bool sounding = m_bPlaying && frames > 0;
        std::int64_t at = 0, next = 0;
        float fraction = 0.0f;
        if (sounding) {
            at = static_cast<std::int64_t>(m_position);
            // The last frame of a loop blends into the first, which smooths the seam; a one-shot
            // holds its last frame.
            next = at + 1 < frames ? at + 1 : (m_bLoop ? 0 : at);
            fraction = static_cast<float>(m_position - static_cast<double>(at));
        }
        for (int c = 0; c < outChannels; ++c) {
            float value = 0.0f;
            if (sounding) {
                auto sampleOf = [&](std::int64_t frame) {
                    if (outChannels == 1 && srcChannels > 1) {  // fold everything into one channel
                        float sum = 0.0f;
                        for (int s = 0; s < srcChannels; ++s)
                            sum += SourceSample(frame, s);
                        return sum / static_cast<float>(srcChannels);
                    }
                    // Extra outputs repeat the source channels in turn, so a mono sound reaches
                    // all of them.
                    return SourceSample(frame, c % srcChannels);
                };
                const float a = sampleOf(at);
                // Halfway between 0.2 and 0.6 gives 0.4.
                value = a + (sampleOf(next) - a) * fraction;
            }
            switch (sampleFormat) {
            case Sample::UInt8: {
                // Unsigned samples centre on 128, so silence is 128, not 0.
                const auto v = static_cast<unsigned char>(std::lround(std::clamp(value, -1.0f, 1.0f) * 127.0f) + 128);
                std::memcpy(out, &v, 1);
                break;
            }
            case Sample::Int32: {
                // The largest float below 2^31; 2147483647 would round up to 2^31 and overflow the
                // cast.
                const auto v = static_cast<std::int32_t>(std::clamp(value, -1.0f, 1.0f) * 2147483520.0f);
                std::memcpy(out, &v, 4);
                break;
            }
            case Sample::Float:
                std::memcpy(out, &value, 4);
                break;
            default: {
                const auto v = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
                std::memcpy(out, &v, 2);
                break;
            }
            }
            out += sampleBytes;
        }
        if (sounding) {
            m_position += step;
            if (m_position >= static_cast<double>(frames)) {
                if (m_bLoop) {
                    // Keeps the overshoot, so the loop stays in time: 100.5 in a 100-frame sound
                    // becomes 0.5. fmod also copes with a step longer than the sound.
                    m_position = std::fmod(m_position, static_cast<double>(frames));
                } else {
                    // A finished one-shot rewinds, so the next play starts from the top.
                    m_position = 0.0;
                    m_bPlaying = false;
                }
            }
        }
    }
    // Silence counts as data, so an idle stream does not look finished to the reader.
    return outFrames * frameBytes;
}

qint64 WaveStream::writeData(const char*, qint64)
{
    return -1;
}
