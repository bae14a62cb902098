#include "platform/profile.h"
#include "test_support.h"
#include "users/UserList.h"
#include "users/recordfiles.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

// A program killed at any moment of its saves (SIGKILL: nothing of its own runs any more) leaves
// each file as one save or the next wrote it, never a part of one, and the next run saves over
// whatever work files it left. A probe saves round after round until it is killed.
TEST(KilledSaves, EveryFileHoldsOneSaveWholeAndTheNextRunSavesAgain)
{
    TempInstall dir{{"User.ini", "keep;\r\n"}, {"Users/keep/setting.ini", "[Main]\r\nBeginTest=0\r\n"}};
    const auto fillLength = [](int round) { return 20000 + round % 7 * 5000; };
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        QProcess probe;
        probe.start(QStringLiteral(QUILLORA_SAVE_PROBE), {dir.Root()});
        ASSERT_TRUE(probe.waitForReadyRead(30000)) << "the probe saved nothing";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(static_cast<pid_t>(probe.processId()), SIGKILL);
        ASSERT_TRUE(probe.waitForFinished(30000));
        EXPECT_FALSE(probe.readAllStandardOutput().contains('F')) << "a save failed";

        const QString settings = dir.Path("Users/keep/setting.ini");
        const QByteArray bytes = dir.Read("Users/keep/setting.ini");
        EXPECT_TRUE(bytes.startsWith("[Main]\r\nBeginTest=0\r\n") && bytes.endsWith("\r\n"));
        const int round = ProfileReadInt(settings, "Main", "Round", 0);
        const qsizetype fill = ProfileReadString(settings, "Main", "Fill", "", 1 << 20).size();
        // The fill of the round under way may be written already.
        EXPECT_TRUE(fill == fillLength(round) || fill == fillLength(round + 1)) << fill << " in round " << round;

        const QByteArray records = dir.Read("Users/keep/RecordEX.Dat");
        if (!records.isEmpty()) {
            EXPECT_TRUE(WholeTrainingRecords(records));
            const auto read = ReadTrainingRecords(records);
            ASSERT_EQ(read.size(), 1u);
            EXPECT_EQ(read[0].Lesson.size(), 500);
        }
        const QByteArray mistakes = dir.Read("Users/keep/MistakeEN.Dat");
        EXPECT_TRUE(WholeMistakeRecords(mistakes));

        const QStringList names = UserList(dir.Root()).Names();
        ASSERT_FALSE(names.isEmpty());
        EXPECT_EQ(names.front(), "keep");
        EXPECT_TRUE(dir.Read("User.ini").endsWith("\r\n"));
        for (const QString& name : names)
            EXPECT_TRUE(QDir(dir.Path("Users/" + name)).exists()) << name.toStdString() << " listed without a folder";
    }
}
