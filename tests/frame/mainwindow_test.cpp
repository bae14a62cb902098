/*
 * Runs the real main window against a test screen size, density, installation folder and program
 * launcher, and checks its layout, buttons, keyboard, messages and shutdown. FormInstance starts
 * the window if it is not loaded, so the test settings and routes have to be in place before that
 * call. Message boxes hold up the code that opens them, so a test queues its answer before the
 * step that brings the box. Tests that need several windows unload each one before they start the
 * next.
 */
#include "frame_support.h"
#include "login_test_support.h"
#include "test_support.h"

#include "frame/Dlg_MessageBox.h"
#include "frame/Frm_Main.h"
#include "frame/mainroutes.h"
#include "frame/skinservices.h"

#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "platform/paths.h"
#include "platform/processes.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "platform/skin.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The main window started on a screen of the given size from the built installation folder.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetTestInstallationFolder(QString::fromLocal8Bit(qgetenv("QUILLORA_INSTALL_DIR")));
        // Every test starts without routes and sets just those it watches.
        Routes() = {};
    }
    void TearDown() override
    {
        // Asked first, because FormInstance would start a new window where none is loaded.
        if (IsLoaded<Frm_Main>())
            Unload(FormInstance<Frm_Main>());
        // Lets the event loop run what the unload may have posted, while the test settings still
        // hold.
        QTest::qWait(10);
        // A size of zero gives the real screen back.
        SetTestScreenSize(0, 0);
        SetTestInstallationFolder({});
        // The launcher and the routes often hold lambdas that refer to locals of the test body,
        // which are gone by now.
        SetTestLauncher({});
        Routes() = {};
        g_strUserName.clear();
    }
};

} // namespace

TEST_F(MainWindowTest, NarrowScreenIsRefused)
{
    // One pixel short of the 1024 needed; the generous height does not make up for it.
    SetTestScreenSize(1023, 2000);
    QString shown;
    // Queued first, since the box opens and must be answered while FormInstance is still starting
    // the window.
    QueueAction(
        [&] {
            Dlg_MessageBox* box = FormInstance<Dlg_MessageBox>();
            shown = box->MessageText();
            box->XBtnOK.Click();
        },
        50);
    Frm_Main* main = FormInstance<Frm_Main>();
    EXPECT_FALSE(IsLoaded(main));
    EXPECT_EQ(shown, "Quillora can't run in 1024*768, Please reset it and sartup again.");
}

TEST_F(MainWindowTest, StartUpLaysOutTheHomeScreen)
{
    // The narrowest width accepted. A height of 600 is no reason to refuse.
    SetTestScreenSize(1024, 600);
    Frm_Main* main = FormInstance<Frm_Main>();
    ASSERT_TRUE(IsLoaded(main));
    EXPECT_TRUE(g_strAppPath.endsWith('/'));
    EXPECT_EQ(main->windowTitle(), "Quillora");
    // Right is the last column, width - 1, but Bottom is the full height.
    EXPECT_EQ(g_rcScreen.Right, 1023);
    EXPECT_EQ(g_rcScreen.Bottom, 600);
    EXPECT_EQ(main->geometry(), QRect(0, 0, 1024, 600));
    // The system buttons are placed from the right edge of the screen, the home screen's own
    // controls below from OriginX and OriginY.
    EXPECT_EQ(main->XBtn_Sys_Close.pos(), QPoint(1024 - 55, 3));
    EXPECT_EQ(main->XBtn_Sys_Help.pos(), QPoint(1024 - 155, 3));
    const int ox = main->OriginX;
    const int oy = main->OriginY;
    EXPECT_EQ(main->XBtnEnglish.pos(), QPoint(ox + 680, oy + 220));
    EXPECT_EQ(main->XBtn_Tuichudenglu.pos(), QPoint(ox + 680, oy + 520));
    EXPECT_EQ(main->Lab_User.geometry(), QRect(ox, oy + 160, 528, 30));
    EXPECT_EQ(main->Lab_User.text(), "Username:");
    EXPECT_GT(main->XBtnEnglish.width(), 0) << "faces come from the skin library";
}

// The user's name keeps the pixel size of 18 points at 96 dpi on a denser display: at 18 points of
// a 144-dpi display it was taller than its label, and a name like "Peggy" lost its letters' feet.
TEST_F(MainWindowTest, TheUserNameKeepsItsPixelsOnDenseDisplays)
{
    SetTestScreenSize(1024, 768);
    for (const int twips : {15, 12, 10}) {
        SetTestTwipsPerPixel(twips);
        Frm_Main* main = FormInstance<Frm_Main>();
        ASSERT_TRUE(IsLoaded(main));
        // 1440 / twips is the dpi and a point is 1/72 inch: at 10 twips, 144 dpi, the font must be
        // 12 points to give 24 pixels.
        const double pixels = main->Lab_User.font().pointSizeF() * (1440.0 / twips) / 72.0;
        EXPECT_NEAR(pixels, 24.0, 0.01) << twips << " twips per pixel";
        // The next round needs a window started at its own density; a loaded one would just be
        // returned again.
        Unload(main);
        QTest::qWait(10);
    }
    // TearDown does not reset the density, so it is done here.
    SetTestTwipsPerPixel(0);
}

// The home picture stands in the middle of the screen; an odd difference of sizes puts its
// half pixel to the even side, across (not away from) zero, both ways.
TEST_F(MainWindowTest, TheHomePictureIsCentredWithAHalfToTheEvenNeighbour)
{
    // The picture is measured before any main window has started, so the installation path is set
    // by hand.
    UseBuiltInstallation();
    const SkinHandle skin = LoadSkinLibrary(SkinLibraryPath());
    const int w = SkinBitmapWidth(skin, QStringLiteral("MAIN_BACK"));
    const int h = SkinBitmapHeight(skin, QStringLiteral("MAIN_BACK"));
    FreeSkinLibrary(skin);
    // Without the picture's size the screens below would be meaningless.
    ASSERT_GT(w, 0);
    struct Case {
        int dw, dh;  // screen less picture
        int ox, oy;
    };
    // OriginX is half of dw, OriginY half of dh plus 10. So 225 gives 112.5 and 112, 227 gives
    // 113.5 and 114; 3 gives 1.5, then 2 + 10 = 12, and -3 gives -1.5, then -2 + 10 = 8.
    const Case cases[] = {{225, 1, 112, 10}, {227, 3, 114, 12}, {226, -1, 113, 10}, {229, -3, 114, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dw << " x " << c.dh);
        // A narrower screen would bring the refusal message, which nothing here answers.
        ASSERT_GE(w + c.dw, 1024) << "the screen must pass the width check";
        SetTestScreenSize(w + c.dw, h + c.dh);
        Frm_Main* main = FormInstance<Frm_Main>();
        ASSERT_TRUE(IsLoaded(main));
        EXPECT_EQ(main->OriginX, c.ox);
        EXPECT_EQ(main->OriginY, c.oy);
        EXPECT_EQ(main->XBtnEnglish.pos(), QPoint(c.ox + 680, c.oy + 220));
        Unload(main);
        QTest::qWait(10);
    }
}

// Beside another screen the primary screen may lie anywhere on the desktop: here right of a
// smaller screen that starts lower, so that the desktop's (0, 0) is on no screen at all. The home
// screen covers the primary screen, whose width is the one checked, and a dialog stands in its
// middle. The run on those two screens is the ctest entry test_frame_two_screens.
TEST_F(MainWindowTest, OnTwoScreensTheHomeScreenAndItsDialogsStandOnThePrimaryOne)
{
    if (QGuiApplication::screens().size() < 2)
        GTEST_SKIP() << "one screen here";
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    // With the primary screen at (0, 0), a window wrongly placed at the desktop's origin would
    // pass unnoticed.
    ASSERT_NE(primary.topLeft(), QPoint(0, 0)) << "the two screens of fixtures/screens";
    Frm_Main* main = FormInstance<Frm_Main>();
    ASSERT_TRUE(IsLoaded(main));
    EXPECT_EQ(main->geometry(), primary);
    QRect box;
    QueueAction(
        [&] {
            Dlg_MessageBox* b = FormInstance<Dlg_MessageBox>();
            box = b->geometry();
            b->XBtnOK.Click();
        },
        50);
    ShowMessage(QStringLiteral("A message"), QStringLiteral("Quillora"), IconInformation, ButtonsOk);
    EXPECT_TRUE(primary.contains(box)) << box.x() << ", " << box.y();
    // One pixel is allowed, as an odd and an even width cannot share an exact centre.
    EXPECT_LE(std::abs(box.center().x() - primary.center().x()), 1);
    EXPECT_LE(std::abs(box.center().y() - primary.center().y()), 1);
}

TEST_F(MainWindowTest, ButtonsOpenWhatTheyShould)
{
    SetTestScreenSize(1280, 1024);
    int drills = 0, tests = 0, logins = 0, offers = 0, recordsResult = 0;
    Routes().ShowKeyDrill = [&](Form&) { ++drills; };
    Routes().ShowSpeedTest = [&](Form&) { ++tests; };
    Routes().LoginUser = [&](Form&) { ++logins; };
    // Reads recordsResult at each call, so changing it between two clicks changes what the records
    // window returns.
    Routes().ShowPersonalRecords = [&](Form&) { return recordsResult; };
    Routes().OfferPlacementTest = [&](Form&) { ++offers; };
    QStringList started;
    // Notes the target and reports success, so no real program is started.
    SetTestLauncher([&](const QString& target, const QStringList&, bool) {
        started << target;
        return true;
    });

    Frm_Main* main = FormInstance<Frm_Main>();
    ASSERT_TRUE(IsLoaded(main));
    EXPECT_EQ(logins, 1) << "start-up ends with the login road";
    EXPECT_EQ(g_rcScreen.Right, 1279);

    main->XBtnEnglish.Click();
    // Set to another value first, to show that the button itself puts the mode back to 0.
    g_nTestMode = 2;
    main->XBtnTest.Click();
    EXPECT_EQ(g_nTestMode, 0);
    main->XBtn_Tuichudenglu.Click();
    // This first click returns 0 and must bring no offer; the second returns 4.
    main->XBtn_Gerenjilu.Click();
    recordsResult = 4;
    main->XBtn_Gerenjilu.Click();
    EXPECT_EQ(drills, 1);
    EXPECT_EQ(tests, 1);
    EXPECT_EQ(logins, 2);
    EXPECT_EQ(offers, 1) << "only a records window that returned 4 brings the offer";
}

// A companion program that is not installed is told of as such; one that is installed but will
// not start is an error of its own, not "not installed"; one that starts shows nothing.
TEST_F(MainWindowTest, ACompanionProgramThatWillNotStartIsNotCalledMissing)
{
    SetTestScreenSize(1024, 768);
    Routes().LoginUser = [](Form&) {};
    struct Case {
        const char* what;
        bool bInstalled;
        bool bStarts;
        std::string strMessage;  // empty: no message
        const char* icon;
    };
    const Case cases[] = {
        {"missing", false, false, "The tutorial is not installed.", "DLG_MESSAGE_INFORMATION"},
        {"refuses to start", true, false, "The tutorial cannot be started.", "DLG_MESSAGE_ERROR"},
        {"starts", true, true, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempInstall dir;
        const QString skin = QString::fromLocal8Bit(qgetenv("QUILLORA_INSTALL_DIR")) + "/Bitmap/1024_CH.dll";
        ASSERT_TRUE(QFileInfo::exists(skin));
        // The skin is linked into each temporary folder because the window takes its faces from
        // there.
        dir.Link("Bitmap/1024_CH.dll", skin);
        if (c.bInstalled) {
            // The content does not matter, as the test launcher stands in for running it; the file
            // has to exist and be executable.
            dir.Write("Tutorial/tutorial", "#!/bin/sh\n");
            QFile::setPermissions(dir.Path("Tutorial/tutorial"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        SetTestInstallationFolder(dir.Root());
        QStringList started;
        SetTestLauncher([&](const QString& target, const QStringList&, bool) {
            started << target;
            return c.bStarts;
        });
        Frm_Main* main = FormInstance<Frm_Main>();
        ASSERT_TRUE(IsLoaded(main));
        QString message;
        QImage icon;
        if (!c.strMessage.empty()) {
            QueueAction(
                [&] {
                    // Without a box FormInstance would make one. Returning leaves the message
                    // empty, and the comparison below fails.
                    if (!IsLoaded<Dlg_MessageBox>())
                        return;
                    Dlg_MessageBox* box = FormInstance<Dlg_MessageBox>();
                    message = box->MessageText();
                    // Text and icon are copied before the click, which closes the box.
                    icon = box->ImgMessageInfo.pixmap().toImage();
                    EXPECT_FALSE(box->XBtnCancel.isVisible()) << "OK alone";
                    box->XBtnOK.Click();
                },
                50);
        }
        main->XBtnJiaocheng.Click();
        EXPECT_EQ(message.toStdString(), c.strMessage);
        if (!c.strMessage.empty()) {
            // Both pictures are brought to one format, since images of different formats compare
            // as unequal.
            EXPECT_TRUE(icon.convertToFormat(QImage::Format_ARGB32) ==
                        LoadResourceBitmap(QString::fromLatin1(c.icon)).convertToFormat(QImage::Format_ARGB32))
                << "the icon of " << c.icon;
        }
        // A missing program must be noticed before the launcher is asked at all.
        EXPECT_EQ(started.size(), c.bInstalled ? 1 : 0);
        Unload(main);
        QTest::qWait(10);
    }
}

// F1 opens the help file of the installation folder; one that is not there is told of, and
// nothing is opened.
TEST_F(MainWindowTest, F1WithoutTheHelpFileTellsThatHelpIsNotInstalled)
{
    SetTestScreenSize(1024, 768);
    Routes().LoginUser = [](Form&) {};
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "help installed" : "no help file");
        TempInstall dir;
        const QString skin = QString::fromLocal8Bit(qgetenv("QUILLORA_INSTALL_DIR")) + "/Bitmap/1024_CH.dll";
        dir.Link("Bitmap/1024_CH.dll", skin);
        if (installed)
            dir.Write("Quillora.chm", "help");
        SetTestInstallationFolder(dir.Root());
        QStringList opened;
        // The last argument tells a document to open from a program to run; only documents are
        // counted.
        SetTestLauncher([&](const QString& target, const QStringList&, bool document) {
            if (document)
                opened << target;
            return true;
        });
        Frm_Main* main = FormInstance<Frm_Main>();
        ASSERT_TRUE(IsLoaded(main));
        QStringList messages;
        // Queued in both rounds, so that an unexpected message with the help file present is noted
        // and closed too.
        QueueAction(
            [&] {
                if (!IsLoaded<Dlg_MessageBox>())
                    return;
                Dlg_MessageBox* box = FormInstance<Dlg_MessageBox>();
                messages << box->MessageText();
                box->XBtnOK.Click();
            },
            50);
        QTest::keyClick(main, Qt::Key_F1);
        // Where no message opens, this wait lets the queued action run while the locals it refers
        // to still exist.
        QTest::qWait(100);
        if (installed) {
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_EQ(opened, QStringList{dir.Path("Quillora.chm")});
        } else {
            EXPECT_EQ(messages, QStringList{QStringLiteral("The help file Quillora.chm is not installed.")});
            EXPECT_TRUE(opened.isEmpty());
        }
        // Catches a second message left open after the first was answered.
        EXPECT_FALSE(IsLoaded<Dlg_MessageBox>() && FormInstance<Dlg_MessageBox>()->isVisible());
        Unload(main);
        QTest::qWait(10);
    }
}

TEST_F(MainWindowTest, APlacementOfferFromTheRecordsWindowTellsOfItsFailedSave)
{
    SetTestScreenSize(1024, 768);
    Routes().LoginUser = [](Form&) {};
    Routes().ShowPersonalRecords = [](Form&) { return 4; };
    // The offer's "Don't display" box writes the settings file, which a full disk refuses.
    Routes().OfferPlacementTest = [](Form&) { NoteSaveFailure(QStringLiteral("/learner/setting.ini"), ENOSPC); };
    Frm_Main* main = FormInstance<Frm_Main>();
    // Empties the list of anything noted during start-up, so that the message can only come from
    // the offer.
    TakeSaveFailures();
    const auto seen = AnswerNextMessage(true);
    main->XBtn_Gerenjilu.Click();
    EXPECT_TRUE(seen->text.contains("/learner/setting.ini: the disk is full.")) << seen->text.toStdString();
    // Telling of a failure takes it off the list, so it is not told again later.
    EXPECT_TRUE(TakeSaveFailures().empty());
}

TEST_F(MainWindowTest, TheKeyboardStillReachesTheButtonsAfterAClick)
{
    SetTestScreenSize(1024, 768);
    int drills = 0, tests = 0;
    Routes().ShowKeyDrill = [&](Form&) { ++drills; };
    Routes().ShowSpeedTest = [&](Form&) { ++tests; };
    Frm_Main* main = FormInstance<Frm_Main>();
    ASSERT_TRUE(IsLoaded(main));
    // Focus and key presses count only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main, 2000));
    ASSERT_EQ(QApplication::focusWidget(), &main->XBtnEnglish);

    // A click on a button, or on the home screen around them, leaves the keyboard where it was.
    const QPoint onButton = main->XBtnEnglish.rect().center();
    // The button takes clicks by its outline, so the point is checked first; otherwise a missed
    // click would look like a focus fault.
    ASSERT_TRUE(main->XBtnEnglish.IsOnOutline(onButton));
    QTest::mouseClick(&main->XBtnEnglish, Qt::LeftButton, {}, onButton);
    QTest::mouseClick(main, Qt::LeftButton, {}, QPoint(200, 700));
    EXPECT_EQ(drills, 1);
    EXPECT_EQ(QApplication::focusWidget(), &main->XBtnEnglish);

    // Keys go to whichever widget has the focus, as they would from a real keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &main->XBtnTest) << "Tab goes on to the next button";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(tests, 1) << "Space presses the button that has the focus";
}

TEST_F(MainWindowTest, WindowMenuHasNoCloseAndAltF4Closes)
{
    SetTestScreenSize(1024, 768);
    Frm_Main* main = FormInstance<Frm_Main>();
    ASSERT_TRUE(main->HasWindowMenu());
    QStringList items;
    // The & that marks a menu item's shortcut letter is removed, or "&Close" would slip past the
    // check.
    for (QAction* action : main->WindowMenu()->actions())
        items << action->text().remove('&');
    EXPECT_FALSE(items.contains("Close"));
    EXPECT_TRUE(items.contains("Quillora"));

    QTest::keyClick(main, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(IsLoaded(main));
}

TEST_F(MainWindowTest, ShutdownWritesTheSoundSettingsOfTheUser)
{
    // The file starts with EnSound alone, so the test sees one value replaced, 1 by 2, and one
    // added.
    TempInstall dir{{"Users/ann/setting.ini", "[Main]\r\nEnSound=1\r\n"}};
    SetTestScreenSize(1024, 768);
    Frm_Main* main = FormInstance<Frm_Main>();
    // Set only after the window has started, as start-up sets the path itself; from here on the
    // user's folder is looked for in the temporary one.
    g_strAppPath = dir.Root();
    g_strUserName = "ann";
    g_nEnSound = 2;
    g_nChSound = 1;
    main->XBtn_Sys_Close.Click();
    EXPECT_FALSE(IsLoaded(main));
    // The default of 0 differs from both expected values, so a key that was not written fails the
    // test.
    EXPECT_EQ(ProfileReadInt(dir.Path("Users/ann/setting.ini"), "Main", "EnSound", 0), 2);
    EXPECT_EQ(ProfileReadInt(dir.Path("Users/ann/setting.ini"), "Main", "ChSound", 0), 1);
}
