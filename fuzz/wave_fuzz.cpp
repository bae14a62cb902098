// Wave files: whatever the bytes hold, a decoded wave has a rate and a channel count the sound
// output can take, whole frames only, and no more of them than the file's bytes can carry.
#include "fuzz_support.h"
#include "platform/wavefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = InputBytes(data, size);
    const std::optional<WaveData> wave = ParseWave(bytes);
    if (!wave)
        return 0;
    FUZZ_CHECK(wave->m_nSampleRate > 0 && wave->m_nSampleRate <= 768000);
    FUZZ_CHECK(wave->m_nChannels > 0 && wave->m_nChannels <= 16);
    FUZZ_CHECK(wave->m_nBlockAlign >= wave->m_nChannels && wave->m_nBlockAlign % wave->m_nChannels == 0);
    FUZZ_CHECK(wave->m_samples.size() % size_t(wave->m_nChannels) == 0);
    FUZZ_CHECK(wave->Frames() * wave->m_nBlockAlign <= std::int64_t(size));
    FUZZ_CHECK(wave->Seconds() >= 0);
    return 0;
}
