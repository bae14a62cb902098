#pragma once
// The wave player of the listening mode: one wave file held in a sound buffer, played once or
// in a loop at a playback frequency within a band around the file's own sample rate, stopped
// and positioned. The listening mode has no entry in the speed-test window, so nothing in the
// program plays through it yet; it is kept ready for that mode.
//
// Positions are in the player's own unit: the byte cursor x 100 \ the file's sample rate (for
// 16-bit stereo at 44,100 Hz one unit is 441 bytes, a quarter of a hundredth of a second). They
// are 64-bit throughout, so recordings of any length keep exact positions.
#include "platform/WaveBuffer.h"

#include <QString>
#include <cstdint>
#include <memory>

class QWidget;

class IDSClass {
public:
    IDSClass() = default;
    ~IDSClass() { Class_Terminate(); }
    IDSClass(const IDSClass&) = delete;
    IDSClass& operator=(const IDSClass&) = delete;

    // Opens the sound buffer for the window; true when a sound device is there to hear it.
    // Without one the player still loads, keeps and moves positions, but nothing sounds.
    bool InitDSound(const QWidget* hwnd);
    // Loads a wave file in place of the one loaded; false (and nothing loaded, the frequency
    // fields as they were) when it is missing or no readable wave file, or InitDSound never ran.
    bool LoadWaveFile(const QString& FileName);

    // The bounds of SetPlayFrequency, replaced as given.
    void SetFrequencyRange(std::int32_t lowBound, std::int32_t upBound);
    std::int32_t GetDefaultFrequency() const { return m_lDefaultFrequency; }
    std::int32_t GetLFrequency() const { return m_lLowBound; }
    std::int32_t GetUFrequency() const { return m_lUpBound; }
    // 0 while no file is loaded.
    std::int32_t GetPlayfrequency() const;
    // Taken only within the bounds.
    void SetPlayFrequency(std::int32_t lFrequency);

    void PlayDefault();
    void PlayLoop();
    // The position stays.
    void StopPlaying();

    std::int64_t GetCurrentPosition();
    // Moves the play position to the frame at or before the cursor of nPercent; a cursor
    // before the start or past the end leaves the position where it is.
    void SetCurrentPosition(std::int64_t nPercent);

    // Stops and releases the buffer (also when the player goes).
    void Class_Terminate();

    // The conversions between byte cursors and positions.
    static std::int64_t PositionOfCursor(std::int64_t cursor, std::int64_t sampleRate);
    // The cursor of a position, rounded down to a whole frame of nBlockAlign bytes.
    static std::int64_t CursorOfPosition(std::int64_t position, std::int64_t sampleRate, int nBlockAlign);

    // The buffer the player plays from (tests pull its stream); null before InitDSound.
    WaveBuffer* Buffer() const { return m_buffer.get(); }

private:
    bool Loaded() const { return m_buffer && m_buffer->IsLoaded(); }

    std::unique_ptr<WaveBuffer> m_buffer;
    std::int32_t m_lDefaultFrequency = 0;
    std::int32_t m_lSampleRate = 0;  // the copy positions are converted with
    std::int32_t m_lPlayFrequency = 0;
    std::int32_t m_lLowBound = 0;
    std::int32_t m_lUpBound = 0;
    std::int64_t m_lPlayCursor = 0;
    std::int64_t m_lWriteCursor = 0;
};
