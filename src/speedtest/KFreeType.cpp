#include "KFreeType.h"

#include "TestResults.h"
#include "TestSettings.h"

#include "frame/textmeasures.h"
#include "platform/codepage.h"
#include "platform/files.h"

#include <algorithm>

KFreeType::KFreeType()
{
    Clear();
    m_bEnglish = false;
}

KFreeType::~KFreeType() { WriteNewLineSetting(); }

void KFreeType::Clear()
{
    m_strLines.assign(1, QString());
    m_nTypedCount = 0;
    m_nCurLine = 1;
    m_nCurCol = 0;
    m_bPaused = false;
}

void KFreeType::SaveData(const QString& strLesson)
{
    if (m_nTypedCount == 0)
        return;
    StoreTestRecord(m_fLastAveSpeed, 100, strLesson);
}

QString KFreeType::GetInputLine(long nLine) const
{
    if (nLine == -1)
        nLine = m_nCurLine;
    if (nLine < 1 || nLine > m_nCurLine)
        return {};
    return m_strLines[size_t(nLine - 1)];
}

void KFreeType::CheckString(const QString& strInput)
{
    if (strInput.isEmpty())
        return;
    QString s = strInput;
    NormalizeSpace(s);
    ++m_nTypedCount;
    ++m_nCurCol;
    ++m_nSampleChars;
    m_strLines[size_t(m_nCurLine - 1)] += s;
}

bool KFreeType::SetNextLine()
{
    ++m_nCurLine;
    if (size_t(m_nCurLine) > m_strLines.size())
        m_strLines.emplace_back();
    else
        m_strLines[size_t(m_nCurLine - 1)].clear();
    m_nCurCol = 0;
    return true;
}

void KFreeType::BackSpace()
{
    QString& line = m_strLines[size_t(m_nCurLine - 1)];
    if (m_nCurCol > 0) {
        ++m_nBackSpace;
        --m_nCurCol;
        --m_nTypedCount;
        line.chop(UnitsOfCharacterBefore(line, line.size()));
        return;
    }
    if (m_nCurLine < 2)
        return;
    ++m_nBackSpace;
    --m_nCurLine;
    QString& previous = m_strLines[size_t(m_nCurLine - 1)];
    // Columns count typed characters, not UTF-16 units.
    m_nCurCol = static_cast<long>(previous.toUcs4().size());
    if (m_nCurCol != 0) {
        --m_nTypedCount;
        --m_nCurCol;
        previous.chop(UnitsOfCharacterBefore(previous, previous.size()));
    }
}

void KFreeType::StartType()
{
    StartClock();
}

void KFreeType::StopType()
{
    // Free input judges nothing: its rate stays 0, and the result shows and rates that (the
    // record alone stores 100).
    m_fLastAveSpeed = static_cast<float>(m_nTypedCount * 60 / StopClock(m_strLines, m_nCurLine));
}

bool KFreeType::GetSpeed(std::vector<long>& nSpeed, std::vector<QString>& sSpeedTime)
{
    ChartPoints(nSpeed, sSpeedTime);
    return false;
}

bool KFreeType::GetWrong(std::vector<long>& nWrong, std::vector<QString>& sWrong)
{
    nWrong.assign(1, 0);
    sWrong.assign(1, QString());
    return false;
}

bool KFreeType::SaveInput(const QString& sFile)
{
    // Once a test has ended (and the engine was cleared) the finished lines are the ones to keep,
    // also when Enter has since moved the idle window's cursor box on: nothing typed belongs to
    // the engine until the next test starts.
    const bool finished = m_bStopped && m_nTypedCount == 0;
    const std::vector<QString> current(m_strLines.begin(), m_strLines.begin() + m_nCurLine);
    return WriteLines(finished ? m_strFinishedLines : current, sFile);
}
