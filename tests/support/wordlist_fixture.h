#pragma once
// Word-list files made in a test: ".ID" records and the entry file the word list opens.
#include <QByteArray>
#include <QString>
#include <QStringList>

// One ".ID" record as it lies in the file (the length is the word's byte count).
QByteArray WordRecordBytes(qint32 key, const QByteArray& word, qint16 difficulty = 1);
// A ".ID" file of these words, keys 1 to n.
QByteArray WordListIdBytes(const QStringList& words);
// An entry file with one entry per word, keys 1 to n.
QByteArray EntryFileBytes(const QStringList& words);
// Writes <folder><stem>.ID and .Dat (folder ends in '/') under the real path `root`.
void WriteWordList(const QString& root, const QString& folder, const QString& stem, const QStringList& words);
