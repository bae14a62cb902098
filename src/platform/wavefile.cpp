/*
 * Turns a RIFF wave file into interleaved 16-bit samples, keeping its rate and channel count.
 * ReadWaveFile fetches the bytes, ParseWave walks the chunks and checks the format, and only then
 * is each stored value converted by Sample. Any failure on the way gives an empty result without a
 * reason.
 */
#include "wavefile.h"

#include "files.h"

#include <cstring>

namespace {

// Put together byte by byte, so neither the address's alignment nor the machine's byte order
// matters: 44 AC 00 00 (hex) gives 44100. Each byte is widened before its shift, as a high byte
// shifted by 24 would not fit an int.
std::uint32_t Le32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(u[0]) | (static_cast<std::uint32_t>(u[1]) << 8)
           | (static_cast<std::uint32_t>(u[2]) << 16) | (static_cast<std::uint32_t>(u[3]) << 24);
}

std::uint16_t Le16(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(u[0] | (u[1] << 8));
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Sound output needs a sane rate; this also keeps later arithmetic far from overflow.
constexpr std::uint32_t kMaxSampleRate = 768000;
constexpr std::uint16_t kMaxChannels = 16;

// Reads bits / 8 bytes at p. ParseWave lets through only widths of 8, 16, 24 and 32, which is why
// the default case can stand for 32.
std::int16_t Sample(const char* p, int bits, bool isFloat)
{
    if (isFloat) {
        float value;
        std::memcpy(&value, p, sizeof value);
        if (!(value == value))  // NaN
            return 0;
        // Clipped before the cast, because converting a float outside the target's range is
        // undefined. 1.0 gives 32767, -1.0 gives -32767.
        const float clipped = value > 1.0f ? 1.0f : (value < -1.0f ? -1.0f : value);
        return static_cast<std::int16_t>(clipped * 32767.0f);
    }
    switch (bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        return static_cast<std::int16_t>((static_cast<int>(static_cast<unsigned char>(p[0])) - 128) * 256);
    case 16:
        return static_cast<std::int16_t>(Le16(p));
    case 24:
        // Only the upper two bytes are kept; the low ones are cut off without rounding.
        return static_cast<std::int16_t>(Le16(p + 1));
    default:  // 32
        return static_cast<std::int16_t>(Le16(p + 2));
    }
}

} // namespace

std::optional<WaveData> ParseWave(const QByteArray& bytes)
{
    const char* base = bytes.constData();
    const qsizetype size = bytes.size();
    if (size < 12 || std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0)
        return std::nullopt;

    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
    const char* data = nullptr;
    qsizetype dataSize = 0;

    qsizetype at = 12;
    // Goes on only while a whole 8-byte chunk header is left, so the id and size can be read and
    // available is never negative.
    while (at + 8 <= size) {
        const char* id = base + at;
        const qsizetype chunkSize = Le32(base + at + 4);
        const qsizetype body = at + 8;
        const qsizetype available = size - body;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (chunkSize < 16 || available < 16)
                return std::nullopt;
            format = Le16(base + body);
            channels = Le16(base + body + 2);
            rate = Le32(base + body + 4);
            blockAlign = Le16(base + body + 12);
            bits = Le16(base + body + 14);
            if (format == kFormatExtensible) {
                // The real format is the first two bytes of the sub-format GUID.
                if (chunkSize < 40 || available < 40)
                    return std::nullopt;
                format = Le16(base + body + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            data = base + body;
            // A size larger than the rest of the file is cut to what is there: 1000 declared with
            // 600 left gives 600.
            dataSize = chunkSize < available ? chunkSize : available;
            // The walk ends at the first data chunk, so the format chunk has to come before it.
            break;
        }
        if (chunkSize > available)
            break;
        // A chunk of 5 bytes with its body at 20 puts the next header at 26.
        at = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat || data == nullptr)
        return std::nullopt;

    const bool isFloat = format == kFormatFloat;
    const bool supported = (format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32))
                           || (isFloat && bits == 32);
    // Frames must be packed without gaps: 24-bit stereo needs a block of 6 bytes. Passing this
    // also means blockAlign is not 0 for the division below.
    if (!supported || channels == 0 || channels > kMaxChannels || rate == 0 || rate > kMaxSampleRate
        || blockAlign != channels * (bits / 8))
        return std::nullopt;

    WaveData wave;
    wave.m_nSampleRate = static_cast<int>(rate);
    wave.m_nChannels = channels;
    wave.m_nBlockAlign = blockAlign;
    const qsizetype frames = dataSize / blockAlign;  // a torn last frame is dropped
    const int sampleBytes = bits / 8;
    // An empty data chunk still succeeds, with no samples.
    wave.m_samples.resize(static_cast<std::size_t>(frames) * channels);
    for (qsizetype i = 0; i < frames * channels; ++i)
        wave.m_samples[static_cast<std::size_t>(i)] = Sample(data + i * sampleBytes, bits, isFloat);
    return wave;
}

std::optional<WaveData> ReadWaveFile(const QString& path)
{
    if (!FileExists(path))
        return std::nullopt;
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    return ParseWave(*bytes);
}
