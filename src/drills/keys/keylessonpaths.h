#pragma once
// Where the key lessons live under the installation folder. All results are program paths
// (see platform/paths.h), resolved case-insensitively when a file is touched.
#include <QString>

// "Data\English\T_Character\Standard\" and "...\Numpad\" under appPath, ending in a separator.
QString KeyLessonFolder(const QString& appPath);
QString NumpadLessonFolder(const QString& appPath);

// The lesson a drill starts with when the user has none saved: "00.txt" of each folder.
QString DefaultKeyLesson(const QString& appPath);
QString DefaultNumpadLesson(const QString& appPath);

// The fallible-key lesson "02.txt" of the standard folder, shared by every user.
QString FallibleKeyLessonFile(const QString& appPath);
