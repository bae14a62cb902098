// The cost a key press pays for its sound: starting a cached key note (with a sound device this
// hands the note to the open output; without one it is the file test and the device check), and
// decoding a note file, which only the first press of each key pays.
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/wavefile.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

QString InstalledNote(int note)
{
    // Benchmarks run from build/bench/, beside the assembled installation folder.
    QString root = qEnvironmentVariable("QUILLORA_INSTALL_DIR");
    if (root.isEmpty())
        root = QCoreApplication::applicationDirPath() + "/../Quillora";
    return root + "/" + QStringLiteral("Sound\\MusicKeyboard\\%1.wav").arg(note);
}

void PlayCachedKeyNote(benchmark::State& state)
{
    PlayWave(InstalledNote(0));  // the first play decodes and caches
    int note = 0;
    for (auto _ : state) {
        PlayWave(InstalledNote(note));
        note = (note + 1) % 26;
    }
    StopWave();
}
BENCHMARK(PlayCachedKeyNote);

void DecodeKeyNote(benchmark::State& state)
{
    const std::optional<QByteArray> bytes = ReadWholeFile(InstalledNote(12));
    if (!bytes) {
        state.SkipWithError("the key notes are not built");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseWave(*bytes));
}
BENCHMARK(DecodeKeyNote);

} // namespace
