#include "speedtest/IDSClass.h"

#include <limits>

namespace {

// n x 4 / 5 and n x 6 / 5 to the nearest integer: a fifth never ends in a half, so there is no
// tie to settle, and integers keep the products exact for every rate.
std::int32_t FifthsRounded(std::int64_t rate, int fifths)
{
    const std::int64_t product = rate * fifths;
    return static_cast<std::int32_t>((product + (product >= 0 ? 2 : -2)) / 5);
}

} // namespace

bool IDSClass::InitDSound(const QWidget* hwnd)
{
    // The window only said whose sound it was; the output here belongs to the program.
    (void)hwnd;
    if (!m_buffer)
        m_buffer = std::make_unique<WaveBuffer>();
    return m_buffer->OpenDevice();
}

bool IDSClass::LoadWaveFile(const QString& FileName)
{
    if (!m_buffer)
        return false;
    m_buffer->Stop();
    if (!m_buffer->Load(FileName))
        return false;
    m_lDefaultFrequency = m_buffer->SampleRate();
    m_lSampleRate = m_lDefaultFrequency;
    m_lPlayFrequency = m_lDefaultFrequency;
    m_lLowBound = FifthsRounded(m_lDefaultFrequency, 4);
    m_lUpBound = FifthsRounded(m_lDefaultFrequency, 6);
    return true;
}

void IDSClass::SetFrequencyRange(std::int32_t lowBound, std::int32_t upBound)
{
    m_lLowBound = lowBound;
    m_lUpBound = upBound;
}

std::int32_t IDSClass::GetPlayfrequency() const { return Loaded() ? m_lPlayFrequency : 0; }

void IDSClass::SetPlayFrequency(std::int32_t lFrequency)
{
    if (lFrequency < m_lLowBound || lFrequency > m_lUpBound)
        return;
    m_lPlayFrequency = lFrequency;
    if (Loaded())
        m_buffer->SetFrequency(lFrequency);
}

void IDSClass::PlayDefault()
{
    if (Loaded())
        m_buffer->Play(false);
}

void IDSClass::PlayLoop()
{
    if (Loaded())
        m_buffer->Play(true);
}

void IDSClass::StopPlaying()
{
    if (Loaded())
        m_buffer->Stop();
}

std::int64_t IDSClass::GetCurrentPosition()
{
    if (Loaded()) {
        m_lPlayCursor = m_buffer->PlayPosition();
        // The buffer is written whole before it plays, so nothing is ahead of the play cursor.
        m_lWriteCursor = m_lPlayCursor;
    }
    return PositionOfCursor(m_lPlayCursor, m_lSampleRate);
}

void IDSClass::SetCurrentPosition(std::int64_t nPercent)
{
    if (!Loaded())
        return;
    const std::int64_t cursor = CursorOfPosition(nPercent, m_lSampleRate, m_buffer->BlockAlign());
    if (cursor < 0 || cursor >= m_buffer->SizeInBytes())
        return;
    m_buffer->SetPlayPosition(cursor);
}

void IDSClass::Class_Terminate()
{
    if (!m_buffer)
        return;
    m_buffer->Stop();
    m_buffer->Unload();
    m_buffer.reset();
}

std::int64_t IDSClass::PositionOfCursor(std::int64_t cursor, std::int64_t sampleRate)
{
    return sampleRate > 0 ? cursor * 100 / sampleRate : 0;
}

std::int64_t IDSClass::CursorOfPosition(std::int64_t position, std::int64_t sampleRate, int nBlockAlign)
{
    // A position too far out for the product lies past any file's end (or before its start).
    if (sampleRate > 0 && position > std::numeric_limits<std::int64_t>::max() / sampleRate)
        return std::numeric_limits<std::int64_t>::max();
    if (sampleRate > 0 && position < std::numeric_limits<std::int64_t>::min() / sampleRate)
        return -1;
    const std::int64_t cursor = position * sampleRate / 100;
    if (nBlockAlign <= 0 || cursor < 0)
        return cursor;
    return cursor - cursor % nBlockAlign;
}
