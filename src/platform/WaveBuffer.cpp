/*
 * Keeps no playback state of its own: sound, rate, position and playing flag live in the output's
 * WaveStream, and these methods turn its frames into the caller's bytes and back. Load fills the
 * stream, Play opens the device and starts the stream, and Unload empties both.
 */
#include "WaveBuffer.h"

#include "wavefile.h"

#include <memory>

WaveBuffer::WaveBuffer(QObject* parent) : QObject(parent), m_output(this) {}

bool WaveBuffer::OpenDevice()
{
    return SoundOutput::DeviceAvailable();
}

bool WaveBuffer::Load(const QString& path)
{
    Unload();
    std::optional<WaveData> wave = ReadWaveFile(path);
    if (!wave || wave->Frames() == 0)
        return false;
    // SetSound resets the rate to the file's own, so a frequency set before Load is lost.
    m_output.Stream().SetSound(std::make_shared<const WaveData>(std::move(*wave)));
    return true;
}

void WaveBuffer::Unload()
{
    m_output.Stream().SetSound(nullptr);
    m_output.Close();
}

bool WaveBuffer::IsLoaded() const
{
    return m_output.Stream().Sound() != nullptr;
}

int WaveBuffer::SampleRate() const
{
    const auto sound = m_output.Stream().Sound();
    return sound ? sound->m_nSampleRate : 0;
}

int WaveBuffer::BlockAlign() const
{
    const auto sound = m_output.Stream().Sound();
    return sound ? sound->m_nBlockAlign : 0;
}

std::int64_t WaveBuffer::SizeInBytes() const
{
    const auto sound = m_output.Stream().Sound();
    return sound ? sound->Frames() * sound->m_nBlockAlign : 0;
}

void WaveBuffer::SetFrequency(int hertz)
{
    m_output.Stream().SetRate(hertz);
}

int WaveBuffer::Frequency() const
{
    return m_output.Stream().Rate();
}

void WaveBuffer::Play(bool loop)
{
    if (!IsLoaded())
        return;
    m_output.Start();
    m_output.Stream().Play(loop);
}

void WaveBuffer::Stop()
{
    m_output.Stream().Stop();
}

bool WaveBuffer::IsPlaying() const
{
    // Play marks the stream as playing even when no device opened, so the flag alone would not do.
    return m_output.IsOpen() && m_output.Stream().IsPlaying();
}

std::int64_t WaveBuffer::PlayPosition() const
{
    return m_output.Stream().Position() * BlockAlign();
}

void WaveBuffer::SetPlayPosition(std::int64_t bytes)
{
    const int align = BlockAlign();
    // Nothing loaded gives 0, which must not reach the division. Byte 1003 at 4 bytes per frame
    // becomes frame 250.
    if (align > 0)
        m_output.Stream().SetPosition(bytes / align);
}
