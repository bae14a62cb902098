/*
 * Checks ParseWave and ReadWaveFile against WAV images assembled byte by byte, so every header
 * field can be right or wrong on purpose. The helpers nest: PutLe writes the numbers, FmtChunk and
 * Chunk build chunks from them, and Riff wraps the joined chunks in the outer header. One table of
 * images must decode to exact 16-bit samples, and a second must yield no value at all. The last
 * test writes such images to a temporary folder and reads them back by path.
 */
#include "platform/wavefile.h"
#include "test_support.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Shifting puts the lowest byte first whatever the host's byte order: 0x123456 with 3 bytes gives
// 56 34 12. Bits above the requested width are dropped.
void PutLe(QByteArray& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Filled by position in the tables, so the order of the fields matters: {1, 2, 11025, 8} is PCM,
// stereo, 11025 Hz, 8 bits. Omitted trailing fields keep these defaults.
struct Format {
    int tag = 1;
    int channels = 1;
    int rate = 8000;
    int bits = 16;
    int blockAlign = -1;  // -1: the consistent value
    int fmtSize = 16;
};

QByteArray FmtChunk(const Format& f)
{
    QByteArray body;
    // Stereo 16-bit gives 2 * (16 / 8) = 4. The integer division breaks down for widths that are
    // not whole bytes (12 / 8 is 1), so those cases pass their own value.
    const int align = f.blockAlign >= 0 ? f.blockAlign : f.channels * (f.bits / 8);
    PutLe(body, static_cast<std::uint32_t>(f.tag), 2);
    PutLe(body, static_cast<std::uint32_t>(f.channels), 2);
    PutLe(body, static_cast<std::uint32_t>(f.rate), 4);
    PutLe(body, static_cast<std::uint32_t>(f.rate * align), 4);
    PutLe(body, static_cast<std::uint32_t>(align), 2);
    PutLe(body, static_cast<std::uint32_t>(f.bits), 2);
    // Zero padding lengthens the 16-byte body to 40 for the extensible header, and the truncation
    // below cuts it for the too-short case.
    while (body.size() < f.fmtSize)
        body.append('\0');
    body.truncate(f.fmtSize);
    QByteArray chunk("fmt ");
    PutLe(chunk, static_cast<std::uint32_t>(body.size()), 4);
    return chunk + body;
}

// An explicit claimedSize goes into the header as it is, even when it disagrees with the body, and
// turns off the pad byte that an odd-sized body otherwise gets. The pad is not counted in the size
// field.
QByteArray Chunk(const char* id, const QByteArray& body, std::int64_t claimedSize = -1)
{
    QByteArray chunk(id, 4);
    PutLe(chunk, static_cast<std::uint32_t>(claimedSize >= 0 ? claimedSize : body.size()), 4);
    chunk += body;
    if (body.size() % 2 == 1 && claimedSize < 0)
        chunk.append('\0');
    return chunk;
}

QByteArray Riff(const QByteArray& chunks)
{
    QByteArray out("RIFF");
    // The RIFF size counts the four bytes of "WAVE" and the chunks, but not the eight bytes of id
    // and size before them.
    PutLe(out, static_cast<std::uint32_t>(4 + chunks.size()), 4);
    return out + "WAVE" + chunks;
}

QByteArray Int16Samples(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        PutLe(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
    return out;
}

} // namespace

TEST(WaveFile, DecodesEveryPcmLayoutTo16Bit)
{
    // The extensible header carries the real format tag at byte 24 of the fmt body.
    Format extensible{0xFFFE, 1, 22050, 16, -1, 40};
    QByteArray extFmt = FmtChunk(extensible);
    // The 8 skips the chunk's own id and size. Only the low byte needs setting, as the padding
    // left the high byte zero.
    extFmt[8 + 24] = 1;

    QByteArray eightBit;
    eightBit.append(static_cast<char>(0x80)).append(static_cast<char>(0xFF)).append('\0').append(static_cast<char>(0x80));
    QByteArray twentyFour;
    PutLe(twentyFour, 0x123456, 3);
    PutLe(twentyFour, 0xFEDCBA, 3);
    QByteArray floats;
    for (float f : {0.5f, -1.5f}) {
        std::uint32_t raw;
        // Copies the bit pattern of the float, so that PutLe can write it like any integer.
        std::memcpy(&raw, &f, 4);
        PutLe(floats, raw, 4);
    }

    struct Case {
        const char* name;
        QByteArray file;
        int rate, channels, blockAlign;
        std::vector<std::int16_t> samples;
    };
    // Expected values follow from the scaling. An 8-bit byte b becomes (b - 128) * 256, so 0xFF
    // gives 32512 and 0 gives -32768. Float 0.5 becomes 0.5 * 32767 cut to 16383, and -1.5 is
    // first limited to -1. The torn stereo case holds 6 bytes at 4 per frame, so one frame
    // survives.
    const Case cases[] = {
        {"16-bit mono", Riff(FmtChunk({}) + Chunk("data", Int16Samples({0, 1000, -1000, 32767}))), 8000, 1, 2,
         {0, 1000, -1000, 32767}},
        {"8-bit stereo is centred on 128", Riff(FmtChunk({1, 2, 11025, 8}) + Chunk("data", eightBit)), 11025, 2, 2,
         {0, 127 * 256, -128 * 256, 0}},
        {"24-bit keeps the top 16 bits", Riff(FmtChunk({1, 1, 8000, 24}) + Chunk("data", twentyFour)), 8000, 1, 3,
         {0x1234, static_cast<std::int16_t>(0xFEDC)}},
        {"32-bit float clips", Riff(FmtChunk({3, 1, 8000, 32}) + Chunk("data", floats)), 8000, 1, 4, {16383, -32767}},
        {"extensible PCM", Riff(extFmt + Chunk("data", Int16Samples({5, 6}))), 22050, 1, 2, {5, 6}},
        {"odd-sized chunk before fmt is skipped with its pad byte",
         Riff(Chunk("LIST", QByteArray("abc")) + FmtChunk({}) + Chunk("data", Int16Samples({7}))), 8000, 1, 2, {7}},
        {"data claiming more than the file holds is cut",
         Riff(FmtChunk({}) + Chunk("data", Int16Samples({1, 2}), 1000)), 8000, 1, 2, {1, 2}},
        {"a torn last frame is dropped",
         Riff(FmtChunk({1, 2, 8000, 16}) + Chunk("data", Int16Samples({1, 2, 3}))), 8000, 2, 4, {1, 2}},
    };
    for (const Case& c : cases) {
        const std::optional<WaveData> wave = ParseWave(c.file);
        ASSERT_TRUE(wave.has_value()) << c.name;
        EXPECT_EQ(wave->m_nSampleRate, c.rate) << c.name;
        EXPECT_EQ(wave->m_nChannels, c.channels) << c.name;
        EXPECT_EQ(wave->m_nBlockAlign, c.blockAlign) << c.name;
        EXPECT_EQ(wave->m_samples, c.samples) << c.name;
    }
}

TEST(WaveFile, RefusesBrokenAndUnsupportedFiles)
{
    const QByteArray data = Chunk("data", Int16Samples({1, 2}));
    QByteArray notWave = Riff(FmtChunk({}) + data);
    // Bytes 8 to 11 hold the form type; the chunks stay valid, so nothing else can cause the
    // refusal.
    notWave.replace(8, 4, "AVI ");
    struct Case {
        const char* name;
        QByteArray file;
    };
    // Each image departs from a valid one in the named respect. The ADPCM and 12-bit cases state a
    // block align of their own, as the derived one would be 0 or 1. The cut-off case keeps 30 of
    // 36 bytes, which leaves 10 of the 16 the fmt chunk announces.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not RIFF", QByteArray("JUNKJUNKJUNKJUNK")},
        {"RIFF but not WAVE", notWave},
        {"no fmt chunk", Riff(data)},
        {"no data chunk", Riff(FmtChunk({}))},
        {"data before fmt", Riff(data + FmtChunk({}))},
        {"compressed (ADPCM)", Riff(FmtChunk({2, 1, 8000, 4, 1}) + data)},
        {"12-bit samples", Riff(FmtChunk({1, 1, 8000, 12, 2}) + data)},
        {"64-bit float", Riff(FmtChunk({3, 1, 8000, 64}) + data)},
        {"block align does not match", Riff(FmtChunk({1, 1, 8000, 16, 4}) + data)},
        {"no channels", Riff(FmtChunk({1, 0, 8000, 16, 0}) + data)},
        {"rate of zero", Riff(FmtChunk({1, 1, 0, 16}) + data)},
        {"absurd rate", Riff(FmtChunk({1, 1, 100000000, 16}) + data)},
        {"fmt too short", Riff(FmtChunk({1, 1, 8000, 16, -1, 14}) + data)},
        {"fmt cut off by the end of the file", Riff(FmtChunk({})).left(30)},
        {"extensible without its sub-format", Riff(FmtChunk({0xFFFE, 1, 8000, 16}) + data)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ParseWave(c.file).has_value()) << c.name;
}

TEST(WaveFile, ReadsByProgramPath)
{
    const QByteArray file = Riff(FmtChunk({}) + Chunk("data", Int16Samples({3, 4})));
    TempInstall dir{{"Sound/SoundEffect/Type.WAV", file}, {"Sound/SoundEffect/Bad.wav", "RIFF"}};
    // Differs from the written name in case and in its separators, and must still find the file.
    const std::optional<WaveData> wave = ReadWaveFile(dir.Root() + "sound\\soundeffect\\type.wav");
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->Frames(), 2);
    EXPECT_DOUBLE_EQ(wave->Seconds(), 2.0 / 8000.0);
    EXPECT_FALSE(ReadWaveFile(dir.Root() + "Sound\\SoundEffect\\Missing.wav").has_value());
    EXPECT_FALSE(ReadWaveFile(dir.Root() + "Sound\\SoundEffect\\Bad.wav").has_value());
    EXPECT_FALSE(ReadWaveFile(dir.Root() + "Sound\\SoundEffect").has_value());
    EXPECT_FALSE(ReadWaveFile("").has_value());
}
