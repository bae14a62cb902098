#pragma once
// The common ground of the typing-engine tests: an installation folder with the user amy and
// an empty settings file, a clock the test moves, and typing one character a call.
#include "test_support.h"

#include "frame/Globals.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_strAppPath = dir.Root();
        g_strUserName = QStringLiteral("amy");
        dir.Write(QStringLiteral("Users/amy/setting.ini"), QByteArray());
        SetTestClock([this] { return now; });
    }
    void TearDown() override { SetTestClock({}); }

    template <class Engine>
    static void Type(Engine& t, const QString& s)
    {
        for (QChar c : s)
            t.CheckString(QString(c));
    }

    TempInstall dir;
    double now = 1000;
};
