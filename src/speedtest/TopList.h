#pragma once
// The records behind the top list: every listed user's speed-test records (range 3), gathered
// in user-list order and ranked fastest first by a selection sort whose order among equal
// speeds is what the list shows.
#include "users/recordfiles.h"

#include <QString>
#include <vector>

struct TopListEntry {
    QString UserName;
    float Speed = 0;
    float Veracity = 0;
    double aDate = 0;
    QString Lesson;
};

// Each user of the installation folder's user list once (names compare ignoring case, the
// first spelling listed is kept), read through one record store in list order, newest first
// within a user. A missing user list, folder or record file adds nothing. The list itself shows
// no lesson, so it reads them Skipped (every Lesson empty).
std::vector<TopListEntry> LoadTopListRecords(const QString& strAppPath,
                                             RecordTexts lessons = RecordTexts::Decoded);

// The selection sort by speed, largest first: position i takes the first entry from i on with
// the largest speed and exchanges with it. Position i is final after pass i, so nRows passes
// order the first nRows entries exactly as the full sort would (nRows < 0 sorts them all).
void SortTopList(std::vector<TopListEntry>& entries, int nRows = -1);

// "150wpm 98%": speed and correct rate in the system's number format (its decimal sign, no
// thousands grouping), no fixed decimals; the unit reads "wpm" for every record.
QString TopListRecordText(const TopListEntry& entry);

// " 1": the rank as every number printed on a drawing surface, one blank in the sign's place.
QString TopListRankText(int nRank);
