#include "platform/files.h"
#include "platform/paths.h"
#include "failing_syncs.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

TEST(Paths, ResolvesEachComponentIgnoringCase)
{
    TempInstall dir{{"Data/English/T_Character/Standard/00.txt", "x"}, {"Bitmap/1024_CH.dll", "y"}};
    const QString root = dir.Root();
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Data\\English\\T_Character\\Standard\\00.txt", "Data/English/T_Character/Standard/00.txt"},
        {"data\\ENGLISH\\t_character\\standard\\00.TXT", "Data/English/T_Character/Standard/00.txt"},
        {"bitmap\\1024_CH.DLL", "Bitmap/1024_CH.dll"},
        {"BITMAP/missing/Deeper.txt", "Bitmap/missing/Deeper.txt"},  // missing parts keep spelling
        {"Users\\Bob\\", "Users/Bob/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePath(root + c.in), root + c.out) << c.in;
    EXPECT_TRUE(FileExists(root + "DATA\\english\\T_CHARACTER\\standard\\00.txt"));
}

// Resolved components are remembered; what changed on disk meanwhile is found again at the
// first use that misses, and a file that appears later is seen at once.
TEST(Paths, RememberedComponentsFollowTheDisk)
{
    TempInstall dir{{"Users/Bob/setting.ini", "[Main]\r\n"}};
    const QString root = dir.Root();
    const QString settings = root + "users\\bob\\SETTING.INI";
    ASSERT_EQ(ResolvePath(settings), root + "Users/Bob/setting.ini");

    // Renamed to other cases behind the program's back.
    ASSERT_TRUE(QDir().rename(root + "Users/Bob", root + "Users/BOB"));
    ASSERT_TRUE(QDir().rename(root + "Users/BOB/setting.ini", root + "Users/BOB/Setting.ini"));
    EXPECT_TRUE(FileExists(settings));
    EXPECT_EQ(ReadWholeFile(settings).value_or("<none>"), "[Main]\r\n");
    EXPECT_EQ(ResolvePath(settings), root + "Users/BOB/Setting.ini");
    EXPECT_TRUE(ReplaceFile(root + "Users\\bob\\other.ini", "x"));
    EXPECT_TRUE(dir.Exists("Users/BOB/other.ini"));

    // Gone, then back under another case; a file that did not exist is found once it does.
    ASSERT_TRUE(RemoveFile(settings));
    EXPECT_FALSE(FileExists(settings));
    dir.Write("Users/BOB/SETTING.ini", "new");
    EXPECT_EQ(ReadWholeFile(settings).value_or("<none>"), "new");
    EXPECT_FALSE(FileExists(root + "users\\bob\\later.txt"));
    dir.Write("Users/BOB/Later.txt", "x");
    EXPECT_TRUE(FileExists(root + "users\\bob\\later.txt"));
}

TEST(Paths, JoinAndSplit)
{
    EXPECT_EQ(JoinPath("/opt/q/", "\\Data\\x.txt"), "/opt/q/Data\\x.txt");
    EXPECT_EQ(JoinPath("/opt/q", "Users"), "/opt/q/Users");
    EXPECT_EQ(FileNameOf("Data\\English\\lunch.txt"), "lunch.txt");
    EXPECT_EQ(FolderOf("Data\\English\\lunch.txt"), "Data\\English\\");
    EXPECT_TRUE(InstallationFolder().endsWith('/'));
}

TEST(Paths, CaseTwinsResolveToOneEntry)
{
    TempInstall dir{{"Users/bob/setting.ini", "a"}, {"Users/Bob/setting.ini", "b"}};
    const QString a = ResolvePath(dir.Root() + "Users\\BOB\\setting.ini");
    const QString b = ResolvePath(dir.Root() + "Users\\bob\\setting.ini");
    EXPECT_EQ(a, b);  // whichever is listed first, both spellings reach the same folder
}

// The installation folder is taken as the system spells it, even beside a twin of another case;
// what the program names below it is still looked up ignoring case.
TEST(Paths, TheInstallationFolderIsNeverSwappedForATwin)
{
    TempInstall dir{{"quillora/Bitmap/skin.dll", "ours"}, {"Quillora/Bitmap/skin.dll", "twin"}};
    for (const char* folder : {"quillora/", "Quillora/"}) {
        SetTestInstallationFolder(dir.Root() + folder);
        ForgetResolvedPaths();
        EXPECT_EQ(ResolvePath(InstallationFolder() + "BITMAP\\Skin.DLL"), dir.Root() + folder + "Bitmap/skin.dll");
        EXPECT_EQ(ReadWholeFile(InstallationFolder() + "bitmap\\SKIN.dll").value_or(""),
                  QByteArray(folder[0] == 'q' ? "ours" : "twin"));
    }
    SetTestInstallationFolder({});
    ForgetResolvedPaths();
}

// A settings file may name a text as "Data\English\...": it is found below the installation
// folder, whatever folder the program was started from.
TEST(Paths, ARelativePathIsBelowTheInstallationFolderWhereverTheProgramStarted)
{
    TempInstall install{{"Data/English/T_Article/Adage/2.txt", "text"}};
    TempInstall elsewhere{{"Data/English/T_Article/Adage/2.txt", "not ours"}};
    const QString saved = QDir::currentPath();
    SetTestInstallationFolder(install.Root());
    ForgetResolvedPaths();
    for (const QString& start : {elsewhere.Root(), QDir::rootPath()}) {
        QDir::setCurrent(start);
        const QString relative = QStringLiteral("data\\English\\T_Article\\Adage\\2.txt");
        EXPECT_EQ(ResolvePath(relative), install.Path("Data/English/T_Article/Adage/2.txt")) << start.toStdString();
        EXPECT_EQ(ReadWholeFile(relative).value_or("<none>"), "text") << start.toStdString();
        EXPECT_FALSE(FileExists(QStringLiteral("Data\\missing.txt"))) << start.toStdString();
    }
    QDir::setCurrent(saved);
    SetTestInstallationFolder({});
    ForgetResolvedPaths();
}

// A program started with HOME cleared or empty still has the account's home folder, not the
// root folder, for the files it leaves the learner there.
TEST(Paths, TheHomeFolderIsTheAccountsWhereHomeIsNotSet)
{
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    const QString own = QDir::cleanPath(QFile::decodeName(account->pw_dir));
    const QByteArray saved = qgetenv("HOME");
    const bool hadHome = qEnvironmentVariableIsSet("HOME");
    struct Case {
        const char* name;
        const char* home;  // nullptr: not set
        QString expected;
    };
    const Case cases[] = {
        {"not set", nullptr, own},
        {"empty", "", own},
        {"set, with a closing slash", "/srv/learners/ann/", QStringLiteral("/srv/learners/ann")},
        {"set, in Chinese", "/home/\xE5\xAD\xA6\xE7\x94\x9F", QString::fromUtf8("/home/\xE5\xAD\xA6\xE7\x94\x9F")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.home)
            qputenv("HOME", c.home);
        else
            qunsetenv("HOME");
        EXPECT_EQ(HomeFolder().toStdString(), c.expected.toStdString());
    }
    if (hadHome)
        qputenv("HOME", saved);
    else
        qunsetenv("HOME");
}

TEST(Files, ExistenceAndListing)
{
    TempInstall dir{{"Lessons/00.txt", "a"}, {"Lessons/01.TXT", "b"}, {"Lessons/notes.doc", "c"},
                    {"Lessons/Sub/02.txt", "d"}};
    const QString lessons = dir.Root() + "lessons";
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(PathExists(""));
    EXPECT_FALSE(FileExists(lessons));
    EXPECT_TRUE(PathExists(lessons));
    EXPECT_TRUE(FolderExists(lessons));

    QStringList txt = ListFiles(lessons, "*.txt");
    txt.sort();
    EXPECT_EQ(txt, QStringList({"00.txt", "01.TXT"}));
    EXPECT_EQ(ListFiles(lessons, "0?.t*").size(), 2);
    EXPECT_EQ(ListFolders(lessons), QStringList({"Sub"}));
    EXPECT_TRUE(ListFiles(dir.Root() + "nowhere", "*").isEmpty());

    EXPECT_EQ(ReadWholeFile(lessons + "\\00.TXT").value_or(""), "a");
    EXPECT_FALSE(ReadWholeFile(lessons + "\\none.txt").has_value());
    EXPECT_FALSE(ReadWholeFile(lessons).has_value());
}

// A picked file is read exactly as named, and only up to the size limit: a wrong pick is refused
// as unreadable instead of being read whole.
TEST(Files, APickedFileIsReadAsNamedAndOnlyUpToTheLimit)
{
    TempInstall dir{{"Texts/Mine.txt", "typed"}, {"Texts/At limit.txt", ""}, {"Texts/Over.txt", ""}};
    const QString texts = dir.Root() + "Texts/";
    EXPECT_EQ(ReadFileExactly(texts + "Mine.txt").value_or("<none>"), "typed");
    EXPECT_FALSE(ReadFileExactly(texts + "mine.TXT").has_value());
    EXPECT_FALSE(ReadFileExactly(texts).has_value());
    EXPECT_FALSE(ReadFileExactly("").has_value());

    // Sparse, so that the test writes next to nothing.
    ASSERT_TRUE(QFile::resize(texts + "At limit.txt", kLargestPickedFile));
    ASSERT_TRUE(QFile::resize(texts + "Over.txt", kLargestPickedFile + 1));
    EXPECT_EQ(ReadFileExactly(texts + "At limit.txt").value_or("").size(), kLargestPickedFile);
    EXPECT_FALSE(ReadFileExactly(texts + "Over.txt").has_value());
    // The program's own files are read whole, whatever their size.
    EXPECT_EQ(ReadWholeFile(texts + "over.txt").value_or("").size(), kLargestPickedFile + 1);
}

// A file the learner chose is replaced through a work file of its own: files at the work names
// (the learner's own, a link) are left as they are.
TEST(Files, APickedFileIsReplacedThroughAWorkFileOfItsOwn)
{
    TempInstall dir{{"Typed/notes", "old"}, {"Typed/notes.tmp", "the learner's"}, {"Typed/notes.1.tmp", "also"},
                    {"Typed/elsewhere", "keep"}};
    const QString typed = dir.Root() + "Typed/";
    ASSERT_TRUE(QFile::link(typed + "elsewhere", typed + "notes.2.tmp"));
    EXPECT_TRUE(ReplaceFileExactly(typed + "notes", "new"));
    EXPECT_EQ(dir.Read("Typed/notes"), "new");
    EXPECT_EQ(dir.Read("Typed/notes.tmp"), "the learner's");
    EXPECT_EQ(dir.Read("Typed/notes.1.tmp"), "also");
    EXPECT_EQ(dir.Read("Typed/elsewhere"), "keep");
    EXPECT_TRUE(QFileInfo(typed + "notes.2.tmp").isSymLink());
    EXPECT_FALSE(dir.Exists("Typed/notes.3.tmp"));
    EXPECT_EQ(QDir(typed).entryList(QDir::Files | QDir::System).size(), 5);
}

TEST(Files, ReplaceGoesThroughAWorkFile)
{
    TempInstall dir{{"Users/ann/RecordEN.Dat", "old"}};
    const QString file = dir.Root() + "Users\\ann\\RecordEN.Dat";
    ASSERT_TRUE(ReplaceFile(file, "new", dir.Root() + "Users\\ann\\temp"));
    EXPECT_EQ(dir.Read("Users/ann/RecordEN.Dat"), "new");
    EXPECT_FALSE(dir.Exists("Users/ann/temp"));
}

// Both writers: a replaced file keeps its permissions; a new one gets the usual ones.
TEST(Files, AReplacedFileKeepsItsPermissions)
{
    TempInstall dir{{"Users/ann/setting.ini", "old"}, {"Typed/notes", "old"}};
    const auto mode = [&](const char* name) {
        struct stat st {};
        return ::stat(QFile::encodeName(dir.Root() + name).constData(), &st) == 0 ? st.st_mode & 0777 : 0u;
    };
    for (const auto& [name, replace] :
         {std::pair<const char*, std::function<bool(const QString&)>>{
              "Users/ann/setting.ini", [](const QString& path) { return ReplaceFile(path, "new"); }},
          {"Typed/notes", [](const QString& path) { return ReplaceFileExactly(path, "new"); }}}) {
        SCOPED_TRACE(name);
        for (const unsigned wanted : {0600u, 0640u, 0444u}) {
            ASSERT_EQ(::chmod(QFile::encodeName(dir.Root() + name).constData(), wanted), 0);
            ASSERT_TRUE(replace(dir.Root() + name));
            EXPECT_EQ(mode(name), wanted);
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(ReplaceFile(dir.Root() + "Users/ann/new.ini", "new"));
    EXPECT_EQ(mode("Users/ann/new.ini"), 0644u & ~mask);
}

// A link at the file's own name is replaced by a file of the learner's, never written through;
// the new file takes the usual permissions, not those of whatever the link led to (a file
// anybody may write to would make the learner's records so).
TEST(Files, AFileThatWasALinkGetsTheUsualPermissionsAndLeavesTheLinkedFileAlone)
{
    TempInstall dir{{"Users/ann/x", ""}, {"Typed/x", ""}, {"shared.txt", "not ours"}};
    const QByteArray shared = QFile::encodeName(dir.Path("shared.txt"));
    ASSERT_EQ(::chmod(shared.constData(), 0666), 0);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    for (const auto& [name, replace] :
         {std::pair<const char*, std::function<bool(const QString&)>>{
              "Users/ann/RecordEN.Dat", [](const QString& path) { return ReplaceFile(path, "new"); }},
          {"Typed/notes", [](const QString& path) { return ReplaceFileExactly(path, "new"); }}}) {
        SCOPED_TRACE(name);
        const QString path = dir.Root() + name;
        ASSERT_TRUE(QFile::link(dir.Path("shared.txt"), path));
        ASSERT_TRUE(replace(path));
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(dir.Read(name), "new");
        EXPECT_EQ(dir.Read("shared.txt"), "not ours");
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u & ~mask);
        ASSERT_EQ(::stat(shared.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666u);
    }
}

TEST(Files, AWorkFileLeftByAKilledSaveIsWrittenOverAndALinkThereIsNeverFollowed)
{
    TempInstall dir{{"Users/ann/setting.ini", "old"}, {"Users/ann/setting.ini.tmp", "half a save, much longer than the new one"},
                    {"elsewhere.txt", "not ours"}};
    ASSERT_TRUE(ReplaceFile(dir.Path("Users/ann/setting.ini"), "new"));
    EXPECT_EQ(dir.Read("Users/ann/setting.ini"), "new");
    EXPECT_FALSE(dir.Exists("Users/ann/setting.ini.tmp"));

    ASSERT_TRUE(QFile::link(dir.Path("elsewhere.txt"), dir.Path("Users/ann/temp")));
    ASSERT_TRUE(ReplaceFile(dir.Path("Users/ann/RecordEN.Dat"), "records", dir.Path("Users/ann/temp")));
    EXPECT_EQ(dir.Read("Users/ann/RecordEN.Dat"), "records");
    EXPECT_EQ(dir.Read("elsewhere.txt"), "not ours");
    EXPECT_FALSE(QFileInfo(dir.Path("Users/ann/temp")).isSymLink());
    EXPECT_TRUE(TakeSaveFailures().empty());
}

TEST(Files, FailedSavesAreNotedOnceEachWithTheirReason)
{
    TempInstall dir{{"Users/ann/setting.ini", "old"}};
    TakeSaveFailures();
    // A folder in the way of the work file: the save fails whoever runs it.
    ASSERT_TRUE(QDir().mkpath(dir.Path("Users/ann/setting.ini.tmp")));
    EXPECT_FALSE(ReplaceFile(dir.Path("Users/ann/setting.ini"), "new"));
    EXPECT_FALSE(ReplaceFile(dir.Path("Users/ann/setting.ini"), "newer"));
    EXPECT_EQ(dir.Read("Users/ann/setting.ini"), "old");
    const std::vector<SaveFailure> failures = TakeSaveFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, dir.Path("Users/ann/setting.ini"));
    EXPECT_NE(failures[0].error, 0);
    EXPECT_TRUE(TakeSaveFailures().empty()) << "taking them forgets them";

    EXPECT_EQ(SaveErrorText(ENOSPC), "the disk is full");
    EXPECT_EQ(SaveErrorText(EDQUOT), "the disk is full");
    EXPECT_EQ(SaveErrorText(EACCES), "there is no permission to write there");
    EXPECT_EQ(SaveErrorText(EROFS), "the disk is read-only");
    EXPECT_EQ(SaveErrorText(ENOENT), "its folder is missing");
    EXPECT_EQ(SaveErrorText(ENOTDIR), "a file stands in place of its folder");
    EXPECT_EQ(SaveErrorText(EISDIR), "a folder stands in its place");
    EXPECT_EQ(SaveErrorText(EEXIST), "a file stands in its place");
    EXPECT_FALSE(SaveErrorText(EIO).isEmpty());
}

TEST(Files, FailedReplaceKeepsTheOldFile)
{
    TempInstall dir{{"ro/keep.dat", "old"}};
    // A work file in a missing folder cannot be written.
    EXPECT_FALSE(ReplaceFile(dir.Path("ro/keep.dat"), "new", dir.Path("missing/work")));
    EXPECT_EQ(dir.Read("ro/keep.dat"), "old");
    // A target whose folder is missing fails and leaves no work file behind.
    EXPECT_FALSE(ReplaceFile(dir.Path("missing/keep.dat"), "new"));
    EXPECT_FALSE(dir.Exists("missing"));
}

// A disk may take every write and fail only as it puts the blocks out: the save fails then, while
// the old file is still in place, instead of renaming over it what never reached the disk. A file
// system that cannot flush at all has nothing to fail.
TEST(Files, ASaveThatDoesNotReachTheDiskKeepsTheOldFile)
{
    struct Writer {
        const char* how;
        std::function<bool(const TempInstall&)> write;
        bool noted;  // a file the learner picked is told of by the caller, at once
    };
    const Writer writers[] = {
        {"beside itself", [](const TempInstall& dir) { return ReplaceFile(dir.Path("ann/RecordEN.Dat"), "new"); }, true},
        {"through a named work file",
         [](const TempInstall& dir) { return ReplaceFile(dir.Path("ann/RecordEN.Dat"), "new", dir.Path("ann/temp")); },
         true},
        {"exactly as picked", [](const TempInstall& dir) { return ReplaceFileExactly(dir.Path("ann/RecordEN.Dat"), "new"); },
         false},
    };
    const struct {
        int error;
        bool saved;
    } flushes[] = {{EIO, false}, {ENOSPC, false}, {EINVAL, true}};
    for (const auto& [error, saved] : flushes) {
        for (const auto& [how, write, noted] : writers) {
            SCOPED_TRACE(std::string(how) + ", " + std::strerror(error));
            TempInstall dir{{"ann/RecordEN.Dat", "old"}};
            TakeSaveFailures();
            {
                const FailingSyncs failing(error);
                EXPECT_EQ(write(dir), saved);
                EXPECT_GT(failing.Failed(), 0);
            }
            EXPECT_EQ(dir.Read("ann/RecordEN.Dat"), saved ? "new" : "old");
            EXPECT_EQ(QDir(dir.Path("ann")).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{"RecordEN.Dat"});
            const std::vector<SaveFailure> failures = TakeSaveFailures();
            ASSERT_EQ(failures.size(), noted && !saved ? 1u : 0u);
            if (!failures.empty()) {
                EXPECT_EQ(failures[0].error, error);
            }
            EXPECT_TRUE(write(dir)) << "the next save, once the disk writes again";
            EXPECT_EQ(dir.Read("ann/RecordEN.Dat"), "new");
        }
    }
}

// What else may stand at a work file's name: a named pipe (opening it to write would wait for a
// reader that never comes) and a work file a killed save left read-only (it had taken the old
// file's permissions). Neither stops the save nor receives it.
TEST(Files, NoPipeOrLeftoverAtTheWorkFilesNameStopsTheSave)
{
    enum class Odd { Pipe, ReadOnlyLeftover };
    const struct {
        const char* name;
        Odd odd;
    } cases[] = {{"a named pipe", Odd::Pipe}, {"a read-only leftover", Odd::ReadOnlyLeftover}};
    for (const auto& c : cases) {
        for (const bool named : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (named ? ", named work file" : ", work file beside"));
            TempInstall dir{{"ann/setting.ini", "old"}};
            const QString work = dir.Path(named ? "ann/temp" : "ann/setting.ini.tmp");
            const QByteArray native = QFile::encodeName(work);
            if (c.odd == Odd::Pipe) {
                ASSERT_EQ(::mkfifo(native.constData(), 0644), 0);
            } else {
                dir.Write(named ? "ann/temp" : "ann/setting.ini.tmp", "half a save");
                ASSERT_EQ(::chmod(native.constData(), 0444), 0);
            }
            // Should the save wait on the pipe after all, a reader comes after a while, so that
            // the test fails instead of hanging.
            std::atomic<bool> done{false};
            std::thread reader([&] {
                for (int i = 0; i < 300 && !done.load(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (done.load())
                    return;
                const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd < 0)
                    return;
                char buffer[256];
                for (int i = 0; i < 100 && !done.load(); ++i) {
                    (void)::read(fd, buffer, sizeof buffer);
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                ::close(fd);
            });
            TakeSaveFailures();
            const bool saved = named ? ReplaceFile(dir.Path("ann/setting.ini"), "new", work)
                                     : ReplaceFile(dir.Path("ann/setting.ini"), "new");
            done.store(true);
            reader.join();
            EXPECT_TRUE(saved);
            if (!QFileInfo(dir.Path("ann/setting.ini")).isFile()) {
                ADD_FAILURE() << "the work file's pipe took the file's place";  // and reading it would wait
                continue;
            }
            EXPECT_EQ(dir.Read("ann/setting.ini"), "new");
            EXPECT_FALSE(QFileInfo::exists(work));
            EXPECT_TRUE(TakeSaveFailures().empty());
        }
    }
}

// The ways a learner's disk refuses a save; root ignores permissions, so a small disk is filled
// or made read-only instead. Every writer keeps the old file whole, leaves no work file and
// notes why.
TEST(Files, SavesOnARefusingDiskKeepTheOldFileAndLeaveNothing)
{
    enum class Refusal { Full, ReadOnly, FolderRemoved, TargetIsAFolder };
    struct Case {
        const char* name;
        Refusal refusal;
        int error;
    };
    const Case cases[] = {
        {"the disk full", Refusal::Full, ENOSPC},
        {"the disk read-only", Refusal::ReadOnly, EROFS},
        {"the folder removed", Refusal::FolderRemoved, ENOENT},
        {"a folder in the file's place", Refusal::TargetIsAFolder, EISDIR},
    };
    struct Writer {
        const char* how;
        std::function<bool(const QString& path, const QString& folder)> write;
        bool noted;  // a file the learner picked is told of by the caller, at once
    };
    const Writer writers[] = {
        {"beside itself", [](const QString& path, const QString&) { return ReplaceFile(path, QByteArray(16384, 'n')); }, true},
        {"through a named work file",
         [](const QString& path, const QString& folder) { return ReplaceFile(path, QByteArray(16384, 'n'), folder + "temp"); },
         true},
        {"exactly as picked",
         [](const QString& path, const QString&) { return ReplaceFileExactly(path, QByteArray(16384, 'n')); }, false},
    };
    for (const Case& c : cases) {
        for (const auto& [how, write, noted] : writers) {
            SCOPED_TRACE(std::string(c.name) + ", " + how);
            SmallDisk disk;
            SKIP_WITHOUT_SMALL_DISK(disk);
            const QString folder = disk.Dir().Path("ann/");
            const QString path = folder + "RecordEN.Dat";
            disk.Dir().Write("ann/RecordEN.Dat", "old");
            switch (c.refusal) {
            case Refusal::Full: disk.Fill(); break;
            case Refusal::ReadOnly: disk.ReadOnly(true); break;
            case Refusal::FolderRemoved: ASSERT_TRUE(QDir(folder).removeRecursively()); break;
            case Refusal::TargetIsAFolder: ASSERT_TRUE(QFile::remove(path) && QDir().mkpath(path)); break;
            }
            TakeSaveFailures();
            EXPECT_FALSE(write(path, folder));
            const std::vector<SaveFailure> failures = TakeSaveFailures();
            ASSERT_EQ(failures.size(), noted ? 1u : 0u);
            if (noted) {
                EXPECT_EQ(failures[0].error, c.error) << SaveErrorText(failures[0].error).toStdString();
            }
            if (c.refusal == Refusal::Full || c.refusal == Refusal::ReadOnly) {
                EXPECT_EQ(disk.Dir().Read("ann/RecordEN.Dat"), "old");
                EXPECT_EQ(disk.Names("ann"), QStringList{"RecordEN.Dat"});
            } else if (c.refusal == Refusal::TargetIsAFolder) {
                EXPECT_EQ(disk.Names("ann"), QStringList{"RecordEN.Dat"});
                EXPECT_TRUE(QDir(path).isEmpty());
            } else {
                EXPECT_EQ(disk.Names(), QStringList{});
            }
            disk.ReadOnly(false);
        }
    }
}

TEST(Files, RemoveFolderOnlyInsideItsParent)
{
    TempInstall dir{{"Users/ann/a.dat", "a"}, {"Users/ann/b.ini", "b"}, {"Data/keep.txt", "k"},
                    {"Users/bob/x", "x"}};
    const QString users = dir.Root() + "Users";
    EXPECT_FALSE(RemoveFolderWithFiles(users + "\\..", users));
    EXPECT_FALSE(RemoveFolderWithFiles(users + "\\.", users));
    EXPECT_FALSE(RemoveFolderWithFiles(dir.Root() + "Data", users));
    EXPECT_FALSE(RemoveFolderWithFiles(users + "\\ann\\..\\..\\Data", users));
    // A link at a folder's place goes itself, and only when it lies directly in the parent;
    // what it leads to stays.
    ASSERT_TRUE(QFile::link(dir.Path("Data"), dir.Path("Users/link")));
    ASSERT_TRUE(QFile::link(dir.Path("Users/bob"), dir.Path("Data/elsewhere")));
    ASSERT_TRUE(QFile::link(dir.Path("Data"), dir.Path("Users/ann/deeper")));
    EXPECT_FALSE(RemoveFolderWithFiles(dir.Root() + "Data\\elsewhere", users));
    EXPECT_FALSE(RemoveFolderWithFiles(users + "\\ann\\deeper", users));
    EXPECT_TRUE(QFileInfo(dir.Path("Data/elsewhere")).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.Path("Users/ann/deeper")).isSymLink());
    EXPECT_TRUE(RemoveFolderWithFiles(users + "\\LINK", users));
    EXPECT_FALSE(QFileInfo(dir.Path("Users/link")).isSymLink());
    EXPECT_TRUE(dir.Exists("Data/keep.txt"));
    EXPECT_TRUE(dir.Exists("Users/bob/x"));

    EXPECT_TRUE(RemoveFolderWithFiles(users + "\\ANN", users));
    EXPECT_FALSE(dir.Exists("Users/ann"));
    EXPECT_TRUE(dir.Exists("Data/keep.txt"));
    EXPECT_TRUE(dir.Exists("Users/bob/x"));
}

TEST(Paths, LookupScopeResolvesAsWithoutIt)
{
    TempInstall dir{{"Users/bob/setting.ini", "a"}, {"Users/Bob/setting.ini", "b"}, {"Data/English/x.txt", "c"}};
    const QStringList paths = {"Users\\BOB\\setting.ini", "Users\\bob\\setting.ini", "data\\ENGLISH\\X.TXT",
                               "Data\\missing\\Y.txt"};
    QStringList plain;
    for (const QString& p : paths)
        plain << ResolvePath(dir.Root() + p);
    {
        const PathLookupScope scope;
        const PathLookupScope nested;
        for (qsizetype i = 0; i < paths.size(); ++i)
            EXPECT_EQ(ResolvePath(dir.Root() + paths[i]), plain[i]) << paths[i].toStdString();
        EXPECT_EQ(ReadWholeFile(dir.Root() + "DATA/english/x.txt").value_or(""), "c");
    }
    // The kept listings go with the scope: a file made afterwards is found.
    dir.Write("Data/English/New.txt", "d");
    EXPECT_TRUE(FileExists(dir.Root() + "data\\english\\new.TXT"));
}
