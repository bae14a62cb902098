#pragma once
// The sound output's source: one decoded wave played from memory at a chosen rate, once or in
// a loop, rendered into whatever format the output device takes. While nothing plays it
// yields silence, so the output can stay open between sounds and a new one starts at once.
// The output may pull from another thread; every member is safe to call from either side.
// Open it unbuffered: a read-ahead buffer would render sound before it is due and delay the
// next one.
#include "SoundFormat.h"
#include "wavefile.h"

#include <QIODevice>
#include <cstdint>
#include <memory>
#include <mutex>

class WaveStream : public QIODevice {
    Q_OBJECT

public:
    explicit WaveStream(QObject* parent = nullptr);

    // The format read() renders into (integer or float samples, any rate and channel count).
    void SetOutputFormat(const SoundFormat& format);
    SoundFormat OutputFormat() const;

    // Replaces the sound: stops playback and moves to its start. The rate becomes the
    // sound's own sample rate. An empty pointer leaves nothing loaded.
    void SetSound(std::shared_ptr<const WaveData> sound);
    std::shared_ptr<const WaveData> Sound() const;

    // Plays from the current position, to the end or round and round.
    void Play(bool loop);
    // Stops; the position stays where it is.
    void Stop();
    bool IsPlaying() const;

    // Source frames per second (the pitch and speed of playback).
    void SetRate(int framesPerSecond);
    int Rate() const;

    // Play position in source frames, 0 .. Frames(); setting clamps into the sound.
    std::int64_t Position() const;
    void SetPosition(std::int64_t frame);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    float SourceSample(std::int64_t frame, int channel) const;

    mutable std::mutex m_mutex;
    SoundFormat m_format;
    std::shared_ptr<const WaveData> m_sound;
    double m_position = 0.0;  // in source frames, fractional between two frames
    int m_nRate = 0;
    bool m_bPlaying = false;
    bool m_bLoop = false;
};
