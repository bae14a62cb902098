/*
 * Holds the chosen test texts and copies the global test settings into the current user's settings
 * file, doing nothing when there is no file path.
 */
#include "TestSettings.h"

#include "frame/Globals.h"
#include "platform/profile.h"
#include "users/userfolder.h"

QString g_strTestFile[3];

// No separator is added, so g_strAppPath must already end in one.
QString DefaultTestFile() { return g_strAppPath + QStringLiteral("Data\\English\\E_General\\lunch.txt"); }

void WriteNewLineSetting()
{
    const QString file = CurrentUserSettingsFile();
    if (!file.isEmpty())
        ProfileWriteString(file, QStringLiteral("Main"), QStringLiteral("NewLine"), QString::number(g_nNewLine));
}

void WriteTestSettings()
{
    const QString file = CurrentUserSettingsFile();
    if (file.isEmpty())
        return;
    const QString exam = QStringLiteral("Exam");
    const auto write = [&](const char* key, int value) {
        ProfileWriteString(file, exam, QString::fromLatin1(key), QString::number(value));
    };
    write("InComp", g_nCompMode[0]);
    write("AuditionComp", g_nCompMode[2]);
    write("ShowOrg", g_bShowOrg ? 1 : 0);
    write("Frequency", g_nFrequency);
    write("OverType", g_nOverType);
    write("LimitTime", g_nLimitTime);
    // Goes through the separate writer because this key belongs to "Main", not "Exam".
    WriteNewLineSetting();
}
