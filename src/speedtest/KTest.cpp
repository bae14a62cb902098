#include "KTest.h"

#include "TestResults.h"
#include "TestSettings.h"

#include "frame/Globals.h"
#include "frame/rounding.h"
#include "frame/textmeasures.h"
#include "users/recordfiles.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "users/IUserRecord.h"
#include "users/exchangesort.h"
#include "users/recordsaving.h"
#include "users/userfolder.h"

#include <algorithm>
#include <utility>

namespace {

// Signs that are not counted as wrongly typed characters: for a double-byte character the
// full-width punctuation, for any other the space and ASCII punctuation.
const QString kWideSeparators = QStringLiteral(u" \uFF0C\u3002\uFF01\u00B7\u3001\u00D7\u2026\uFF08\uFF09\uFF5B"
                                               u"\uFF5D\u3014\u3015\uFF1A\uFF1B\u201C\u201D\u2018\u2019\uFF1F");
const QString kNarrowSeparators = QStringLiteral(" ,.!(){}[]<>:;\"'?-+=\\/|*&^%$#@~`_");

bool IsSeparator(QChar c)
{
    return (DisplayWidth(char32_t(c.unicode())) == 2 ? kWideSeparators : kNarrowSeparators).contains(c);
}

// Entries and the sum of their counts: any accepted mistake changes one of them.
std::pair<long, long> MistakeTotals(IUserRecord& store)
{
    const qint16 n = store.MistakeCNRecordAmount();
    long total = 0;
    for (qint16 i = 0; i < n; ++i) {
        QString word;
        qint16 amount = 0;
        store.GetMistakeCNRecord(i, word, amount, n);
        total += amount;
    }
    return {n, total};
}

bool AsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// A character beyond the basic plane (a rare Chinese character, an emoji) is two UTF-16 units of
// a line and so takes two of its columns; it is always kept, typed and taken back whole.
bool PairAt(const QString& s, qsizetype i)
{
    return i >= 0 && i + 1 < s.size() && s.at(i).isHighSurrogate() && s.at(i + 1).isLowSurrogate();
}

// The text character typed wrong at a wrong column: the whole character, also for either half of
// a character in two columns; "" for the second half when the first was wrong too, so the
// character counts once.
QString WrongCharacter(const QString& text, const std::vector<std::uint8_t>& states, qsizetype col)
{
    if (PairAt(text, col))
        return text.mid(col, 2);
    if (PairAt(text, col - 1))
        return states[static_cast<size_t>(col - 1)] == KTest::Wrong ? QString() : text.mid(col - 1, 2);
    return QString(text.at(col));
}

} // namespace

KTest::KTest()
{
    Clear();
    m_bEnglish = false;
}

KTest::~KTest() { WriteTestSettings(); }

void KTest::Clear()
{
    m_strTextLines.clear();
    m_strLines.clear();
    m_nCharState.clear();
    m_nRightCount = 0;
    m_nWrongCount = 0;
    m_nTypedCount = 0;
    m_nTypedPairs = 0;
    m_nTextChars = 0;
    m_nLineCount = 0;
    m_nCurLine = 1;
    m_nCurCol = 0;
    m_bPaused = false;
}

bool KTest::LoadLesson()
{
    const int mode = std::clamp(g_nTestMode, 0, 2);
    return LoadLessonFile(g_strTestFile[mode], mode == 1);
}

bool KTest::LoadLessonFile(const QString& path, bool bPicked)
{
    // Whatever was loaded before goes first, so a failed load never leaves a half text or the
    // typing of an earlier one behind.
    Clear();
    // A printed text is a file the user picked: its path is used exactly. Any text may be UTF-8,
    // as a learner's own texts among the program's are.
    const auto bytes = bPicked ? ReadFileExactly(path) : FileExists(path) ? ReadWholeFile(path) : std::nullopt;
    if (!bytes)
        return false;
    const QString text = FromTextFile(*bytes);
    int width = 0;
    qsizetype start = 0;
    while (start <= text.size()) {
        // CR LF ends a line, and so do a lone CR and a lone LF: neither can be typed in a line.
        qsizetype end = start;
        while (end < text.size() && text.at(end) != QLatin1Char('\n') && text.at(end) != QLatin1Char('\r'))
            ++end;
        if (!AddTextLine(text.mid(start, end - start), width))
            break;
        const bool crLf = end + 1 < text.size() && text.at(end) == QLatin1Char('\r') && text.at(end + 1) == QLatin1Char('\n');
        start = end + (crLf ? 2 : 1);
    }
    if (m_nLineCount == 0) {
        Clear();
        return false;
    }
    m_strLines.assign(static_cast<size_t>(m_nLineCount), QString());
    m_nCharState.assign(static_cast<size_t>(m_nLineCount), {});
    m_nCurLine = 1;
    m_nCurCol = 0;
    return true;
}

bool KTest::AddTextLine(const QString& line, int& width)
{
    if (line.isEmpty())
        return true;
    m_strTextLines.emplace_back();
    ++m_nLineCount;
    width = 0;
    const long maxCols = std::max(1L, m_nMaxCols);
    qsizetype i = 0;
    while (i < line.size() && m_nTextChars < kLongestText) {
        qsizetype j = PairAt(line, i) ? i + 2 : i + 1;
        // A run of letters is one unit; the one at the text's end is cut there.
        const qsizetype room = kLongestText - m_nTextChars;
        if (AsciiLetter(line[i]))
            while (j < line.size() && j - i < room && AsciiLetter(line[j]))
                ++j;
        QString unit = line.mid(i, j - i);
        NormalizeSpace(unit);
        // A tab is shown and compared as a plain space, as the ideographic space is: the test
        // takes no Tab key, so a tab of a learner's own text could never be typed right.
        if (unit == QLatin1String("\t"))
            unit = QStringLiteral(" ");
        const int unitWidth = AsciiLetter(unit[0]) ? int(unit.size()) : DisplayWidth(unit);
        if (!m_strTextLines.back().isEmpty() && width + unitWidth >= maxCols) {
            m_strTextLines.emplace_back();
            ++m_nLineCount;
            width = 0;
        }
        m_strTextLines.back() += unit;
        m_nTextChars += unit.size();
        width += unitWidth;
        i = j;
    }
    return m_nTextChars < kLongestText;
}

long KTest::LineIndex(long nLine) const
{
    const long line = nLine == -1 ? m_nCurLine : nLine;
    return line >= 1 && line <= static_cast<long>(m_strTextLines.size()) ? line - 1 : -1;
}

QString KTest::LoadTestLine(long nLine) const
{
    const long i = LineIndex(nLine);
    return i < 0 ? QString() : m_strTextLines[static_cast<size_t>(i)];
}

QString KTest::GetInputLine(long nLine) const
{
    const long i = LineIndex(nLine);
    return i < 0 ? QString() : m_strLines[static_cast<size_t>(i)];
}

int KTest::IsRightKey(QString& strInput, long nPos, long nLine) const
{
    strInput.clear();
    const long i = LineIndex(nLine);
    if (i < 0 || nPos < 0)
        return Untyped;
    const QString& typed = m_strLines[static_cast<size_t>(i)];
    if (nPos < typed.size())
        strInput = typed.at(nPos);
    const auto& states = m_nCharState[static_cast<size_t>(i)];
    return nPos < static_cast<long>(states.size()) ? int(states[static_cast<size_t>(nPos)]) : int(Untyped);
}

void KTest::CheckString(const QString& strInput)
{
    if (strInput.isEmpty() || m_nLineCount == 0)
        return;
    QString input = strInput;
    NormalizeSpace(input);
    const size_t line = static_cast<size_t>(m_nCurLine - 1);
    if (PairAt(input, 0) && input.size() == 2 && m_strTextLines[line].mid(m_nCurCol, 2) == input) {
        // The text's own character beyond the basic plane: one right character in its two
        // columns.
        m_nTypedCount += 2;
        ++m_nTypedPairs;
        m_nCurCol += 2;
        ++m_nSampleChars;
        m_strLines[line] += input;
        m_nCharState[line].resize(static_cast<size_t>(m_nCurCol), Untyped);
        m_nCharState[line][static_cast<size_t>(m_nCurCol - 2)] = Right;
        m_nCharState[line][static_cast<size_t>(m_nCurCol - 1)] = Right;
        ++m_nRightCount;
        return;
    }
    // One character per call; any other character outside the basic plane cannot match the
    // text there, and must not shift the columns by taking two places.
    if (input.size() != 1)
        input = QString(QChar::ReplacementCharacter);
    ++m_nTypedCount;
    ++m_nCurCol;
    ++m_nSampleChars;
    m_strLines[line] += input;
    auto& states = m_nCharState[line];
    if (static_cast<long>(states.size()) < m_nCurCol)
        states.resize(static_cast<size_t>(m_nCurCol), Untyped);
    const QString& text = m_strTextLines[line];
    const bool right = m_nCurCol <= text.size() && text.at(m_nCurCol - 1) == input.at(0);
    states[static_cast<size_t>(m_nCurCol - 1)] = static_cast<std::uint8_t>(right ? Right : Wrong);
    ++(right ? m_nRightCount : m_nWrongCount);
}

void KTest::BackSpace()
{
    if (m_nLineCount == 0)
        return;
    if (m_nCurCol == 0) {
        if (m_nCurLine < 2)
            return;
        --m_nCurLine;
        m_nCurCol = m_strTextLines[static_cast<size_t>(m_nCurLine - 1)].size();
    }
    const size_t line = static_cast<size_t>(m_nCurLine - 1);
    const long n = static_cast<long>(UnitsOfCharacterBefore(m_strLines[line], m_nCurCol));
    ++m_nBackSpace;
    m_nCurCol -= n;
    m_nTypedCount -= n;
    if (n == 2 && m_nTypedPairs > 0)
        --m_nTypedPairs;
    auto& states = m_nCharState[line];
    if (static_cast<long>(states.size()) > m_nCurCol)
        states.resize(static_cast<size_t>(m_nCurCol));
    m_strLines[line].truncate(m_nCurCol);
}

bool KTest::SetNextLine()
{
    if (m_nCurLine >= m_nLineCount)
        return false;
    ++m_nCurLine;
    m_nCurCol = 0;
    return true;
}

void KTest::StartType() { StartClock(); }

void KTest::StopType()
{
    const long seconds = StopClock(m_strLines, m_nCurLine);
    m_fLastAveSpeed = static_cast<float>((m_nRightCount + m_nWrongCount) * 60 / seconds);
    m_fLastRate = static_cast<float>(GetRightRate());
}

long KTest::GetRightRate() const
{
    const long judged = m_nRightCount + m_nWrongCount;
    return judged == 0 ? 0 : m_nRightCount * 100 / judged;
}

long KTest::GetAveSpeed() const
{
    // A character beyond the basic plane stands in two columns but is one character typed, as
    // the final speed counts it.
    return (m_nTypedCount - m_nTypedPairs) * 60 / RoundSeconds(GetTime());
}

long KTest::GetProgress() const { return m_nTextChars == 0 ? 0 : m_nTypedCount * 100 / m_nTextChars; }

bool KTest::GetSpeed(std::vector<long>& nSpeed, std::vector<QString>& sSpeedTime)
{
    // A test with nothing judged has no chart.
    if (m_nRightCount + m_nWrongCount == 0) {
        nSpeed.assign(1, 0);
        sSpeedTime.assign(1, QString());
        return false;
    }
    ChartPoints(nSpeed, sSpeedTime);
    return false;
}

bool KTest::GetWrong(std::vector<long>& nWrong, std::vector<QString>& sWrong)
{
    nWrong.assign(1, 0);
    sWrong.assign(1, QString());
    std::vector<long> counts;
    std::vector<QString> chars;
    for (size_t line = 0; line < m_nCharState.size(); ++line) {
        const auto& states = m_nCharState[line];
        const QString& text = m_strTextLines[line];
        for (size_t col = 0; col < states.size(); ++col) {
            if (states[col] == Untyped)
                break;
            if (states[col] != Wrong || static_cast<qsizetype>(col) >= text.size())
                continue;
            const QString c = WrongCharacter(text, states, static_cast<qsizetype>(col));
            if (c.isEmpty() || IsSeparator(c.at(0)))
                continue;
            const auto found = std::find(chars.begin(), chars.end(), c);
            if (found != chars.end()) {
                ++counts[static_cast<size_t>(found - chars.begin())];
            } else {
                chars.push_back(c);
                counts.push_back(1);
            }
        }
    }
    if (chars.empty())
        return false;
    SortWrong(counts, chars);
    nWrong = std::move(counts);
    sWrong = std::move(chars);
    return true;
}

void KTest::SortWrong(std::vector<long>& counts, std::vector<QString>& chars)
{
    struct Entry {
        long count;
        QString ch;
    };
    std::vector<Entry> entries;
    for (size_t i = 0; i < counts.size(); ++i)
        entries.push_back({counts[i], chars[i]});
    ExchangeSort(entries, [](const Entry& e) { return static_cast<double>(e.count); });
    for (size_t i = 0; i < entries.size(); ++i) {
        counts[i] = entries[i].count;
        chars[i] = entries[i].ch;
    }
}

void KTest::SaveData(const QString& strLesson)
{
    if (m_nCurLine == 1 && m_nCurCol == 0 && m_nTextChars == 0)
        return;
    const QString folder = UserFolder(g_strUserName);
    if (folder.isEmpty())
        return;

    StoreTestRecord(m_bEnglish ? static_cast<float>(static_cast<long>(m_fLastAveSpeed) / 5) : m_fLastAveSpeed,
                    m_fLastRate, strLesson);

    IUserRecord store;
    store.CurrentUser(g_strUserName);
    if (m_bEnglish)
        return;
    // A list that could not be read is not opened: what this test adds to an empty one is what
    // it would have added, and whether anything is lost by keeping the file as it is.
    const QString mistakes = folder + MistakeRecordFileName(1);
    const int unreadable = UnreadableMistakeFileError(mistakes);
    if (unreadable == 0)
        store.OpenMistakeRecord(1);
    const auto before = MistakeTotals(store);
    const size_t lines = std::min<size_t>(static_cast<size_t>(m_nCurLine), m_nCharState.size());
    for (size_t line = 0; line < lines; ++line) {
        const auto& states = m_nCharState[line];
        const QString& text = m_strTextLines[line];
        for (size_t col = 0; col < states.size() && static_cast<qsizetype>(col) < text.size(); ++col) {
            if (states[col] != Wrong)
                continue;
            // The store turns the flag to English for an ASCII character; every cell asks for
            // the Chinese list afresh.
            qint16 flag = 1;
            const QString c = WrongCharacter(text, states, static_cast<qsizetype>(col));
            if (!c.isEmpty())
                store.AddMistakeRecord(c, 1, flag);
        }
    }
    if (MistakeTotals(store) == before)
        return;
    if (unreadable != 0)
        NoteNotSavedOver(mistakes, unreadable);
    else
        store.SaveMistakeRecordFile(1);
}

bool KTest::SaveInput(const QString& sFile)
{
    const std::vector<QString>* lines = &m_strFinishedLines;
    std::vector<QString> current;
    if (m_nLineCount > 0) {
        current.assign(m_strLines.begin(), m_strLines.begin() + std::min<long>(m_nCurLine, m_nLineCount));
        lines = &current;
    }
    return WriteLines(*lines, sFile);
}
