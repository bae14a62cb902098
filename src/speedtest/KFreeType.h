#pragma once
// KFreeType: the typing engine of free input, with no window. The user types from paper with no
// text to compare against: the engine keeps the typed lines, counts characters and Backspace
// presses, runs a pausable clock, takes a speed sample every 30 seconds, stores one record when
// a test ends with something typed, and writes the typed lines to a file on request.
//
// Lines are numbered from 1 (-1 stands for the current line).
#include "TimedTypingEngine.h"

#include <QString>
#include <vector>

class KFreeType : public TimedTypingEngine {
public:
    KFreeType();
    // Writes the line-break setting of the current user.
    ~KFreeType() override;
    KFreeType(const KFreeType&) = delete;
    KFreeType& operator=(const KFreeType&) = delete;

    // One empty line and nothing typed; the results of a finished test stay readable.
    void Clear() override;
    // Stores the finished test's record when anything is left typed: characters a minute,
    // correct rate 100.
    void SaveData(const QString& strLesson) override;
    QString GetInputLine(long nLine) const override;
    void CheckString(const QString& strInput) override;
    bool SetNextLine() override;
    void BackSpace() override;

    void StartType() override;
    void StopType() override;

    bool GetSpeed(std::vector<long>& nSpeed, std::vector<QString>& sSpeedTime) override;
    // Free input has no wrong characters.
    bool GetWrong(std::vector<long>& nWrong, std::vector<QString>& sWrong) override;
    // The lines of the test being typed or, once it ended, of the finished one; in the code
    // page (UTF-8 when it cannot spell them) with CR LF, through a work file and one rename.
    // False when the file could not be written.
    bool SaveInput(const QString& sFile) override;

    // Read-outs for the window and the tests.
    long CurLine() const { return m_nCurLine; }

private:
    std::vector<QString> m_strLines;  // [line - 1]; may hold emptied lines past m_nCurLine
    long m_nCurLine = 1;
};
