#pragma once
// The lessons of one lesson folder as the lesson dialog lists them: every "*.txt" file
// (names matched ignoring case), each under its title, the file's first non-empty line.
//
//   const QList<KeyLessonEntry> lessons = ListKeyLessons(KeyLessonFolder(appPath));
//   for (const KeyLessonEntry& e : lessons) lstLesson->addItem(e.m_strTitle);
//   // row i of the list belongs to lessons[i].m_strPath
//
// Files are listed by name (ignoring case), so the course reads 00, 01, 02 ... whatever order
// the file system keeps. A file that cannot be read is left out; one without a non-empty line
// is listed with an empty title. Titles are shown as they stand: not trimmed, sorted or
// merged when two are alike.
#include <QList>
#include <QString>

struct KeyLessonEntry {
    QString m_strTitle;
    QString m_strPath;  // the folder followed by the file's name
};

// The lessons of a folder (a program path ending in a separator); empty when it has none.
QList<KeyLessonEntry> ListKeyLessons(const QString& folder);

// The title the list shows for the bytes of a lesson file: its first non-empty line, or "".
QString KeyLessonListTitle(const QByteArray& bytes);
