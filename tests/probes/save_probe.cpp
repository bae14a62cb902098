// Saves round after round, as the program saves, into the installation folder named by its
// argument, until it is killed: user "keep"'s settings, its speed-test records and mistakes, and
// the user list. Round r writes what RoundOf can tell back from the files, so that a test that
// kills the probe at any moment can check that every file holds one round whole. Prints "." after
// each round and "F" for every save that failed.
#include "frame/Globals.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "users/IUserRecord.h"
#include "users/UserList.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    g_strAppPath = QString::fromLocal8Bit(argv[1]);
    const QString settings = g_strAppPath + QStringLiteral("Users\\keep\\setting.ini");
    UserList users(g_strAppPath);
    for (int round = 1;; ++round) {
        // Large enough that a write takes more than one system call.
        ProfileWriteString(settings, QStringLiteral("Main"), QStringLiteral("Fill"),
                           QString(20000 + round % 7 * 5000, QLatin1Char('x')));
        ProfileWriteString(settings, QStringLiteral("Main"), QStringLiteral("Round"), QString::number(round));
        IUserRecord store;
        store.CurrentUser(QStringLiteral("keep"));
        store.OpenTrainingRecord(3);
        store.ClearAllTrainingRecord(3);
        // Records of earlier days stand behind today's one: their count tells the round.
        store.AddTrainingRecord(static_cast<float>(round), 90, QString(500, QLatin1Char('L')), 3);
        store.SaveTrainingRecordFile(3);
        store.OpenMistakeRecord(0);
        qint16 flag = 0;
        store.AddMistakeRecord(QString(QLatin1Char(static_cast<char>('A' + round % 26))), 1, flag);
        store.SaveMistakeRecordFile(0);
        const QString name = QStringLiteral("u%1").arg(round % 3);
        if (users.IsUserExist(name))
            users.DeleteUser(name);
        else
            users.AddUser(name);
        for (std::size_t n = TakeSaveFailures().size(); n > 0; --n)
            std::fputc('F', stdout);
        std::fputc('.', stdout);
        std::fflush(stdout);
    }
}
