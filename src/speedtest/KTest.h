#pragma once
// KTest: the typing engine of the speed test, with no window. It reads the test text, breaks it
// into text lines narrower than the typing rows, keeps beside each text line the line typed and
// a state per character, counts, runs a pausable clock, takes speed samples, and stores the
// result in the user's records. The window makes every typing, drawing and timing decision and
// calls the engine for each character, line change and status refresh.
//
// Lines and columns are numbered as the window counts them: lines from 1 (-1 stands for the
// current line), columns from 0.
#include "TimedTypingEngine.h"

#include <QString>
#include <cstdint>
#include <vector>

class KTest : public TimedTypingEngine {
public:
    // Character states.
    enum : std::uint8_t { Untyped = 0, Right = 1, Wrong = 2 };

    // More text than anyone types in the longest test (999 minutes at 1500 characters a
    // minute). A longer file is taken up to there: the rest could never be reached, and breaking
    // a huge file (a whole book or a log among the texts) into lines would hold the window up
    // for seconds and take gigabytes.
    static constexpr long kLongestText = 999L * 1500;

    KTest();
    // Writes the test settings of the current user.
    ~KTest() override;
    KTest(const KTest&) = delete;
    KTest& operator=(const KTest&) = delete;

    // Forgets the text and the typing; the results of a finished test stay readable.
    void Clear() override;
    // Loads the test text of the current test mode into a fresh text (any earlier text and
    // typing are dropped first); the English mark is the window's and stays as it is.
    // False, with the engine left empty, when the file is missing, unreadable or has no
    // character.
    bool LoadLesson();
    void SaveData(const QString& strLesson) override;

    QString LoadTestLine(long nLine) const;
    QString GetInputLine(long nLine) const override;
    // State of column nPos of line nLine; strInput gets the character typed there ("" if none).
    int IsRightKey(QString& strInput, long nPos, long nLine) const;

    void CheckString(const QString& strInput) override;
    bool SetNextLine() override;
    void BackSpace() override;

    void StartType() override;
    void StopType() override;
    // Characters now standing a minute (net of Backspace), each character counted once.
    long GetAveSpeed() const override;
    long GetRightRate() const;
    long GetProgress() const;

    bool GetSpeed(std::vector<long>& nSpeed, std::vector<QString>& sSpeedTime) override;
    bool GetWrong(std::vector<long>& nWrong, std::vector<QString>& sWrong) override;
    bool SaveInput(const QString& sFile) override;

    // Read-outs for the window and the tests.
    long LineCount() const { return m_nLineCount; }
    long CurLine() const { return m_nCurLine; }
    long RightCount() const { return m_nRightCount; }
    long WrongCount() const { return m_nWrongCount; }
    long TextChars() const { return m_nTextChars; }

private:
    bool LoadLessonFile(const QString& path, bool bPicked);
    // False once the text holds kLongestText characters: nothing more is taken.
    bool AddTextLine(const QString& line, int& width);
    static void SortWrong(std::vector<long>& counts, std::vector<QString>& chars);
    long LineIndex(long nLine) const;

    std::vector<QString> m_strTextLines;  // [line - 1]
    std::vector<QString> m_strLines;      // typed lines, [line - 1]
    // States per line, as long as the line's typed part; everything past it is untyped.
    std::vector<std::vector<std::uint8_t>> m_nCharState;

    long m_nRightCount = 0;
    long m_nWrongCount = 0;
    // Characters beyond the basic plane now standing, each typed into two columns.
    long m_nTypedPairs = 0;
    long m_nTextChars = 0;
    long m_nLineCount = 0;
    long m_nCurLine = 1;
};
