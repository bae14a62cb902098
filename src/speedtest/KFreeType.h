#pragma once
// KFreeType: the typing engine of free input, with no window. The user types from paper with no
// text to compare against: the engine keeps the typed lines, counts characters and Backspace
// presses, runs a pausable clock, takes a speed sample every 30 seconds, stores one record when
// a test ends with something typed, and writes the typed lines to a file on request.
//
// Lines are numbered from 1 (-1 stands for the current line).
#include "ITypingEngine.h"

#include <QString>
#include <vector>

class KFreeType : public ITypingEngine {
public:
    KFreeType();
    // Writes the line-break setting of the current user.
    ~KFreeType() override;
    KFreeType(const KFreeType&) = delete;
    KFreeType& operator=(const KFreeType&) = delete;

    // One empty line and nothing typed; the results of a finished test stay readable.
    void Clear() override;
    // Stores the finished test's record when anything is left typed: characters a minute, or
    // words a minute (characters \ 5) when every typed character is single-byte, which also
    // marks the test English; correct rate 100.
    void SaveData(const QString& strLesson) override;
    QString GetInputLine(long nLine) const override;
    void CheckString(const QString& strInput) override;
    bool SetNextLine() override;
    void BackSpace() override;

    void StartType() override;
    void PauseType() override;
    // Ends a running pause first, so time spent paused is never test time.
    void StopType() override;
    double GetTime() const override;
    long GetAveSpeed() const override;
    void CalTypeSpeed() override;

    bool GetSpeed(std::vector<long>& nSpeed, std::vector<QString>& sSpeedTime) override;
    // Free input has no wrong characters.
    bool GetWrong(std::vector<long>& nWrong, std::vector<QString>& sWrong) override;
    // The lines of the test being typed or, once it ended, of the finished one; in the code
    // page with CR LF, through a work file and one rename. False when the file could not be
    // written.
    bool SaveInput(const QString& sFile) override;

    // Read-outs for the window and the tests.
    long CurLine() const { return m_nCurLine; }
    long TypedCount() const { return m_nTypedCount; }
    long SampleChars() const { return m_nSampleChars; }
    bool Paused() const { return m_bPaused; }
    const std::vector<long>& Samples() const { return m_nSamples; }

private:
    std::vector<QString> m_strLines;  // [line - 1]; may hold emptied lines past m_nCurLine
    std::vector<QString> m_strFinishedLines;
    long m_nTypedCount = 0;
    long m_nCurLine = 1;
    double m_fStartTime = 0;
    double m_fPauseTime = 0;
    double m_fStopTime = 0;
    bool m_bStopped = false;
    std::vector<long> m_nSamples;  // empty until the first start; element 0 is always 0
    long m_nSampleChars = 0;
    bool m_bPaused = false;
};
