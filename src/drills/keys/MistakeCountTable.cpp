/*
 * Counts wrong presses per character in memory and, on request, merges them into the user's stored
 * mistake list. The array is indexed by character code less kFirstCode, and the range checks in
 * IsBookable and Count keep that index inside it.
 */
#include "MistakeCountTable.h"

#include "frame/Globals.h"
#include "users/IUserRecord.h"
#include "users/recordsaving.h"
#include "users/userfolder.h"

#include <algorithm>
#include <climits>

bool MistakeCountTable::AddMistake(const QString& expectedKey)
{
    // The size test comes first, so an empty string is never indexed.
    return expectedKey.size() == 1 && AddMistake(expectedKey[0]);
}

bool MistakeCountTable::AddMistake(QChar c)
{
    if (!IsBookable(c))
        return false;
    int& count = m_nCounts[c.unicode() - kFirstCode];
    // Stops at INT_MAX, since one more step would overflow a signed int.
    if (count < INT_MAX)
        ++count;
    return true;
}

int MistakeCountTable::Count(int code) const
{
    return code >= kFirstCode && code <= kLastCode ? m_nCounts[code - kFirstCode] : 0;
}

int MistakeCountTable::StoredCount(int code) const
{
    return std::min(Count(code), kStoredMaximum);
}

bool MistakeCountTable::IsEmpty() const
{
    return std::all_of(m_nCounts.begin(), m_nCounts.end(), [](int n) { return n == 0; });
}

QString MistakeCountTable::FallibleKeyPool() const
{
    QString pool;
    // QString(n, c) is n copies of c, so a count of 0 adds nothing: "a" missed twice and "c" once
    // give "aac".
    for (int code = kFirstCode; code <= kLastCode; ++code)
        pool += QString(Count(code), QChar(code));
    return pool;
}

void AddToMistakeList(const MistakeCountTable& table)
{
    // Nothing to add: the learner's mistake file is left as it is, whatever it holds.
    if (table.IsEmpty())
        return;
    // A file of which nothing could be read would lose every count it holds to this drill's.
    const QString folder = UserFolder(g_strUserName);
    if (folder.isEmpty())
        return;
    const QString path = folder + MistakeRecordFileName(0);
    if (const int error = UnreadableMistakeFileError(path)) {
        NoteNotSavedOver(path, error);
        return;
    }
    // The stored list is opened before the counts are added and saved after them, so the save
    // holds old and new together.
    IUserRecord record;
    record.CurrentUser(g_strUserName);
    record.OpenMistakeRecord(0);
    for (int code = MistakeCountTable::kFirstCode; code <= MistakeCountTable::kLastCode; ++code) {
        if (table.Count(code) < 1)
            continue;
        qint16 nFlag = 0;
        // StoredCount keeps the cast within 16 bits: a count of 40000 goes in as 32767.
        record.AddMistakeRecord(QString(QChar(code)), static_cast<qint16>(table.StoredCount(code)), nFlag);
    }
    record.SaveMistakeRecordFile(0);
}
