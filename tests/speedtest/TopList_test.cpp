#include "login_test_support.h"

#include "platform/fonts.h"
#include "speedtest/DlgHighScore.h"
#include "speedtest/TopList.h"
#include "users/recorddate.h"
#include "users/recordfiles.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<TopListEntry> Gathered(std::initializer_list<std::pair<const char*, float>> rows)
{
    std::vector<TopListEntry> entries;
    double day = 45000;
    for (const auto& [name, speed] : rows) {
        TopListEntry e;
        e.UserName = QString::fromLatin1(name);
        e.Speed = speed;
        e.aDate = day++;
        entries.push_back(e);
    }
    return entries;
}

QStringList Names(const std::vector<TopListEntry>& entries)
{
    QStringList names;
    for (const TopListEntry& e : entries)
        names << e.UserName;
    return names;
}

QByteArray Records(std::initializer_list<std::pair<int, float>> dayAndSpeed)
{
    std::vector<TrainingRecord> list;
    for (const auto& [day, speed] : dayAndSpeed)
        list.push_back({double(45000 + day), speed, 97, QStringLiteral("Screen Text"), 3});
    return WriteTrainingRecords(list);
}

} // namespace

TEST(TopList, SelectionSortKeepsItsOrderAmongTies)
{
    struct Case {
        const char* name;
        std::vector<TopListEntry> gathered;
        QStringList ranked;
    };
    const Case cases[] = {
        {"equal speeds keep their order", Gathered({{"A", 150}, {"X", 120}, {"B", 150}}), {"A", "B", "X"}},
        {"an exchange moves a tie behind", Gathered({{"X", 100}, {"Y", 100}, {"Z", 200}}), {"Z", "Y", "X"}},
        {"nothing gathered", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TopListEntry> entries = c.gathered;
        SortTopList(entries);
        EXPECT_EQ(Names(entries), c.ranked);
        entries = c.gathered;
        SortTopList(entries, 1);
        EXPECT_EQ(Names(entries).mid(0, 1), c.ranked.mid(0, 1));
    }
}

TEST(TopList, ShortenedSortGivesTheFullSortsFirstRows)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<int> speed(0, 6);  // few speeds, so ties everywhere
    std::vector<TopListEntry> entries;
    for (int i = 0; i < 3000; ++i) {
        TopListEntry e;
        e.UserName = QStringLiteral("u%1").arg(i % 37);
        e.Speed = float(speed(random) * 10);
        e.aDate = 40000 + i;
        entries.push_back(e);
    }
    std::vector<TopListEntry> full = entries;
    SortTopList(full);
    for (int rows : {1, 10, 250}) {
        std::vector<TopListEntry> shortened = entries;
        SortTopList(shortened, rows);
        for (int i = 0; i < rows; ++i) {
            ASSERT_EQ(shortened[size_t(i)].UserName, full[size_t(i)].UserName) << rows << " rows, row " << i;
            ASSERT_EQ(shortened[size_t(i)].aDate, full[size_t(i)].aDate) << rows << " rows, row " << i;
        }
    }
}

TEST(TopList, GathersEachListedUserOnceThroughTheUserListsReader)
{
    InstallFixture install{
        // "Carl" has no ";" and is skipped; read by its shortened name it would show Car's rows.
        {"User.ini", "Anna;\r\nCarl\r\nBo;\r\n\r\nGhost;\r\nanna;\r\n"},
        {"Users/Anna/RecordEX.Dat", Records({{1, 150}, {3, 120}})},
        {"Users/Bo/RecordEX.Dat", Records({{2, 99}})},
        {"Users/Car/RecordEX.Dat", Records({{2, 300}})},
    };
    const std::vector<TopListEntry> entries = LoadTopListRecords(install.dir.Root());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(Names(entries), QStringList({"Anna", "Anna", "Bo"}));
    // Newest first within a user, as the record store opens them.
    EXPECT_EQ(entries[0].Speed, 120);
    EXPECT_EQ(entries[0].aDate, 45003);
    EXPECT_EQ(entries[1].Speed, 150);
    EXPECT_EQ(entries[2].Veracity, 97);
    EXPECT_EQ(entries[2].Lesson, "Screen Text");

    EXPECT_TRUE(LoadTopListRecords(install.dir.Root() + "missing/").empty());
}

// Users with few and many records in turn, so that room made for the users still to come is
// sometimes too much and sometimes too little: the gathering is the same either way, and
// without the lessons only they are missing.
TEST(TopList, GatheringWithoutLessonsKeepsEveryOtherField)
{
    auto many = [](int count, float base) {
        std::vector<TrainingRecord> list;
        for (int d = 0; d < count; ++d)
            list.push_back({double(45000 + d), base + float(d % 7), 90, QStringLiteral("Screen Text"), 3});
        return WriteTrainingRecords(list);
    };
    InstallFixture install{
        {"User.ini", "A;\r\nB;\r\nC;\r\nGhost;\r\nD;\r\nE;\r\n"},
        {"Users/A/RecordEX.Dat", many(2, 50)},
        {"Users/B/RecordEX.Dat", many(40, 60)},
        {"Users/C/RecordEX.Dat", many(1, 70)},
        {"Users/D/RecordEX.Dat", many(300, 40)},
        {"Users/E/RecordEX.Dat", many(3, 80)},
    };
    const std::vector<TopListEntry> decoded = LoadTopListRecords(install.dir.Root());
    const std::vector<TopListEntry> skipped = LoadTopListRecords(install.dir.Root(), RecordTexts::Skipped);
    ASSERT_EQ(decoded.size(), 346u);
    ASSERT_EQ(skipped.size(), decoded.size());
    for (size_t i = 0; i < decoded.size(); ++i) {
        ASSERT_EQ(skipped[i].UserName, decoded[i].UserName) << i;
        ASSERT_EQ(skipped[i].aDate, decoded[i].aDate) << i;
        ASSERT_EQ(skipped[i].Speed, decoded[i].Speed) << i;
        ASSERT_EQ(skipped[i].Veracity, decoded[i].Veracity) << i;
        ASSERT_TRUE(skipped[i].Lesson.isEmpty()) << i;
        ASSERT_EQ(decoded[i].Lesson, "Screen Text") << i;
    }
    EXPECT_EQ(decoded[0].UserName, "A");
    EXPECT_EQ(decoded[0].aDate, 45001);
    EXPECT_EQ(decoded.back().UserName, "E");
    EXPECT_EQ(decoded.back().aDate, 45000);
}

// A user list may name far more users than hold records (a damaged or hand-made list, or a
// name listed over and over). The room made ahead for the users still to come must stay within
// reason: judged by the first user's full record file alone, it asked for hundreds of gigabytes
// and the opening ended the program.
TEST(TopList, ManyListedUsersWithoutRecordsMakeNoRunawayRoom)
{
    std::vector<TrainingRecord> full;
    for (int d = 0; d < kMaxRecords; ++d)
        full.push_back({double(10000 + d), 50, 90, QString(), 3});
    QByteArray list = "Full;\r\n";
    for (int u = 0; u < 100000; ++u)
        list += (u % 2 ? QByteArray("full;") : "Ghost" + QByteArray::number(u) + ';') + "\r\n";
    InstallFixture install{
        {"User.ini", list},
        {"Users/Full/RecordEX.Dat", WriteTrainingRecords(full)},
    };
    const std::vector<TopListEntry> entries = LoadTopListRecords(install.dir.Root(), RecordTexts::Skipped);
    ASSERT_EQ(entries.size(), size_t(kMaxRecords));
    EXPECT_LE(entries.capacity(), size_t(4) << 20);
}

TEST(TopList, RecordTextSaysWpmForEveryRecord)
{
    struct Case {
        float speed;
        float rate;
        const char* text;
    };
    // A fraction that single precision cannot hold exactly reads as it was stored, not as the
    // digits of its double.
    const Case cases[] = {{150, 98, "150wpm 98%"}, {42.5f, 100, "42.5wpm 100%"}, {0, 0, "0wpm 0%"},
                          {35.1f, 97.3f, "35.1wpm 97.3%"}};
    for (const Case& c : cases) {
        TopListEntry e;
        e.Speed = c.speed;
        e.Veracity = c.rate;
        EXPECT_EQ(TopListRecordText(e), c.text);
    }
}

// A speed in characters per minute can pass 1000; it reads as the result dialog writes it, in
// the learner's decimal sign without thousands grouping (English and Chinese number formats
// would make it "1,200", a German one "1.200").
TEST(TopList, RecordTextIsUngroupedInEveryLocale)
{
    DefaultLocaleScope numberFormat;
    struct Case {
        QLocale locale;
        const char* text;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "1200wpm 97.5%"},
        {QLocale(QLocale::Chinese, QLocale::China), "1200wpm 97.5%"},
        {QLocale(QLocale::German, QLocale::Germany), "1200wpm 97,5%"},
    };
    TopListEntry e;
    e.Speed = 1200;
    e.Veracity = 97.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        numberFormat.Set(c.locale);
        EXPECT_EQ(TopListRecordText(e).toStdString(), c.text);
    }
}

TEST(TopListDialog, RanksTheVisibleRowsAndClosesOnEveryKey)
{
    QByteArray many;
    {
        std::vector<TrainingRecord> list;
        for (int d = 0; d < 14; ++d)
            list.push_back({double(45000 + d), float(100 + (d % 4) * 10), 90, QStringLiteral("Printed Text"), 3});
        many = WriteTrainingRecords(list);
    }
    InstallFixture install{
        {"User.ini", "Anna;\r\nBo;\r\n"},
        {"Users/Anna/RecordEX.Dat", many},
        {"Users/Bo/RecordEX.Dat", Records({{20, 500}})},
    };
    g_rcScreen = {0, 0, 1023, 768};
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        DlgHighScore* dlg = FormInstance<DlgHighScore>();
        EXPECT_EQ(dlg->size(), QSize(630, 390));
        const auto& rows = dlg->Entries();
        ASSERT_EQ(rows.size(), 15u);
        EXPECT_EQ(rows[0].UserName, "Bo");
        for (int i = 1; i < DlgHighScore::kVisibleRows; ++i)
            EXPECT_GE(rows[size_t(i - 1)].Speed, rows[size_t(i)].Speed);
        const QString shots = qEnvironmentVariable("QUILLORA_SHOTS");
        if (!shots.isEmpty() && key == Qt::Key_Return)
            dlg->grab().save(shots + "/toplist.png");
        QPointer<DlgHighScore> guard(dlg);
        QueueAction([guard, key] {
            if (guard)
                QTest::keyClick(guard.data(), key);
        });
        dlg->Show(Modal);
        Settle();
        EXPECT_FALSE(IsLoaded<DlgHighScore>());
    }
}

namespace {

// The leftmost column in the band of rows [top, bottom) and columns [from, to) where `shown`
// differs from `blank`; -1 where it does not.
int FirstInkColumn(const QImage& shown, const QImage& blank, int top, int bottom, int from, int to)
{
    for (int x = from; x < to; ++x)
        for (int y = top; y < bottom; ++y)
            if (shown.pixel(x, y) != blank.pixel(x, y))
                return x;
    return -1;
}

} // namespace

// The rank is a number printed on the dialog's surface, so a blank stands in its sign's place
// and the digit sits a blank's width right of the column's start, not flush under "Rank".
TEST(TopListDialog, RankIsPrintedWithABlankInTheSignsPlace)
{
    InstallFixture install{{"User.ini", "Anna;\r\n"}, {"Users/Anna/RecordEX.Dat", Records({{1, 150}})}};
    g_rcScreen = {0, 0, 1023, 768};
    const int firstRowTop = 26 * 1 + 55;
    DlgHighScore* dlg = FormInstance<DlgHighScore>();
    ASSERT_EQ(dlg->Entries().size(), 1u);
    const QImage shown = dlg->Image().Image().copy();
    const QString fontName = dlg->Image().FontName;
    const double fontSize = dlg->Image().FontSize;
    const int rowHeight = dlg->Image().TextHeight(QStringLiteral("1"));
    // The same row printed over a blank copy of the surface both ways: what the dialog shows
    // must start where " 1" does.
    const auto inkOf = [&](const QString& rank) {
        KeptImage reference(shown.size());
        reference.FontName = fontName;
        reference.FontSize = fontSize;
        reference.FontBold = false;
        reference.ForeColor = Qt::black;
        reference.EnsureSize();
        const QImage blank = reference.Image().copy();
        reference.CurrentX = 30;
        reference.CurrentY = firstRowTop;
        reference.Print(rank);
        return FirstInkColumn(reference.Image(), blank, firstRowTop, firstRowTop + rowHeight, 20, 120);
    };
    Unload(dlg);
    Settle();
    InstallFixture empty{{"User.ini", ""}};
    DlgHighScore* none = FormInstance<DlgHighScore>();
    const QImage blank = none->Image().Image().copy();
    Unload(none);
    Settle();
    const int withBlank = inkOf(QStringLiteral(" 1"));
    ASSERT_GT(withBlank, inkOf(QStringLiteral("1")));
    EXPECT_EQ(FirstInkColumn(shown, blank, firstRowTop, firstRowTop + rowHeight, 20, 120), withBlank);
}

// A name as long as the login takes (16 characters, here of the widest letter) stays inside its
// column: the record after it is printed on clear ground, as it is after a short name, and the
// name's ink ends a blank's width before the record. Drawn in full, such a name ran into the
// speed and correct rate and made both unreadable.
TEST(TopListDialog, ALongestNameStopsBeforeTheRecord)
{
    g_rcScreen = {0, 0, 1023, 768};
    const int rowTop = 26 * 1 + 55;
    struct Shown {
        QImage image;
        int rowHeight = 0;
        int blankWidth = 0;
    };
    const auto shown = [&](const QString& name) {
        InstallFixture install{{"User.ini", (name + ";\r\n").toLatin1()},
                               {QStringLiteral("Users/") + name + QStringLiteral("/RecordEX.Dat"), Records({{1, 150}})}};
        DlgHighScore* dlg = FormInstance<DlgHighScore>();
        EXPECT_EQ(dlg->Entries().size(), 1u) << qPrintable(name);
        Shown s{dlg->Image().Image().copy(), dlg->Image().TextHeight(name), dlg->Image().TextWidth(QStringLiteral(" "))};
        Unload(dlg);
        Settle();
        return s;
    };
    const Shown empty = [] {
        InstallFixture install{{"User.ini", ""}};
        DlgHighScore* dlg = FormInstance<DlgHighScore>();
        Shown s{dlg->Image().Image().copy()};
        Unload(dlg);
        Settle();
        return s;
    }();
    const Shown shortName = shown(QStringLiteral("Bo"));
    for (const QString& name : {QStringLiteral("WWWWWWWWWWWWWWWW"), QStringLiteral("mmmmmmmmmmmmmmmm")}) {
        SCOPED_TRACE(qPrintable(name));
        const Shown longName = shown(name);
        const int bottom = rowTop + longName.rowHeight;
        // The record and the day, from the record's column on, as after the short name.
        EXPECT_TRUE(longName.image.copy(250, rowTop, 630 - 250, bottom - rowTop) ==
                    shortName.image.copy(250, rowTop, 630 - 250, bottom - rowTop))
            << "the name runs into the record";
        // The name is there, and ends before the blank kept free ahead of the record.
        const int nameInk = FirstInkColumn(longName.image, empty.image, rowTop, bottom, 120, 250);
        EXPECT_GE(nameInk, 130);
        EXPECT_LT(nameInk, 140);
        for (int x = 250 - longName.blankWidth; x < 250; ++x)
            EXPECT_EQ(FirstInkColumn(longName.image, empty.image, rowTop, bottom, x, x + 1), -1) << x;
    }
    // Long names that differ only at their end still read differently.
    const Shown first = shown(QStringLiteral("pupil00000000249"));
    const Shown second = shown(QStringLiteral("pupil00000000250"));
    EXPECT_FALSE(first.image.copy(130, rowTop, 120, first.rowHeight) == second.image.copy(130, rowTop, 120, first.rowHeight));
}

// The table is printed in the dialog's font adapted to the display: at 120 or 144 dpi the list is
// the picture it is at 96 dpi. Printed at 13 points there, the headings ran over the table's top
// edge and the days were cut off at its right.
TEST(TopListDialog, IsTheSamePictureOnDenseDisplays)
{
    InstallFixture install{{"User.ini", "Anna;\r\nBo;\r\n"},
                           {"Users/Anna/RecordEX.Dat", Records({{1, 150}, {2, 98.5f}})},
                           {"Users/Bo/RecordEX.Dat", Records({{3, 121}})}};
    g_rcScreen = {0, 0, 1023, 768};
    const auto shown = [](int twips) {
        SetTestTwipsPerPixel(twips);
        DlgHighScore* dlg = FormInstance<DlgHighScore>();
        const QImage image = dlg->Image().Image().copy();
        Unload(dlg);
        Settle();
        SetTestTwipsPerPixel(0);
        return image;
    };
    const QImage usual = shown(15);
    ASSERT_FALSE(usual.isNull());
    for (const int twips : {12, 10})
        EXPECT_TRUE(shown(twips) == usual) << twips << " twips per pixel";
}
