#pragma once
// Booking one result in the current user's training records, shared by every window that books
// one, and the check that keeps a damaged list file from being saved over.
#include <QString>
#include <QtGlobal>

// A record file (training records, mistake records) that is there but from which no list
// could be read: opening it gives an empty list, and saving over it would throw its records
// away. A file of whole records that the store skips, every one, is no such file: it holds an
// empty list.
bool UnreadableRecordFile(const QString& path);
bool UnreadableMistakeFile(const QString& path);

// A result that such a file kept from being saved is told, as every save that did not happen
// is (TakeSaveFailures): the learner would otherwise never learn that no result is kept.
void NoteUnreadableListFile(const QString& path);

// Adds a record to range nRange for the current user and saves the list only when the record
// changed it. A record file that is there but cannot be read is left alone, so its records are
// never replaced by a list that lost them; that the result was not kept is noted.
void StoreTrainingRecord(qint16 nRange, float fSpeed, float fRate, const QString& strLesson);
