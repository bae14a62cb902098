#pragma once
// The sample layout the sound output renders into: the kind of sample, frames per second and
// channels. The sound module maps it to and from the device's own description.
struct SoundFormat {
    enum class Sample { Unknown, UInt8, Int16, Int32, Float };

    Sample sample = Sample::Int16;
    int nRate = 44100;
    int nChannels = 1;

    friend bool operator==(const SoundFormat&, const SoundFormat&) = default;
};
