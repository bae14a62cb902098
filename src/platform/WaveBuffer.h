#pragma once
// One wave file held in memory for the listening mode: played once or in a loop at a
// chosen playback frequency, stopped, and positioned. Positions are byte offsets into the
// file's sample data (frame count x the file's bytes per frame), like a static sound buffer's
// cursor. It mixes with the key sounds of PlayWave. Without a sound device it still loads
// and keeps its settings, but never plays.
#include "SoundOutput.h"

#include <QObject>
#include <QString>
#include <cstdint>

class WaveBuffer : public QObject {
    Q_OBJECT

public:
    explicit WaveBuffer(QObject* parent = nullptr);

    // Whether a sound device is there to play on.
    bool OpenDevice();

    // Stops and drops the loaded file, then loads this one; false (and nothing loaded) when
    // it is missing or not a readable wave file.
    bool Load(const QString& path);
    void Unload();
    bool IsLoaded() const;

    // The loaded file's own sample rate and bytes per frame; 0 with nothing loaded.
    int SampleRate() const;
    int BlockAlign() const;
    std::int64_t SizeInBytes() const;

    // Playback frequency in frames per second: the file plays faster and higher above its
    // own rate. Values of 0 or less are ignored.
    void SetFrequency(int hertz);
    int Frequency() const;

    // From the current position; does nothing with nothing loaded.
    void Play(bool loop);
    // The position stays where playback stopped.
    void Stop();
    bool IsPlaying() const;

    // Byte offset of the play position; setting rounds down to a whole frame and clamps into
    // the data.
    std::int64_t PlayPosition() const;
    void SetPlayPosition(std::int64_t bytes);

    // The stream the sound device pulls.
    WaveStream& Stream() { return m_output.Stream(); }

private:
    SoundOutput m_output;
};
