/*
 * Drives LoginUser through the real login dialog on a temporary install and checks what it leaves
 * behind: the global user name and settings, the setting.ini files, the main window's user label
 * and the number of placement offers. LoginUser does not return until the dialog has gone, so each
 * test queues the dialog's answer first and only then makes the call. The globals are the shared
 * state: a test sets them to stand for the user being left, and the road saves, keeps or replaces
 * them depending on how the dialog ends.
 */
#include "login_test_support.h"

#include "frame/Frm_Main.h"
#include "frame/mainroutes.h"
#include "platform/profile.h"
#include "users/DlgUr_UserLogin.h"
#include "users/IUserRecord.h"
#include "users/LoginRoad.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Answers the login dialog that the road is about to show: types a name and presses Enter, or
// with an empty name closes it with Esc.
void AnswerLogin(const QString& name)
{
    // The name is captured by value because this function returns before the queued action runs,
    // inside the dialog's modal loop. A failed ASSERT in the action leaves only the action, not
    // the test that queued it.
    QueueAction([name] {
        ASSERT_TRUE(IsLoaded<DlgUr_UserLogin>());
        DlgUr_UserLogin* dialog = FormInstance<DlgUr_UserLogin>();
        EXPECT_TRUE(dialog->ShowingModal());
        EXPECT_EQ(dialog->Owner(), nullptr);
        if (name.isEmpty()) {
            QTest::keyClick(&dialog->TxtUserName, Qt::Key_Escape);
            return;
        }
        dialog->TxtUserName.setText(name);
        QTest::keyClick(&dialog->TxtUserName, Qt::Key_Return);
    });
}

// The main window's route to the placement offer, counting its calls.
class OfferCounter {
public:
    OfferCounter()
    {
        // The route holds a pointer to this counter, so the destructor has to clear it; otherwise
        // a later offer would write into a dead object. Clearing sets null rather than restoring
        // an earlier route, so counters must not overlap.
        Routes().OfferPlacementTest = [this](Form& main) {
            ++calls;
            mainWindow = &main;
        };
    }
    ~OfferCounter() { Routes().OfferPlacementTest = nullptr; }
    int calls = 0;
    Form* mainWindow = nullptr;
};

// Reads back from disk, so a check sees what was really written and not the globals. An absent key
// gives "missing". An empty user gives Users//setting.ini, which the file system takes as
// Users/setting.ini.
QString Setting(const TempInstall& dir, const QString& user, const char* section, const char* key)
{
    return ProfileReadString(dir.Path("Users/" + user + "/setting.ini"), QString::fromLatin1(section),
                             QString::fromLatin1(key), QStringLiteral("missing"), 64);
}

} // namespace

TEST(LoginRoad, ANewUserGetsTheDefaultsAndTheOffer)
{
    InstallFixture install;
    OfferCounter offer;
    Frm_Main main;
    // These start values all differ from the defaults expected below (limit 99 against 10, for
    // example), so the checks pass only if the login really overwrites them.
    g_nTestMode = 2;
    g_nCompMode[0] = g_nCompMode[1] = g_nCompMode[2] = 9;
    g_bShowOrg = false;
    g_nLimitTime = 99;
    AnswerLogin("zed");
    LoginUser(main);
    EXPECT_EQ(g_strUserName, "zed");
    EXPECT_EQ(g_nEnSound, 1);
    EXPECT_EQ(g_nChSound, 0);
    EXPECT_EQ(g_nTestMode, 0);
    EXPECT_EQ(g_nCompMode[0], 0);
    EXPECT_EQ(g_nCompMode[1], 3);
    EXPECT_EQ(g_nCompMode[2], 0);
    EXPECT_TRUE(g_bShowOrg);
    EXPECT_EQ(g_nLimitTime, 10);
    EXPECT_EQ(g_nNewLine, 0);
    EXPECT_EQ(main.Lab_User.text(), "Username:zed");
    EXPECT_EQ(offer.calls, 1);
    EXPECT_EQ(offer.mainWindow, &main);
    EXPECT_FALSE(IsLoaded<DlgUr_UserLogin>());
}

TEST(LoginRoad, LoggingOutWritesTheLeftUsersSoundsAndReadsTheNextOnes)
{
    // Ann's file holds 0 and 0 while the globals are set to 1 and 1, so reading 1 back later
    // proves that leaving wrote them. Bob's limit of 70000 would become 4464 if cut to 16 bits;
    // the expected 10 shows it is rejected, not wrapped.
    InstallFixture install{{"User.ini", "ann;\r\nbob;\r\n"},
                           {"Users/ann/setting.ini", "[Main]\r\nEnSound=0\r\nChSound=0\r\nBeginTest=0\r\n"},
                           {"Users/bob/setting.ini",
                            "[Main]\r\nEnSound=2\r\nChSound=1\r\nNewLine=2\r\nBeginTest=0\r\n[Exam]\r\nInComp=1\r\n"
                            "OutComp=4\r\nLimitTime=70000\r\n"}};
    OfferCounter offer;
    Frm_Main main;
    g_strUserName = QStringLiteral("ann");
    g_nEnSound = 1;
    g_nChSound = 1;  // changed by a settings dialog since the login
    AnswerLogin("BOB");  // typed in another case: still bob's folder and settings
    LoginUser(main);
    EXPECT_EQ(Setting(install.dir, "ann", "Main", "EnSound"), "1");
    EXPECT_EQ(Setting(install.dir, "ann", "Main", "ChSound"), "1");
    EXPECT_EQ(g_strUserName, "BOB");
    EXPECT_FALSE(install.dir.Exists("Users/BOB"));
    EXPECT_EQ(g_nEnSound, 2);
    EXPECT_EQ(g_nChSound, 1);
    EXPECT_EQ(g_nNewLine, 2);
    EXPECT_EQ(g_nCompMode[0], 1);
    EXPECT_EQ(g_nCompMode[1], 4);
    EXPECT_EQ(g_nLimitTime, 10) << "a limit past the 16-bit field keeps the default";
    EXPECT_EQ(main.Lab_User.text(), "Username:BOB");
    EXPECT_EQ(offer.calls, 0) << "the flag is off";
}

TEST(LoginRoad, TheHomeScreenUnloadedWhileTheDialogWaitsEndsTheRoad)
{
    // The session ends while the login dialog is up: the home screen unloads (its sounds are
    // written) and the dialog goes; the road then loads no settings and offers no test.
    InstallFixture install{{"User.ini", "ann;\r\n"}};
    OfferCounter offer;
    // Allocated on the heap because unloading leads to the form's deletion; the QPointer turns
    // null once that has happened.
    QPointer<Frm_Main> main = new Frm_Main;
    g_nEnSound = 2;
    QueueAction([main] {
        main->m_bSessionEnding = true;
        Unload(main);
        // The dialog is still confirmed with a new name, so only the unloaded home screen can stop
        // the road. Had zed's settings been loaded, EnSound would have gone from 2 to the new
        // user's default of 1.
        FormInstance<DlgUr_UserLogin>()->TxtUserName.setText(QStringLiteral("zed"));
        QTest::keyClick(&FormInstance<DlgUr_UserLogin>()->TxtUserName, Qt::Key_Return);
    });
    LoginUser(*main);
    EXPECT_EQ(offer.calls, 0);
    EXPECT_EQ(g_nEnSound, 2) << "the new user's sounds were read on the way out";
    EXPECT_NE(main->Lab_User.text(), "Username:zed");
    // Deferred deletes are delivered explicitly here. Until then the form still exists, which is
    // why its label could be read just above.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.isNull());
}

TEST(LoginRoad, TestSettingsOutOfRangeReadAsTheDefaults)
{
    struct Case {
        const char* settings;
        int inComp, newLine, overType, limit;
    };
    // The first two rows lie outside the limits on either side, the last two inside. Together they
    // pin NewLine to 0..2, OverType to 0..1 and LimitTime to 1..999: 999 is kept, while 0 and 1000
    // both give 10.
    const Case cases[] = {
        {"NewLine=3\r\n[Exam]\r\nInComp=5\r\nOverType=2\r\nLimitTime=0\r\n", 0, 0, 0, 10},
        {"NewLine=-1\r\n[Exam]\r\nInComp=-1\r\nOverType=-1\r\nLimitTime=1000\r\n", 0, 0, 0, 10},
        {"NewLine=2\r\n[Exam]\r\nInComp=2\r\nOverType=1\r\nLimitTime=999\r\n", 2, 2, 1, 999},
        {"NewLine=1\r\n[Exam]\r\nInComp=1\r\nOverType=0\r\nLimitTime=1\r\n", 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // Each row's text is appended to the [Main] section opened here, so NewLine must come
        // before the row's own [Exam] header.
        InstallFixture install{{"User.ini", "ann;\r\n"},
                               {"Users/ann/setting.ini", QByteArray("[Main]\r\nBeginTest=0\r\n") + c.settings}};
        OfferCounter offer;
        Frm_Main main;
        AnswerLogin("ann");
        LoginUser(main);
        EXPECT_EQ(g_nCompMode[0], c.inComp) << c.settings;
        EXPECT_EQ(g_nNewLine, c.newLine) << c.settings;
        EXPECT_EQ(g_nOverType, c.overType) << c.settings;
        EXPECT_EQ(g_nLimitTime, c.limit) << c.settings;
    }
}

TEST(LoginRoad, ClosingTheDialogKeepsTheUserAndTheirSounds)
{
    // The stored sounds differ from the ones set below, so the test tells keeping and saving the
    // current values (2 and 1) apart from reloading the old zeros.
    InstallFixture install{{"User.ini", "ann;\r\n"},
                           {"Users/ann/setting.ini", "[Main]\r\nEnSound=0\r\nChSound=0\r\nBeginTest=0\r\n"}};
    OfferCounter offer;
    Frm_Main main;
    g_strUserName = QStringLiteral("ann");
    g_nEnSound = 2;
    g_nChSound = 1;
    AnswerLogin(QString());
    LoginUser(main);
    EXPECT_EQ(g_strUserName, "ann");
    EXPECT_EQ(g_nEnSound, 2);
    EXPECT_EQ(g_nChSound, 1);
    EXPECT_EQ(Setting(install.dir, "ann", "Main", "EnSound"), "2");
    EXPECT_EQ(Setting(install.dir, "ann", "Main", "ChSound"), "1");
    EXPECT_EQ(main.Lab_User.text(), "Username:ann");
    EXPECT_EQ(offer.calls, 0);
}

TEST(LoginRoad, ClosingAtStartUpLeavesNoUserAndWritesNothing)
{
    // With nobody logged in, the offer flag comes from Users/setting.ini. Without that file the
    // offer is made once even though the dialog was closed; with BeginTest=0 it is not made.
    for (const bool flagOff : {false, true}) {
        SCOPED_TRACE(flagOff ? "Users' own settings turn the offer off" : "no settings");
        InstallFixture install{{"User.ini", "ann;\r\n"}};
        if (flagOff)
            install.dir.Write("Users/setting.ini", "[Main]\r\nBeginTest=0\r\n");
        OfferCounter offer;
        Frm_Main main;
        AnswerLogin(QString());
        LoginUser(main);
        EXPECT_TRUE(g_strUserName.isEmpty());
        EXPECT_EQ(g_nEnSound, 0);
        EXPECT_EQ(g_nChSound, 0);
        EXPECT_EQ(main.Lab_User.text(), "Username:");
        EXPECT_EQ(offer.calls, flagOff ? 0 : 1);
        // The file may exist only in the round where the test wrote it itself.
        EXPECT_EQ(install.dir.Exists("Users/setting.ini"), flagOff) << "no sound settings written";
    }
}

TEST(LoginRoad, ShutdownWritesTheSoundsOnlyWithAUser)
{
    InstallFixture install{{"Users/ann/setting.ini", "[Main]\r\nEnSound=0\r\n"}};
    g_nEnSound = 2;
    g_nChSound = 1;
    // The user name is still empty here, so this call must write nothing; the same call after a
    // name is set updates EnSound from 0 to 2 and adds the ChSound key.
    SaveUserSoundSettings();
    EXPECT_FALSE(install.dir.Exists("Users/setting.ini"));
    g_strUserName = QStringLiteral("ann");
    SaveUserSoundSettings();
    EXPECT_EQ(Setting(install.dir, "ann", "Main", "EnSound"), "2");
    EXPECT_EQ(Setting(install.dir, "ann", "Main", "ChSound"), "1");
}

TEST(LoginRoad, DeletingTheUserBeingLeftLeavesNobodyAndNoSoundsOfTheirs)
{
    // Once ann is gone, the flag in Users/setting.ini applies instead of hers, and its BeginTest=0
    // keeps the offer count at zero.
    InstallFixture install{{"User.ini", "ann;\r\nbob;\r\n"},
                           {"Users/ann/setting.ini", "[Main]\r\nEnSound=2\r\nChSound=1\r\nBeginTest=0\r\n"},
                           {"Users/setting.ini", "[Main]\r\nBeginTest=0\r\n"}};
    OfferCounter offer;
    Frm_Main main;
    g_strUserName = QStringLiteral("ann");
    g_nEnSound = 2;
    g_nChSound = 1;
    // In the dialog the leaving user deletes herself and closes it without a choice.
    QueueAction([] {
        ASSERT_TRUE(IsLoaded<DlgUr_UserLogin>());
        DlgUr_UserLogin* dialog = FormInstance<DlgUr_UserLogin>();
        QListWidget& list = dialog->LstUser;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(0)).center());
        // The reply to the confirmation has to be arranged before the click, because the message
        // comes up while the click is being handled.
        AnswerNextMessage(true);
        QTest::mouseClick(&dialog->XBtnDelete, Qt::LeftButton);
        // Esc is sent only if the deletion has left the dialog open.
        if (IsLoaded<DlgUr_UserLogin>())
            QTest::keyClick(&dialog->LstUser, Qt::Key_Escape);
    });
    LoginUser(main);
    EXPECT_FALSE(install.dir.Exists("Users/ann"));
    EXPECT_TRUE(g_strUserName.isEmpty());
    EXPECT_EQ(main.Lab_User.text(), "Username:");
    // Nobody is logged in, as at a start-up closed without a choice: the speed test must not
    // sound the deleted user's choices.
    EXPECT_EQ(g_nEnSound, 0);
    EXPECT_EQ(g_nChSound, 0);
    EXPECT_EQ(offer.calls, 0);

    // Nobody logged in before either: a log-out closed without a choice keeps the sounds the
    // speed test was set to meanwhile, as it keeps a user's.
    g_nChSound = 1;
    // Unlike the first pass, no user is lost during this dialog, so ChSound stays at 1 instead of
    // being reset to 0.
    AnswerLogin(QString());
    LoginUser(main);
    EXPECT_TRUE(g_strUserName.isEmpty());
    EXPECT_EQ(g_nChSound, 1);
    EXPECT_EQ(Setting(install.dir, "", "Main", "ChSound"), "missing") << "nobody's sounds are never written";
}
