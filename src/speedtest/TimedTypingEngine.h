#pragma once
// The clock and the speed samples of a typing engine, alike in the speed test and in free
// input: a pausable clock, the live speed of the characters now standing, a sample every 30
// seconds for the chart, and the typed lines of the last stopped test, which a save writes
// after the engine was cleared.
#include "ITypingEngine.h"

#include <QString>
#include <vector>

class TimedTypingEngine : public ITypingEngine {
public:
    void PauseType() override;
    double GetTime() const override;
    long GetAveSpeed() const override;
    void CalTypeSpeed() override;

    // Read-outs for the window and the tests.
    long TypedCount() const { return m_nTypedCount; }
    long SampleChars() const { return m_nSampleChars; }
    bool Paused() const { return m_bPaused; }
    const std::vector<long>& Samples() const { return m_nSamples; }

protected:
    // The clock part of StartType: clock, samples and the last test's results start afresh.
    void StartClock();
    // The clock part of StopType. The first call stops the clock, ending a running pause first
    // so time spent paused is never test time, and keeps the first nLines typed lines; later
    // calls keep that stop. Gives the test's whole seconds, at least 1.
    long StopClock(const std::vector<QString>& lines, long nLines);
    void ChartPoints(std::vector<long>& nSpeed, std::vector<QString>& sSpeedTime) const;
    // Lines in the code page (in UTF-8 when it cannot spell them), each ended by CR LF, through a
    // work file and one rename.
    static bool WriteLines(const std::vector<QString>& lines, const QString& sFile);

    long m_nTypedCount = 0;  // characters now standing: +1 a character, -1 a Backspace
    double m_fStartTime = 0;
    double m_fPauseTime = 0;
    double m_fStopTime = 0;
    bool m_bStopped = false;
    std::vector<long> m_nSamples;  // empty until the first start; element 0 is always 0
    long m_nSampleChars = 0;
    bool m_bPaused = false;
    std::vector<QString> m_strFinishedLines;
};
