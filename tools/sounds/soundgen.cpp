// Synthesises the program's sound files: the key click, the error tone and one note per key.
// Run by the build; nothing it writes is kept in the source tree.
//
//   quillora_soundgen <Sound folder>
//
// Every file is 16-bit PCM, mono, 44100 Hz. Each file is written under a work name and renamed
// into place, so an interrupted build never leaves a half-written sound behind.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;  // -1 .. 1

void PutLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string EncodeWave(const Samples& samples)
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);          // fmt chunk size
    PutLe(out, 1, 2);           // PCM
    PutLe(out, 1, 2);           // mono
    PutLe(out, kRate, 4);
    PutLe(out, kRate * 2, 4);   // bytes per second
    PutLe(out, 2, 2);           // block align
    PutLe(out, 16, 2);          // bits per sample
    out += "data";
    PutLe(out, dataBytes, 4);
    for (double s : samples) {
        const double clipped = std::fmax(-1.0, std::fmin(1.0, s));
        const auto v = static_cast<std::int16_t>(std::lround(clipped * 32767.0));
        PutLe(out, static_cast<std::uint16_t>(v), 2);
    }
    return out;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::path work = path;
    work += ".tmp";
    {
        std::ofstream file(work, std::ios::binary | std::ios::trunc);
        if (!file)
            return false;
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(work, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(work, path, error);
    return !error;
}

// A short linear attack and release keep every sound free of clicks at its ends.
void ShapeEnds(Samples& samples, double attackSeconds, double releaseSeconds)
{
    const auto n = samples.size();
    const auto attack = static_cast<std::size_t>(attackSeconds * kRate);
    const auto release = static_cast<std::size_t>(releaseSeconds * kRate);
    for (std::size_t i = 0; i < attack && i < n; ++i)
        samples[i] *= static_cast<double>(i) / static_cast<double>(attack);
    for (std::size_t i = 0; i < release && i < n; ++i)
        samples[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(release);
}

// A soft, mallet-like note: the fundamental with two quiet overtones that fade faster.
// The overtones are kept small enough that the waveform crosses zero exactly twice per period.
Samples Note(double frequency)
{
    const double seconds = 0.32;
    const double decay = 0.16 - 0.06 * std::log2(frequency / 130.0) / 4.2;  // high notes ring shorter
    const double loudness = 0.42 - 0.12 * std::log2(frequency / 130.0) / 4.2;  // and a little softer
    Samples out(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double w = 2.0 * kPi * frequency * t;
        out[i] = loudness * (std::exp(-t / decay) * std::sin(w)
                             + 0.20 * std::exp(-t / (decay * 0.6)) * std::sin(2.0 * w)
                             + 0.05 * std::exp(-t / (decay * 0.4)) * std::sin(3.0 * w));
    }
    ShapeEnds(out, 0.004, 0.02);
    return out;
}

// The key click: a few milliseconds of a bright tick over a puff of noise, kept quiet.
Samples Click()
{
    const double seconds = 0.03;
    Samples out(static_cast<std::size_t>(seconds * kRate));
    std::uint32_t seed = 12345;
    double low = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        seed = seed * 1664525u + 1013904223u;
        const double noise = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        low += 0.35 * (noise - low);  // soften the noise's top end
        out[i] = std::exp(-t / 0.004) * (0.18 * std::sin(2.0 * kPi * 1900.0 * t) + 0.16 * low);
    }
    ShapeEnds(out, 0.0005, 0.005);
    return out;
}

// The error tone: two low, hollow buzzes falling in pitch, unmistakably not a note.
Samples ErrorTone()
{
    const double seconds = 0.26;
    Samples out(static_cast<std::size_t>(seconds * kRate));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double frequency = t < 0.12 ? 220.0 : 165.0;
        phase += 2.0 * kPi * frequency / kRate;
        // Odd harmonics give the hollow, square-like colour.
        const double wave = std::sin(phase) + std::sin(3.0 * phase) / 4.0 + std::sin(5.0 * phase) / 9.0;
        const double inBuzz = t < 0.12 ? t : t - 0.14;
        const double length = 0.12;
        double envelope = 0.0;
        if (inBuzz >= 0.0 && inBuzz < length)
            envelope = std::fmin(1.0, std::fmin(inBuzz / 0.008, (length - inBuzz) / 0.02));
        out[i] = 0.30 * envelope * wave;
    }
    return out;
}

// The note numbers that keys produce, lowest pitch first: letters, then the other keys.
std::vector<int> NoteNumbers()
{
    std::vector<int> numbers;
    for (int n = 0; n <= 33; ++n)
        numbers.push_back(n);
    for (int n = 41; n <= 57; ++n)
        numbers.push_back(n);
    return numbers;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <Sound folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::filesystem::path effects = root / "SoundEffect";
    const std::filesystem::path notes = root / "MusicKeyboard";
    std::error_code error;
    std::filesystem::create_directories(effects, error);
    std::filesystem::create_directories(notes, error);

    bool ok = WriteFile(effects / "Type.WAV", EncodeWave(Click()));
    ok = WriteFile(effects / "Error.wav", EncodeWave(ErrorTone())) && ok;

    // One semitone per step from C3 up: distinct, in tune with each other, and rising with
    // the note number.
    const std::vector<int> numbers = NoteNumbers();
    for (std::size_t step = 0; step < numbers.size(); ++step) {
        const double frequency = 130.8128 * std::pow(2.0, static_cast<double>(step) / 12.0);
        const std::string name = std::to_string(numbers[step]) + ".wav";
        ok = WriteFile(notes / name, EncodeWave(Note(frequency))) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "%s: could not write the sound files under %s\n", argv[0], root.string().c_str());
        return 1;
    }
    return 0;
}
