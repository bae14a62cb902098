/*
 * Turns the bytes of a lesson file into a title and a flat list of items. A file that cannot be
 * read is turned away before SetLessonText replaces any member, so the previous lesson survives; a
 * readable file without items does replace it.
 */
#include "KeyLesson.h"

#include "platform/codepage.h"
#include "platform/files.h"

KeyLesson::LoadResult KeyLesson::LoadLesson(const QString& path)
{
    if (!FileExists(path))
        return LoadResult::Unreadable;
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes)
        return LoadResult::Unreadable;
    SetLessonText(*bytes);
    return m_strItems.isEmpty() ? LoadResult::NoItems : LoadResult::Loaded;
}

void KeyLesson::SetLessonText(const QByteArray& bytes)
{
    const QStringList lines = SplitLines(FromTextFile(bytes));
    m_strItems.clear();
    m_bHasTitleLine = !lines.isEmpty();
    m_strTitle = m_bHasTitleLine ? lines.first() : QString();
    for (qsizetype i = 1; i < lines.size(); ++i)
        m_strItems += SplitLessonLine(lines[i]);
}

QString KeyLesson::Item(int index) const
{
    return index >= 0 && index < ItemCount() ? m_strItems[index] : QString();
}

int KeyLesson::StartIndex(int savedIndex, int itemCount)
{
    return savedIndex >= 0 && savedIndex < itemCount ? savedIndex : 0;
}

QStringList KeyLesson::SplitLessonLine(const QString& line)
{
    QStringList items;
    // Only the space separates items; a tab is removed from inside its piece, joining its sides.
    for (QString piece : line.split(QLatin1Char(' '))) {
        piece.remove(QLatin1Char('\t'));
        // Tested after the tabs are gone, so a piece of tabs alone adds nothing.
        if (!piece.isEmpty())
            items.append(piece);
    }
    return items;
}

QStringList KeyLesson::SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line:
            // "a\r\nb" gives "a" and "b".
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    // After a final line end start equals the size and nothing is added; a lone "\n" still gives
    // one empty line, hence an empty title.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}
