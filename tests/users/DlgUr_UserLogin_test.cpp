/*
 * Drives the login dialog with key and mouse events over a temporary installation, then checks
 * three results: the global g_strUserName, the text of User.ini and the folders under Users. A
 * test first makes the installation, sets the current name if it matters, and only then opens the
 * dialog. Where a message box may come up, its answer is arranged before the key or click that
 * causes it, and Settle runs before the recorded answer is read. Logging in or closing unloads the
 * dialog, so its pointer is used afterwards only where it is still loaded.
 */
#include "login_test_support.h"
#include "platform/files.h"
#include "users/DlgUr_UserLogin.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Compared in full by the tests of refused names, so a change of wording in the dialog has to be
// made here too.
const QString kRefused = QStringLiteral("The user name is unavailable.");

// Shown modeless so that the call returns and the test can go on. The window is activated and the
// events processed because keys sent to the window, as in the Tab test, go to whichever widget has
// the focus.
DlgUr_UserLogin* OpenLogin()
{
    DlgUr_UserLogin* dialog = FormInstance<DlgUr_UserLogin>();
    dialog->Show(Modeless);
    dialog->activateWindow();
    dialog->TxtUserName.setFocus();
    QApplication::processEvents();
    return dialog;
}

QStringList Listed(const DlgUr_UserLogin* dialog)
{
    QStringList names;
    for (int i = 0; i < dialog->LstUser.count(); ++i)
        names.append(dialog->LstUser.item(i)->text());
    return names;
}

// visualItemRect answers in the viewport's coordinates, so the click goes to the viewport and not
// to the list widget around it.
void Select(DlgUr_UserLogin* dialog, int row)
{
    QListWidget& list = dialog->LstUser;
    const QRect rect = list.visualItemRect(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
}

// Goes through the box's key handling, unlike setText, and adds to what the box already holds. A
// test that needs the name alone empties the box first.
void TypeName(DlgUr_UserLogin* dialog, const QString& text)
{
    dialog->TxtUserName.setFocus();
    QTest::keyClicks(&dialog->TxtUserName, text);
}

void PressEnter(DlgUr_UserLogin* dialog) { QTest::keyClick(&dialog->TxtUserName, Qt::Key_Return); }

// Asks IsLoaded first because FormInstance is also how OpenLogin gets its dialog. Works after a
// login as well as after a refusal, so tests end with it either way.
void CloseIfOpen()
{
    if (IsLoaded<DlgUr_UserLogin>())
        Unload(FormInstance<DlgUr_UserLogin>());
    Settle();
}

} // namespace

TEST(LoginDialog, OpensWithTheListInFileOrderAndDeleteDisabled)
{
    // Seven lines give three users. The line without a semicolon, the blank one and the names "."
    // and ".." are skipped, and "ann;since 2024" is listed as "ann".
    InstallFixture install{{"User.ini", "zed;\r\nno semicolon\r\n\r\nann;since 2024\r\n..;\r\n.;\r\nbob;\r\n"}};
    DlgUr_UserLogin* dialog = OpenLogin();
    EXPECT_EQ(Listed(dialog), QStringList({"zed", "ann", "bob"}));
    EXPECT_FALSE(dialog->XBtnDelete.Enabled());
    EXPECT_EQ(dialog->size(), QSize(300, 297));
    EXPECT_EQ(dialog->TxtUserName.geometry(), QRect(24, 55, 249, 23));
    EXPECT_EQ(dialog->LstUser.geometry(), QRect(24, 114, 249, 116));
    EXPECT_EQ(dialog->LstUser.palette().color(QPalette::Base), QColor(233, 251, 251));
    CloseIfOpen();
}

// Names match without regard to case: "Bob" finds the listed "bob". The typed spelling becomes the
// current name, while the list and the folder keep theirs and no second folder appears.
TEST(LoginDialog, TypedNameInAnotherCaseLogsInAsTypedIntoTheOneFolder)
{
    InstallFixture install{{"User.ini", "bob;\r\n"}, {"Users/bob/setting.ini", "[Main]\r\n"}};
    DlgUr_UserLogin* dialog = OpenLogin();
    TypeName(dialog, "Bob");
    PressEnter(dialog);
    EXPECT_FALSE(IsLoaded<DlgUr_UserLogin>());
    EXPECT_EQ(g_strUserName, "Bob");
    EXPECT_EQ(install.dir.Read("User.ini"), "bob;\r\n");
    EXPECT_FALSE(install.dir.Exists("Users/Bob"));
    EXPECT_TRUE(install.dir.Exists("Users/bob/setting.ini"));
    CloseIfOpen();
}

TEST(LoginDialog, ASelectedEntryWinsOverTheTypedName)
{
    for (const bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick ? "double-click" : "Enter");
        InstallFixture install{{"User.ini", "ann;\r\nbob;\r\n"}};
        DlgUr_UserLogin* dialog = OpenLogin();
        // Row 1 is "bob"; selecting it copies the name into the box.
        Select(dialog, 1);
        EXPECT_EQ(dialog->TxtUserName.text(), "bob");
        EXPECT_TRUE(dialog->XBtnDelete.Enabled());
        // Without this, typing would add to the copied name and give "bobzed". Changing the text
        // leaves the row selected, so the box says "zed" while the list says "bob", and both ways
        // of logging in must take "bob".
        dialog->TxtUserName.setText(QString());
        TypeName(dialog, "zed");
        if (doubleClick) {
            QListWidget& list = dialog->LstUser;
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
        } else {
            PressEnter(dialog);
        }
        EXPECT_FALSE(IsLoaded<DlgUr_UserLogin>());
        EXPECT_EQ(g_strUserName, "bob");
        EXPECT_EQ(install.dir.Read("User.ini"), "ann;\r\nbob;\r\n");
        EXPECT_TRUE(install.dir.Exists("Users/bob")) << "a missing folder is made at login";
        EXPECT_FALSE(install.dir.Exists("Users/zed"));
        CloseIfOpen();
    }
}

TEST(LoginDialog, NewNamesAcceptedOrRefused)
{
    struct Case {
        const char* name;
        bool accepted;
    };
    // Names typed key by key; the refused ones are refused whatever their position.
    const Case cases[] = {
        {"a|b", true},  {"Tom.Lee", true}, {"\xe5\xbc\xa0\xe4\xb8\x89", true},
        {"a?b", false}, {"a:b", false},    {"a\"b", false}, {"a*b", false}, {"a<b>", false},
        {"a/b", false}, {"a\\b", false},   {"a;b", false},  {".", false},   {"..", false},
        {"....", false}, {"bob.", false},
        // The list is kept in the code page: a name it cannot hold would be listed as another
        // name, one with a "?" that no reader takes for a user.
        {"Jos\xc3\xa9", true}, {"Bj\xc3\xb6rn", false}, {"Zo\xc3\xab", false}, {"a\xf0\x9f\x98\x80", false},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        InstallFixture install{{"User.ini", "ann;x\r\n"}, {"Data/keep.txt", "k"}};
        // A current name is set beforehand so that a refusal can be seen to leave it alone.
        g_strUserName = QStringLiteral("ann");
        DlgUr_UserLogin* dialog = OpenLogin();
        // setText puts the name in whole, past the key handling, so what is tested is the check
        // made on Enter.
        dialog->TxtUserName.setText(name);
        // Arranged for accepted names too: there it must stay unused, and an unexpected message
        // would be answered and recorded instead of holding up the test.
        auto seen = AnswerNextMessage(true);
        PressEnter(dialog);
        Settle();
        if (c.accepted) {
            EXPECT_FALSE(seen->shown);
            EXPECT_FALSE(IsLoaded<DlgUr_UserLogin>());
            EXPECT_EQ(g_strUserName, name);
            EXPECT_TRUE(UserList(g_strAppPath).IsUserExist(name));
            EXPECT_TRUE(install.dir.Exists("Users/" + name));
        } else {
            EXPECT_TRUE(seen->shown);
            EXPECT_EQ(seen->text, kRefused);
            // The checks below read the dialog through its pointer, so they must not run once it
            // has been unloaded.
            ASSERT_TRUE(IsLoaded<DlgUr_UserLogin>()) << "the dialog stays open";
            EXPECT_EQ(dialog->TxtUserName.text(), name) << "the typed text stays";
            EXPECT_EQ(dialog->focusWidget(), &dialog->TxtUserName);
            EXPECT_EQ(g_strUserName, "ann");
            EXPECT_EQ(install.dir.Read("User.ini"), "ann;x\r\n");
            // entryList is empty for a missing folder as well as for an empty one, so this holds
            // whether or not Users itself exists.
            EXPECT_EQ(QDir(install.dir.Path("Users")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                      QStringList()) << "nothing made under Users";
        }
        EXPECT_TRUE(install.dir.Exists("Data/keep.txt"));
        CloseIfOpen();
    }
}

TEST(LoginDialog, NamesThatCannotBeTypedAreRefusedToo)
{
    // Pasted or otherwise entered: a blank at the end, control characters.
    for (const char* hostile : {"bob ", "a\tb", "a\x01", "x\n"}) {
        SCOPED_TRACE(hostile);
        InstallFixture install;
        DlgUr_UserLogin* dialog = OpenLogin();
        // A typed blank would be swallowed by the name box, so these texts are set directly and
        // reach the check made on Enter.
        dialog->TxtUserName.setText(QString::fromUtf8(hostile));
        auto seen = AnswerNextMessage(true);
        PressEnter(dialog);
        Settle();
        EXPECT_EQ(seen->text, kRefused);
        // The installation starts without a list, so its absence shows that the refusal wrote
        // none.
        EXPECT_FALSE(install.dir.Exists("User.ini"));
        EXPECT_TRUE(g_strUserName.isEmpty());
        CloseIfOpen();
    }
}

TEST(LoginDialog, NameBoxSwallowsSpacesAndTakesSixteenCharacters)
{
    InstallFixture install;
    DlgUr_UserLogin* dialog = OpenLogin();
    TypeName(dialog, "a b");
    EXPECT_EQ(dialog->TxtUserName.text(), "ab");
    // Otherwise the "ab" left from above would count towards the sixteen characters.
    dialog->TxtUserName.clear();
    // Twenty letters are typed; the box stops at the sixteenth, "p", and drops "qrst".
    TypeName(dialog, "abcdefghijklmnopqrst");
    EXPECT_EQ(dialog->TxtUserName.text(), "abcdefghijklmnop");
    PressEnter(dialog);
    EXPECT_EQ(g_strUserName, "abcdefghijklmnop");
    EXPECT_EQ(install.dir.Read("User.ini"), "abcdefghijklmnop;\r\n");
    CloseIfOpen();
}

TEST(LoginDialog, EmptyNameDoesNothing)
{
    InstallFixture install;
    DlgUr_UserLogin* dialog = OpenLogin();
    // No message is expected. Should one appear, it is answered and recorded, and the test fails
    // on seen->shown instead of waiting for the watchdog.
    auto seen = AnswerNextMessage(true);
    PressEnter(dialog);
    Settle();
    EXPECT_FALSE(seen->shown);
    EXPECT_TRUE(IsLoaded<DlgUr_UserLogin>());
    EXPECT_FALSE(install.dir.Exists("User.ini"));
    (void)dialog;
    CloseIfOpen();
}

// Each failure comes from a file or folder standing in the way, not from permissions, so it also
// happens when the tests run as root. In the first case "Setting.INI" meets the file
// "setting.ini", again without regard to case.
TEST(LoginDialog, ANameWhoseFolderCannotBeMadeIsRefusedSayingWhatCouldNotBeWritten)
{
    struct Case {
        const char* what;
        const char* file;
        const char* bytes;
        const char* name;
        QString message;  // the start of the message
    };
    const Case cases[] = {
        // A drill used before anyone logged in left this file; a user of its name would have no
        // folder, and nothing it saves would be kept.
        {"a file of the name", "Users/setting.ini", "[Main]\r\n", "Setting.INI", kRefused},
        // No user folder can be made under a file where the users' folder should be.
        {"a file for the users' folder", "Users", "not a folder", "zed",
         QStringLiteral("The user could not be created, because this could not be written:\n")},
        // The list cannot be replaced: a folder stands at its work file's name.
        {"an unwritable list", "tmp.ini/x", "", "zed",
         QStringLiteral("The user could not be created, because this could not be written:\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallFixture install{{c.file, c.bytes}};
        DlgUr_UserLogin* dialog = OpenLogin();
        TypeName(dialog, c.name);
        auto seen = AnswerNextMessage(true);
        PressEnter(dialog);
        Settle();
        // Only the start is compared, because the path that follows lies in a temporary folder and
        // differs from run to run.
        EXPECT_TRUE(seen->text.startsWith(c.message)) << seen->text.toStdString();
        EXPECT_TRUE(IsLoaded<DlgUr_UserLogin>());
        EXPECT_FALSE(install.dir.Exists("User.ini"));
        EXPECT_TRUE(g_strUserName.isEmpty());
        EXPECT_TRUE(TakeSaveFailures().empty()) << "the message has told of them";
        CloseIfOpen();
    }
}

// The box is emptied when it holds the selected user's name, before the answer counts. The first
// half has "bob" in both places and loses the text; the second has "other" in the box and keeps
// it.
TEST(LoginDialog, DeleteAnsweredNoStillEmptiesTheNameBox)
{
    InstallFixture install{{"User.ini", "bob;\r\n"}, {"Users/bob/setting.ini", "s"}};
    DlgUr_UserLogin* dialog = OpenLogin();
    Select(dialog, 0);
    // If the box were empty already, finding it empty after the refusal would prove nothing.
    ASSERT_EQ(dialog->TxtUserName.text(), "bob");
    auto seen = AnswerNextMessage(false);
    QTest::mouseClick(&dialog->XBtnDelete, Qt::LeftButton);
    Settle();
    EXPECT_EQ(seen->text, "Are you sure you want to delete this user?");
    EXPECT_TRUE(dialog->TxtUserName.text().isEmpty());
    EXPECT_EQ(Listed(dialog), QStringList({"bob"}));
    EXPECT_TRUE(dialog->XBtnDelete.Enabled());
    EXPECT_EQ(install.dir.Read("User.ini"), "bob;\r\n");
    EXPECT_TRUE(install.dir.Exists("Users/bob/setting.ini"));

    // A different name in the box stays, whatever the answer.
    dialog->TxtUserName.setText("other");
    // One call covers one message, so the second click needs its own. The refusal left "bob"
    // selected and Delete enabled, which is why the button can ask again.
    seen = AnswerNextMessage(false);
    QTest::mouseClick(&dialog->XBtnDelete, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(seen->shown);
    EXPECT_EQ(dialog->TxtUserName.text(), "other");
    CloseIfOpen();
}

TEST(LoginDialog, DeleteYesRemovesTheUserAndForgetsTheCurrentOne)
{
    // Deleting "bob" also takes "BOB;y", since names match without regard to case, and the rewrite
    // drops "junk". Only "ann;x" is left, with the text after its semicolon.
    InstallFixture install{{"User.ini", "ann;x\r\nbob;\r\njunk\r\nBOB;y\r\n"},
                           {"Users/bob/RecordEN.Dat", "r"},
                           {"Users/ann/setting.ini", "a"}};
    // A third spelling: the current name must be forgotten although it is written "Bob" and the
    // selected entry "bob".
    g_strUserName = QStringLiteral("Bob");
    DlgUr_UserLogin* dialog = OpenLogin();
    Select(dialog, 1);
    auto seen = AnswerNextMessage(true);
    QTest::mouseClick(&dialog->XBtnDelete, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(seen->shown);
    EXPECT_EQ(install.dir.Read("User.ini"), "ann;x\r\n");
    EXPECT_FALSE(install.dir.Exists("Users/bob"));
    EXPECT_TRUE(install.dir.Exists("Users/ann/setting.ini"));
    EXPECT_TRUE(g_strUserName.isEmpty()) << "later saves must not aim at the deleted folder";
    EXPECT_EQ(Listed(dialog), QStringList({"ann"})) << "no entry left for a user who is gone";
    // The list may still have a current item after the removal, as long as it is not selected: a
    // selected one would be the next target of Delete or Enter.
    EXPECT_FALSE(dialog->LstUser.currentItem() && dialog->LstUser.currentItem()->isSelected());
    EXPECT_FALSE(dialog->XBtnDelete.Enabled());
    EXPECT_TRUE(dialog->TxtUserName.text().isEmpty()) << "no neighbour was chosen by the removal";

    // Nothing selected: Delete and the full stop do nothing, and Enter takes the name box.
    seen = AnswerNextMessage(true);
    dialog->LstUser.setFocus();
    QTest::keyClick(&dialog->LstUser, '.');
    Settle();
    EXPECT_FALSE(seen->shown);
    QTest::keyClick(&dialog->LstUser, Qt::Key_Escape);
    EXPECT_FALSE(IsLoaded<DlgUr_UserLogin>());
    EXPECT_TRUE(g_strUserName.isEmpty());
    CloseIfOpen();
}

TEST(LoginDialog, ADeleteThatCannotRewriteTheListSaysSoAndKeepsTheUser)
{
    // A folder at the list's work file: the list cannot be replaced, whoever runs the test.
    InstallFixture install{{"User.ini", "ann;\r\nbob;\r\n"}, {"Users/ann/a.dat", "a"}, {"tmp.ini/x", ""}};
    g_strUserName = QStringLiteral("ann");
    DlgUr_UserLogin* dialog = OpenLogin();
    Select(dialog, 0);
    // Two answers: the first confirms the deletion, the second closes the message about the failed
    // write.
    auto seen = AnswerMessages({true, true});
    QTest::mouseClick(&dialog->XBtnDelete, Qt::LeftButton);
    Settle();
    // An assertion, since texts[1] is read next.
    ASSERT_EQ(seen->texts.size(), 2) << "the learner is told at once, not at some later log-out";
    EXPECT_TRUE(seen->texts[1].contains(install.dir.Path("User.ini"))) << seen->texts[1].toStdString();
    EXPECT_TRUE(TakeSaveFailures().empty());
    EXPECT_EQ(install.dir.Read("User.ini"), "ann;\r\nbob;\r\n");
    // The folder must outlive a failed rewrite. Were it removed before the list was safely
    // replaced, "ann" would stay listed with her records gone.
    EXPECT_TRUE(install.dir.Exists("Users/ann/a.dat"));
    EXPECT_EQ(g_strUserName, "ann");
    EXPECT_EQ(Listed(dialog), QStringList({"ann", "bob"}));
    CloseIfOpen();
}

// The counterpart to deleting the current user: "ann" goes with her folder while "bob", logged in
// but not selected, stays the current name.
TEST(LoginDialog, DeletingAnotherUserKeepsTheCurrentOne)
{
    InstallFixture install{{"User.ini", "ann;\r\nbob;\r\n"}, {"Users/ann/a.dat", "a"}};
    g_strUserName = QStringLiteral("bob");
    DlgUr_UserLogin* dialog = OpenLogin();
    Select(dialog, 0);
    dialog->LstUser.setFocus();
    auto seen = AnswerNextMessage(true);
    QTest::keyClick(&dialog->LstUser, '.');  // the full stop in the list deletes
    Settle();
    EXPECT_TRUE(seen->shown);
    EXPECT_EQ(install.dir.Read("User.ini"), "bob;\r\n");
    EXPECT_FALSE(install.dir.Exists("Users/ann"));
    EXPECT_EQ(g_strUserName, "bob");
    EXPECT_EQ(Listed(dialog), QStringList({"bob"}));
    CloseIfOpen();
}

TEST(LoginDialog, JunkLinesGoAndTextAfterTheSemicolonStays)
{
    // A name ends at the first semicolon, so "bob;;b" lists "bob" and keeps ";b" as the text
    // behind it.
    InstallFixture install{{"User.ini", "ann;since 2024\r\nno semicolon\r\n\r\nbob;;b\r\ncarl;\r\n"}};
    DlgUr_UserLogin* dialog = OpenLogin();
    EXPECT_EQ(Listed(dialog), QStringList({"ann", "bob", "carl"}));
    // Row 2 is "carl", because the two junk lines take no row. Deleting him rewrites the file, and
    // the junk goes with that.
    Select(dialog, 2);
    auto seen = AnswerNextMessage(true);
    QTest::mouseClick(&dialog->XBtnDelete, Qt::LeftButton);
    Settle();
    EXPECT_EQ(install.dir.Read("User.ini"), "ann;since 2024\r\nbob;;b\r\n");
    // Relies on the deletion having left the box empty and nothing selected: leftover text would
    // come before "zoe", and a selected entry would win over it.
    TypeName(dialog, "zoe");
    PressEnter(dialog);
    EXPECT_EQ(install.dir.Read("User.ini"), "ann;since 2024\r\nbob;;b\r\nzoe;\r\n");
    // The list is rewritten by way of this work file, which must not stay behind.
    EXPECT_FALSE(install.dir.Exists("tmp.ini"));
    CloseIfOpen();
}

TEST(LoginDialog, ClosingWithoutAChoiceKeepsThePreviousName)
{
    struct Way {
        const char* name;
        std::function<void(DlgUr_UserLogin*)> close;
    };
    const Way ways[] = {
        {"Esc", [](DlgUr_UserLogin* d) { QTest::keyClick(&d->TxtUserName, Qt::Key_Escape); }},
        {"Alt+F4", [](DlgUr_UserLogin* d) { QTest::keyClick(&d->TxtUserName, Qt::Key_F4, Qt::AltModifier); }},
        {"close button", [](DlgUr_UserLogin* d) { QTest::mouseClick(&d->XBtn_Sys_Close, Qt::LeftButton); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Both starting points matter: nobody logged in must stay nobody, and "ann" must stay
        // "ann".
        for (const char* previous : {"", "ann"}) {
            InstallFixture install{{"User.ini", "ann;\r\nbob;\r\n"}};
            g_strUserName = QString::fromUtf8(previous);
            DlgUr_UserLogin* dialog = OpenLogin();
            // Puts "bob" in the list's selection and in the name box, so a close that wrongly took
            // either would show up as a changed name.
            Select(dialog, 1);
            way.close(dialog);
            EXPECT_FALSE(IsLoaded<DlgUr_UserLogin>());
            EXPECT_EQ(g_strUserName, previous);
            CloseIfOpen();
        }
    }
}

// Alt+F4 closes the dialog; the same key without Alt must not.
TEST(LoginDialog, F4AloneDoesNothing)
{
    InstallFixture install;
    DlgUr_UserLogin* dialog = OpenLogin();
    QTest::keyClick(&dialog->TxtUserName, Qt::Key_F4);
    EXPECT_TRUE(IsLoaded<DlgUr_UserLogin>());
    CloseIfOpen();
}

TEST(LoginDialog, Screenshot)
{
    // The third name is given as raw bytes because the list is stored in the code page, not in
    // UTF-8.
    InstallFixture install{{"User.ini", "ann;\r\nbob;\r\n\xd5\xc5\xc8\xfd;\r\n"}};
    DlgUr_UserLogin* dialog = OpenLogin();
    Select(dialog, 1);
    const QImage shot = dialog->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(300, 297));
    // A point near the top edge, halfway across: plain grey there would mean the title bar was not
    // drawn from the skin.
    EXPECT_NE(shot.pixelColor(150, 5), QColor(233, 233, 233)) << "the skinned title bar";
    ASSERT_GT(dialog->XBtnEnter.Width(), 0);
    // The expected places follow from the button's width. At a width of 75, Enter would stand at
    // (300 - 150) / 3 = 50 and Delete at 50 + 75 + 30 = 155.
    EXPECT_EQ(dialog->XBtnEnter.Left(), (300 - 2 * dialog->XBtnEnter.Width()) / 3);
    EXPECT_EQ(dialog->XBtnDelete.Left(), dialog->XBtnEnter.Left() + dialog->XBtnEnter.Width() + 30);
    // The picture is saved only when this variable names a folder; the checks above run either
    // way.
    const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOTS");
    if (!folder.isEmpty())
        shot.save(QDir(folder).filePath("login.png"));
    CloseIfOpen();
}

// From the name box, Tab comes to the list, which marks its first entry unselected: the first
// arrow key selects that entry, and Enter logs it in, also when it is the only user listed.
TEST(LoginDialog, TheFirstArrowKeyInTheListSelectsTheEntryItMarks)
{
    struct Case {
        const char* users;
        std::vector<Qt::Key> arrows;
        const char* loggedIn;
    };
    // Down twice tells selecting from moving: the first press selects the marked "ann" and the
    // second goes on to "bob". End goes straight to the last entry, even as the first key.
    const Case cases[] = {
        {"ann;\r\n", {Qt::Key_Down}, "ann"},
        {"ann;\r\n", {Qt::Key_Up}, "ann"},
        {"ann;\r\nbob;\r\n", {Qt::Key_Down}, "ann"},
        {"ann;\r\nbob;\r\n", {Qt::Key_Down, Qt::Key_Down}, "bob"},
        {"ann;\r\nbob;\r\n", {Qt::Key_Home}, "ann"},
        {"ann;\r\nbob;\r\n", {Qt::Key_PageUp}, "ann"},
        {"ann;\r\nbob;\r\n", {Qt::Key_End}, "bob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.users);
        InstallFixture install{{"User.ini", c.users}};
        // Cases in a row expect the same name, so one left from the case before could hide a login
        // that did nothing.
        g_strUserName.clear();
        DlgUr_UserLogin* dialog = OpenLogin();
        // Sent to the window and not to a widget, so that Qt moves the focus itself and later keys
        // reach whatever has it.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Tab);
        // With the focus elsewhere the arrow keys would test another widget.
        ASSERT_EQ(QApplication::focusWidget(), &dialog->LstUser);
        for (const Qt::Key arrow : c.arrows)
            QTest::keyClick(dialog->windowHandle(), arrow);
        EXPECT_EQ(dialog->TxtUserName.text(), c.loggedIn) << "the entry chosen is copied";
        EXPECT_TRUE(dialog->XBtnDelete.Enabled());
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        EXPECT_FALSE(IsLoaded<DlgUr_UserLogin>());
        EXPECT_EQ(g_strUserName, c.loggedIn);
        CloseIfOpen();
    }
    // The last case logs in "bob", and the name is global, so it is cleared for the tests that
    // follow.
    g_strUserName.clear();
}
