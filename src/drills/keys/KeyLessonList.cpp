#include "KeyLessonList.h"

#include "KeyLesson.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>

QList<KeyLessonEntry> ListKeyLessons(const QString& folder)
{
    QStringList names = ListFiles(folder, QStringLiteral("*.txt"));
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QList<KeyLessonEntry> lessons;
    for (const QString& name : names) {
        const QString path = JoinPath(folder, name);
        const std::optional<QByteArray> bytes = ReadWholeFile(path);
        if (!bytes)
            continue;
        lessons.append({KeyLessonListTitle(*bytes), path});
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
