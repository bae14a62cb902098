/*
 * Builds the lesson paths by joining fixed subfolders to the installation folder; both folder
 * strings end in a backslash because the file names are appended to them directly.
 */
#include "keylessonpaths.h"

#include "platform/paths.h"

QString KeyLessonFolder(const QString& appPath)
{
    return JoinPath(appPath, QStringLiteral("Data\\English\\T_Character\\Standard\\"));
}

QString NumpadLessonFolder(const QString& appPath)
{
    return JoinPath(appPath, QStringLiteral("Data\\English\\T_Character\\Numpad\\"));
}

QString DefaultKeyLesson(const QString& appPath)
{
    return KeyLessonFolder(appPath) + QStringLiteral("00.txt");
}

QString DefaultNumpadLesson(const QString& appPath)
{
    return NumpadLessonFolder(appPath) + QStringLiteral("00.txt");
}

QString FallibleKeyLessonFile(const QString& appPath)
{
    return KeyLessonFolder(appPath) + QStringLiteral("02.txt");
}
