#pragma once
// Wave files for the playback tests, built in memory.
#include <QByteArray>

#include <cstdint>

// A PCM wave file holding `data` as its samples, with the plain 44-byte header.
inline QByteArray PcmWaveFile(const QByteArray& data, int rate, int channels, int bits)
{
    const int blockBytes = bits / 8 * channels;
    auto le = [](QByteArray& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    QByteArray out("RIFF");
    le(out, static_cast<std::uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    le(out, 16, 4);
    le(out, 1, 2);
    le(out, static_cast<std::uint32_t>(channels), 2);
    le(out, static_cast<std::uint32_t>(rate), 4);
    le(out, static_cast<std::uint32_t>(rate * blockBytes), 4);
    le(out, static_cast<std::uint32_t>(blockBytes), 2);
    le(out, static_cast<std::uint32_t>(bits), 2);
    out += "data";
    le(out, static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
}
