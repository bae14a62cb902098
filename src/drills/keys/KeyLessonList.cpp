#include "KeyLessonList.h"

#include "KeyLesson.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>

namespace {

// The title is all the list needs, and it stands in a lesson's first lines: a file is read only
// as far as that, so a huge file among the lessons (a log or a book saved there) is not read
// whole each time the list opens.
constexpr qint64 kTitleBytes = 64 * 1024;

std::optional<QString> TitleOfFile(const QString& path)
{
    for (qint64 limit = kTitleBytes;; limit *= 2) {
        std::optional<QByteArray> head = ReadFileHead(path, limit);
        if (!head)
            return std::nullopt;
        if (head->size() < limit)
            return KeyLessonListTitle(*head);
        // Only whole lines count: the last one read may go on, and a character may be cut.
        head->truncate(std::max(head->lastIndexOf('\n'), head->lastIndexOf('\r')) + 1);
        if (QString title = KeyLessonListTitle(*head); !title.isEmpty())
            return title;
    }
}

} // namespace

QList<KeyLessonEntry> ListKeyLessons(const QString& folder)
{
    const QStringList names = InNameOrder(ListFiles(folder, QStringLiteral("*.txt")));
    QList<KeyLessonEntry> lessons;
    for (const QString& name : names) {
        const QString path = JoinPath(folder, name);
        const std::optional<QString> title = TitleOfFile(path);
        if (!title)
            continue;
        lessons.append({*title, path});
    }
    return lessons;
}

QString KeyLessonListTitle(const QByteArray& bytes)
{
    for (const QString& line : KeyLesson::SplitLines(FromTextFile(bytes))) {
        if (!line.isEmpty())
            return line;
    }
    return {};
}
