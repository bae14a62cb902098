/*
 * Runs a lesson as lines of words: it fits words into a prompt line, filters keys, judges typed
 * characters and works out speed and accuracy. SetWords comes first, then StartAt or Restart, then
 * ShowWordLine. For a key, FilterKeyDown starts the clock, without which TypedTextChanged ignores
 * the text; TypedTextChanged judges the character and leaves a mistake pending, and KeyChecked
 * books it. WordIndex is the first word not yet placed on a line, so it runs ahead of the typing,
 * while LineStartIndex stays at the current line's first word.
 */
#include "TextLineEngine.h"

#include "KeyLesson.h"

#include "frame/rounding.h"
#include "platform/keys.h"

#include <algorithm>

void TextLineEngine::SetWords(const QStringList& words)
{
    Words = words;
    WordCount = static_cast<int>(Words.size());
}

void TextLineEngine::StartAt(int savedIndex)
{
    WordIndex = KeyLesson::StartIndex(savedIndex, WordCount);
    // Speed counts words from here, so those before a resumed position do not raise it.
    StartWordIndex = WordIndex;
    m_clock.Reset();
}

void TextLineEngine::Restart()
{
    m_clock.Reset();
    KeyCount = 0;
    RightCount = 0;
    WordIndex = 0;
    StartWordIndex = 0;
    // A mistake judged just before (the lesson's last key) is still booked when the
    // keyboard's verdict comes.
}

QString TextLineEngine::BuildWordLine(const QStringList& words, int& index, const Measure& measure, int lineWidth)
{
    const int count = static_cast<int>(words.size());
    if (index < 0 || index >= count)
        return QString();
    // The first word is placed unmeasured: a word wider than the line still gets a line of its
    // own, and index moves on with each call.
    QString line = words[index] + QLatin1Char(' ');
    ++index;
    while (index < count) {
        const QString longer = line + words[index] + QLatin1Char(' ');
        // The trailing space is measured too, so the space to be typed at the end fits as well.
        if (measure(longer) > lineWidth)
            break;
        line = longer;
        ++index;
    }
    return line;
}

bool TextLineEngine::ShowWordLine(const Measure& measure, int lineWidth)
{
    if (WordIndex >= WordCount)
        return false;
    CurrentPos = 0;
    LineStartIndex = WordIndex;
    PromptLine = BuildWordLine(Words, WordIndex, measure, lineWidth);
    PromptMarks.assign(static_cast<size_t>(PromptLine.size()), Mark::Untyped);
    InputMarks.clear();
    MarkerPos = 0;
    CurrentKey = PromptLine.left(1);
    return true;
}

// Finds the word at a position in the current line by adding up word lengths and one space each.
// With "ab" and "cd" on the line, position 2 (the space) still gives the first word and position 3
// the second.
int TextLineEngine::GetWordIndexAt(int pos) const
{
    int i = LineStartIndex;
    if (i < 0 || i >= WordCount)
        return std::clamp(i, 0, WordCount);
    qsizetype length = Words[i].size();
    while (length < pos) {
        ++i;
        if (i >= WordCount)
            break;
        length += 1 + Words[i].size();
    }
    return i;
}

TextLineEngine::KeyDown TextLineEngine::FilterKeyDown(int& keyCode, int shift)
{
    KeyDown k;
    if (WordCount == 0) {
        keyCode = 0;
        return k;
    }
    // Keys that would move the caret or edit elsewhere are dropped, because judging relies on text
    // growing and shrinking at its end. They return before the clock is started.
    if (keyCode == Vk::Insert || keyCode == Vk::Delete || keyCode == Vk::Tab
        || (keyCode >= Vk::PageUp && keyCode <= Vk::Down)) {
        keyCode = 0;
        return k;
    }
    if (shift & CtrlMask) {
        // Copy, paste, undo and every other Ctrl combination type nothing; Ctrl+Shift and
        // Ctrl+Space switch the input method, whose name shows at key-up.
        if (m_rules.bHints && (keyCode == Vk::Shift || keyCode == Vk::Space || m_bImeSwitched))
            ImeToggleSeen = true;
        // The switch notice may come before or after the Ctrl key-down. This flag lets a later
        // ImeSwitched set ImeToggleSeen; m_bImeSwitched covers the earlier one.
        m_bCtrlSeen = true;
        keyCode = 0;
        return k;
    }
    ImeToggleSeen = false;
    m_bCtrlSeen = false;
    m_bImeSwitched = false;
    // The input method has taken this key, so it neither starts the clock nor unlocks the line.
    if (keyCode == Vk::ProcessKey) {
        k.bErrorSound = SoundMode != 0;
        k.bHint = m_rules.bHints;
        k.strHint = QStringLiteral("Please switch to English input");
        keyCode = 0;
        return k;
    }
    k.bHint = m_rules.bHints;
    if (m_clock.ClockRunning) {
        k.strHint = QStringLiteral("Suspended by PAUSE/BREAK");
        // Pause stops a running clock and returns without unlocking. While the clock is stopped,
        // any key that gets this far starts it again.
        if (keyCode == Vk::Pause) {
            m_clock.Stop();
            k.strHint = QStringLiteral("Input by the current key suggested");
            return k;
        }
    } else {
        m_clock.Start();
        k.strHint = QStringLiteral("Input by the current key suggested");
    }
    k.bPressKey = true;
    // Enter counts as a space only at the line's last place, which holds the trailing space: for
    // "ab " that is position 2.
    if (m_rules.bEnterAsSpace && keyCode == Vk::Return && CurrentPos == PromptLine.size() - 1) {
        keyCode = Vk::Space;
        k.bEnterAsSpace = true;
    }
    k.bUnlock = true;
    return k;
}

void TextLineEngine::ImeSwitched()
{
    m_bImeSwitched = true;
    if (m_rules.bHints && m_bCtrlSeen)
        ImeToggleSeen = true;
}

QString TextLineEngine::ImeHintAfterKeyUp(const QString& imeName) const
{
    if (!ImeToggleSeen || imeName.isEmpty())
        return QString();
    return QStringLiteral("The current input method") + imeName;
}

void TextLineEngine::MarkNext()
{
    if (CurrentPos < PromptLine.size()) {
        PromptMarks[static_cast<size_t>(CurrentPos)] = Mark::Untyped;
        MarkerPos = CurrentPos;
        CurrentKey = PromptLine.mid(CurrentPos, 1);
    }
}

TextLineEngine::Change TextLineEngine::TypedTextChanged(const QString& text, const Measure& measure, int lineWidth)
{
    Change c;
    // An unchanged length is no typing, so emptying the typed line after a new line, when
    // CurrentPos is already 0, is not judged.
    if (WordCount == 0 || !m_clock.ClockRunning || text.size() == CurrentPos)
        return c;
    c.bHandled = true;
    const int oldPos = CurrentPos;
    const int length = static_cast<int>(std::min<qsizetype>(text.size(), INT16_MAX));
    // One change counts as one key however much the text grew: only the character at oldPos is
    // judged, and further new ones stay untyped.
    if (length > oldPos) {
        ++KeyCount;
        c.bJudged = true;
        c.bRight = !CurrentKey.isEmpty() && text[oldPos] == CurrentKey[0];
        if (c.bRight) {
            ++RightCount;
            if (SoundMode == 1) {
                c.sound = Sound::Type;
            } else if (SoundMode == 2) {
                c.sound = Sound::Note;
                c.nNoteCode = CurrentKey[0].unicode();
            }
            m_pendingMistake = QChar();
        } else {
            if (SoundMode != 0)
                c.sound = Sound::Error;
            // The character the learner was meant to type here; a space books nothing.
            m_pendingMistake = m_rules.bMistakes && !CurrentKey.isEmpty() ? CurrentKey[0] : QChar();
        }
        const Mark mark = c.bRight ? Mark::Right : Mark::Wrong;
        InputMarks.resize(static_cast<size_t>(length), Mark::Untyped);
        InputMarks[static_cast<size_t>(oldPos)] = mark;
        if (oldPos < PromptLine.size())
            PromptMarks[static_cast<size_t>(oldPos)] = mark;
        if (MarkerPos == oldPos)
            MarkerPos = -1;
    } else {
        // Backspace: every place erased is untyped again; nothing is counted or booked.
        for (int i = length; i <= oldPos && i < PromptLine.size(); ++i)
            PromptMarks[static_cast<size_t>(i)] = Mark::Untyped;
        InputMarks.resize(static_cast<size_t>(length));
        MarkerPos = -1;
    }
    CurrentPos = static_cast<std::int16_t>(length);
    // A line ends by length alone, wrong characters included. WordIndex already points past this
    // line, so reaching WordCount means the last line is done.
    if (CurrentPos >= PromptLine.size()) {
        if (WordIndex >= WordCount) {
            m_clock.Stop();
            c.bLessonDone = true;
            return c;
        }
        ShowWordLine(measure, lineWidth);
        c.bNewLine = true;
        return c;
    }
    MarkNext();
    return c;
}

// The pending mistake is cleared as it is taken, so one wrong key cannot be booked twice. With
// none pending, the null character lies outside the bookable range and the result is false.
bool TextLineEngine::KeyChecked()
{
    const QChar judged = m_pendingMistake;
    m_pendingMistake = QChar();
    if (WordCount == 0)
        return false;
    return MistakeCount.AddMistake(judged);
}

TextLineEngine::Status TextLineEngine::ComputeStatus() const
{
    Status s;
    const int w = SavedIndex();
    s.nSeconds = RoundSeconds(m_clock.Seconds());
    // Words per minute, cut to a whole number: 30 words in 45 seconds give 40. The product is
    // formed in 64 bits so that it cannot overflow an int.
    s.nSpeed = static_cast<int>(static_cast<long long>(w - StartWordIndex) * 60 / s.nSeconds);
    s.bAccuracy = KeyCount > 0;
    // Without a counted key there is no accuracy, which also avoids dividing by zero. The
    // percentage is cut, not rounded: 2 right of 3 give 66.
    if (s.bAccuracy)
        s.nAccuracy = static_cast<int>(static_cast<long long>(RightCount) * 100 / KeyCount);
    return s;
}
