#include "TopList.h"

#include "frame/numbertext.h"
#include "users/IUserRecord.h"
#include "users/UserList.h"

#include "platform/paths.h"

#include <QSet>
#include <algorithm>
#include <utility>

namespace {

constexpr qint16 kTestRange = 3;
// Entries made room for ahead of the users still to come: several times a large installation's
// (200 users of 1,000 records), a few tens of megabytes.
constexpr size_t kGuessedEntries = size_t(1) << 20;

} // namespace

std::vector<TopListEntry> LoadTopListRecords(const QString& strAppPath, RecordTexts lessons)
{
    std::vector<TopListEntry> entries;
    // The user list's own reader skips lines without ";" and names that cannot be a folder; a
    // name listed twice would otherwise count its records twice.
    QSet<QString> seen;
    // Only reads follow, so each folder on the way is listed once, not once per file.
    const PathLookupScope lookups;
    IUserRecord store;
    const QStringList names = UserList(strAppPath).Names();
    for (qsizetype u = 0; u < names.size(); ++u) {
        const QString& name = names[u];
        const QString key = name.toLower();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        store.CurrentUser(name);
        store.OpenTrainingRecord(kTestRange, lessons);
        const qint16 n = store.TrainingRecordAmount(kTestRange);
        // Growing by doubling moved every entry gathered so far at each step and touched twice
        // the memory, most of the opening at a large installation; room is made for the users
        // still to come as well, at the average so far. A list may name far more users than
        // hold records (or one name again and again): the guess is bounded, past it the room
        // doubles as needed.
        if (entries.capacity() - entries.size() < size_t(n)) {
            const size_t gathered = entries.size() + size_t(n);
            const size_t toCome = gathered / size_t(u + 1) * size_t(names.size() - u - 1);
            const size_t expected = gathered + std::min(kGuessedEntries, toCome);
            entries.reserve(std::max(expected, 2 * entries.capacity()));
        }
        for (qint16 j = 0; j < n; ++j) {
            TopListEntry entry;
            entry.UserName = name;
            qint16 style = 0;
            store.GetTrainingRecord(kTestRange, j, entry.aDate, entry.Speed, entry.Veracity, entry.Lesson, style);
            entries.push_back(std::move(entry));
        }
        store.CloseTrainingRecord(kTestRange);
    }
    return entries;
}

void SortTopList(std::vector<TopListEntry>& entries, int nRows)
{
    const size_t n = entries.size();
    const size_t passes = nRows < 0 ? n : std::min(n, size_t(nRows));
    // The passes scan the speeds alone, kept side by side, and exchange the entries with them.
    std::vector<float> speeds(n);
    for (size_t i = 0; i < n; ++i)
        speeds[i] = entries[i].Speed;
    for (size_t i = 0; i < passes; ++i) {
        size_t candidate = i;
        for (size_t j = i + 1; j < n; ++j)
            if (speeds[j] > speeds[candidate])
                candidate = j;
        if (candidate != i) {
            std::swap(entries[i], entries[candidate]);
            std::swap(speeds[i], speeds[candidate]);
        }
    }
}

QString TopListRecordText(const TopListEntry& entry)
{
    return SingleNumberText(entry.Speed) + QStringLiteral("wpm ") + SingleNumberText(entry.Veracity) + QStringLiteral("%");
}

QString TopListRankText(int nRank) { return SurfaceNumberText(nRank); }
