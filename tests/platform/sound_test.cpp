// Wave playback must stay silent and immediate wherever it cannot play: missing files and
// machines without a sound device (as the tests themselves run).
#include "platform/WaveBuffer.h"
#include "platform/sound.h"
#include "test_support.h"
#include "wave_test_support.h"
#include "syscall_counter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

QByteArray TinyWave(int frames, int rate = 8000, int channels = 1)
{
    QByteArray data;
    for (int i = 0; i < frames * channels; ++i) {
        const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>((i % 20 - 10) * 1000));
        data.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8));
    }
    return PcmWaveFile(data, rate, channels, 16);
}

} // namespace

TEST(Sound, MissingOrBrokenFilesPlayNothing)
{
    TempInstall dir{{"Sound/SoundEffect/Broken.wav", "not a wave"}, {"Sound/SoundEffect/Empty.wav", TinyWave(0)}};
    const QString cases[] = {
        "",
        dir.Root() + "Sound\\SoundEffect\\Missing.wav",
        dir.Root() + "Sound\\SoundEffect",  // a folder
        dir.Root() + "Sound\\SoundEffect\\Broken.wav",
        dir.Root() + "Sound\\SoundEffect\\Empty.wav",
    };
    for (const QString& path : cases) {
        PlayWave(path);
        PlayWave(path, true);  // waiting on nothing returns at once
        EXPECT_FALSE(IsWavePlaying()) << path.toStdString();
    }
    PreloadWaves(dir.Root() + "Sound\\SoundEffect");
    PreloadWaves(dir.Root() + "NoSuchFolder");
    StopWave();
    EXPECT_FALSE(IsWavePlaying());
}

TEST(Sound, WithoutADeviceEvenARealSoundIsSkipped)
{
    if (SoundDeviceAvailable())
        GTEST_SKIP() << "this machine has a sound device";
    TempInstall dir{{"Sound/SoundEffect/Type.WAV", TinyWave(8000)}};  // one second
    PreloadWaves(dir.Root() + "sound\\SOUNDEFFECT");
    PlayWave(dir.Root() + "Sound\\SoundEffect\\type.wav");
    EXPECT_FALSE(IsWavePlaying());
    PlayWave(dir.Root() + "Sound\\SoundEffect\\Type.WAV", true);
    EXPECT_FALSE(IsWavePlaying());
}

TEST(Sound, PlaysTheInstalledSoundsWithoutComplaint)
{
    // With a device this sounds; without one it must simply return.
    const QString root = qEnvironmentVariable("QUILLORA_INSTALL_DIR") + "/";
    PreloadWaves(root + "Sound\\MusicKeyboard");
    for (const char* name : {"Sound\\SoundEffect\\Type.WAV", "Sound\\SoundEffect\\Error.wav", "Sound\\MusicKeyboard\\0.wav",
                             "Sound\\MusicKeyboard\\57.wav"})
        PlayWave(root + name);
    StopWave();
    EXPECT_FALSE(IsWavePlaying());
}

TEST(WaveBuffer, LoadsAndReportsTheFile)
{
    TempInstall dir{{"E_Audition/a.wav", TinyWave(1000, 22050, 2)}, {"E_Audition/bad.wav", "RIFF...."}};
    WaveBuffer buffer;
    EXPECT_FALSE(buffer.IsLoaded());
    EXPECT_EQ(buffer.Frequency(), 0);
    EXPECT_EQ(buffer.PlayPosition(), 0);

    ASSERT_TRUE(buffer.Load(dir.Root() + "e_audition\\A.WAV"));
    EXPECT_TRUE(buffer.IsLoaded());
    EXPECT_EQ(buffer.SampleRate(), 22050);
    EXPECT_EQ(buffer.Frequency(), 22050);
    EXPECT_EQ(buffer.BlockAlign(), 4);
    EXPECT_EQ(buffer.SizeInBytes(), 4000);

    buffer.SetFrequency(17640);
    EXPECT_EQ(buffer.Frequency(), 17640);
    buffer.SetFrequency(0);
    EXPECT_EQ(buffer.Frequency(), 17640);

    // Positions are byte offsets, rounded down to a whole frame and kept inside the data.
    const std::pair<std::int64_t, std::int64_t> positions[] = {{0, 0}, {7, 4}, {400, 400}, {-8, 0}, {99999, 4000}};
    for (const auto& [set, got] : positions) {
        buffer.SetPlayPosition(set);
        EXPECT_EQ(buffer.PlayPosition(), got) << set;
    }

    // A failed load leaves nothing loaded, and playing then does nothing.
    EXPECT_FALSE(buffer.Load(dir.Root() + "E_Audition\\bad.wav"));
    EXPECT_FALSE(buffer.IsLoaded());
    EXPECT_EQ(buffer.Frequency(), 0);
    EXPECT_EQ(buffer.SampleRate(), 0);
    buffer.Play(false);
    EXPECT_FALSE(buffer.IsPlaying());
    EXPECT_FALSE(buffer.Load(dir.Root() + "E_Audition\\missing.wav"));
}

TEST(WaveBuffer, WithoutADeviceItKeepsItsStateButNeverPlays)
{
    if (SoundDeviceAvailable())
        GTEST_SKIP() << "this machine has a sound device";
    TempInstall dir{{"a.wav", TinyWave(1000)}};
    WaveBuffer buffer;
    EXPECT_FALSE(buffer.OpenDevice());
    ASSERT_TRUE(buffer.Load(dir.Root() + "a.wav"));
    buffer.SetPlayPosition(200);
    buffer.Play(true);
    EXPECT_FALSE(buffer.IsPlaying());
    buffer.Stop();
    EXPECT_EQ(buffer.PlayPosition(), 200);
}

TEST(Sound, WithADeviceASoundPlaysAndTheNextReplacesIt)
{
    if (!SoundDeviceAvailable())
        GTEST_SKIP() << "no sound device";
    const QString root = qEnvironmentVariable("QUILLORA_INSTALL_DIR") + "/";
    PlayWave(root + "Sound\\MusicKeyboard\\0.wav");
    EXPECT_TRUE(IsWavePlaying());
    PlayWave(root + "Sound\\SoundEffect\\Type.WAV", true);  // cuts the note off, then waits
    EXPECT_FALSE(IsWavePlaying());
    PlayWave(root + "Sound\\MusicKeyboard\\57.wav");
    StopWave();
    EXPECT_FALSE(IsWavePlaying());
}

TEST(Sound, AMissingSoundIsLookedForOnceNotAtEveryKey)
{
    // A drill plays its key's sound at every key: with the file gone, or its whole folder,
    // the search for it must not run again each time.
    TempInstall dir{{"Sound/SoundEffect/Other.wav", TinyWave(80)}};
    const QString cases[] = {dir.Root() + "Sound\\SoundEffect\\Type.WAV", dir.Root() + "Sound\\MusicKeyboard\\0.wav"};
    for (const QString& missing : cases) {
        SCOPED_TRACE(missing.toStdString());
        EXPECT_FALSE(WaveFileExists(missing));
        PlayWave(missing);
        const std::optional<FileSystemCalls> calls = CountFileSystemCalls([&] {
            for (int i = 0; i < 20; ++i) {
                EXPECT_FALSE(WaveFileExists(missing));
                PlayWave(missing);
            }
        });
        if (!calls)
            GTEST_SKIP() << "this system does not let a test trace its own thread";
        EXPECT_EQ(calls->Total(), 0) << calls->opens << " opens, " << calls->listings << " listings, " << calls->stats
                                     << " stats";
    }

    // Sounds installed later are found once the sound folders are looked at again.
    dir.Write("Sound/SoundEffect/Type.WAV", TinyWave(80));
    PreloadWaves(dir.Root() + "Sound\\SoundEffect");
    EXPECT_TRUE(WaveFileExists(cases[0]));
}

// A sound server that takes the connection and never answers (one that hangs) must leave the
// program silent, not stuck at its first sound; so must a server that is not there. Each case
// runs the no-device test above in a process of its own, pointed at such a server.
TEST(Sound, AServerThatNeverAnswersLeavesTheProgramSilentNotStuck)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray silent = QFile::encodeName(dir.filePath(QStringLiteral("silent")));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<std::size_t>(silent.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, silent.constData(), static_cast<std::size_t>(silent.size()));
    // Connections wait in the backlog, accepted by the system and never answered.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);

    for (const QByteArray& socketPath : {silent, QFile::encodeName(dir.filePath(QStringLiteral("absent")))}) {
        SCOPED_TRACE(socketPath.toStdString());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + QFile::decodeName(socketPath));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=Sound.WithoutADeviceEvenARealSoundIsSkipped")});
        QElapsedTimer clock;
        clock.start();
        const bool bFinished = child.waitForFinished(15000);
        if (!bFinished) {
            child.kill();
            child.waitForFinished();
        }
        ASSERT_TRUE(bFinished) << "the first sound hangs";
        EXPECT_LT(clock.elapsed(), 10000);
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << "it found a device: " << out.toStdString();
    }
    ::close(listener);
}
