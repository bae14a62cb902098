#pragma once
// What the speed-test engine and the free-input engine have in common, and what the result
// dialog reads from whichever of them ran the test.
#include <QString>
#include <vector>

class ITypingEngine {
public:
    virtual ~ITypingEngine() = default;

    // Result dialog. Chart points of speed over time, at most 10: speed in characters a minute
    // and the time of the point in minutes as text. Element 0 of each list is the first point;
    // an engine with nothing to show gives one point of 0 and "". The result means nothing.
    virtual bool GetSpeed(std::vector<long>& nSpeed, std::vector<QString>& sSpeedTime) = 0;
    // The wrongly typed characters with their counts, most frequent first; false (and one
    // entry of 0 and "") when there are none.
    virtual bool GetWrong(std::vector<long>& nWrong, std::vector<QString>& sWrong) = 0;

    // Common operations of both engines.
    virtual void Clear() = 0;
    virtual void SaveData(const QString& strLesson) = 0;
    virtual QString GetInputLine(long nLine) const = 0;
    virtual void CheckString(const QString& strInput) = 0;
    virtual bool SetNextLine() = 0;
    virtual void BackSpace() = 0;
    virtual void StartType() = 0;
    virtual void PauseType() = 0;
    virtual void StopType() = 0;
    virtual double GetTime() const = 0;
    virtual long GetAveSpeed() const = 0;
    virtual void CalTypeSpeed() = 0;
    // Writes the typed lines to a text file; false when the file could not be written (the
    // old file then stays as it was).
    virtual bool SaveInput(const QString& sFile) = 0;

    // Final average speed (characters a minute) and correct rate (percent) of the last test,
    // whole numbers; 0 until the test is stopped.
    float m_fLastAveSpeed = 0;
    float m_fLastRate = 0;
    // Backspace presses that removed a character in the test.
    long m_nBackSpace = 0;

    // Characters typed on the current line: the 0-based column of the next one.
    long m_nCurCol = 0;
    // Row limit in half-width cells, set by the window before a text is loaded.
    long m_nMaxCols = 1;
    // The test is marked English (the speed-test window sets it from its lesson chooser): speed
    // unit, key sound and whether mistakes are recorded.
    bool m_bEnglish = false;
};
