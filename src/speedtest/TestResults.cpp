#include "TestResults.h"

#include "frame/Globals.h"
#include "frame/rounding.h"
#include "frame/textmeasures.h"
#include "platform/files.h"
#include "users/IUserRecord.h"
#include "users/recorddate.h"
#include "users/recordfiles.h"
#include "users/userfolder.h"

#include <QLocale>

namespace {

constexpr qint16 kTestRange = 3;

// There, but no list could be read from it: opening would give an empty list. Whole records
// that the store skips one and all (a zero date, an empty word) are a list that is empty, and
// a save may replace them; bytes that are not records of the layout are not.
template <class Read, class Whole>
bool UnreadableListFile(const QString& path, Read read, Whole whole)
{
    if (path.isEmpty() || !FileExists(path))
        return false;
    const auto bytes = ReadWholeFile(path);
    return !bytes || (!bytes->isEmpty() && read(*bytes).empty() && !whole(*bytes));
}

// What adding a record can change: the count (a new day) or today's speed (a faster result).
// Today's record is looked for in the whole list: a record of a later day (the clock was set
// back) stands in front of it.
struct Change {
    int amount = 0;
    float todaySpeed = 0;
    bool operator==(const Change&) const = default;
};

Change ChangeOf(const IUserRecord& store)
{
    Change c;
    c.amount = store.TrainingRecordAmount(kTestRange);
    const double today = TodayDayNumber();
    for (qint16 i = 0; i < c.amount; ++i) {
        double date = 0;
        float speed = 0;
        float rate = 0;
        QString lesson;
        qint16 style = 0;
        store.GetTrainingRecord(kTestRange, i, date, speed, rate, lesson, style);
        if (date == today) {
            c.todaySpeed = speed;
            break;
        }
    }
    return c;
}

} // namespace

bool UnreadableRecordFile(const QString& path)
{
    return UnreadableListFile(path, [](const QByteArray& b) { return ReadTrainingRecords(b); }, WholeTrainingRecords);
}

bool UnreadableMistakeFile(const QString& path)
{
    return UnreadableListFile(path, [](const QByteArray& b) { return ReadMistakeRecords(b); }, WholeMistakeRecords);
}

QString ChartNumberText(double value) { return QLocale().toString(value, 'g', QLocale::FloatingPointShortest); }

void StoreTestRecord(float fSpeed, float fRate, const QString& strLesson)
{
    const QString folder = UserFolder(g_strUserName);
    if (folder.isEmpty() || UnreadableRecordFile(folder + QStringLiteral("RecordEX.Dat")))
        return;
    IUserRecord store;
    store.CurrentUser(g_strUserName);
    store.OpenTrainingRecord(kTestRange);
    const Change before = ChangeOf(store);
    store.AddTrainingRecord(fSpeed, fRate, strLesson, kTestRange);
    if (!(ChangeOf(store) == before))
        store.SaveTrainingRecordFile(kTestRange);
}

void SpeedChartPoints(const std::vector<long>& samples, float fLastAveSpeed, double seconds,
                      std::vector<long>& nSpeed, std::vector<QString>& sSpeedTime)
{
    nSpeed.assign(1, 0);
    sSpeedTime.assign(1, QString());
    if (samples.empty())
        return;
    const long n = static_cast<long>(samples.size()) - 1;
    if (n == 0) {
        nSpeed[0] = RoundHalfEven(fLastAveSpeed);
        sSpeedTime[0] = ChartNumberText(RoundHalfEven(seconds / 6) / 10.0);
        return;
    }
    const long step = CeilDivide(static_cast<float>(n), 10.0f);
    const long count = n / step;
    nSpeed.assign(static_cast<size_t>(count), 0);
    sSpeedTime.assign(static_cast<size_t>(count), QString());
    for (long i = 1; i <= count; ++i) {
        nSpeed[static_cast<size_t>(i - 1)] = samples[static_cast<size_t>(step * i)];
        sSpeedTime[static_cast<size_t>(i - 1)] = ChartNumberText(step * i * 0.5);
    }
}
