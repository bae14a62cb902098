// The record files byte for byte: stored fixtures read and written back unchanged, and damaged
// files that lose nothing of what was whole.
#include "records_test_support.h"
#include "users/IUserRecord.h"

#include <cmath>
#include <limits>
#include <random>

namespace {

// The tests here put bytes in a user's record file, have an IUserRecord open it, then compare what
// the store lists and what it saves back. CurrentUser is called first, before a list is opened,
// added to or saved, and one store can hold several lists at once. A row of this type ties a file
// name to the list the store keeps it in, so one loop can put training and mistake files through
// the same check. Saving writes just the records that opening kept, so a damaged record is gone
// from the file after one open and save, and a list left with no records leaves no file.
struct FileKind {
    const char* file;
    // Picks both the family of store calls and the record layout that RecordSizes walks.
    bool training;
    qint16 list;  // record range, or mistake flag
};

// The order matters: tests below take RecordEN.Dat as kKinds[0] and MistakeCN.Dat as kKinds[5], so
// a new row belongs at the end.
const FileKind kKinds[] = {
    {"RecordEN.Dat", true, 0},   {"RecordPY.Dat", true, 1},    {"RecordWB.Dat", true, 2},
    {"RecordEX.Dat", true, 3},   {"MistakeEN.Dat", false, 0}, {"MistakeCN.Dat", false, 1},
};

// Asks the store for the length of the one list the kind names. For training files the list number
// is passed on as the range; for mistake files 0 means the English list and anything else the
// Chinese one.
int Count(const IUserRecord& store, const FileKind& kind)
{
    if (kind.training)
        return store.TrainingRecordAmount(kind.list);
    return kind.list == 0 ? store.MistakeENRecordAmount() : store.MistakeCNRecordAmount();
}

// One full round trip through a fresh store, so nothing carries over from an earlier call and the
// file on disk is the only input.
void OpenAndSave(const FileKind& kind, int* count = nullptr)
{
    IUserRecord store;
    store.CurrentUser(QStringLiteral("ann"));
    if (kind.training)
        store.OpenTrainingRecord(kind.list);
    else
        store.OpenMistakeRecord(kind.list);
    // Taken between opening and saving, so it tells how many records the reader kept, whatever
    // saving does afterwards.
    if (count)
        *count = Count(store, kind);
    if (kind.training)
        store.SaveTrainingRecordFile(kind.list);
    else
        store.SaveMistakeRecordFile(kind.list);
}

// The byte length of each whole record in a file.
std::vector<int> RecordSizes(const QByteArray& bytes, bool training)
{
    // Walks the file without the store's reader, so that the expected counts and cuts do not rest
    // on the code under test. It is for whole, well-formed files only: each length is taken at its
    // word, with no check that the bytes are there.
    std::vector<int> sizes;
    int at = 0;
    // The text length is a little-endian 16-bit number, at byte 16 of a training record and at
    // byte 0 of a mistake record. The rest of the record has a fixed size, so a training record
    // with a four-byte lesson takes 20 + 4 = 24 bytes, and a mistake record with a two-byte word 4
    // + 2 = 6.
    const int lengthAt = training ? 16 : 0;
    const int fixed = training ? 20 : 4;
    while (at < bytes.size()) {
        const int n = qFromLittleEndian<quint16>(bytes.constData() + at + lengthAt);
        sizes.push_back(fixed + n);
        at += fixed + n;
    }
    return sizes;
}

} // namespace

TEST_F(RecordStoreTest, FixturesReadBackToTheSameBytes)
{
    for (const FileKind& kind : kKinds) {
        SCOPED_TRACE(kind.file);
        const QByteArray golden = FixtureBytes(kind.file);
        // An empty fixture would make the comparisons below pass with nothing tested.
        ASSERT_FALSE(golden.isEmpty());
        WriteUserFile(kind.file, golden);
        int count = 0;
        OpenAndSave(kind, &count);
        EXPECT_EQ(count, static_cast<int>(RecordSizes(golden, kind.training).size()));
        EXPECT_EQ(ReadUserFile(kind.file), golden);
        // No work file of this name may stay in the user's folder after a save.
        EXPECT_FALSE(UserFileExists(QStringLiteral("temp")));
    }
}

TEST_F(RecordStoreTest, FixtureFieldsDecode)
{
    WriteUserFile("RecordEN.Dat", FixtureBytes("RecordEN.Dat"));
    WriteUserFile("MistakeCN.Dat", FixtureBytes("MistakeCN.Dat"));
    WriteUserFile("MistakeEN.Dat", FixtureBytes("MistakeEN.Dat"));
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenTrainingRecord(0);
    ASSERT_EQ(store.TrainingRecordAmount(0), 3);

    struct Expected {
        double day;
        float speed, rate;
        QString lesson;
    };
    // Every figure here is an exact binary fraction, so comparing with EXPECT_EQ needs no
    // tolerance. The rows also cover a day with a time part (45003.75), a negative speed and an
    // empty lesson.
    const Expected expected[] = {
        {45010, 42.5f, 97.25f, QString::fromUtf8(" Text Training \u4E2D\u6587\u77ED\u6587")},
        {45003.75, 38.0f, 100.0f, " Text Training lunch"},
        {45000, -3.5f, 0.0f, ""},
    };
    for (int i = 0; i < 3; ++i) {
        double day = 0;
        float speed = 0, rate = 0;
        // Start values that no expected row holds: the row with an empty lesson passes only if the
        // store really clears the string, and the style only if it is really set.
        QString lesson = "untouched";
        qint16 style = -1;
        store.GetTrainingRecord(0, i, day, speed, rate, lesson, style);
        EXPECT_EQ(day, expected[i].day) << i;
        EXPECT_EQ(speed, expected[i].speed) << i;
        EXPECT_EQ(rate, expected[i].rate) << i;
        EXPECT_EQ(lesson, expected[i].lesson) << i;
        EXPECT_EQ(style, 0) << i;
    }

    // Both mistake lists are opened before either is looked at, so a store that let the second
    // open replace the first list would fail on the Chinese words.
    store.OpenMistakeRecord(1);
    store.OpenMistakeRecord(0);
    const QString cn[] = {QString::fromUtf8("\u7684"), QString::fromUtf8("\u6211"),
                          QString::fromUtf8("\u4F60")};
    const qint16 cnAmounts[] = {5, 3, 3};
    ASSERT_EQ(store.MistakeCNRecordAmount(), 3);
    for (int i = 0; i < 3; ++i) {
        QString word;
        qint16 amount = 0;
        store.GetMistakeCNRecord(i, word, amount, 3);
        EXPECT_EQ(word, cn[i]);
        EXPECT_EQ(amount, cnAmounts[i]);
    }
    const char* en[] = {"A", "F", ";", "~"};
    ASSERT_EQ(store.MistakeENRecordAmount(), 4);
    for (int i = 0; i < 4; ++i) {
        QString word;
        qint16 amount = 0;
        store.GetMistakeENRecord(i, word, amount, 10);
        EXPECT_EQ(word, en[i]);
    }
}

// Every cut of every file kind: the whole records before the cut are read, and saving writes
// exactly them back.
TEST_F(RecordStoreTest, TruncatedFilesKeepEveryWholeRecord)
{
    for (const FileKind& kind : kKinds) {
        const QByteArray golden = FixtureBytes(kind.file);
        const std::vector<int> sizes = RecordSizes(golden, kind.training);
        // Runs from the empty file up to and including the uncut one, so each record edge is tried
        // exactly as well as the bytes on both sides of it.
        for (int cut = 0; cut <= golden.size(); ++cut) {
            SCOPED_TRACE(QStringLiteral("%1 cut at %2").arg(kind.file).arg(cut).toStdString());
            int whole = 0, wholeBytes = 0;
            // Counts the records that end at or before the cut. With records of 40 and 20 bytes, a
            // cut at 59 gives one whole record and 40 bytes, and a cut at 60 gives two and 60
            // bytes.
            while (whole < static_cast<int>(sizes.size()) && wholeBytes + sizes[whole] <= cut)
                wholeBytes += sizes[whole++];
            WriteUserFile(kind.file, golden.left(cut));
            int count = -1;
            OpenAndSave(kind, &count);
            EXPECT_EQ(count, whole);
            // With no whole record left, saving must remove the damaged file that is there, not
            // leave it or write an empty one.
            if (whole == 0)
                EXPECT_FALSE(UserFileExists(kind.file));
            else
                EXPECT_EQ(ReadUserFile(kind.file), golden.left(wholeBytes));
        }
    }
}

TEST_F(RecordStoreTest, LengthPastTheEndStopsReading)
{
    QByteArray training = TrainingBytes(45001, 20, 90, "kept", 0);
    QByteArray broken = TrainingBytes(45000, 30, 90, "x", 0);
    // Makes the lesson length 65535, far more than the file has left. The start of the next record
    // can then no longer be known, so the sound record "after" is lost as well, while the one
    // before the damage stays.
    broken[16] = '\xFF';
    broken[17] = '\xFF';
    WriteUserFile("RecordEN.Dat", training + broken + TrainingBytes(44999, 10, 80, "after", 0));

    // The tail is three bytes, fewer than the four fixed bytes of a mistake record, and its length
    // field also claims 65535.
    QByteArray mistakes = MistakeBytes("K", 4) + QByteArray("\xFF\xFF" "J", 3);
    WriteUserFile("MistakeEN.Dat", mistakes);

    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenTrainingRecord(0);
    store.OpenMistakeRecord(0);
    EXPECT_EQ(store.TrainingRecordAmount(0), 1);
    EXPECT_EQ(store.MistakeENRecordAmount(), 1);
    store.SaveTrainingRecordFile(0);
    store.SaveMistakeRecordFile(0);
    EXPECT_EQ(ReadUserFile("RecordEN.Dat"), training);
    EXPECT_EQ(ReadUserFile("MistakeEN.Dat"), MistakeBytes("K", 4));
}

TEST_F(RecordStoreTest, RecordsWithoutAValidDayAreSkipped)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The last day before the accepted years and, below, the first day after them. Each is tried
    // together with its neighbour on the accepted side, so that a limit off by one day shows.
    const double before100 = DayNumberOf(QDate(99, 12, 31));
    const double after9999 = DayNumberOf(QDate(10000, 1, 1));
    struct Case {
        double day;
        bool kept;
    };
    // The rejected stretch around zero is the whole of 1899, days -363 to 1, with -364 and 2
    // accepted on either side. The time part of a day does not move its date: -0.5 belongs to day
    // 0, as 1.5 belongs to day 1. The kept rows are out of date order on purpose, since the check
    // below expects opening to sort them.
    const Case cases[] = {
        {45002, true},
        {0, false},          // the zero date, 30 December 1899
        {1.5, false},        // 31 December 1899
        {-363, false},       // 1 January 1899
        {-0.5, false},       // still 30 December 1899
        {-364, true},        // 31 December 1898
        {2, true},           // 1 January 1900
        {inf, false},
        {-inf, false},
        {nan, false},
        {before100, false},
        {before100 + 1, true},  // 1 January 100
        {after9999, false},
        {after9999 - 1, true},  // 31 December 9999
        {1e300, false},
    };
    QByteArray file;
    int kept = 0;
    // All cases go into one file, so this also shows that a skipped record does not stop the
    // reading of those after it.
    for (const Case& c : cases) {
        file += TrainingBytes(c.day, 10, 90, "r", 3);
        kept += c.kept;
    }
    WriteUserFile("RecordEX.Dat", file);
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenTrainingRecord(3);
    ASSERT_EQ(store.TrainingRecordAmount(3), kept);
    // Newest first: 9999, 45002, 1900, 1898, year 100.
    const double newestFirst[] = {after9999 - 1, 45002, 2, -364, before100 + 1};
    for (int i = 0; i < 5; ++i) {
        double day = 0;
        float f;
        QString s;
        qint16 st;
        // Speed and rate share one variable because only the day is checked here.
        store.GetTrainingRecord(3, i, day, f, f, s, st);
        EXPECT_EQ(day, newestFirst[i]) << i;
    }
}

TEST_F(RecordStoreTest, OnlySkippedRecordsReadAsEmpty)
{
    // Both records are whole and differ from damaged ones only in their dates, 30 and 20 December
    // 1899. Skipping them leaves the list empty, so the save takes the file away.
    WriteUserFile("RecordEN.Dat",
                  TrainingBytes(0, 10, 90, "zero", 0) + TrainingBytes(-10, 12, 90, "1899", 0));
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenTrainingRecord(0);
    EXPECT_EQ(store.TrainingRecordAmount(0), 0);
    store.SaveTrainingRecordFile(0);
    EXPECT_FALSE(UserFileExists("RecordEN.Dat"));
}

TEST_F(RecordStoreTest, EmptyAndNulWordsAreSkipped)
{
    const QByteArray good = MistakeBytes("\xB5\xC4", 2);
    // The one-byte NUL word is built by count, as a plain string literal would end at the NUL and
    // give an empty word again. The good record stands between the two bad ones, so neither may
    // stop the reading.
    WriteUserFile("MistakeCN.Dat", MistakeBytes("", 9) + good + MistakeBytes(QByteArray(1, '\0'), 7));
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenMistakeRecord(1);
    EXPECT_EQ(store.MistakeCNRecordAmount(), 1);
    store.SaveMistakeRecordFile(1);
    EXPECT_EQ(ReadUserFile("MistakeCN.Dat"), good);
}

TEST_F(RecordStoreTest, AtMostAFullListIsRead)
{
    // The days fall from 10000 + kMaxRecords + 5 down to 10001, so the file is already newest
    // first and the five records past the limit are the oldest.
    QByteArray file;
    for (int i = 0; i < kMaxRecords + 5; ++i)
        file += TrainingBytes(10000 + kMaxRecords + 5 - i, 10, 90, "", 0);  // all before today
    WriteUserFile("RecordEN.Dat", file);
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenTrainingRecord(0);
    EXPECT_EQ(store.TrainingRecordAmount(0), kMaxRecords);
    // A full list takes no new day.
    store.AddTrainingRecord(50, 90, "new", 0);
    EXPECT_EQ(store.TrainingRecordAmount(0), kMaxRecords);
    store.SaveTrainingRecordFile(0);
    // With an empty lesson each record is just its 20 fixed bytes, so this prefix is the first
    // kMaxRecords records. It also shows that the refused new record did not push out an old one.
    EXPECT_EQ(ReadUserFile("RecordEN.Dat"), file.left(20 * kMaxRecords));
}

TEST_F(RecordStoreTest, LongLessonIsCutOnACharacterBoundary)
{
    const QString zhong = QString::fromUtf8("\u4E2D");
    IUserRecord store;
    store.CurrentUser("ann");
    // The lesson would take 2 + 2 * 40000 = 80002 bytes. The two letters in front keep the byte
    // count even, so the largest length, 65535, falls in the middle of a character, and a cut by
    // bytes alone would leave half of one at the end.
    store.AddTrainingRecord(30, 90, "xy" + zhong.repeated(40000), 0);
    store.SaveTrainingRecordFile(0);
    const QByteArray bytes = ReadUserFile("RecordEN.Dat");
    // 2 + 2 * 32766 bytes: one more character would pass the 16-bit length.
    ASSERT_EQ(bytes.size(), 20 + 65534);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 16), 65534);

    // A second store reads the file, so the lesson compared is the one on disk and not the uncut
    // text the first store was given.
    IUserRecord again;
    again.CurrentUser("ann");
    again.OpenTrainingRecord(0);
    double day;
    float f;
    QString lesson;
    qint16 style;
    again.GetTrainingRecord(0, 0, day, f, f, lesson, style);
    EXPECT_EQ(lesson, "xy" + zhong.repeated(32766));
}

TEST_F(RecordStoreTest, SpeedsAndRatesTheStoreCannotHoldMakeARecordDamaged)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float speed;
        float rate;
        bool kept;
    };
    // Both limits are inclusive: speeds from -kMaxSpeed to kMaxSpeed and rates from 0 to 100 are
    // kept. The nextafter row is the smallest float above the speed limit.
    const Case cases[] = {
        {42, 97, true},
        {42, inf, false},  // the 44-byte file that froze the records window held this one
        {42, -inf, false},
        {42, nan, false},
        {inf, 90, false},
        {-inf, 90, false},
        {nan, 90, false},
        {-5, 90, true},  // a negative speed is the store's own (AddTrainingRecord takes it)
        {kMaxSpeed, 0, true},
        {-kMaxSpeed, 100, true},
        {std::nextafter(kMaxSpeed, inf), 90, false},
        {std::numeric_limits<float>::max(), 90, false},
        {42, -0.5f, false},
        {42, 100.5f, false},
        {42, 1e30f, false},
    };
    QByteArray file;
    QByteArray kept;
    double day = 45000;
    for (const Case& c : cases) {
        // The day falls by one with each record, so the file is newest first and sorting on open
        // changes nothing. The kept records joined in file order are then exactly the bytes to
        // expect.
        const QByteArray record = TrainingBytes(day--, c.speed, c.rate, "ab", 0);
        file += record;
        if (c.kept)
            kept += record;
    }
    WriteUserFile("RecordEN.Dat", file);
    int count = -1;
    OpenAndSave(kKinds[0], &count);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(ReadUserFile("RecordEN.Dat"), kept) << "nothing damaged is written back";
}

TEST_F(RecordStoreTest, MistakeWordsThatAreNotOneCharacterOfTheCodePageAreDropped)
{
    struct Case {
        QByteArray word;
        bool kept;
    };
    // The rule is one character, not one byte or two: "K" and the two-byte character pass, while
    // "AB", also two bytes, does not.
    const Case cases[] = {
        {"K", true},
        {"\xB5\xC4", true},  // a Chinese character, two bytes
        {"AB", false},       // two characters
        {"\xB5", false},     // half a character
        {"\xB5\xC4\xB5\xC4", false},
        {"\xFF\xFF", false},  // bytes the code page does not know
        {QByteArray(3000, 'x'), false},
    };
    QByteArray file;
    QByteArray kept;
    qint16 amount = 100;
    for (const Case& c : cases) {
        // Amounts count down from 100, so no two records are alike and the byte comparison would
        // show a mix-up.
        const QByteArray record = MistakeBytes(c.word, amount--);
        file += record;
        if (c.kept)
            kept += record;
    }
    WriteUserFile("MistakeCN.Dat", file);
    int count = -1;
    OpenAndSave(kKinds[5], &count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ReadUserFile("MistakeCN.Dat"), kept);
}

TEST_F(RecordStoreTest, ReadingEndsAfterAFullListOfRecordsWhetherKeptOrSkipped)
{
    // The limit counts records read, not records kept. A sound record behind kMaxRecords skipped
    // ones is therefore not reached, which bounds the work a file full of rejected records can
    // cause.
    QByteArray file;
    for (int i = 0; i < kMaxRecords; ++i)
        file += TrainingBytes(0, 10, 90, "", 0);  // dated 1899: skipped
    file += TrainingBytes(45000, 10, 90, "past the limit", 0);
    WriteUserFile("RecordEN.Dat", file);
    QByteArray mistakes;
    for (int i = 0; i < kMaxRecords; ++i)
        mistakes += MistakeBytes("", 1);
    mistakes += MistakeBytes("K", 1);
    WriteUserFile("MistakeEN.Dat", mistakes);
    IUserRecord store;
    store.CurrentUser("ann");
    store.OpenTrainingRecord(0);
    store.OpenMistakeRecord(0);
    EXPECT_EQ(store.TrainingRecordAmount(0), 0);
    EXPECT_EQ(store.MistakeENRecordAmount(), 0);
}

TEST_F(RecordStoreTest, HugeRandomFilesGiveOnlySoundRecordsAndSaveBackSmall)
{
    // The fixed seed gives the same 24 MiB of noise on each run, so a failure can be repeated.
    std::mt19937 random(12);
    QByteArray noise(24 << 20, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    for (const FileKind& kind : kKinds) {
        SCOPED_TRACE(kind.file);
        WriteUserFile(kind.file, noise);
        int count = -1;
        OpenAndSave(kind, &count);
        // When no record was kept there is no file, and that counts as empty here and in the
        // comparison after the second open.
        const QByteArray saved = UserFileExists(kind.file) ? ReadUserFile(kind.file) : QByteArray();
        // What was saved is what a second open keeps, all of it.
        int again = -1;
        OpenAndSave(kind, &again);
        EXPECT_EQ(again, count);
        EXPECT_EQ(UserFileExists(kind.file) ? ReadUserFile(kind.file) : QByteArray(), saved);
        if (!kind.training) {
            // Four fixed bytes and a character of at most two bytes make six at most.
            EXPECT_LE(saved.size(), count * 6) << "each mistake is one character";
            continue;
        }
        IUserRecord store;
        store.CurrentUser("ann");
        store.OpenTrainingRecord(kind.list);
        for (int i = 0; i < store.TrainingRecordAmount(kind.list); ++i) {
            double day = 0;
            float speed = 0, rate = 0;
            QString lesson;
            qint16 style = 0;
            store.GetTrainingRecord(kind.list, static_cast<qint16>(i), day, speed, rate, lesson, style);
            // isfinite is asked first to turn away NaN and infinity; the rate needs no such check,
            // since a NaN fails both comparisons.
            EXPECT_TRUE(std::isfinite(speed) && std::fabs(speed) <= kMaxSpeed) << speed;
            EXPECT_TRUE(rate >= 0 && rate <= 100) << rate;
        }
    }
}

// Leaving the lessons undecoded changes nothing else: the same records, in the same order, with
// the same figures, whatever the file holds.
TEST_F(RecordStoreTest, SkippedLessonsLeaveEveryOtherFieldAlone)
{
    // Three fixture records and five more, of which three must go: the one dated 1899, the one
    // with rate 101, and the last, cut to 25 of its 20 + 9 = 29 bytes. That leaves the five
    // expected below.
    QByteArray file = FixtureBytes("RecordEN.Dat");
    file += TrainingBytes(0, 10, 90, "dated 1899", 0);
    file += TrainingBytes(45020, 61, 99.5f, "\xD6\xD0\xCE\xC4", 3);
    file += TrainingBytes(45021, 10, 101, "rate past 100", 0);
    file += TrainingBytes(44990, 7, 50, "", 2);
    file += TrainingBytes(45030, 1, 1, "cut short", 0).left(25);
    const std::vector<TrainingRecord> decoded = ReadTrainingRecords(file);
    const std::vector<TrainingRecord> skipped = ReadTrainingRecords(file, RecordTexts::Skipped);
    ASSERT_EQ(decoded.size(), 5u);
    ASSERT_EQ(skipped.size(), decoded.size());
    for (size_t i = 0; i < decoded.size(); ++i) {
        EXPECT_EQ(skipped[i].aDate, decoded[i].aDate) << i;
        EXPECT_EQ(skipped[i].Speed, decoded[i].Speed) << i;
        EXPECT_EQ(skipped[i].Veracity, decoded[i].Veracity) << i;
        EXPECT_EQ(skipped[i].style, decoded[i].style) << i;
        EXPECT_TRUE(skipped[i].Lesson.isEmpty()) << i;
    }
    // Index 3 is the record of day 45020, newer than the fixture's three but behind them:
    // ReadTrainingRecords keeps file order, and sorting is left to the store. It also proves that
    // the lessons were there to skip.
    EXPECT_EQ(decoded[3].Lesson, QString::fromUtf8("\u4E2D\u6587"));

    // The same comparison through the store, where sorting comes in too: leaving out the lessons
    // must not change the order in which the records are listed.
    WriteUserFile("RecordEX.Dat", file);
    IUserRecord withLessons;
    withLessons.CurrentUser("ann");
    withLessons.OpenTrainingRecord(3);
    IUserRecord without;
    without.CurrentUser("ann");
    without.OpenTrainingRecord(3, RecordTexts::Skipped);
    ASSERT_EQ(without.TrainingRecordAmount(3), withLessons.TrainingRecordAmount(3));
    for (qint16 i = 0; i < withLessons.TrainingRecordAmount(3); ++i) {
        double day[2] = {};
        float speed[2] = {}, rate[2] = {};
        QString lesson[2];
        qint16 style[2] = {};
        withLessons.GetTrainingRecord(3, i, day[0], speed[0], rate[0], lesson[0], style[0]);
        without.GetTrainingRecord(3, i, day[1], speed[1], rate[1], lesson[1], style[1]);
        EXPECT_EQ(day[1], day[0]) << i;
        EXPECT_EQ(speed[1], speed[0]) << i;
        EXPECT_EQ(rate[1], rate[0]) << i;
        EXPECT_EQ(style[1], style[0]) << i;
        EXPECT_TRUE(lesson[1].isEmpty()) << i;
    }
}
