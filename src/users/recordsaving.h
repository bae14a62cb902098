#pragma once
// Booking one result in the current user's training records, shared by every window that books
// one, and the check that keeps a damaged list file from being saved over.
#include <QString>
#include <QtGlobal>

// Why a record file (training records, mistake records) that is there gives no list: the read's
// error, or EILSEQ for bytes that are not records. Opening it gives an empty list, and saving
// over it would throw its records away. 0 for a file that reads, or none: a file of whole
// records that the store skips, every one, holds an empty list.
int UnreadableRecordFileError(const QString& path);
int UnreadableMistakeFileError(const QString& path);

// A result that such a file kept from being saved is told, as every save that did not happen
// is (TakeSaveFailures): the learner would otherwise never learn that no result is kept.
void NoteNotSavedOver(const QString& path, int error);

// Adds a record to range nRange for the current user and saves the list only when the record
// changed it. A record file that is there but cannot be read is left alone, so its records are
// never replaced by a list that lost them; that the result was not kept is noted.
void StoreTrainingRecord(qint16 nRange, float fSpeed, float fRate, const QString& strLesson);
