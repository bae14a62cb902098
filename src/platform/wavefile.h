#pragma once
// Wave files decoded into memory, ready for the sound output. Reads uncompressed PCM wave
// files (8-, 16-, 24- or 32-bit integer, 32-bit float; any channel count), the kinds sound
// files are made of; anything else is refused, never guessed at.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct WaveData {
    int m_nSampleRate = 0;            // frames per second
    int m_nChannels = 0;
    int m_nBlockAlign = 0;            // bytes per frame in the file (positions are counted in these)
    std::vector<std::int16_t> m_samples;  // interleaved, m_nChannels per frame

    std::int64_t Frames() const
    {
        return m_nChannels > 0 ? static_cast<std::int64_t>(m_samples.size()) / m_nChannels : 0;
    }
    double Seconds() const
    {
        return m_nSampleRate > 0 ? static_cast<double>(Frames()) / m_nSampleRate : 0.0;
    }
};

// Decodes the bytes of a whole wave file; nothing for a broken, truncated or unsupported file.
// A data chunk that claims more bytes than the file holds is cut to what is there.
std::optional<WaveData> ParseWave(const QByteArray& bytes);

// Reads and decodes a wave file by program path.
std::optional<WaveData> ReadWaveFile(const QString& path);
