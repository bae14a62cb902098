#include "platform/files.h"
#include "test_support.h"
#include "users/UserList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(UserList, ReadsNamesAndDropsJunkOnRewrite)
{
    TempInstall dir{{"User.ini", "bob;\r\n\r\nno semicolon\r\nAnn;since 2024\r\n..;\r\nx.;\r\n"}};
    UserList users(dir.Root());
    EXPECT_EQ(users.Names(), QStringList({"bob", "Ann"}));
    EXPECT_TRUE(users.IsUserExist("BOB"));
    EXPECT_FALSE(users.IsUserExist(".."));  // a hostile line is no user at all

    EXPECT_EQ(users.AddUser("Bob"), UserList::AddResult::AlreadyThere);
    EXPECT_EQ(dir.Read("User.ini"), "bob;\r\n\r\nno semicolon\r\nAnn;since 2024\r\n..;\r\nx.;\r\n");

    EXPECT_EQ(users.AddUser("Zoe|1"), UserList::AddResult::Added);
    EXPECT_EQ(dir.Read("User.ini"), "bob;\r\nAnn;since 2024\r\n..;\r\nx.;\r\nZoe|1;\r\n");
    EXPECT_TRUE(dir.Exists("Users/Zoe|1"));
    EXPECT_FALSE(dir.Exists("tmp.ini"));
}

// Only empty lines and lines without ";" go when the list is rewritten. A user line whose name
// cannot be a folder here (another version of the program may have taken it) is no user, and
// creating or deleting another user left it out of the file for good.
TEST(UserList, LinesOfNamesThatAreNoUserStayOnRewrite)
{
    struct Case {
        const char* line;
        bool kept;
    };
    const Case cases[] = {
        {"Jr.;", true},       {"bob ;since 2020", true}, {";", true},  {"..;", true},
        {"a\tb;", true},      {"", false},               {"   ", false}, {"no semicolon", false},
        {"\xd5\xc5\xc8\xfd;", true},
    };
    for (const Case& c : cases) {
        const QByteArray line(c.line);
        TempInstall dir{{"User.ini", "ann;\r\n" + line + "\r\ncarl;\r\n"}};
        UserList users(dir.Root());
        const QByteArray kept = c.kept ? line + "\r\n" : QByteArray();
        EXPECT_EQ(users.AddUser("dora"), UserList::AddResult::Added) << c.line;
        EXPECT_EQ(dir.Read("User.ini"), "ann;\r\n" + kept + "carl;\r\ndora;\r\n") << c.line;
        EXPECT_TRUE(users.DeleteUser("carl")) << c.line;
        EXPECT_EQ(dir.Read("User.ini"), "ann;\r\n" + kept + "dora;\r\n") << c.line;
    }
    // Kept, but still no user: not listed, not found, not deleted by a name that matches it.
    TempInstall dir{{"User.ini", "Jr.;\r\nann;\r\n"}};
    UserList users(dir.Root());
    EXPECT_EQ(users.Names(), QStringList({"ann"}));
    EXPECT_FALSE(users.IsUserExist("Jr."));
    EXPECT_FALSE(users.DeleteUser("jr."));
    EXPECT_EQ(dir.Read("User.ini"), "Jr.;\r\nann;\r\n");
}

// A list an editor saved with the UTF-8 byte-order mark in front: the mark is no part of the
// first name (it made bob a user of another name, with an empty folder), and a rewrite leaves
// the list in the code page without it.
TEST(UserList, AByteOrderMarkIsNoPartOfTheFirstName)
{
    TempInstall dir{{"User.ini", "\xEF\xBB\xBF" "bob;\r\nann;\r\n"}};
    UserList users(dir.Root());
    EXPECT_EQ(users.Names(), QStringList({"bob", "ann"}));
    EXPECT_TRUE(users.IsUserExist("bob"));
    EXPECT_EQ(users.AddUser("Bob"), UserList::AddResult::AlreadyThere);
    EXPECT_EQ(users.AddUser("carl"), UserList::AddResult::Added);
    EXPECT_EQ(dir.Read("User.ini"), "bob;\r\nann;\r\ncarl;\r\n");
}

// A name whose code-page bytes begin as the mark does, first in the file once the line before
// it is dropped, would lose them when the list is read again.
TEST(UserList, ANameBeginningWithTheMarksBytesStaysWholeOnRewrite)
{
    TempInstall dir{{"User.ini", "junk\r\n\xEF\xBB\xBF\xA1;\r\nann;\r\n"}};
    UserList users(dir.Root());
    const QStringList before = users.Names();
    ASSERT_EQ(before.size(), 2);
    EXPECT_EQ(users.AddUser("carl"), UserList::AddResult::Added);
    EXPECT_EQ(users.Names(), before + QStringList{"carl"});
    EXPECT_EQ(dir.Read("User.ini"), "\r\n\xEF\xBB\xBF\xA1;\r\nann;\r\ncarl;\r\n");
    EXPECT_TRUE(users.DeleteUser("carl"));
    EXPECT_EQ(users.Names(), before);
}

// A list that is there but cannot be read reads as no users; rewriting it with the new name
// would have left that name the only user. The list stays, and the learner is told.
TEST(UserList, AListThatCouldNotBeReadIsNotRewritten)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the administrator";
    TempInstall dir{{"User.ini", "bob;\r\nAnn;since 2024\r\n"}};
    ASSERT_TRUE(QFile::setPermissions(dir.Path("User.ini"), QFileDevice::Permissions()));
    TakeSaveFailures();
    UserList users(dir.Root());
    EXPECT_EQ(users.AddUser("carl"), UserList::AddResult::NotWritten);
    EXPECT_FALSE(users.DeleteUser("bob"));
    QFile::setPermissions(dir.Path("User.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(dir.Read("User.ini"), "bob;\r\nAnn;since 2024\r\n");
    EXPECT_FALSE(dir.Exists("Users/carl"));
    const std::vector<SaveFailure> failures = TakeSaveFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].path.endsWith("/User.ini")) << failures[0].path.toStdString();
}

TEST(UserList, FirstUserCreatesListAndUsersFolder)
{
    TempInstall dir;
    UserList users(dir.Root());
    EXPECT_TRUE(users.Names().isEmpty());
    EXPECT_FALSE(users.IsUserExist("ann"));
    EXPECT_EQ(users.AddUser("ann"), UserList::AddResult::Added);
    EXPECT_EQ(dir.Read("User.ini"), "ann;\r\n");
    EXPECT_TRUE(dir.Exists("Users/ann"));
}

TEST(UserList, InvalidNames)
{
    struct Case {
        const char* name;
        bool invalid;
    };
    const Case cases[] = {
        {"bob", false}, {"a|b", false},   {"a.b", false}, {"", false},   {"a?", true},
        {"a*", true},   {"a;", true},     {"a:b", true},  {"a/b", true}, {"a\\b", true},
        {"<a", true},   {"a>", true},     {"\"a", true},  {".", true},   {"..", true},
        {"...", true},  {"bob.", true},   {"bob ", true}, {"a\tb", true}, {"a\x01", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserList::IsInvalidName(QString::fromUtf8(c.name)), c.invalid) << c.name;
    TempInstall dir;
    EXPECT_EQ(UserList(dir.Root()).AddUser(".."), UserList::AddResult::Failed);
    EXPECT_FALSE(dir.Exists("User.ini"));
}

// The list is written in the code page; a name it cannot hold came back as another name (the
// "?" in its place made it no user at all), so the user vanished from the list at once while
// the folder stayed, and typing the name again added another line for it.
TEST(UserList, ANameTheCodePageCannotHoldIsRefused)
{
    TempInstall dir{{"User.ini", "ann;\r\n"}};
    UserList users(dir.Root());
    for (const char* name : {"Bj\xc3\xb6rn", "\xc5\x81ukasz", "a\xf0\x9f\x98\x80"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(users.AddUser(QString::fromUtf8(name)), UserList::AddResult::Failed);
    }
    EXPECT_EQ(dir.Read("User.ini"), "ann;\r\n");
    EXPECT_FALSE(dir.Exists("Users"));
    // What the code page holds is kept as typed, and reads back so.
    const QString chinese = QString::fromUtf8("\xe5\xbc\xa0J\xc3\xbcrgen");
    EXPECT_EQ(users.AddUser(chinese), UserList::AddResult::Added);
    EXPECT_EQ(users.Names(), QStringList({"ann", chinese}));
}

TEST(UserList, DeleteRemovesEveryLineAndOnlyTheUsersFiles)
{
    TempInstall dir{{"User.ini", "bob;\r\nann;x\r\nBOB;\r\n"},
                    {"Users/bob/RecordEN.Dat", "r"},
                    {"Users/bob/setting.ini", "s"},
                    {"Users/ann/setting.ini", "a"},
                    {"Data/keep.txt", "k"}};
    UserList users(dir.Root());
    EXPECT_FALSE(users.DeleteUser("carl"));
    EXPECT_TRUE(users.DeleteUser("Bob"));
    EXPECT_EQ(dir.Read("User.ini"), "ann;x\r\n");
    EXPECT_FALSE(dir.Exists("Users/bob"));
    EXPECT_TRUE(dir.Exists("Users/ann/setting.ini"));
    EXPECT_TRUE(dir.Exists("Data/keep.txt"));
}

TEST(UserList, DeleteKeepsASubFolderAndTheFolderWithIt)
{
    TempInstall dir{{"User.ini", "bob;\r\n"}, {"Users/bob/a.dat", "a"}, {"Users/bob/Sub/b.dat", "b"}};
    QString failure;
    EXPECT_TRUE(UserList(dir.Root()).DeleteUser("bob", &failure));
    EXPECT_TRUE(failure.isEmpty());
    EXPECT_FALSE(dir.Exists("Users/bob/a.dat"));
    EXPECT_TRUE(dir.Exists("Users/bob/Sub/b.dat"));
}

// A user whose folder is a link (to another user's folder, or out of the installation): deleting
// the user takes the link away and nothing it leads to, so that a new user of that name starts
// with a folder of their own, not with the records the link led to.
TEST(UserList, DeletingAUserWhoseFolderIsALinkRemovesTheLinkOnly)
{
    TempInstall dir{{"User.ini", "ann;\r\nmal;\r\neve;\r\n"},
                    {"Users/ann/RecordEN.Dat", "ann's"},
                    {"Outside/Keep/RecordEN.Dat", "kept"}};
    ASSERT_TRUE(QFile::link(dir.Path("Users/ann"), dir.Path("Users/mal")));
    ASSERT_TRUE(QFile::link(dir.Path("Outside/Keep"), dir.Path("Users/eve")));
    UserList users(dir.Root());
    for (const char* name : {"mal", "eve"}) {
        SCOPED_TRACE(name);
        const QString place = dir.Path(QStringLiteral("Users/") + name);
        QString failure;
        EXPECT_TRUE(users.DeleteUser(name, &failure));
        EXPECT_TRUE(failure.isEmpty());
        EXPECT_FALSE(QFileInfo(place).isSymLink());
        EXPECT_FALSE(QFileInfo(place).exists());
        EXPECT_EQ(users.AddUser(name), UserList::AddResult::Added);
        EXPECT_TRUE(QFileInfo(place).isDir());
        EXPECT_FALSE(QFileInfo(place).isSymLink());
        EXPECT_TRUE(QDir(place).isEmpty());
    }
    EXPECT_EQ(dir.Read("Users/ann/RecordEN.Dat"), "ann's");
    EXPECT_EQ(dir.Read("Outside/Keep/RecordEN.Dat"), "kept");
}

TEST(UserList, BothSpellingsShareOneFolder)
{
    TempInstall dir{{"User.ini", "bob;\r\n"}, {"Users/bob/setting.ini", "s"}};
    UserList users(dir.Root());
    EXPECT_TRUE(users.EnsureUserFolder("Bob"));
    EXPECT_FALSE(dir.Exists("Users/Bob"));
}

// Odder links at a user's place: one leading nowhere, one leading to another link, one to the
// Users folder itself, and one whose name on disk differs in case from the listed user. Each
// goes, and nothing any of them led to.
TEST(UserList, DeletingAUserRemovesAnyLinkAtTheirPlaceAndNothingBehindIt)
{
    TempInstall dir{{"User.ini", "gone;\r\nchain;\r\nup;\r\nCased;\r\n"},
                    {"Users/ann/RecordEN.Dat", "ann's"}};
    ASSERT_TRUE(QFile::link(dir.Path("Nowhere"), dir.Path("Users/gone")));
    ASSERT_TRUE(QFile::link(dir.Path("Users/ann"), dir.Path("Users/hop")));
    ASSERT_TRUE(QFile::link(dir.Path("Users/hop"), dir.Path("Users/chain")));
    ASSERT_TRUE(QFile::link(dir.Path("Users"), dir.Path("Users/up")));
    ASSERT_TRUE(QFile::link(dir.Path("Users/ann"), dir.Path("Users/cased")));
    UserList users(dir.Root());
    struct Case {
        const char* name;
        const char* onDisk;
    };
    for (const Case& c : {Case{"gone", "gone"}, Case{"chain", "chain"}, Case{"up", "up"}, Case{"Cased", "cased"}}) {
        SCOPED_TRACE(c.name);
        const QString place = dir.Path(QStringLiteral("Users/") + c.onDisk);
        EXPECT_TRUE(users.DeleteUser(c.name));
        EXPECT_FALSE(QFileInfo(place).isSymLink());
        EXPECT_FALSE(QFileInfo(place).exists());
    }
    EXPECT_TRUE(QFileInfo(dir.Path("Users/hop")).isSymLink());
    EXPECT_EQ(dir.Read("Users/ann/RecordEN.Dat"), "ann's");
    EXPECT_TRUE(QFileInfo(dir.Path("Users")).isDir());
}
