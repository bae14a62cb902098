// The rules of the record store: one record per day and range, deletion, limits and averages,
// the mistake lists, the order of ties, the placement-test flag and where files go.
#include "failing_reads.h"
#include "records_test_support.h"
#include "platform/files.h"
#include "users/IUserRecord.h"

#include <QDir>
#include <random>
#include <vector>

#include <unistd.h>

namespace {

// One training record as GetTrainingRecord hands it out. The day is a day number on the scale of
// DayNumberOf, where 45000 is 15 March 2023.
struct Row {
    double day;
    float speed, rate;
    QString lesson;
    qint16 style;
};

// Reads one record through the store's output parameters. The presets are values the tests do not
// store, so a call that writes nothing can be told from one that writes zeros: a refused index
// comes back with the lesson "untouched", while index 0 of an empty list comes back with the year
// 1000 marker.
Row RecordAt(const IUserRecord& store, qint16 range, qint16 index)
{
    Row r{-1, -1, -1, "untouched", -1};
    store.GetTrainingRecord(range, index, r.day, r.speed, r.rate, r.lesson, r.style);
    return r;
}

// Copies a whole mistake list out in the store's own order, so that a test can compare words,
// counts and order in one step. Flag 0 picks the English list and any other value the Chinese one.
std::vector<std::pair<QString, qint16>> Mistakes(IUserRecord& store, qint16 flag)
{
    std::vector<std::pair<QString, qint16>> out;
    // The amount is read once and also passed to each getter as the number of entries the caller
    // reads; a getter leaves its outputs alone for an index at or past that number.
    const qint16 n = flag == 0 ? store.MistakeENRecordAmount() : store.MistakeCNRecordAmount();
    for (qint16 i = 0; i < n; ++i) {
        QString word;
        qint16 amount = 0;
        if (flag == 0)
            store.GetMistakeENRecord(i, word, amount, n);
        else
            store.GetMistakeCNRecord(i, word, amount, n);
        out.emplace_back(word, amount);
    }
    return out;
}

using MistakeList = std::vector<std::pair<QString, qint16>>;

} // namespace

// Opening without files must give empty lists and must not create anything. An empty list still
// answers index 0 with a marker record, so callers have to go by TrainingRecordAmount and not by
// whether a read filled its outputs.
TEST_F(RecordStoreTest, NewUserHasEmptyListsAndTheFlagSet)
{
    IUserRecord store;
    store.CurrentUser("ann");
    for (qint16 range = 0; range < 4; ++range) {
        store.OpenTrainingRecord(range);
        EXPECT_EQ(store.TrainingRecordAmount(range), 0);
        // The marker is dated 1 January 1000 with zeros in its number fields. It sits in element 0
        // although the amount is 0; index 1 already writes nothing.
        const Row marker = RecordAt(store, range, 0);
        EXPECT_EQ(marker.day, DayNumberOf(QDate(1000, 1, 1)));
        EXPECT_EQ(marker.speed, 0);
        EXPECT_EQ(marker.rate, 0);
        EXPECT_EQ(marker.lesson, "");
        EXPECT_EQ(marker.style, 0);
        EXPECT_EQ(RecordAt(store, range, 1).lesson, "untouched");

        float max = -1, min = -1, speed = -1, rate = -1;
        // With no records the call sets max to 0 and leaves the other three outputs as they were,
        // so a caller has to preset them.
        store.GetTrainingLimit(range, 1, max, min, speed, rate);
        EXPECT_EQ(max, 0);
        EXPECT_EQ(min, -1);
        EXPECT_EQ(speed, -1);
        EXPECT_EQ(rate, -1);
        float average = -1, veracity = -1;
        store.GetTrainingAverage(range, average);
        store.GetTrainingVeracityAverage(range, veracity);
        EXPECT_EQ(average, 0);
        EXPECT_EQ(veracity, 0);
        // Saving an empty list must not leave a file behind; the check of the user's folder at the
        // end relies on it.
        store.SaveTrainingRecordFile(range);
    }
    store.OpenMistakeRecord(0);
    store.OpenMistakeRecord(1);
    EXPECT_EQ(store.MistakeENRecordAmount(), 0);
    EXPECT_EQ(store.MistakeCNRecordAmount(), 0);
    store.SaveMistakeRecordFile(0);
    store.SaveMistakeRecordFile(1);
    EXPECT_TRUE(store.IfBeginTest());
    // QDir::isEmpty is also true for a folder that does not exist, so this holds whether or not
    // the store made the user's folder.
    EXPECT_TRUE(QDir(m_dir.Path("Users/ann")).isEmpty());
}

// A range outside 0 to 3 is ignored by adding, reading and saving alike. Unlike an empty list,
// which sets max to 0 and the average to 0, a wrong range leaves even these two at -1.
TEST_F(RecordStoreTest, RangesOutsideZeroToThreeDoNothing)
{
    IUserRecord store;
    store.CurrentUser("ann");
    store.AddTrainingRecord(30, 90, "x", 4);
    store.AddTrainingRecord(30, 90, "x", -1);
    for (qint16 range : {qint16(-1), qint16(4)}) {
        EXPECT_EQ(store.TrainingRecordAmount(range), 0);
        EXPECT_EQ(RecordAt(store, range, 0).lesson, "untouched");
        float max = -1, min = -1, speed = -1, rate = -1, average = -1;
        store.GetTrainingLimit(range, 1, max, min, speed, rate);
        store.GetTrainingAverage(range, average);
        EXPECT_EQ(max, -1);
        EXPECT_EQ(average, -1);
        store.SaveTrainingRecordFile(range);
    }
    // The two refused records must not have landed in a neighbouring list either.
    for (qint16 range = 0; range < 4; ++range)
        EXPECT_EQ(store.TrainingRecordAmount(range), 0);
}

// One day holds one record per range. A second result of the same day replaces the first only when
// its speed is strictly greater, and then the rate and the lesson go with it; otherwise the old
// record stays whole, even if the new rate is better, as 99 against 90 is here.
TEST_F(RecordStoreTest, TodaysRecordIsReplacedOnlyByAFasterOne)
{
    // One second result, tried against a first one of speed 50. The literals such as 50.5f are
    // exact in single precision, so they can be compared with == after storing.
    struct Case {
        const char* name;
        float speed;
        bool replaces;
    };
    const Case cases[] = {
        {"faster", 50.5f, true},
        {"equal", 50.0f, false},
        {"slower", 49.0f, false},
        {"zero", 0.0f, false},
        {"negative zero", -0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store per case, and nothing is saved, so no case sees the record of the one
        // before.
        IUserRecord store;
        store.CurrentUser("ann");
        store.AddTrainingRecord(50, 90, "first", 3);
        store.AddTrainingRecord(c.speed, 99, "second", 3);
        ASSERT_EQ(store.TrainingRecordAmount(3), 1);
        const Row r = RecordAt(store, 3, 0);
        EXPECT_EQ(r.day, kToday);
        EXPECT_EQ(r.speed, c.replaces ? c.speed : 50.0f);
        EXPECT_EQ(r.rate, c.replaces ? 99.0f : 90.0f);
        EXPECT_EQ(r.lesson, c.replaces ? "second" : "first");
        // The style stored with a record is the range it was added to, here 3.
        EXPECT_EQ(r.style, 3);
    }
}

// Zero is the one speed tested here that adds nothing. A check written as "greater than zero"
// would also drop the -4, which the store takes as a first record.
TEST_F(RecordStoreTest, SpeedZeroAddsNothingAndANegativeSpeedIsTaken)
{
    IUserRecord store;
    store.CurrentUser("ann");
    store.AddTrainingRecord(0, 90, "zero", 0);
    EXPECT_EQ(store.TrainingRecordAmount(0), 0);
    store.AddTrainingRecord(-4, 90, "negative", 0);
    EXPECT_EQ(store.TrainingRecordAmount(0), 1);
    EXPECT_EQ(RecordAt(store, 0, 0).speed, -4.0f);
}

// The list in memory and the list after opening differ in order: adding puts a new day at the end,
// while opening sorts by date with the newest first. Code that holds an index must not expect it
// to survive a save and reopening.
TEST_F(RecordStoreTest, ANewDayIsAppendedAndComesFirstAfterReopening)
{
    // The file has no record for today, so the result added below starts a new one instead of
    // competing with an old speed.
    WriteUserFile("RecordEN.Dat", TrainingBytes(kToday - 1, 30, 95, "yesterday", 0) +
                                      TrainingBytes(kToday - 3, 20, 90, "earlier", 0));
    {
        IUserRecord store;
        store.CurrentUser("ann");
        store.OpenTrainingRecord(0);
        store.AddTrainingRecord(25, 80, "today", 0);
        ASSERT_EQ(store.TrainingRecordAmount(0), 3);
        EXPECT_EQ(RecordAt(store, 0, 2).lesson, "today");
        EXPECT_EQ(RecordAt(store, 0, 2).day, kToday);
        store.SaveTrainingRecordFile(0);
    }
    // The file keeps the order the list had.
    EXPECT_EQ(ReadUserFile("RecordEN.Dat").right(20 + 5), TrainingBytes(kToday, 25, 80, "today", 0));

    // The second store reads the file just written, in which today's record comes last, and has to
    // bring it to the front by date.
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenTrainingRecord(0);
    EXPECT_EQ(RecordAt(store, 0, 0).lesson, "today");
    EXPECT_EQ(RecordAt(store, 0, 1).lesson, "yesterday");
    EXPECT_EQ(RecordAt(store, 0, 2).lesson, "earlier");
}

// A list counts as empty by its element 0: a file whose newest record lies in the year 1000
// reads as empty, and the first result of the day takes only that element's place.
TEST_F(RecordStoreTest, TheFirstResultOfAnEmptyListTakesOnlyElementZero)
{
    // Both dates are real records, but the newer one lies in the same year as the marker of an
    // empty list, and that is enough for the list to count as empty.
    const double year1000 = DayNumberOf(QDate(1000, 6, 1));
    const double year999 = DayNumberOf(QDate(999, 6, 1));
    WriteUserFile("RecordEN.Dat", TrainingBytes(year999, 20, 90, "older", 0) +
                                      TrainingBytes(year1000, 30, 95, "newer", 0));
    {
        IUserRecord store;
        store.CurrentUser("ann");
        store.OpenTrainingRecord(0);
        // Two records were read, yet the amount is 0, because sorting put the record of the year
        // 1000 at element 0.
        ASSERT_EQ(store.TrainingRecordAmount(0), 0);
        store.AddTrainingRecord(25, 80, "today", 0);
        // Today's record took the place of "newer" at element 0. That moves the list out of the
        // empty state, so "older" behind it is counted again and the amount goes from 0 to 2.
        ASSERT_EQ(store.TrainingRecordAmount(0), 2);
        EXPECT_EQ(RecordAt(store, 0, 0).lesson, "today");
        EXPECT_EQ(RecordAt(store, 0, 1).lesson, "older");
        store.SaveTrainingRecordFile(0);
    }
    EXPECT_EQ(ReadUserFile("RecordEN.Dat"),
              TrainingBytes(kToday, 25, 80, "today", 0) + TrainingBytes(year999, 20, 90, "older", 0));
}

// Deleting closes the gap without reordering, and it works on memory only: the file changes at the
// next save, which removes it when the list has become empty.
TEST_F(RecordStoreTest, DeletionKeepsOrderAndTheLastOneRemovesTheFile)
{
    WriteUserFile("RecordEX.Dat", TrainingBytes(45003, 30, 95, "c", 3) +
                                      TrainingBytes(45002, 20, 90, "b", 3) +
                                      TrainingBytes(45001, 10, 85, "a", 3));
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenTrainingRecord(3);
    // Valid indexes here are 0 to 2, so 3 is the first one past the end. 70000 does not fit in 16
    // bits, which checks that a large index is not cut down to one that hits a record.
    for (qint32 refused : {-1, 3, 70000})
        store.DeleteTrainningRecord(3, refused);
    ASSERT_EQ(store.TrainingRecordAmount(3), 3);

    store.DeleteTrainningRecord(3, 1);
    ASSERT_EQ(store.TrainingRecordAmount(3), 2);
    EXPECT_EQ(RecordAt(store, 3, 0).lesson, "c");
    EXPECT_EQ(RecordAt(store, 3, 1).lesson, "a");
    // After "b" is gone the list is "c", "a". Deleting index 0 twice takes "c" and then "a", which
    // has moved to the front.
    store.DeleteTrainningRecord(3, 0);
    store.DeleteTrainningRecord(3, 0);
    EXPECT_EQ(store.TrainingRecordAmount(3), 0);
    store.DeleteTrainningRecord(3, 0);  // on an empty list
    // Deleting the last record brings the marker back, so the list looks the same as one that
    // never held anything.
    EXPECT_EQ(RecordAt(store, 3, 0).day, DayNumberOf(QDate(1000, 1, 1)));
    ASSERT_TRUE(UserFileExists("RecordEX.Dat"));  // nothing is written before the save
    store.SaveTrainingRecordFile(3);
    EXPECT_FALSE(UserFileExists("RecordEX.Dat"));
}

// Closing and clearing both empty the list in memory and leave the file alone. What removes the
// file is the save that follows clearing, so a caller who means only to put the list away must not
// save afterwards.
TEST_F(RecordStoreTest, ClearAndCloseEmptyTheListButNotTheFile)
{
    const QByteArray file = TrainingBytes(45003, 30, 95, "c", 0);
    WriteUserFile("RecordEN.Dat", file);
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenTrainingRecord(0);
    store.CloseTrainingRecord(0);
    EXPECT_EQ(store.TrainingRecordAmount(0), 0);
    EXPECT_EQ(ReadUserFile("RecordEN.Dat"), file);
    store.OpenTrainingRecord(0);
    store.ClearAllTrainingRecord(0);
    EXPECT_EQ(store.TrainingRecordAmount(0), 0);
    store.SaveTrainingRecordFile(0);
    EXPECT_FALSE(UserFileExists("RecordEN.Dat"));
}

// The second argument picks what is compared: 1 the speed, 2 the rate. Max and min are the
// extremes of that field, while the last two outputs are the speed and rate of the one record that
// holds the maximum.
TEST_F(RecordStoreTest, LimitsTakeTheBestRecordNearestTheFront)
{
    // Newest first after opening: speeds 30, 30, 20 with rates 91, 92, 93.
    WriteUserFile("RecordEN.Dat", TrainingBytes(45001, 20, 93, "old", 0) +
                                      TrainingBytes(45003, 30, 91, "new", 0) +
                                      TrainingBytes(45002, 30, 92, "mid", 0));
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenTrainingRecord(0);
    float max = -1, min = -1, speed = -1, rate = -1;
    store.GetTrainingLimit(0, 1, max, min, speed, rate);
    EXPECT_EQ(max, 30);
    EXPECT_EQ(min, 20);
    EXPECT_EQ(speed, 30);
    EXPECT_EQ(rate, 91);  // the newer of the two fastest
    // By rate the oldest record wins with 93, so the speed reported is its 20 and not the top
    // speed of 30.
    store.GetTrainingLimit(0, 2, max, min, speed, rate);
    EXPECT_EQ(max, 93);
    EXPECT_EQ(min, 91);
    EXPECT_EQ(speed, 20);
    EXPECT_EQ(rate, 93);
    // Back in date order.
    EXPECT_EQ(RecordAt(store, 0, 0).lesson, "new");
    EXPECT_EQ(RecordAt(store, 0, 1).lesson, "mid");
    EXPECT_EQ(RecordAt(store, 0, 2).lesson, "old");
}

// With a single record only max is filled in. Min, speed and rate keep what the caller put there,
// so a caller has to preset them or check the amount first.
TEST_F(RecordStoreTest, LimitOfOneRecordLeavesTheOtherOutputs)
{
    IUserRecord store;
    store.CurrentUser("ann");
    store.AddTrainingRecord(42, 97, "one", 0);
    float max = -1, min = -1, speed = -1, rate = -1;
    store.GetTrainingLimit(0, 2, max, min, speed, rate);
    EXPECT_EQ(max, 97);
    EXPECT_EQ(min, -1);
    EXPECT_EQ(speed, -1);
    EXPECT_EQ(rate, -1);
}

// Records of one day (as a hand-edited or merged file may hold) show the exchange sort's own
// order of ties: A, B, C with speeds 2, 2, 3 end as C, B, A, and the date sort after it keeps
// that order since all dates are equal.
TEST_F(RecordStoreTest, ExchangeSortTieOrderOfTrainingRecords)
{
    WriteUserFile("RecordEN.Dat", TrainingBytes(45000, 2, 1, "A", 0) +
                                      TrainingBytes(45000, 2, 2, "B", 0) +
                                      TrainingBytes(45000, 3, 3, "C", 0));
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenTrainingRecord(0);
    EXPECT_EQ(RecordAt(store, 0, 0).lesson, "A");  // equal dates are never swapped
    float max = -1, min = -1, speed = -1, rate = -1;
    // Position 0 is compared with 1 (2 against 2, no swap) and then with 2 (2 against 3, swap),
    // which gives C, B, A; positions 1 and 2 tie and stay. A stable sort would give C, A, B and
    // fail the checks below.
    store.GetTrainingLimit(0, 1, max, min, speed, rate);
    EXPECT_EQ(max, 3);
    EXPECT_EQ(min, 2);
    EXPECT_EQ(rate, 3);
    EXPECT_EQ(RecordAt(store, 0, 0).lesson, "C");
    EXPECT_EQ(RecordAt(store, 0, 1).lesson, "B");
    EXPECT_EQ(RecordAt(store, 0, 2).lesson, "A");
}

// The average is summed in single precision and cut down to two decimals, except that one record
// is returned uncut and a value that already has two decimals is not lowered by a rounding error.
// Speeds and rates go through the same rules.
TEST_F(RecordStoreTest, AveragesAreCutToTwoDecimals)
{
    struct Case {
        std::vector<float> values;
        float average;
        bool alsoRates;  // the values are percentages, so they serve as correct rates too
    };
    // The last row holds seventeen ones and three twos: 23 / 20 is 1.15, and a plain cut of 1.15
    // times 100 in double precision could give 1.14.
    const Case cases[] = {
        {{10.0f, 10.25f}, 10.12f, true},  // 10.125 is cut, not rounded
        {{10.257f}, 10.257f, true},       // a single record is not cut
        {{99.99f, 100.0f}, 99.99f, true},
        {{-1.0f, -1.25f}, -1.13f, false},  // cut towards minus infinity
        // The sum is kept in single precision: 193.08 in single, then 64.36; a double sum
        // would give 64.35.
        {{7.32f, 8.34f, 177.42f}, 64.36f, false},
        // An average that has two decimals already stays as it is: 403 / 5 is 80.6, not 80.59
        // (80.6 times 100 is a hair under 8060 in double precision).
        {{80, 80, 81, 81, 81}, 80.6f, true},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2}, 1.15f, true},
    };
    for (const Case& c : cases) {
        IUserRecord store;
        store.CurrentUser("ann");
        QByteArray file;
        // The days run backwards from 45000, so the file is already newest first and opening keeps
        // the order of the table. The order of the terms matters for a sum in single precision.
        for (size_t i = 0; i < c.values.size(); ++i)
            file += TrainingBytes(45000 - static_cast<double>(i), c.values[i], c.alsoRates ? c.values[i] : 50.0f, "", 0);
        WriteUserFile("RecordEN.Dat", file);
        store.OpenTrainingRecord(0);
        float speed = -1, rate = -1;
        store.GetTrainingAverage(0, speed);
        store.GetTrainingVeracityAverage(0, rate);
        EXPECT_EQ(speed, c.average) << c.values.size() << " values from " << c.values[0];
        EXPECT_EQ(rate, c.alsoRates ? c.average : 50.0f);
    }
}

// Walks one store through adding and deleting, checking both lists after every step. A key is a
// single character; ASCII letters are folded to upper case and equal keys add up their counts. The
// flag passed to AddMistakeRecord is read and written: it names the wanted list and comes back as
// the one the character belongs to.
TEST_F(RecordStoreTest, MistakeAddAndDeleteRules)
{
    const QString de = QString::fromUtf8("\u7684");
    const QString e = QString::fromUtf8("\u00E9");
    enum Op { Add, Delete };
    // One call and the full state expected after it. The rows build on one another, so a row put
    // in or taken out changes what the later ones must expect.
    struct Step {
        Op op;
        QString text;
        qint16 amount;
        qint16 flag;
        qint16 flagAfter;
        // Both lists run from the highest count to the lowest. That is why "B" with 6 stands
        // before "A" with 5, and ";" with 9 goes in front of both.
        MistakeList en, cn;
    };
    // Spaces, full-width punctuation, the null character and texts of no or several characters add
    // nothing. Folding differs between the two calls: adding keeps "é" as it is, while deleting
    // looks for "É", so that entry stays to the end.
    const Step steps[] = {
        {Add, "a", 3, 0, 0, {{"A", 3}}, {}},
        {Add, "A", 2, 0, 0, {{"A", 5}}, {}},
        {Add, "b", 6, 1, 0, {{"B", 6}, {"A", 5}}, {}},  // ASCII goes to the English list
        {Add, " ", 1, 0, 0, {{"B", 6}, {"A", 5}}, {}},
        {Add, QString::fromUtf8("\uFF0C"), 1, 1, 1, {{"B", 6}, {"A", 5}}, {}},
        {Add, QString::fromUtf8("\u2026"), 1, 1, 1, {{"B", 6}, {"A", 5}}, {}},
        {Add, QString::fromUtf8("\u201C"), 1, 1, 1, {{"B", 6}, {"A", 5}}, {}},
        {Add, "ab", 1, 0, 0, {{"B", 6}, {"A", 5}}, {}},
        {Add, "", 1, 0, 0, {{"B", 6}, {"A", 5}}, {}},
        {Add, QString(QChar(0)), 1, 1, 1, {{"B", 6}, {"A", 5}}, {}},
        {Add, de, 4, 0, 0, {{"B", 6}, {"A", 5}}, {}},   // not a key of the English list
        {Add, de, 4, 1, 1, {{"B", 6}, {"A", 5}}, {{de, 4}}},
        {Add, e, 1, 1, 1, {{"B", 6}, {"A", 5}}, {{de, 4}, {e, 1}}},  // no folding
        {Add, ";", 9, 0, 0, {{";", 9}, {"B", 6}, {"A", 5}}, {{de, 4}, {e, 1}}},
        {Delete, "a", 0, 0, 0, {{";", 9}, {"B", 6}}, {{de, 4}, {e, 1}}},
        {Delete, "z", 0, 0, 0, {{";", 9}, {"B", 6}}, {{de, 4}, {e, 1}}},
        {Delete, "b;", 0, 0, 0, {{";", 9}, {"B", 6}}, {{de, 4}, {e, 1}}},
        {Delete, de, 0, 0, 0, {{";", 9}, {"B", 6}}, {{de, 4}, {e, 1}}},  // English list: refused
        {Delete, de, 0, 1, 1, {{";", 9}, {"B", 6}}, {{e, 1}}},
        {Delete, e, 0, 1, 1, {{";", 9}, {"B", 6}}, {{e, 1}}},  // folded to É, not found
        {Delete, ";", 0, 0, 0, {{"B", 6}}, {{e, 1}}},
        {Delete, "B", 0, 0, 0, {}, {{e, 1}}},
    };
    IUserRecord store;
    store.CurrentUser("ann");
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(QStringLiteral("step %1 (%2)").arg(i++).arg(s.text).toStdString());
        // A copy, because AddMistakeRecord may change it: "b" goes in with flag 1 and comes back
        // with 0.
        qint16 flag = s.flag;
        if (s.op == Add)
            store.AddMistakeRecord(s.text, s.amount, flag);
        else
            store.DeleteMistakeRecord(flag, s.text);
        EXPECT_EQ(flag, s.flagAfter);
        EXPECT_EQ(Mistakes(store, 0), s.en);
        EXPECT_EQ(Mistakes(store, 1), s.cn);
    }
}

// Counts are 16 bits wide and stop at the limits. 32000 + 1000 is 33000, which would wrap round to
// -32536 without the clamp and send the most frequent mistake to the end of the list; the negative
// side stops at -32768.
TEST_F(RecordStoreTest, MistakeCountsSaturate)
{
    IUserRecord store;
    store.CurrentUser("ann");
    qint16 flag = 0;
    store.AddMistakeRecord("Q", 32000, flag);
    store.AddMistakeRecord("Q", 1000, flag);
    store.AddMistakeRecord("W", -32000, flag);
    store.AddMistakeRecord("W", -1000, flag);
    EXPECT_EQ(Mistakes(store, 0), (MistakeList{{"Q", 32767}, {"W", -32768}}));
}

// The list is filled to kMaxRecords through the file. Opening does not merge the repeated keys,
// otherwise there would be room for the new character.
TEST_F(RecordStoreTest, AFullMistakeListTakesNoNewEntry)
{
    QByteArray file;
    for (int i = 0; i < kMaxRecords; ++i)
        file += MistakeBytes("\xD2\xBB", 1);  // one character many times, as a damaged file may hold it
    WriteUserFile("MistakeCN.Dat", file);
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenMistakeRecord(1);
    qint16 flag = 1;
    store.AddMistakeRecord(QString::fromUtf8("\u7684"), 1, flag);
    EXPECT_EQ(store.MistakeCNRecordAmount(), kMaxRecords);
}

// Mistakes are sorted by count with the same exchange sort as training records, and the order of
// ties reaches the file: A and B with 2 each are turned round when C with 3 is swapped to the
// front.
TEST_F(RecordStoreTest, ExchangeSortTieOrderOfMistakes)
{
    IUserRecord store;
    store.CurrentUser("ann");
    qint16 flag = 0;
    store.AddMistakeRecord("A", 2, flag);
    store.AddMistakeRecord("B", 2, flag);
    store.AddMistakeRecord("C", 3, flag);
    store.SaveMistakeRecordFile(0);
    EXPECT_EQ(ReadUserFile("MistakeEN.Dat"),
              MistakeBytes("C", 3) + MistakeBytes("B", 2) + MistakeBytes("A", 2));

    // Opening keeps file order, even when it is not by count.
    WriteUserFile("MistakeEN.Dat", MistakeBytes("X", 1) + MistakeBytes("Y", 5));
    IUserRecord again;
    again.CurrentUser("ann");
    again.OpenMistakeRecord(0);
    // Presets that no entry of the file has, so the three refused reads below can be seen to write
    // nothing.
    QString word = "untouched";
    qint16 amount = -1;
    again.GetMistakeENRecord(2, word, amount, 10);  // past the list
    again.GetMistakeENRecord(1, word, amount, 1);   // past what the caller reads
    again.GetMistakeENRecord(-1, word, amount, 10);
    EXPECT_EQ(word, "untouched");
    EXPECT_EQ(amount, -1);
    // Index 0 gives "Y" with 5 although the file has "X" first, so what a caller reads goes by
    // count, highest first. The limit of 1 still allows index 0.
    again.GetMistakeENRecord(0, word, amount, 1);
    EXPECT_EQ(word, "Y");
    EXPECT_EQ(amount, 5);
}

// The test is offered when the number at the start of the value rounds to 1. Halves go to the even
// neighbour: 0.5 becomes 0 and 1.5 becomes 2, so both refuse, while 0.6 and 1.4 become 1. Text
// behind the number is ignored, and text without a number counts as 0.
TEST_F(RecordStoreTest, BeginTestReadsTheSettingsFile)
{
    struct Case {
        const char* value;
        bool offered;
    };
    const Case cases[] = {
        {"1", true},   {"0", false},  {"1.4", true},  {"1.5", false}, {"0.5", false},
        {"0.6", true}, {"abc", false}, {"1abc", true}, {"", false},    {"-1", false},
        {"01", true},  {"1e0", true},  {"2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        WriteUserFile("setting.ini", QByteArray("[Main]\r\nBeginTest=") + c.value + "\r\n");
        IUserRecord store;
        store.CurrentUser("ann");
        EXPECT_EQ(store.IfBeginTest(), c.offered);
    }
    // A settings file without the key must act as for a new user, so the default is true, unlike a
    // value that cannot be read as a number.
    WriteUserFile("setting.ini", "[Main]\r\nEnSound=2\r\n");
    IUserRecord store;
    store.CurrentUser("ann");
    EXPECT_TRUE(store.IfBeginTest());  // no key
    store.IfBeginTest(false);
    EXPECT_FALSE(store.IfBeginTest());
    // Writing adds the key at the end of its section and leaves the other entry and the CRLF line
    // ends as they were.
    EXPECT_EQ(ReadUserFile("setting.ini"), "[Main]\r\nEnSound=2\r\nBeginTest=0\r\n");
    store.IfBeginTest(true);
    EXPECT_TRUE(store.IfBeginTest());
}

// A save goes through a work file named "temp" in the user's folder, so a failure there must leave
// the real file byte for byte as it was. The failed saves are noted in the order they happened.
TEST_F(RecordStoreTest, AFailedSaveKeepsTheOldFile)
{
    const QByteArray records = FixtureBytes("RecordEN.Dat");
    const QByteArray mistakes = FixtureBytes("MistakeEN.Dat");
    WriteUserFile("RecordEN.Dat", records);
    WriteUserFile("MistakeEN.Dat", mistakes);
    // A folder in the way of the work file makes every save fail.
    ASSERT_TRUE(QDir().mkpath(m_dir.Path(UserFile("temp"))));
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenTrainingRecord(0);
    // The list now differs from the file, so an unchanged file below shows that the save did not
    // go through, not that there was nothing new to write.
    store.AddTrainingRecord(80, 99, "today", 0);
    store.SaveTrainingRecordFile(0);
    store.OpenMistakeRecord(0);
    qint16 flag = 0;
    store.AddMistakeRecord("Z", 50, flag);
    store.SaveMistakeRecordFile(0);
    EXPECT_EQ(ReadUserFile("RecordEN.Dat"), records);
    EXPECT_EQ(ReadUserFile("MistakeEN.Dat"), mistakes);
    // Both are noted for the learner to be told.
    const std::vector<SaveFailure> failures = TakeSaveFailures();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_TRUE(failures[0].path.endsWith("/Users/ann/RecordEN.Dat")) << failures[0].path.toStdString();
    EXPECT_TRUE(failures[1].path.endsWith("/Users/ann/MistakeEN.Dat")) << failures[1].path.toStdString();
}

// A list file that is there but cannot be read opens as an empty list; saving that list with
// a new record or key in it would put the one entry in place of everything the file holds.
// The save is refused and noted instead; clearing the list on purpose still removes the file.
TEST_F(RecordStoreTest, AListThatCouldNotBeReadIsNotSavedOver)
{
    // Root reads files whatever their permissions, so the lists would open normally and the case
    // under test would not arise.
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the administrator";
    const QByteArray records = FixtureBytes("RecordEN.Dat");
    const QByteArray mistakes = FixtureBytes("MistakeEN.Dat");
    WriteUserFile("RecordEN.Dat", records);
    WriteUserFile("MistakeEN.Dat", mistakes);
    WriteUserFile("RecordEX.Dat", records);
    for (const char* name : {"RecordEN.Dat", "MistakeEN.Dat", "RecordEX.Dat"})
        ASSERT_TRUE(QFile::setPermissions(m_dir.Path(UserFile(name)), QFileDevice::Permissions()));
    // Taking the failures also empties the store of them, so the count checked later covers this
    // test alone.
    TakeSaveFailures();
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenTrainingRecord(0);
    EXPECT_EQ(store.TrainingRecordAmount(0), 0);
    store.AddTrainingRecord(80, 99, "today", 0);
    store.SaveTrainingRecordFile(0);
    store.OpenMistakeRecord(0);
    qint16 flag = 0;
    store.AddMistakeRecord("Z", 50, flag);
    store.SaveMistakeRecordFile(0);
    // The third file is just as unreadable, but its list is cleared on purpose. Removing a file
    // needs rights on the folder and not on the file itself, so the save can still delete it.
    store.OpenTrainingRecord(3);
    store.ClearAllTrainingRecord(3);
    store.SaveTrainingRecordFile(3);
    // The permissions have to come back before the contents can be compared, and the reopening at
    // the end needs them too.
    for (const char* name : {"RecordEN.Dat", "MistakeEN.Dat"})
        QFile::setPermissions(m_dir.Path(UserFile(name)), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadUserFile("RecordEN.Dat"), records);
    EXPECT_EQ(ReadUserFile("MistakeEN.Dat"), mistakes);
    EXPECT_FALSE(UserFileExists("RecordEX.Dat"));
    const std::vector<SaveFailure> failures = TakeSaveFailures();
    // Two and not three: removing the file of the cleared list is not a failure.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_TRUE(failures[0].path.endsWith("/Users/ann/RecordEN.Dat")) << failures[0].path.toStdString();
    EXPECT_TRUE(failures[1].path.endsWith("/Users/ann/MistakeEN.Dat")) << failures[1].path.toStdString();
    // Once it can be read again, the list is saved as ever.
    store.OpenTrainingRecord(0);
    // A successful reopening has to lift the refusal in this same store object; otherwise the list
    // could not be saved again until the program restarted.
    store.AddTrainingRecord(80, 99, "today", 0);
    store.SaveTrainingRecordFile(0);
    EXPECT_NE(ReadUserFile("RecordEN.Dat"), records);
}

// A read that fails partway through a file (a bad sector) leaves the store with the records
// before it: they are shown, but saving them, with a new record or key among them, would put a
// shorter file in place of the whole one. The save is refused and noted, as for a file that
// could not be opened.
TEST_F(RecordStoreTest, AReadThatFailsPartwayIsNotSavedOver)
{
    const QByteArray records = TrainingBytes(kToday - 1, 30, 95, "one", 0) +
                               TrainingBytes(kToday - 2, 31, 96, "two", 0) +
                               TrainingBytes(kToday - 3, 32, 97, "three", 0);
    const QByteArray mistakes = MistakeBytes("A", 9) + MistakeBytes("B", 5) + MistakeBytes("C", 2);
    // One place where reading breaks off. Training records here take 20 bytes plus the name (23,
    // 23 and 25) and mistakes take 5, so byte 23 + 5 lies inside the second record and leaves one
    // whole record before it.
    struct Case {
        const char* file;
        long long failAt;  // the first byte that cannot be read
        int kept;          // records or keys read before it
    };
    const Case cases[] = {
        {"RecordEN.Dat", 0, 0},
        {"RecordEN.Dat", 23 + 5, 1},
        {"RecordEN.Dat", 23 + 23 + 25 - 1, 2},  // the last byte
        {"MistakeEN.Dat", 0, 0},
        {"MistakeEN.Dat", 5 + 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " failing at " << c.failAt);
        const bool training = QByteArray(c.file).startsWith("Record");
        const QByteArray bytes = training ? records : mistakes;
        WriteUserFile(c.file, bytes);
        TakeSaveFailures();
        IUserRecord store;
        store.CurrentUser("ann");
        {
            // Reads fail only inside this block. The object must be gone before the save and
            // before ReadUserFile, so that the refusal comes from what the store remembers of the
            // opening and not from a read that still fails.
            FailingReads failing(QFile::encodeName(m_dir.Path(UserFile(c.file))).constData(), c.failAt);
            // Without this check a failure that was never set up would show only as puzzling
            // mismatches further down.
            ASSERT_TRUE(failing.Armed());
            if (training)
                store.OpenTrainingRecord(0);
            else
                store.OpenMistakeRecord(0);
        }
        qint16 flag = 0;
        if (training) {
            // Records read whole before the failure are kept, while the one that was cut short is
            // dropped and not shown half filled.
            EXPECT_EQ(store.TrainingRecordAmount(0), c.kept);
            store.AddTrainingRecord(80, 99, "today", 0);
            store.SaveTrainingRecordFile(0);
        } else {
            EXPECT_EQ(store.MistakeENRecordAmount(), c.kept);
            store.AddMistakeRecord("Z", 50, flag);
            store.SaveMistakeRecordFile(0);
        }
        EXPECT_EQ(ReadUserFile(c.file), bytes);
        const std::vector<SaveFailure> failures = TakeSaveFailures();
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_TRUE(failures[0].path.endsWith(QStringLiteral("/Users/ann/") + c.file)) << failures[0].path.toStdString();
        // The note carries the error of the failed read, not one from writing, since no write was
        // the cause.
        EXPECT_EQ(failures[0].error, EIO);
    }
    // Read whole again, the list is saved as ever.
    IUserRecord store;
    store.CurrentUser("ann");
    // The file on disk is still the one the loop wrote, because each of the saves over it was
    // refused; hence three records.
    store.OpenTrainingRecord(0);
    EXPECT_EQ(store.TrainingRecordAmount(0), 3);
    store.AddTrainingRecord(80, 99, "today", 0);
    store.SaveTrainingRecordFile(0);
    EXPECT_NE(ReadUserFile("RecordEN.Dat"), records);
    EXPECT_TRUE(TakeSaveFailures().empty());
}

// The folder is looked up without regard to case, so "ANN" reaches the files of "ann". On a file
// system that tells case apart, a plain path would start a second folder and the user's records
// would seem to be gone.
TEST_F(RecordStoreTest, UserFolderIsFoundWhateverItsCase)
{
    WriteUserFile("RecordEN.Dat", FixtureBytes("RecordEN.Dat"));
    IUserRecord store;
    store.CurrentUser("ANN");
    store.OpenTrainingRecord(0);
    EXPECT_EQ(store.TrainingRecordAmount(0), 3);
    store.AddTrainingRecord(10, 90, "today", 0);
    store.SaveTrainingRecordFile(0);
    // Just the one folder, under its old spelling: saving must not create "ANN" beside it.
    EXPECT_EQ(QDir(m_dir.Path("Users")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"ann"});
    // The file grew by exactly one record: 20 bytes plus the five letters of "today".
    EXPECT_EQ(ReadUserFile("RecordEN.Dat").size(), FixtureBytes("RecordEN.Dat").size() + 25);
}

// Without a user the folder part of the path drops out, so the record file and the settings lie
// directly in Users.
TEST_F(RecordStoreTest, NoUserMeansTheUsersFolderItself)
{
    IUserRecord store;
    store.CurrentUser("");
    store.AddTrainingRecord(10, 90, "nobody", 3);
    store.SaveTrainingRecordFile(3);
    EXPECT_TRUE(m_dir.Exists("Users/RecordEX.Dat"));
    store.IfBeginTest(false);
    EXPECT_TRUE(m_dir.Exists("Users/setting.ini"));
}

// A user name becomes part of a path, so a name that would resolve to Users itself or to the
// folder above it must reach no file, for reading, saving or settings. Such a store still runs,
// with an empty list and nothing written.
TEST_F(RecordStoreTest, NamesThatLeaveTheUsersFolderReachNoFile)
{
    const QByteArray records = FixtureBytes("RecordEN.Dat");
    // One file lies in each place such a name could lead to: ".." points to the top folder, "."
    // and "ann/.." to Users. Either of them being read would give an amount other than 0.
    m_dir.Write("RecordEN.Dat", records);
    m_dir.Write("Users/RecordEN.Dat", records);
    // The last name uses backslashes, which must count as separators too, although on Unix they
    // are ordinary characters in a file name.
    for (const char* name : {"..", ".", "../Users", "ann/..", "a\\..\\.."}) {
        SCOPED_TRACE(name);
        IUserRecord store;
        store.CurrentUser(name);
        store.OpenTrainingRecord(0);
        EXPECT_EQ(store.TrainingRecordAmount(0), 0);
        store.AddTrainingRecord(10, 90, "hostile", 0);
        store.SaveTrainingRecordFile(0);
        store.IfBeginTest(false);
    }
    EXPECT_EQ(m_dir.Read("RecordEN.Dat"), records);
    EXPECT_EQ(m_dir.Read("Users/RecordEN.Dat"), records);
    EXPECT_FALSE(m_dir.Exists("setting.ini"));
    EXPECT_FALSE(m_dir.Exists("Users/setting.ini"));
    // The work file of a save must not turn up there either.
    EXPECT_FALSE(m_dir.Exists("temp"));
}

// Day numbers count from 30 December 1899. The whole part gives the date and is cut towards zero,
// so -1.25 is day -1, 29 December; rounding down would give -2 and the 28th.
TEST(RecordDate, DayNumbers)
{
    EXPECT_EQ(DayNumberOf(QDate(2023, 3, 15)), 45000);
    EXPECT_EQ(DayNumberOf(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(DateOfDayNumber(-1.25), QDate(1899, 12, 29));  // the fraction runs forward
    EXPECT_EQ(DateOfDayNumber(-0.5), QDate(1899, 12, 30));
    EXPECT_EQ(DateOfDayNumber(45000.99), QDate(2023, 3, 15));
    // The marker date of empty lists has to survive the way there and back, far below zero as it
    // is.
    EXPECT_EQ(DateOfDayNumber(DayNumberOf(QDate(1000, 1, 1))), QDate(1000, 1, 1));
    SetTestToday(QDate(2024, 2, 29));
    EXPECT_EQ(TodayDayNumber(), DayNumberOf(QDate(2024, 2, 29)));
    // An invalid date takes the override away, and the real date counts again.
    SetTestToday(QDate());
    EXPECT_EQ(TodayDayNumber(), DayNumberOf(QDate::currentDate()));
}

// The store takes quicker roads than the exchange sort where the order cannot differ; checked
// here against the exchange sort itself on many small lists, with and without equal dates.
TEST_F(RecordStoreTest, SortsMatchTheExchangeSortOnRandomLists)
{
    struct Item {
        double day;
        float speed, rate;
        QString name;
    };
    // The reference sort, highest key first. It swaps only when the earlier key is strictly
    // smaller, and since it swaps over a distance it can turn ties round. That order of ties is
    // what the store has to reproduce, so this must not be replaced by std::sort or
    // std::stable_sort.
    auto exchange = [](std::vector<Item>& v, auto key) {
        for (size_t i = 0; i < v.size(); ++i)
            for (size_t j = i + 1; j < v.size(); ++j)
                if (key(v[i]) < key(v[j]))
                    std::swap(v[i], v[j]);
    };
    auto byDay = [](const Item& a) { return a.day; };
    // A fixed seed gives the same lists on every run, so a round number in a failure message can
    // be reproduced.
    std::mt19937 random(11);
    for (int round = 0; round < 400; ++round) {
        // Odd rounds have equal days. The field changes every two rounds, so speed and rate are
        // each tried both with and without equal days. Lists hold 2 to 12 records.
        const bool equalDays = round % 2 == 1;
        const int n = 2 + static_cast<int>(random() % 11);
        const qint16 field = round % 4 < 2 ? 1 : 2;
        std::vector<Item> items;
        QByteArray file;
        for (int i = 0; i < n; ++i) {
            // For equal days there are just three dates to share. Otherwise record i gets its own
            // band of 5000 days, from 40000 + 5000 * i, so no two dates meet and the file runs
            // from the oldest to the newest.
            const double day = equalDays ? 45000 + random() % 3 : 40000 + random() % 5000 + i * 5000.0;
            // Speeds and rates have three possible values each, so ties are common. The name is
            // the position in the file and tells apart records that are otherwise equal.
            Item item{day, float(random() % 3), float(90 + random() % 3), QString::number(i)};
            file += TrainingBytes(item.day, item.speed, item.rate, item.name.toLatin1(), 0);
            items.push_back(item);
        }
        WriteUserFile("RecordEN.Dat", file);
        IUserRecord store;
        store.CurrentUser("ann");
        store.OpenTrainingRecord(0);

        // Opening sorts by day; the names show whether records of one day ended in the same order
        // too.
        exchange(items, byDay);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(RecordAt(store, 0, i).lesson, items[i].name) << "open, round " << round;

        float max = -1, min = -1, speed = -1, rate = -1;
        // The call sorts by the chosen field and then by day again. The reference list goes
        // through the same two sorts below, starting from the order left by opening, because the
        // result for ties depends on the order before.
        store.GetTrainingLimit(0, field, max, min, speed, rate);
        if (field == 1)
            exchange(items, [](const Item& a) { return a.speed; });
        else
            exchange(items, [](const Item& a) { return a.rate; });
        EXPECT_EQ(max, field == 1 ? items.front().speed : items.front().rate) << round;
        EXPECT_EQ(min, field == 1 ? items.back().speed : items.back().rate) << round;
        EXPECT_EQ(speed, items.front().speed) << round;
        EXPECT_EQ(rate, items.front().rate) << round;
        // With distinct days this restores the order after opening. With equal days the ties keep
        // the order that the sort by speed or rate left, and the store has to show the same.
        exchange(items, byDay);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(RecordAt(store, 0, i).lesson, items[i].name) << "limit, round " << round;
    }
}
