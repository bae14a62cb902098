// The sound files the build synthesises into the installation folder.
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/wavefile.h"
#include "test_support.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

QString Installed(const QString& relative)
{
    return qEnvironmentVariable("QUILLORA_INSTALL_DIR") + "/" + relative;
}

// The note numbers keys produce, in the order of the key table (lowest pitch first).
std::vector<int> NoteNumbers()
{
    std::vector<int> numbers;
    for (int n = 0; n <= 33; ++n)
        numbers.push_back(n);
    for (int n = 41; n <= 57; ++n)
        numbers.push_back(n);
    return numbers;
}

// The file as written: the fmt chunk must say plain 16-bit PCM, not merely decode to it.
void ExpectPlain16BitPcm(const QString& path)
{
    QFile file(ResolvePath(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    const qsizetype fmt = bytes.indexOf("fmt ");
    ASSERT_GE(fmt, 12) << path.toStdString();
    ASSERT_GE(bytes.size(), fmt + 24);
    auto le16 = [&](qsizetype at) {
        return static_cast<int>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
    };
    EXPECT_EQ(le16(fmt + 8), 1) << "PCM " << path.toStdString();
    EXPECT_EQ(le16(fmt + 22), 16) << "bits " << path.toStdString();
}

struct Measure {
    double seconds = 0;
    int peak = 0;
    double pitch = 0;          // from the first to the last rising zero crossing
    double crossingsPerSecond = 0;
};

Measure MeasureWave(const WaveData& wave)
{
    Measure m;
    m.seconds = wave.Seconds();
    std::vector<double> rising;
    int previous = 0;
    int crossings = 0;
    for (std::size_t i = 0; i < wave.m_samples.size(); ++i) {
        const int s = wave.m_samples[i];
        m.peak = std::max(m.peak, std::abs(s));
        if (s == 0)
            continue;
        if (previous != 0 && (previous < 0) != (s < 0)) {
            ++crossings;
            if (s > 0)  // interpolate where the wave passed zero between two samples
                rising.push_back(static_cast<double>(i) - static_cast<double>(s) / (s - previous));
        }
        previous = s;
    }
    if (rising.size() >= 2)
        m.pitch = static_cast<double>(rising.size() - 1) * wave.m_nSampleRate / (rising.back() - rising.front());
    m.crossingsPerSecond = m.seconds > 0 ? crossings / m.seconds : 0;
    return m;
}

} // namespace

TEST(SoundFiles, EveryKeyNoteExistsAndThePitchRisesAlongTheKeyTable)
{
    double lastPitch = 0;
    int lastNote = -1;
    for (int note : NoteNumbers()) {
        const QString path = Installed(QStringLiteral("Sound\\MusicKeyboard\\%1.wav").arg(note));
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(FileExists(path));
        ExpectPlain16BitPcm(path);
        const std::optional<WaveData> wave = ReadWaveFile(path);
        ASSERT_TRUE(wave.has_value());
        const Measure m = MeasureWave(*wave);
        EXPECT_GE(m.seconds, 0.1);
        EXPECT_LE(m.seconds, 0.6);                 // short enough for fast typing
        EXPECT_GT(m.peak, 4000);                   // clearly audible
        EXPECT_LT(m.peak, 32000);                  // and never clipped
        EXPECT_GT(m.pitch, 80.0);
        EXPECT_LT(m.pitch, 4000.0);
        // At least a good part of a semitone above the note before: distinct and rising.
        EXPECT_GT(m.pitch, lastPitch * 1.04) << "note " << note << " after note " << lastNote;
        lastPitch = m.pitch;
        lastNote = note;
    }
}

TEST(SoundFiles, NotesOutsideTheKeyTableAreNotInstalled)
{
    for (int note = 34; note <= 40; ++note)
        EXPECT_FALSE(FileExists(Installed(QStringLiteral("Sound\\MusicKeyboard\\%1.wav").arg(note)))) << note;
}

TEST(SoundFiles, ClickIsShortAndSoftAndTheErrorToneIsClearlyDifferent)
{
    const QString clickPath = Installed("Sound\\SoundEffect\\Type.WAV");
    const QString errorPath = Installed("Sound\\SoundEffect\\Error.wav");
    ExpectPlain16BitPcm(clickPath);
    ExpectPlain16BitPcm(errorPath);
    const std::optional<WaveData> click = ReadWaveFile(clickPath);
    const std::optional<WaveData> error = ReadWaveFile(errorPath);
    ASSERT_TRUE(click.has_value());
    ASSERT_TRUE(error.has_value());
    const Measure c = MeasureWave(*click);
    const Measure e = MeasureWave(*error);

    EXPECT_GT(c.seconds, 0.005);
    EXPECT_LE(c.seconds, 0.06);
    EXPECT_GT(c.peak, 1500);
    EXPECT_LT(c.peak, 16000);  // soft: it sounds on every right key

    EXPECT_GE(e.seconds, 0.15);
    EXPECT_LE(e.seconds, 0.5);
    EXPECT_GT(e.peak, 4000);
    EXPECT_LT(e.peak, 32000);
    // The click is bright and brief, the error tone low and long.
    EXPECT_GT(c.crossingsPerSecond, 3 * e.crossingsPerSecond);
    EXPECT_GT(e.seconds, 4 * c.seconds);
}
