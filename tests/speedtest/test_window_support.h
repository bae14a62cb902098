#pragma once
// The common ground of the speed-test and free-input window tests: an installation folder
// with the user amy, the test settings at their defaults, a clock the test moves, the main
// window loaded, and every test window unloaded afterwards. Keys and commits go to a window's
// cursor box.
#include "speedtest_dialog_support.h"

#include "frame/Frm_Main.h"
#include "platform/clock.h"
#include "platform/filedialogs.h"
#include "platform/screen.h"
#include "speedtest/TestSettings.h"
#include "speedtest/frmFreeType.h"
#include "speedtest/frmTest.h"

#include <QInputMethodEvent>
#include <gtest/gtest.h>

class TestWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTestScreenSize(1024, 768);
        install.dir.Write(QStringLiteral("Users/amy/setting.ini"), QByteArray());
        g_strUserName = QStringLiteral("amy");
        g_rcScreen = {0, 0, 1023, 768};
        g_nTestMode = 0;
        g_nCompMode[0] = 0;
        g_nCompMode[1] = 3;
        g_nNewLine = 0;
        g_nOverType = 0;
        g_nLimitTime = 0;
        g_nEnSound = 0;
        g_nChSound = 0;
        for (QString& f : g_strTestFile)
            f.clear();
        SetTestClock([this] { return now; });
        FormInstance<Frm_Main>();
        // The main window takes the program's own folder; the windows here read this one.
        g_strAppPath = install.dir.Root();
    }
    void TearDown() override
    {
        for (Form* f : std::initializer_list<Form*>{IsLoaded<frmTest>() ? FormInstance<frmTest>() : nullptr,
                                                   IsLoaded<frmFreeType>() ? FormInstance<frmFreeType>() : nullptr})
            if (f)
                Unload(f);
        Settle();
        SetTestClock({});
        SetTestFileDialogAnswer({});
        g_nNewLine = 0;
        g_nOverType = 0;
        g_nLimitTime = 0;
    }

    template <class W>
    static void Key(W* w, Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(&w->rtfCursor, key, mods);
        QCoreApplication::processEvents();
    }
    template <class W>
    static void Type(W* w, const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(&w->rtfCursor, c.toLatin1());
        QCoreApplication::processEvents();
    }
    // An input method's commit: one change per character.
    template <class W>
    static void Commit(W* w, const QString& text)
    {
        QInputMethodEvent e(QString(), {});
        e.setCommitString(text);
        QCoreApplication::sendEvent(&w->rtfCursor, &e);
        QCoreApplication::processEvents();
    }

    InstallFixture install;
    double now = 5000;
};
