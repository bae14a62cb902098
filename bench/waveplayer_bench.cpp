// Loading a long recording into the listening mode's wave player: ten minutes of 16-bit stereo
// at 44,100 Hz (about 106 MB), read and decoded whole, as the player does before it can play.
#include "key_timings.h"

#include "speedtest/IDSClass.h"
#include "test_support.h"

#include <chrono>

namespace {

QByteArray TenMinutesOfStereo()
{
    const std::uint32_t frames = 44100u * 600u;
    const std::uint32_t dataBytes = frames * 4u;
    QByteArray out;
    out.reserve(static_cast<qsizetype>(dataBytes) + 44);
    auto le = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    out += "RIFF";
    le(36 + dataBytes, 4);
    out += "WAVEfmt ";
    le(16, 4);
    le(1, 2);
    le(2, 2);
    le(44100, 4);
    le(44100 * 4, 4);
    le(4, 2);
    le(16, 2);
    out += "data";
    le(dataBytes, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>((i % 200) * 150 - 15000));
        le(v, 2);
        le(v, 2);
    }
    return out;
}

void LoadTenMinuteWave(benchmark::State& state)
{
    TempInstall dir;
    dir.Write(QStringLiteral("long.wav"), TenMinutesOfStereo());
    IDSClass player;
    player.InitDSound(nullptr);
    // Timings in microseconds, as every benchmark here reports them.
    KeyTimings times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = player.LoadWaveFile(dir.Path(QStringLiteral("long.wav")));
        times.Add(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (!loaded) {
            state.SkipWithError("the recording did not load");
            break;
        }
    }
    times.Report(state);
}
BENCHMARK(LoadTenMinuteWave)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
