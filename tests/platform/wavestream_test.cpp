/*
 * Drives WaveStream as an audio output would, by reading blocks of bytes from it, and compares
 * them with what a known sound should give. The sounds are ramps whose values reveal the source
 * frame, so skipped, repeated or interpolated frames show up directly in the numbers. Each test
 * starts from the fixture's open stream with a four-frame sound at the output's own rate, then
 * changes rate, position, format or sound between reads.
 */
#include "platform/WaveStream.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A mono ramp 0, 100, 200, ... at the given rate, so every output sample tells which source
// frame it came from.
std::shared_ptr<const WaveData> Ramp(int frames, int rate = 8000, int channels = 1)
{
    auto wave = std::make_shared<WaveData>();
    wave->m_nSampleRate = rate;
    wave->m_nChannels = channels;
    // Two bytes per sample, with the channels interleaved in m_samples: stereo frame 1 is 100,
    // 110. Mono values fit 16 bits up to frame 327.
    wave->m_nBlockAlign = 2 * channels;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            wave->m_samples.push_back(static_cast<std::int16_t>(i * 100 + c * 10));
    return wave;
}

SoundFormat Output(int rate, int channels, SoundFormat::Sample sample = SoundFormat::Sample::Int16)
{
    return SoundFormat{sample, rate, channels};
}

std::vector<std::int16_t> ReadInt16(WaveStream& stream, int samples)
{
    std::vector<std::int16_t> out(static_cast<std::size_t>(samples));
    // Counts samples, not frames, so four samples of stereo output are two frames. The result
    // shrinks to what was delivered, and a failed read (-1) comes out empty.
    const qint64 got = stream.read(reinterpret_cast<char*>(out.data()), samples * 2);
    out.resize(static_cast<std::size_t>(got / 2));
    return out;
}

// Output samples are the source scaled to [-1, 1) and back, so allow one step of rounding.
void ExpectNear(const std::vector<std::int16_t>& got, const std::vector<int>& want, const char* what)
{
    // Stops this helper before the loop could index past the shorter vector; the calling test
    // itself carries on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1) << what << " sample " << i;
}

struct StreamFixture : testing::Test {
    void SetUp() override
    {
        // Without Unbuffered, QIODevice would read ahead into its own buffer. Position and
        // IsPlaying would then run ahead of the samples a test has taken, and later changes of
        // rate or format would miss the buffered part.
        stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        stream.SetOutputFormat(Output(8000, 1));
        stream.SetSound(Ramp(4));
    }
    WaveStream stream;
};

} // namespace

TEST_F(StreamFixture, OneShotPlaysOnceThenFallsSilentAndRewinds)
{
    EXPECT_EQ(stream.Rate(), 8000);
    // Silent reads must not advance the sound, or the next read would not begin at frame 0.
    ExpectNear(ReadInt16(stream, 3), {0, 0, 0}, "silence before play");
    stream.Play(false);
    EXPECT_TRUE(stream.IsPlaying());
    // The read is filled up with silence after the fourth frame instead of coming back short.
    ExpectNear(ReadInt16(stream, 6), {0, 100, 200, 300, 0, 0}, "once");
    EXPECT_FALSE(stream.IsPlaying());
    EXPECT_EQ(stream.Position(), 0);
}

TEST_F(StreamFixture, LoopWrapsAndStopKeepsThePosition)
{
    stream.Play(true);
    ExpectNear(ReadInt16(stream, 6), {0, 100, 200, 300, 0, 100}, "looping");
    EXPECT_TRUE(stream.IsPlaying());
    // Six frames read from a sound of four leave the position at 6 - 4 = 2.
    EXPECT_EQ(stream.Position(), 2);
    stream.Stop();
    ExpectNear(ReadInt16(stream, 2), {0, 0}, "stopped");
    EXPECT_EQ(stream.Position(), 2);
    stream.Play(false);
    ExpectNear(ReadInt16(stream, 3), {200, 300, 0}, "resumed");
}

TEST_F(StreamFixture, RateChangesSpeedWithInterpolation)
{
    stream.SetRate(16000);  // twice as fast: every other frame
    stream.Play(true);
    // The step is 16000 / 8000 = 2 source frames per output sample: frames 0 and 2, then 4 wraps
    // to 0.
    ExpectNear(ReadInt16(stream, 4), {0, 200, 0, 200}, "double rate");
    stream.SetRate(4000);  // half as fast: halfway values in between
    stream.SetPosition(0);
    // A step of 0.5 reads positions 0, 0.5, 1 and 1.5, and 0.5 lies midway between 0 and 100.
    ExpectNear(ReadInt16(stream, 4), {0, 50, 100, 150}, "half rate");
    // Rates of zero or below are ignored, and the last valid one stays.
    stream.SetRate(0);
    stream.SetRate(-5);
    EXPECT_EQ(stream.Rate(), 4000);
    // A new sound brings its own rate back.
    stream.SetSound(Ramp(4, 11025));
    EXPECT_EQ(stream.Rate(), 11025);
    // The loop was still running, so it is SetSound that ended it.
    EXPECT_FALSE(stream.IsPlaying());
}

TEST_F(StreamFixture, PositionClampsIntoTheSound)
{
    stream.SetPosition(-3);
    EXPECT_EQ(stream.Position(), 0);
    stream.SetPosition(99);
    // The upper limit is the frame count, one past the last frame, not frame 3.
    EXPECT_EQ(stream.Position(), 4);
    stream.SetPosition(3);
    stream.Play(false);
    ExpectNear(ReadInt16(stream, 2), {300, 0}, "from the last frame");
}

TEST_F(StreamFixture, ChannelsAreFoldedOrSpread)
{
    stream.SetSound(Ramp(2, 8000, 2));  // left i*100, right i*100+10
    stream.Play(false);
    // Frame 0 gives (0 + 10) / 2 = 5 and frame 1 gives (100 + 110) / 2 = 105.
    ExpectNear(ReadInt16(stream, 2), {5, 105}, "stereo into mono averages");

    stream.SetOutputFormat(Output(8000, 2));
    stream.SetSound(Ramp(2));
    stream.Play(false);
    ExpectNear(ReadInt16(stream, 4), {0, 0, 100, 100}, "mono into stereo doubles");
}

TEST_F(StreamFixture, RendersOtherSampleFormats)
{
    stream.SetOutputFormat(Output(8000, 1, SoundFormat::Sample::Float));
    stream.SetSound(Ramp(2));
    stream.Play(false);
    // Filled with -1 so that a sample the stream failed to write would show, including the silent
    // third one after the sound's end.
    float floats[3] = {-1, -1, -1};
    ASSERT_EQ(stream.read(reinterpret_cast<char*>(floats), sizeof floats), qint64(sizeof floats));
    EXPECT_FLOAT_EQ(floats[0], 0.0f);
    EXPECT_FLOAT_EQ(floats[1], 100.0f / 32768.0f);
    EXPECT_FLOAT_EQ(floats[2], 0.0f);

    stream.SetOutputFormat(Output(8000, 1, SoundFormat::Sample::UInt8));
    unsigned char bytes[2] = {0, 0};
    ASSERT_EQ(stream.read(reinterpret_cast<char*>(bytes), 2), 2);
    EXPECT_EQ(bytes[0], 128);  // silence of unsigned 8-bit output
    EXPECT_EQ(bytes[1], 128);

    // A format the stream does not know is rendered as 16-bit rather than overrunning.
    stream.SetOutputFormat(Output(8000, 1, SoundFormat::Sample::Unknown));
    char buffer[4];
    // Three bytes have room for one whole 2-byte frame, so the odd byte is left out of the count.
    EXPECT_EQ(stream.read(buffer, 3), 2);
}

TEST_F(StreamFixture, EmptyOrMissingSoundNeverPlays)
{
    stream.SetSound(nullptr);
    stream.Play(true);
    EXPECT_FALSE(stream.IsPlaying());
    // Reads still deliver their full length as silence when there is no sound.
    ExpectNear(ReadInt16(stream, 2), {0, 0}, "nothing loaded");
    stream.SetSound(Ramp(0));
    stream.Play(false);
    EXPECT_FALSE(stream.IsPlaying());
    char small[1];
    EXPECT_EQ(stream.read(small, 1), 0);  // less than a frame
}
