#include "TimedTypingEngine.h"

#include "TestResults.h"

#include "frame/rounding.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/files.h"

#include <algorithm>

void TimedTypingEngine::StartClock()
{
    m_fStartTime = MonotonicSeconds();
    m_fPauseTime = 0;
    m_fStopTime = 0;
    m_bStopped = false;
    m_fLastAveSpeed = 0;
    m_fLastRate = 0;
    m_nBackSpace = 0;
    m_nSamples.assign(1, 0);
    m_nSampleChars = 0;
    m_bPaused = false;
    m_strFinishedLines.clear();
}

void TimedTypingEngine::PauseType()
{
    const double now = MonotonicSeconds();
    if (!m_bPaused) {
        m_fPauseTime = now;
        m_bPaused = true;
    } else {
        m_fStartTime = now + m_fStartTime - m_fPauseTime;
        m_bPaused = false;
    }
}

long TimedTypingEngine::StopClock(const std::vector<QString>& lines, long nLines)
{
    if (!m_bStopped) {
        if (m_bPaused)
            PauseType();
        m_fStopTime = MonotonicSeconds();
        m_bStopped = true;
        const long kept = std::clamp<long>(nLines, 0, static_cast<long>(lines.size()));
        m_strFinishedLines.assign(lines.begin(), lines.begin() + kept);
    }
    return RoundSeconds(m_fStopTime - m_fStartTime);
}

double TimedTypingEngine::GetTime() const
{
    // The clock stands still through a pause, as it does once the test stops: what is read
    // while paused (the status row at a finish, or after a new layout) is the time typed.
    const double now = m_bStopped ? m_fStopTime : m_bPaused ? m_fPauseTime : MonotonicSeconds();
    return now - m_fStartTime;
}

long TimedTypingEngine::GetAveSpeed() const { return m_nTypedCount * 60 / RoundSeconds(GetTime()); }

void TimedTypingEngine::CalTypeSpeed()
{
    if (m_nSamples.empty())
        m_nSamples.assign(1, 0);
    m_nSamples.push_back(m_nSampleChars * 2);
    m_nSampleChars = 0;
}

void TimedTypingEngine::ChartPoints(std::vector<long>& nSpeed, std::vector<QString>& sSpeedTime) const
{
    SpeedChartPoints(m_nSamples, m_fLastAveSpeed, GetTime(), nSpeed, sSpeedTime);
}

bool TimedTypingEngine::WriteLines(const std::vector<QString>& lines, const QString& sFile)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // In the code page, unless it cannot spell a letter typed (a German sharp s, an emoji an
    // input method committed), which it would save as "?": such a text is saved in UTF-8, as a
    // picked text file is read back.
    QByteArray bytes = ToAnsi(text);
    if (FromAnsi(bytes) != text)
        bytes = text.toUtf8();
    // The path comes from the save dialog: used exactly as chosen.
    return ReplaceFileExactly(sFile, bytes);
}
