/*
 * Drives IDSClass through wave files built in memory and written to a temporary install folder:
 * load, frequency range, position, play and stop. Each test makes its own player and calls
 * InitDSound before a load can succeed. No sound device runs here, so Pull reads the buffer's
 * stream by hand, and the play position moves just as far as the test pulls. Positions are
 * hundredths of the rate counted in bytes, cursor * 100 / rate, so one second of 16-bit stereo
 * spans 400 of them and not 100.
 */
#include "speedtest/IDSClass.h"

#include "test_support.h"
#include "wave_test_support.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A PCM wave file of `frames` frames, every sample a small ramp.
QByteArray Wave(int frames, int rate, int channels, int bits)
{
    // Whole bytes a sample, so 8, 16 and 24 bits give 1, 2 and 3. The mask below keeps each byte
    // within 0 to 127, which fits a char whether or not it is signed.
    const int sampleBytes = bits / 8;
    QByteArray data;
    for (int i = 0; i < frames * channels; ++i)
        for (int b = 0; b < sampleBytes; ++b)
            data.append(static_cast<char>((i * 7 + b) & 0x7F));
    return PcmWaveFile(data, rate, channels, bits);
}

// Pulls `frames` frames of the output (44,100 Hz mono, 16-bit) as the sound device would.
void Pull(IDSClass& player, int frames)
{
    // The player must still hold its buffer: after Class_Terminate Buffer() is null and this line
    // would dereference it.
    WaveStream& stream = player.Buffer()->Stream();
    // The first pull opens the stream and later ones go on with it. Unbuffered matters: QIODevice
    // would otherwise read ahead, and the play position would run past the frames asked for.
    if (!stream.isOpen())
        stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    stream.SetOutputFormat(SoundFormat{SoundFormat::Sample::Int16, 44100, 1});
    // Two bytes a frame, as the output is 16-bit mono whatever the file holds. The samples are
    // thrown away; only the movement of the position counts.
    std::vector<char> out(static_cast<std::size_t>(frames) * 2);
    stream.read(out.data(), static_cast<qint64>(out.size()));
}

} // namespace

TEST(WavePlayer, BoundsFollowEachFilesRate)
{
    struct Case {
        int rate, low, up;
    };
    // The bounds are 80 and 120 percent of the file's rate, rounded to the nearest whole: a rate
    // of 7 gives 5.6 and 8.4, so 6 and 8.
    const Case cases[] = {{7, 6, 8}, {8000, 6400, 9600}, {11025, 8820, 13230}, {44100, 35280, 52920}, {96000, 76800, 115200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        TempInstall dir{{"a.wav", Wave(64, c.rate, 1, 16)}};
        IDSClass player;
        player.InitDSound(nullptr);
        ASSERT_TRUE(player.LoadWaveFile(dir.Root() + "a.wav"));
        EXPECT_EQ(player.GetDefaultFrequency(), c.rate);
        EXPECT_EQ(player.GetPlayfrequency(), c.rate);
        EXPECT_EQ(player.GetLFrequency(), c.low);
        EXPECT_EQ(player.GetUFrequency(), c.up);
        // Each bound is taken, one beyond it is not.
        for (const auto& [set, got] : std::vector<std::pair<int, int>>{
                 {c.low - 1, c.rate}, {c.low, c.low}, {c.up + 1, c.low}, {c.up, c.up}}) {
            // The order of the pairs matters, since a refused value leaves the one before it. At
            // 8000 the steps read 8000, 6400, 6400 and 9600.
            player.SetPlayFrequency(set);
            EXPECT_EQ(player.GetPlayfrequency(), got) << set;
            EXPECT_EQ(player.Buffer()->Frequency(), got) << "the buffer plays at it";
        }
    }
}

TEST(WavePlayer, RangesAndFailedLoads)
{
    TempInstall dir{{"a.wav", Wave(22050, 22050, 2, 16)}, {"bad.wav", "RIFF....WAVE"}};
    IDSClass player;
    EXPECT_FALSE(player.LoadWaveFile(dir.Root() + "a.wav")) << "nothing loads before InitDSound";
    EXPECT_EQ(player.GetCurrentPosition(), 0);
    player.InitDSound(nullptr);
    ASSERT_TRUE(player.LoadWaveFile(dir.Root() + "a.wav"));

    // A range that leaves the playback frequency out keeps it until the next accepted one.
    player.SetFrequencyRange(30000, 40000);
    EXPECT_EQ(player.GetPlayfrequency(), 22050);
    // 25000 lies inside the file's own bounds of 17640 to 26460 but outside the new range, so the
    // refusal shows that the new range has replaced them.
    player.SetPlayFrequency(25000);
    EXPECT_EQ(player.GetPlayfrequency(), 22050);
    player.SetPlayFrequency(30000);
    EXPECT_EQ(player.GetPlayfrequency(), 30000);

    player.SetCurrentPosition(50);  // byte 11025, frame 2756
    const std::int64_t kept = player.GetCurrentPosition();
    // Byte 11025 falls back to the frame at 11024, and 11024 * 100 / 22050 cuts to 49. A position
    // read back can thus be one less than the one set.
    EXPECT_EQ(kept, 2756 * 4 * 100 / 22050);

    // A failed load leaves nothing loaded, the earlier rates and cursor as they were.
    EXPECT_FALSE(player.LoadWaveFile(dir.Root() + "bad.wav"));
    EXPECT_FALSE(player.Buffer()->IsLoaded());
    EXPECT_EQ(player.GetPlayfrequency(), 0);
    EXPECT_EQ(player.GetDefaultFrequency(), 22050);
    EXPECT_EQ(player.GetLFrequency(), 30000);
    EXPECT_EQ(player.GetCurrentPosition(), kept);
    player.PlayLoop();
    EXPECT_FALSE(player.Buffer()->Stream().IsPlaying()) << "nothing to play";
    // With nothing loaded the call is ignored; had it been taken, the position would read 0
    // instead of 49.
    player.SetCurrentPosition(0);
    EXPECT_EQ(player.GetCurrentPosition(), kept);
    EXPECT_FALSE(player.LoadWaveFile(dir.Root() + "missing.wav"));
}

TEST(WavePlayer, PositionsLandOnFrames)
{
    struct Case {
        const char* what;
        int rate, channels, bits;
    };
    const Case cases[] = {{"8-bit mono", 8000, 1, 8}, {"16-bit stereo", 44100, 2, 16}, {"24-bit six channels", 48000, 6, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int frames = 3 * c.rate;  // three seconds
        // Bytes in one frame: 1, 4 and 18 for the three cases. 18 is no power of two, so rounding
        // by a bit mask would fail there.
        const int align = c.channels * c.bits / 8;
        TempInstall dir{{"a.wav", Wave(frames, c.rate, c.channels, c.bits)}};
        IDSClass player;
        player.InitDSound(nullptr);
        ASSERT_TRUE(player.LoadWaveFile(dir.Root() + "a.wav"));
        const std::int64_t size = static_cast<std::int64_t>(frames) * align;
        for (std::int64_t n : {1, 3, 77, 100, 250}) {
            player.SetCurrentPosition(n);
            const std::int64_t cursor = player.Buffer()->PlayPosition();
            // Together the three checks allow one cursor only. Six channels of 24 bits at position
            // 1 aim at byte 480, and the frame at or before it starts at 26 * 18 = 468.
            EXPECT_EQ(cursor % align, 0) << n;
            EXPECT_LE(cursor, n * c.rate / 100) << n;
            EXPECT_GT(cursor + align, n * c.rate / 100) << "the frame at or before the cursor, " << n;
            const std::int64_t position = player.GetCurrentPosition();
            EXPECT_EQ(position, cursor * 100 / c.rate);
            // Moving to the position read back lands at or before the same frame.
            player.SetCurrentPosition(position);
            EXPECT_LE(player.Buffer()->PlayPosition(), cursor) << n;
            EXPECT_EQ(player.Buffer()->PlayPosition() % align, 0);
        }
        // Before the start or past the end the position stays.
        player.SetCurrentPosition(100);
        const std::int64_t at = player.Buffer()->PlayPosition();
        // The whole file spans size * 100 / rate positions, so one more is the first beyond the
        // end. INT64_MAX times a rate does not fit 64 bits, so a refusal cannot rest on that
        // product.
        for (std::int64_t n : {std::int64_t{-1}, size * 100 / c.rate + 1, std::int64_t{1} << 40, INT64_MAX, INT64_MIN}) {
            player.SetCurrentPosition(n);
            EXPECT_EQ(player.Buffer()->PlayPosition(), at) << n;
        }
    }
    // 16-bit stereo at 44,100 Hz: position 1 is byte 441, inside frame 110.
    EXPECT_EQ(IDSClass::CursorOfPosition(1, 44100, 4), 440);
}

TEST(WavePlayer, CursorsPastFourGigabytes)
{
    const std::int64_t fourGiB = std::int64_t{1} << 32;
    // Two hours and more of 16-bit stereo at 44,100 Hz.
    EXPECT_EQ(IDSClass::PositionOfCursor(21474840, 44100), 48695);
    EXPECT_EQ(IDSClass::PositionOfCursor(fourGiB, 44100), fourGiB * 100 / 44100);
    EXPECT_EQ(IDSClass::PositionOfCursor(fourGiB + 4, 44100), (fourGiB + 4) * 100 / 44100);
    // One position covers 441 bytes at this rate. The cursor 400 bytes past 4 GiB reads as
    // position 9739155, which leads back to 56 bytes past it: on a frame, not after the start, and
    // still above 4 GiB.
    EXPECT_EQ(IDSClass::CursorOfPosition(IDSClass::PositionOfCursor(fourGiB + 400, 44100), 44100, 4) % 4, 0);
    EXPECT_LE(IDSClass::CursorOfPosition(IDSClass::PositionOfCursor(fourGiB + 400, 44100), 44100, 4), fourGiB + 400);
    EXPECT_GT(IDSClass::CursorOfPosition(IDSClass::PositionOfCursor(fourGiB + 400, 44100), 44100, 4), fourGiB);
    // Positions past 32,767 (82 seconds of such a file) are kept.
    EXPECT_EQ(IDSClass::CursorOfPosition(40000, 44100, 4), 17640000);
    EXPECT_EQ(IDSClass::PositionOfCursor(123, 0), 0) << "no rate, no position";
}

TEST(WavePlayer, PlaysOnceOrRoundAndStopsInPlace)
{
    if (SoundOutput::DeviceAvailable())
        GTEST_SKIP() << "a sound device would pull the stream beside the test";
    // 44,100 frames a second, pulled at the same rate: one pulled frame moves one frame on.
    TempInstall dir{{"a.wav", Wave(1000, 44100, 2, 16)}};
    IDSClass player;
    player.InitDSound(nullptr);
    ASSERT_TRUE(player.LoadWaveFile(dir.Root() + "a.wav"));
    player.PlayDefault();
    Pull(player, 500);
    EXPECT_EQ(player.Buffer()->PlayPosition(), 500 * 4);
    EXPECT_EQ(player.GetCurrentPosition(), 500 * 4 * 100 / 44100);
    player.StopPlaying();
    Pull(player, 300);
    EXPECT_EQ(player.Buffer()->PlayPosition(), 500 * 4) << "stopped in place";
    player.PlayDefault();
    // Play resumes at frame 500, so 500 of these 600 frames reach the end; the rest find the play
    // over and the position back at 0.
    Pull(player, 600);
    EXPECT_FALSE(player.Buffer()->Stream().IsPlaying()) << "once: it ends at the end";
    EXPECT_EQ(player.Buffer()->PlayPosition(), 0);

    player.PlayLoop();
    Pull(player, 1300);
    EXPECT_TRUE(player.Buffer()->Stream().IsPlaying()) << "a loop goes round";
    // 1300 frames are one round of 1000 and 300 of the next.
    EXPECT_EQ(player.Buffer()->PlayPosition(), 300 * 4);

    // Faster playback moves faster through the file.
    player.StopPlaying();
    player.SetCurrentPosition(0);
    // 52920 is the upper bound for this file, 1.2 times its rate, so 500 output frames use up 600
    // of the file. The check allows one frame either way for the rate conversion.
    player.SetPlayFrequency(52920);
    player.PlayDefault();
    Pull(player, 500);
    EXPECT_NEAR(static_cast<double>(player.Buffer()->PlayPosition() / 4), 600, 1);

    player.Class_Terminate();
    EXPECT_EQ(player.Buffer(), nullptr);
    player.PlayDefault();  // released: nothing happens
    EXPECT_EQ(player.GetPlayfrequency(), 0);
}
