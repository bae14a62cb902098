#include "engine_test_support.h"

#include "frame/Globals.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "speedtest/KTest.h"
#include "speedtest/TestSettings.h"
#include "users/IUserRecord.h"
#include "users/recordfiles.h"
#include "users/recorddate.h"
#include "record_bytes.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// An installation folder with one user, a test text and a clock the test moves.
class KTestTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_nTestMode = 0;
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        g_strTestFile[0].clear();
    }

    // Loads a text (given in Unicode, stored in the code page) with a row limit.
    bool Load(KTest& t, const QString& text, long maxCols = 40)
    {
        dir.Write(QStringLiteral("text.txt"), ToAnsi(text));
        g_strTestFile[0] = dir.Path(QStringLiteral("text.txt"));
        t.m_nMaxCols = maxCols;
        return t.LoadLesson();
    }
    // Loads the bytes as a printed text the learner picked (test mode 1) with a row limit.
    bool LoadPicked(KTest& t, const QByteArray& bytes, long maxCols)
    {
        dir.Write(QStringLiteral("picked.txt"), bytes);
        g_nTestMode = 1;
        g_strTestFile[1] = dir.Path(QStringLiteral("picked.txt"));
        t.m_nMaxCols = maxCols;
        const bool loaded = t.LoadLesson();
        g_nTestMode = 0;
        g_strTestFile[1].clear();
        return loaded;
    }
    static std::vector<QString> Lines(const KTest& t)
    {
        std::vector<QString> lines;
        for (long i = 1; i <= t.LineCount(); ++i)
            lines.push_back(t.LoadTestLine(i));
        return lines;
    }
};

// amy's speed-test records, newest first, as the store opens them.
struct StoredTest {
    double date = 0;
    float speed = 0, rate = 0;
    QString lesson;
    qint16 style = 0;
};
std::vector<StoredTest> StoredTests()
{
    IUserRecord store;
    store.CurrentUser(QStringLiteral("amy"));
    store.OpenTrainingRecord(3);
    std::vector<StoredTest> out(static_cast<size_t>(store.TrainingRecordAmount(3)));
    for (size_t i = 0; i < out.size(); ++i)
        store.GetTrainingRecord(3, static_cast<qint16>(i), out[i].date, out[i].speed, out[i].rate, out[i].lesson,
                                out[i].style);
    return out;
}

TEST_F(KTestTest, BreaksFileLinesByUnitsBelowTheRowLimit)
{
    struct Case {
        QString text;
        long maxCols;
        std::vector<QString> lines;
    };
    const Case cases[] = {
        {"Hello world, friend", 10, {"Hello ", "world, ", "friend"}},
        // Four Chinese characters fill 8 cells; a fifth would reach 10.
        {u"你好世界再见"_qs, 10, {u"你好世界"_qs, u"再见"_qs}},
        // Empty file lines make no line; a word wider than the row stands alone, unsplit.
        {"ab\r\n\r\nabcdefghijklmn xy\r\n", 10, {"ab", "abcdefghijklmn", " xy"}},
        // Line ends of every kind mixed, the last one a lone CR.
        {"one\ntwo\r\n\nthree\r", 40, {"one", "two", "three"}},
        {"don't", 3, {"don", "'t"}},
        // The ideographic space is shown and compared as a plain one.
        {u"a\u3000b"_qs, 40, {"a b"}},
        // So is a tab: the test takes no Tab key.
        {"\tab\tcd", 40, {" ab cd"}},
        // A lone CR ends a line as CR LF and a lone LF do; it could not be typed inside one.
        {"ab\rcd\r\rde\nf", 40, {"ab", "cd", "de", "f"}},
        // A row limit of 0 still breaks (one unit per line) instead of dividing by nothing.
        {"ab cd", 0, {"ab", " ", "cd"}},
    };
    for (const Case& c : cases) {
        KTest t;
        ASSERT_TRUE(Load(t, c.text, c.maxCols)) << c.text.toStdString();
        EXPECT_EQ(Lines(t), c.lines) << c.text.toStdString();
        long chars = 0;
        for (const QString& l : c.lines)
            chars += l.size();
        EXPECT_EQ(t.TextChars(), chars);
    }
}

TEST_F(KTestTest, AnyNumberOfLinesAndLongRunsKeepTheirStates)
{
    // Past the old table of 1000 lines by 101 columns.
    KTest t;
    QString text;
    for (int i = 0; i < 1200; ++i)
        text += QStringLiteral("line\r\n");
    text += QString(150, QLatin1Char('q'));
    ASSERT_TRUE(Load(t, text, 10));
    ASSERT_EQ(t.LineCount(), 1201);
    for (int i = 1; i < 1201; ++i)
        ASSERT_TRUE(t.SetNextLine());
    Type(t, QString(149, QLatin1Char('q')) + QStringLiteral("x"));
    QString typed;
    EXPECT_EQ(t.IsRightKey(typed, 148, -1), KTest::Right);
    EXPECT_EQ(t.IsRightKey(typed, 149, -1), KTest::Wrong);
    EXPECT_EQ(typed, "x");
}

// A text longer than any test can take is taken up to the longest test, its start as it stands.
TEST_F(KTestTest, AHugeTextIsTakenUpToTheLongestTest)
{
    const long longest = KTest::kLongestText;
    QString lines;
    while (lines.size() < 2 * longest)
        lines += QStringLiteral("typing tutor\r\n");
    struct Case {
        const char* name;
        QString text;
    } cases[] = {
        {"lines of words", lines},
        {"one run of letters", QString(2 * longest, QLatin1Char('q'))},
        {"just the longest", QString(longest, QLatin1Char('q'))},
        {"one more", QString(longest - 1, QLatin1Char('q')) + QStringLiteral("\r\nab")},
    };
    for (const Case& c : cases) {
        KTest t;
        ASSERT_TRUE(Load(t, c.text, 70)) << c.name;
        QString joined;
        for (const QString& line : Lines(t))
            joined += line;
        const QString flat = QString(c.text).remove(QStringLiteral("\r\n"));
        EXPECT_EQ(t.TextChars(), std::min<long>(flat.size(), longest)) << c.name;
        EXPECT_EQ(joined.size(), t.TextChars()) << c.name;
        EXPECT_TRUE(joined == flat.left(t.TextChars())) << c.name;
        EXPECT_EQ(t.LineCount(), long(Lines(t).size())) << c.name;
    }
}

TEST_F(KTestTest, LoadingLeavesTheEnglishMarkAsTheWindowSetIt)
{
    KTest t;
    EXPECT_FALSE(t.m_bEnglish);
    ASSERT_TRUE(Load(t, "Lunch is at 12:30."));
    EXPECT_FALSE(t.m_bEnglish) << "an English text alone does not mark the test English";
    t.m_bEnglish = true;
    ASSERT_TRUE(Load(t, u"午饭在十二点。"_qs));
    EXPECT_TRUE(t.m_bEnglish);
}

TEST_F(KTestTest, ScreenAndPrintedTextsReadFromAnyEditor)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        std::vector<QString> lines;
    };
    const Case cases[] = {
        {"code page", "\xC4\xE3\xBA\xC3\r\nok\r\n", {QString::fromUtf8("你好"), "ok"}},
        {"UTF-8", "\xE4\xBD\xA0\xE5\xA5\xBD\nok\n", {QString::fromUtf8("你好"), "ok"}},
        // Read in the code page, the mark took the first letter with it.
        {"UTF-8 byte-order mark before ASCII", "\xEF\xBB\xBFHello\n", {"Hello"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write(QStringLiteral("text.txt"), c.bytes);
        g_strTestFile[0] = dir.Path(QStringLiteral("text.txt"));
        KTest screen;
        screen.m_nMaxCols = 40;
        ASSERT_TRUE(screen.LoadLesson());
        EXPECT_EQ(Lines(screen), c.lines);
        KTest printed;
        ASSERT_TRUE(LoadPicked(printed, c.bytes, 40));
        EXPECT_EQ(Lines(printed), c.lines);
    }
}

TEST_F(KTestTest, AFailedLoadLeavesAnEmptyEngine)
{
    KTest t;
    ASSERT_TRUE(Load(t, "abc\r\ndef"));
    Type(t, "ab");
    g_strTestFile[0] = dir.Path(QStringLiteral("gone.txt"));
    EXPECT_FALSE(t.LoadLesson());
    EXPECT_EQ(t.LineCount(), 0);
    EXPECT_EQ(t.TypedCount(), 0);
    // With no text a character is not judged against nothing.
    t.CheckString("a");
    EXPECT_EQ(t.RightCount() + t.WrongCount(), 0);
    EXPECT_FALSE(Load(t, "\r\n\r\n"));
}

TEST_F(KTestTest, JudgesCaseAndCountsBackspaceAcrossLines)
{
    KTest t;
    ASSERT_TRUE(Load(t, "aaa bc\r\nabc\r\nxyz", 5));
    ASSERT_EQ(Lines(t), (std::vector<QString>{"aaa ", "bc", "abc", "xyz"}));
    t.StartType();
    t.BackSpace();  // line 1, column 0: nothing
    EXPECT_EQ(t.m_nBackSpace, 0);
    t.CheckString("A");
    QString typed;
    EXPECT_EQ(t.IsRightKey(typed, 0, 1), KTest::Wrong);
    t.BackSpace();
    t.CheckString("a");
    EXPECT_EQ(t.RightCount(), 1);
    EXPECT_EQ(t.WrongCount(), 1);
    EXPECT_EQ(t.TypedCount(), 1);
    EXPECT_EQ(t.m_nBackSpace, 1);
    EXPECT_EQ(t.SampleChars(), 2);
    EXPECT_EQ(t.GetRightRate(), 50);

    Type(t, "aa ");
    ASSERT_TRUE(t.SetNextLine());
    Type(t, "bc");
    ASSERT_TRUE(t.SetNextLine());
    Type(t, "abc");
    ASSERT_TRUE(t.SetNextLine());
    // At the start of line 4 one press takes the last character of line 3.
    t.BackSpace();
    EXPECT_EQ(t.CurLine(), 3);
    EXPECT_EQ(t.m_nCurCol, 2);
    EXPECT_EQ(t.GetInputLine(3), "ab");
    EXPECT_EQ(t.IsRightKey(typed, 2, 3), KTest::Untyped);
    EXPECT_EQ(typed, "");
    ASSERT_TRUE(t.SetNextLine());
    ASSERT_FALSE(t.SetNextLine());  // the last line
    EXPECT_EQ(t.CurLine(), 4);
}

TEST_F(KTestTest, ACharacterBeyondTheBasicPlaneIsKeptTypedAndTakenBackWhole)
{
    // A picked printed text may be UTF-8 and hold a rare Chinese character (U+20BB7), two
    // UTF-16 units: a line never breaks between them, the character typed through an input
    // method is right and completes its two columns, and Backspace takes it back whole.
    const QString rare = u"\U00020BB7"_qs;
    KTest t;
    ASSERT_TRUE(LoadPicked(t, (u"abc"_qs + rare + u"\r\n"_qs + rare + u"d"_qs).toUtf8(), 5));
    ASSERT_EQ(Lines(t), (std::vector<QString>{u"abc"_qs + rare, rare + u"d"_qs}));
    t.StartType();
    Type(t, "abc");
    t.CheckString(rare);
    EXPECT_EQ(t.m_nCurCol, t.LoadTestLine(1).size()) << "the line is complete";
    EXPECT_EQ(t.RightCount(), 4);
    EXPECT_EQ(t.WrongCount(), 0);
    EXPECT_EQ(t.GetInputLine(1), u"abc"_qs + rare);
    // The live speed counts it once, as the final speed does: four characters in a minute.
    now += 60;
    EXPECT_EQ(t.GetAveSpeed(), 4);
    ASSERT_TRUE(t.SetNextLine());
    t.CheckString(rare);
    EXPECT_EQ(t.GetAveSpeed(), 5);
    t.BackSpace();
    EXPECT_EQ(t.GetAveSpeed(), 4);
    EXPECT_EQ(t.GetInputLine(2), "");
    EXPECT_EQ(t.m_nCurCol, 0);
    t.BackSpace();  // back across the line start: the whole character again
    EXPECT_EQ(t.CurLine(), 1);
    EXPECT_EQ(t.GetInputLine(1), "abc");
    EXPECT_EQ(t.m_nCurCol, 3);
    EXPECT_EQ(t.TypedCount(), 3);
    EXPECT_EQ(t.GetAveSpeed(), 3);
    EXPECT_EQ(t.m_nBackSpace, 2);
    // Any other such character is one wrong column.
    t.CheckString(u"\U0001F600"_qs);
    EXPECT_EQ(t.m_nCurCol, 4);
    EXPECT_EQ(t.WrongCount(), 1);

    // Typed wrong, its two columns are one wrong character, listed whole and once.
    KTest c;
    ASSERT_TRUE(LoadPicked(c, (u"你"_qs + rare).toUtf8(), 40));
    c.StartType();
    Type(c, u"他xy"_qs);
    std::vector<long> counts;
    std::vector<QString> chars;
    ASSERT_TRUE(c.GetWrong(counts, chars));
    EXPECT_EQ(chars, (std::vector<QString>{u"你"_qs, rare}));
    EXPECT_EQ(counts, (std::vector<long>{1, 1}));
}

TEST_F(KTestTest, RatesAndTheClock)
{
    KTest t;
    ASSERT_TRUE(Load(t, "abcdefghij"));
    t.StartType();
    Type(t, "abx");
    EXPECT_EQ(t.GetRightRate(), 66);
    now += 0.4;  // divides by one second, not by nothing
    EXPECT_EQ(t.GetAveSpeed(), 180);
    EXPECT_EQ(t.GetProgress(), 30);

    // 150 characters in 90 seconds of running time, a 20-second pause left out.
    KTest u;
    ASSERT_TRUE(Load(u, QString(200, QLatin1Char('a'))));
    u.StartType();
    Type(u, QString(150, QLatin1Char('a')));
    now += 50;
    u.PauseType();
    now += 20;
    u.PauseType();
    now += 40;
    u.StopType();
    EXPECT_EQ(u.m_fLastAveSpeed, 100);
    EXPECT_EQ(u.m_fLastRate, 100);

    // A pause still running when the test stops is not test time.
    KTest v;
    ASSERT_TRUE(Load(v, QString(200, QLatin1Char('a'))));
    v.StartType();
    Type(v, QString(60, QLatin1Char('a')));
    now += 60;
    v.PauseType();
    now += 60;
    v.StopType();
    EXPECT_EQ(v.m_fLastAveSpeed, 60);
    EXPECT_FALSE(v.Paused());
    now += 100;
    v.StopType();  // a second stop keeps the first
    EXPECT_EQ(v.m_fLastAveSpeed, 60);
}

TEST_F(KTestTest, ChartPointsFromSamples)
{
    struct Case {
        int samples;
        std::vector<long> speeds;
        std::vector<QString> times;
    };
    const Case cases[] = {
        {11, {4, 8, 12, 16, 20}, {"1", "2", "3", "4", "5"}},
        {25, {6, 12, 18, 24, 30, 36, 42, 48}, {"1.5", "3", "4.5", "6", "7.5", "9", "10.5", "12"}},
    };
    for (const Case& c : cases) {
        KTest t;
        ASSERT_TRUE(Load(t, QString(2000, QLatin1Char('a'))));
        t.StartType();
        // Sample i holds i characters, so a point's speed shows which sample it took.
        for (int i = 1; i <= c.samples; ++i) {
            Type(t, QString(i, QLatin1Char('a')));
            t.CalTypeSpeed();
        }
        t.StopType();
        std::vector<long> speeds;
        std::vector<QString> times;
        EXPECT_FALSE(t.GetSpeed(speeds, times));
        EXPECT_EQ(speeds, c.speeds);
        EXPECT_EQ(times, c.times);
    }

    // Shorter than 30 seconds: one point at the final speed, labelled with the length.
    KTest t;
    ASSERT_TRUE(Load(t, "abcdef"));
    std::vector<long> speeds;
    std::vector<QString> times;
    t.GetSpeed(speeds, times);  // never started
    EXPECT_EQ(speeds, std::vector<long>{0});
    t.StartType();
    Type(t, "abcde");
    now += 25;
    t.StopType();
    t.GetSpeed(speeds, times);
    EXPECT_EQ(speeds, std::vector<long>{12});
    EXPECT_EQ(times, std::vector<QString>{"0.4"});
}

TEST_F(KTestTest, WrongCharactersSkipSeparatorsAndKeepTheSortsTieOrder)
{
    KTest t;
    ASSERT_TRUE(Load(t, u"你好你，"_qs));
    t.StartType();
    Type(t, u"xxxx"_qs);
    std::vector<long> counts;
    std::vector<QString> chars;
    EXPECT_TRUE(t.GetWrong(counts, chars));
    EXPECT_EQ(counts, (std::vector<long>{2, 1}));
    EXPECT_EQ(chars, (std::vector<QString>{u"你"_qs, u"好"_qs}));

    KTest ties;
    ASSERT_TRUE(Load(ties, "abcc, d"));
    ties.StartType();
    Type(ties, "xxxxxxd");
    EXPECT_TRUE(ties.GetWrong(counts, chars));
    EXPECT_EQ(chars, (std::vector<QString>{"c", "b", "a"}));
    EXPECT_EQ(counts, (std::vector<long>{2, 1, 1}));

    KTest none;
    ASSERT_TRUE(Load(none, "ab"));
    Type(none, "ab");
    EXPECT_FALSE(none.GetWrong(counts, chars));
    EXPECT_EQ(chars, std::vector<QString>{QString()});
}

TEST_F(KTestTest, SaveDataStoresWordsForEnglishAndCharactersAndMistakesOtherwise)
{
    {
        // 213 characters in a minute is 42 words of five.
        KTest t;
        ASSERT_TRUE(Load(t, QString(300, QLatin1Char('a')), 400));
        t.m_bEnglish = true;
        t.StartType();
        Type(t, QString(213, QLatin1Char('a')));
        now += 60;
        t.StopType();
        EXPECT_EQ(t.m_fLastAveSpeed, 213);
        t.SaveData(QStringLiteral("Screen Text"));
    }
    std::vector<StoredTest> stored = StoredTests();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].lesson, "Screen Text");
    EXPECT_EQ(stored[0].style, 3);
    EXPECT_EQ(stored[0].speed, 42);

    dir.Write(QStringLiteral("Users/amy/RecordEX.Dat"), QByteArray());
    QFile::remove(dir.Path(QStringLiteral("Users/amy/RecordEX.Dat")));
    {
        KTest t;
        ASSERT_TRUE(Load(t, u"你好你们好"_qs, 400));
        t.StartType();
        Type(t, u"你x你xa"_qs);
        now += 60;
        t.StopType();
        EXPECT_EQ(t.m_fLastAveSpeed, 5);
        t.SaveData(QStringLiteral("Printed Text"));
    }
    stored = StoredTests();
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0].speed, 5);
    EXPECT_EQ(stored[0].rate, 40);
    IUserRecord store;
    store.CurrentUser(QStringLiteral("amy"));
    store.OpenMistakeRecord(1);
    ASSERT_EQ(store.MistakeCNRecordAmount(), 2);
    QString word;
    qint16 amount = 0;
    store.GetMistakeCNRecord(0, word, amount, 2);
    EXPECT_EQ(word, u"好"_qs);
    EXPECT_EQ(amount, 2);
}

TEST_F(KTestTest, WrongCharactersAreNeverSavedOverAnUnreadableMistakeList)
{
    const QByteArray junk("\x01\x02");
    dir.Write(QStringLiteral("Users/amy/MistakeCN.Dat"), junk);
    KTest t;
    ASSERT_TRUE(Load(t, u"你好"_qs));
    t.StartType();
    Type(t, u"x好"_qs);
    now += 60;
    t.StopType();
    TakeSaveFailures();
    t.SaveData(QStringLiteral("Screen Text"));
    EXPECT_EQ(dir.Read(QStringLiteral("Users/amy/MistakeCN.Dat")), junk);
    // The wrong character the file kept from being saved is told, once; the record went to its
    // own file.
    const std::vector<SaveFailure> failures = TakeSaveFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].path.endsWith(QStringLiteral("/Users/amy/MistakeCN.Dat"))) << failures[0].path.toStdString();
    EXPECT_EQ(SaveErrorText(failures[0].error), QStringLiteral("what it holds cannot be read"));

    // Nothing typed wrong, nothing to keep: nothing is told.
    KTest right;
    ASSERT_TRUE(Load(right, u"你好"_qs));
    right.StartType();
    Type(right, u"你好"_qs);
    now += 60;
    right.StopType();
    right.SaveData(QStringLiteral("Screen Text"));
    EXPECT_TRUE(TakeSaveFailures().empty());
    EXPECT_EQ(dir.Read(QStringLiteral("Users/amy/MistakeCN.Dat")), junk);
}

TEST_F(KTestTest, SaveDataWritesOnlyAChangedListAndNeverOverAnUnreadableOne)
{
    const QString records = QStringLiteral("Users/amy/RecordEX.Dat");
    const auto run = [&](int chars) {
        KTest t;
        ASSERT_TRUE(Load(t, QString(300, QLatin1Char('a'))));
        t.StartType();
        Type(t, QString(chars, QLatin1Char('a')));
        now += 60;
        t.StopType();
        t.SaveData(QStringLiteral("Screen Text"));
    };
    // Nothing typed, or a cleared engine: no file at all.
    run(0);
    {
        KTest t;
        ASSERT_TRUE(Load(t, "abc"));
        t.StartType();
        Type(t, "abc");
        t.StopType();
        t.Clear();
        t.SaveData(QStringLiteral("Screen Text"));
    }
    EXPECT_FALSE(dir.Exists(records));

    run(100);
    const QString path = dir.Path(records);
    ASSERT_TRUE(dir.Exists(records));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1000), QFileDevice::FileModificationTime);
    }
    run(50);  // slower than today's record: the file stays as it was
    EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), 1000);

    EXPECT_TRUE(TakeSaveFailures().empty());

    // Bytes that hold no record are not replaced by a list of one, and the result they kept
    // from being saved is told.
    dir.Write(records, "junk");
    run(100);
    EXPECT_EQ(dir.Read(records), "junk");
    const std::vector<SaveFailure> failures = TakeSaveFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].path.endsWith(QStringLiteral("/Users/amy/RecordEX.Dat"))) << failures[0].path.toStdString();
    run(0);
    EXPECT_TRUE(TakeSaveFailures().empty()) << "no result, nothing lost";
}

TEST_F(KTestTest, AFasterResultReplacesTodaysRecordBehindAFutureDatedOne)
{
    // A record from a day after today (the clock was set back) stands first in the list;
    // today's record behind it still takes the faster result, and the file keeps it.
    SetTestToday(QDate(2026, 3, 2));
    const double today = DayNumberOf(QDate(2026, 3, 2));
    dir.Write(QStringLiteral("Users/amy/RecordEX.Dat"),
              TrainingBytes(today + 30, 90, 100, "Screen Text", 3) +
                  TrainingBytes(today, 10, 100, "Screen Text", 3));
    {
        KTest t;
        ASSERT_TRUE(Load(t, QString(300, QLatin1Char('a')), 400));
        t.m_bEnglish = true;
        t.StartType();
        Type(t, QString(200, QLatin1Char('a')));
        now += 60;
        t.StopType();
        t.SaveData(QStringLiteral("Screen Text"));
    }
    SetTestToday(QDate());
    const std::vector<StoredTest> stored = StoredTests();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].date, today);
    EXPECT_EQ(stored[1].speed, 40);
}

TEST_F(KTestTest, WholeRecordsThatAreAllSkippedDoNotStopLaterResultsBeingStored)
{
    // Files of whole records of which the store keeps none (a zero or 1899 date, a word that
    // is no character) read as empty lists, and the next test writes over them; bytes that
    // are no records at all stay as they are (above).
    const QString records = QStringLiteral("Users/amy/RecordEX.Dat");
    const QString mistakes = QStringLiteral("Users/amy/MistakeCN.Dat");
    const QByteArray skippedRecords[] = {
        TrainingBytes(0, 50, 100, "Screen Text", 3),
        TrainingBytes(DayNumberOf(QDate(1899, 6, 1)), 50, 100, "Screen Text", 3) +
            TrainingBytes(-0.5, 70, 90, "", 3),
    };
    const QByteArray skippedMistakes[] = {MistakeBytes(QByteArray(1, '\0'), 4), MistakeBytes("", 2)};
    for (int i = 0; i < 2; ++i) {
        dir.Write(records, skippedRecords[i]);
        dir.Write(mistakes, skippedMistakes[i]);
        {
            KTest t;
            ASSERT_TRUE(Load(t, u"你好你们好"_qs, 400));
            t.StartType();
            Type(t, u"你x你xa"_qs);
            now += 60;
            t.StopType();
            t.SaveData(QStringLiteral("Printed Text"));
        }
        const std::vector<StoredTest> stored = StoredTests();
        ASSERT_EQ(stored.size(), 1u) << i;
        EXPECT_EQ(stored[0].speed, 5) << i;
        IUserRecord store;
        store.CurrentUser(QStringLiteral("amy"));
        store.OpenMistakeRecord(1);
        EXPECT_EQ(store.MistakeCNRecordAmount(), 2) << i;
    }
}

TEST_F(KTestTest, ReleaseWritesTheSevenSettings)
{
    g_nCompMode[0] = 2;
    g_nCompMode[1] = 4;
    g_nCompMode[2] = 1;
    g_bShowOrg = false;
    g_nFrequency = 8000;
    g_nOverType = 1;
    g_nLimitTime = 15;
    g_nNewLine = 2;
    { KTest t; }
    const QString file = dir.Path(QStringLiteral("Users/amy/setting.ini"));
    const auto exam = [&](const char* key) { return ProfileReadInt(file, "Exam", key, -1); };
    EXPECT_EQ(exam("InComp"), 2);
    EXPECT_EQ(exam("OutComp"), -1);
    EXPECT_EQ(exam("AuditionComp"), 1);
    EXPECT_EQ(exam("ShowOrg"), 0);
    EXPECT_EQ(exam("Frequency"), 8000);
    EXPECT_EQ(exam("OverType"), 1);
    EXPECT_EQ(exam("LimitTime"), 15);
    EXPECT_EQ(ProfileReadInt(file, "Main", "NewLine", -1), 2);
    g_nCompMode[0] = 0;
    g_nOverType = 0;
    g_nNewLine = 0;
}

TEST_F(KTestTest, SaveInputWritesTheTypedLinesAlsoAfterTheTest)
{
    KTest t;
    ASSERT_TRUE(Load(t, u"ab cd\r\n好的"_qs, 4));
    t.StartType();
    Type(t, "ab ");
    ASSERT_TRUE(t.SetNextLine());
    Type(t, "c");
    t.StopType();
    t.Clear();
    const QString file = dir.Path(QStringLiteral("typed.txt"));
    EXPECT_TRUE(t.SaveInput(file));
    EXPECT_EQ(dir.Read(QStringLiteral("typed.txt")), "ab \r\nc\r\n");
    EXPECT_FALSE(t.SaveInput(dir.Path(QStringLiteral("no/such/folder/typed.txt"))));
}

} // namespace

namespace {

// The test texts that ship: each loads, each Chinese one holds 300 to 1,000 characters, and every
// line ends in CR LF.
TEST(ShippedTestTexts, LoadInTheirLanguage)
{
    const QString source = qEnvironmentVariable("QUILLORA_SOURCE_DIR");
    ASSERT_FALSE(source.isEmpty());
    int seen = 0;
    for (const char* language : {"English", "Chinese"}) {
        const QString folder = source + QStringLiteral("/install/Data/%1/E_General/").arg(QLatin1String(language));
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files)) {
            QFile file(folder + name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << name.toStdString();
            g_strTestFile[0] = folder + name;
            g_nTestMode = 0;
            KTest t;
            t.m_nMaxCols = 70;
            ASSERT_TRUE(t.LoadLesson()) << name.toStdString();
            if (QLatin1String(language) == QLatin1String("Chinese")) {
                EXPECT_GE(t.TextChars(), 300) << name.toStdString();
                EXPECT_LE(t.TextChars(), 1000) << name.toStdString();
            }
            ++seen;
        }
    }
    g_strTestFile[0].clear();
    EXPECT_GE(seen, 9);
}

} // namespace
