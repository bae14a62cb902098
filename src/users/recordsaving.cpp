#include "users/recordsaving.h"

#include "frame/Globals.h"
#include "platform/files.h"
#include "users/IUserRecord.h"
#include "users/recorddate.h"
#include "users/recordfiles.h"
#include "users/userfolder.h"

#include "platform/paths.h"

#include <cerrno>

namespace {

// There, but no list could be read from it: opening would give an empty list. Whole records
// that the store skips one and all (a zero date, an empty word) are a list that is empty, and
// a save may replace them; bytes that are not records of the layout are not.
template <class Read, class Whole>
int UnreadableListError(const QString& path, Read read, Whole whole)
{
    if (path.isEmpty() || !FileExists(path))
        return 0;
    errno = 0;
    const auto bytes = ReadWholeFile(path);
    if (!bytes)
        return errno != 0 ? errno : EIO;
    return !bytes->isEmpty() && read(*bytes).empty() && !whole(*bytes) ? EILSEQ : 0;
}

// What adding a record can change: the count (a new day) or today's speed (a faster result).
// Today's record is looked for in the whole list: a record of a later day (the clock was set
// back) stands in front of it.
struct Change {
    int amount = 0;
    float todaySpeed = 0;
    bool operator==(const Change&) const = default;
};

Change ChangeOf(const IUserRecord& store, qint16 nRange)
{
    Change c;
    c.amount = store.TrainingRecordAmount(nRange);
    const double today = TodayDayNumber();
    for (qint16 i = 0; i < c.amount; ++i) {
        double date = 0;
        float speed = 0;
        float rate = 0;
        QString lesson;
        qint16 style = 0;
        store.GetTrainingRecord(nRange, i, date, speed, rate, lesson, style);
        if (date == today) {
            c.todaySpeed = speed;
            break;
        }
    }
    return c;
}

} // namespace

int UnreadableRecordFileError(const QString& path)
{
    return UnreadableListError(path, [](const QByteArray& b) { return ReadTrainingRecords(b); }, WholeTrainingRecords);
}

int UnreadableMistakeFileError(const QString& path)
{
    return UnreadableListError(path, [](const QByteArray& b) { return ReadMistakeRecords(b); }, WholeMistakeRecords);
}

void NoteNotSavedOver(const QString& path, int error) { NoteSaveFailure(ResolvePath(path), error); }

void StoreTrainingRecord(qint16 nRange, float fSpeed, float fRate, const QString& strLesson)
{
    if (nRange < 0 || nRange > 3)
        return;
    // A speed of 0 adds no record, so there is nothing to keep.
    if (fSpeed == 0)
        return;
    const QString folder = UserFolder(g_strUserName);
    if (folder.isEmpty())
        return;
    const QString path = folder + TrainingRecordFileName(nRange);
    if (const int error = UnreadableRecordFileError(path)) {
        NoteNotSavedOver(path, error);
        return;
    }
    IUserRecord store;
    store.CurrentUser(g_strUserName);
    store.OpenTrainingRecord(nRange);
    const Change before = ChangeOf(store, nRange);
    store.AddTrainingRecord(fSpeed, fRate, strLesson, nRange);
    if (!(ChangeOf(store, nRange) == before))
        store.SaveTrainingRecordFile(nRange);
}
