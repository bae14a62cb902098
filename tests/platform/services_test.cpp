#include "platform/Timer.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/formregistry.h"
#include "platform/inputmethod.h"
#include "platform/instance.h"
#include "platform/keptimage.h"
#include "platform/processes.h"
#include "platform/screen.h"
#include "platform/sessionbus.h"
#include "counted_help.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QFontInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <cerrno>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

TEST(Fonts, DesignFacesMapToInstalledOnes)
{
    EXPECT_EQ(MapFontFace(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    ASSERT_FALSE(ChineseFontFace().isEmpty()) << "a Chinese face must be installed (fonts-wqy-zenhei)";
    EXPECT_EQ(MapFontFace(QStringLiteral("宋体")), ChineseFontFace());
    EXPECT_EQ(MapFontFace(QStringLiteral("黑体")), ChineseFontFace());
    EXPECT_EQ(MapFontFace(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));

    const QFont arial = MakeFont(QStringLiteral("Arial"), 10.4, true);
    EXPECT_EQ(QFontInfo(arial).family(), QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(arial.pointSizeF(), 10.4);
    EXPECT_TRUE(arial.bold());
    EXPECT_TRUE(arial.families().contains(ChineseFontFace())) << "Chinese text in Arial falls back";
}

// The worker that reads the font configuration at start: the program ends cleanly whether it
// stops before the application exists, before any font look-up, or after; the look-ups find
// what they find without the worker.
TEST(Fonts, StartWorkerEndsWithTheProgramAtEveryStage)
{
    const QStringList expected{MapFontFace(QStringLiteral("Arial")), MapFontFace(QStringLiteral("宋体")), ChineseFontFace()};
    const struct {
        const char* stage;
        QStringList output;
    } cases[] = {
        {"exit", {}},
        {"application", {}},
        {"look-up", expected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        QProcess probe;
        probe.start(QStringLiteral(QUILLORA_FONT_START_PROBE), {QString::fromLatin1(c.stage)});
        ASSERT_TRUE(probe.waitForFinished(30000)) << "the probe hangs";
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        const QString out = QString::fromUtf8(probe.readAllStandardOutput());
        EXPECT_EQ(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), c.output);
    }
}

// A desktop in Chinese lists the installed faces under their Chinese names; the design's faces
// map to the same installed ones there.
TEST(Fonts, DesignFacesMapAlikeOnAChineseDesktop)
{
    const QStringList expected{MapFontFace(QStringLiteral("Arial")), MapFontFace(QStringLiteral("宋体")), ChineseFontFace()};
    ASSERT_FALSE(ChineseFontFace().isEmpty());
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("zh_CN.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("zh_CN.UTF-8"));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(QUILLORA_FONT_START_PROBE), {QStringLiteral("look-up")});
    ASSERT_TRUE(probe.waitForFinished(30000)) << "the probe hangs";
    EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
}

// Run once more on a screen of 3000 dpi (a mistyped font DPI): a twip measure there still has
// a pixel to divide by, and a surface sized and printed on in twips works.
TEST(Fonts, AnyDisplayDensityLeavesAWholeTwipPerPixel)
{
    EXPECT_GE(TwipsPerPixel(), 1);
    EXPECT_GT(DisplayDpi(), 0.0);
    KeptImage image(QSize(40, 20));
    image.Print(QStringLiteral("8"));
    EXPECT_GT(image.TextWidth(QStringLiteral("8")), 0);
}

TEST(Fonts, TwipsPerPixelComesFromTheDisplayUnlessATestSetsIt)
{
    EXPECT_EQ(TwipsPerPixel(), 15) << "the offscreen display is 96 dpi";
    SetTestTwipsPerPixel(12);
    EXPECT_EQ(TwipsPerPixel(), 12);
    EXPECT_DOUBLE_EQ(DisplayDpi(), 120.0);
    SetTestTwipsPerPixel(0);
    EXPECT_EQ(TwipsPerPixel(), 15);
}

TEST(Screen, SizeIsTheScreensUnlessATestSetsIt)
{
    EXPECT_GT(ScreenWidth(), 0);
    SetTestScreenSize(1024, 768);
    EXPECT_EQ(ScreenWidth(), 1024);
    EXPECT_EQ(ScreenHeight(), 768);
    SetTestScreenSize(0, 0);
}

TEST(Screen, AStartWithNoDisplayAtAllIsToldOfUnlessAPlatformIsNamed)
{
    const char* const names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    std::vector<std::pair<QByteArray, bool>> saved;
    for (const char* name : names)
        saved.emplace_back(qgetenv(name), qEnvironmentVariableIsSet(name));
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile socket(runtime.filePath(QStringLiteral("wayland-0")));
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, QString>> env;
        std::vector<QByteArray> args;
        bool withSocket;
        bool told;
    };
    const QString absolute = runtime.filePath(QStringLiteral("wayland-0"));
    const std::vector<Case> cases = {
        {"nothing at all", {}, {}, false, true},
        {"an X display", {{"DISPLAY", QStringLiteral(":0")}}, {}, false, false},
        {"a platform in the environment", {{"QT_QPA_PLATFORM", QStringLiteral("offscreen")}}, {}, false, false},
        {"a platform argument", {}, {"-platform", "offscreen"}, false, false},
        {"a platform argument with two dashes", {}, {"--platform", "offscreen"}, false, false},
        {"the default Wayland socket", {}, {}, true, false},
        {"another Wayland display than the socket there", {{"WAYLAND_DISPLAY", QStringLiteral("wayland-1")}}, {}, true, true},
        {"a Wayland socket by its path", {{"WAYLAND_DISPLAY", absolute}}, {}, true, false},
    };
    for (const Case& c : cases) {
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            qunsetenv(name);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        for (const auto& [name, value] : c.env)
            qputenv(name, value.toLocal8Bit());
        if (c.withSocket) {
            ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
            socket.close();
        } else {
            socket.remove();
        }
        std::vector<QByteArray> args = {"quillora"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (QByteArray& a : args)
            argv.push_back(a.data());
        const QString message = MissingDisplayMessage(int(argv.size()), argv.data());
        EXPECT_EQ(!message.isEmpty(), c.told) << c.what << ": " << message.toStdString();
    }
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i].second)
            qputenv(names[i], saved[i].first);
        else
            qunsetenv(names[i]);
    }
}

TEST(TimerControl, TicksInTheEventLoopAndCoalescesTicksMissedByABusyHandler)
{
    Timer timer;
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> starts;  // when each tick began, in nanoseconds
    qint64 busyEnded = 0;
    int nested = 0;
    bool inside = false;
    timer.SetHandler([&] {
        if (inside)
            ++nested;
        inside = true;
        starts.push_back(clock.nsecsElapsed());
        if (starts.size() == 1) {
            // A busy first tick that pumps events for a while: the dozen ticks due meanwhile
            // must neither run inside it nor pile up after it.
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 60)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            busyEnded = clock.nsecsElapsed();
        }
        inside = false;
    });
    timer.SetInterval(5);
    // Waited for, not timed: a busy machine may hold ticks back.
    for (int waited = 0; starts.size() < 4 && waited < 5000; waited += 5)
        QTest::qWait(5);
    timer.SetEnabled(false);
    const std::size_t seen = starts.size();
    QTest::qWait(30);
    ASSERT_GE(seen, 4u);
    EXPECT_EQ(nested, 0);
    // After the busy tick: the one tick it missed and then one an interval at most (two more
    // where a late tick is followed by one on time), not the dozen that fell due meanwhile.
    const qint64 interval = 5'000'000;
    const auto after = std::count_if(starts.begin() + 1, starts.begin() + seen,
                                     [&](qint64 at) { return at >= busyEnded; });
    EXPECT_LE(after, (starts[seen - 1] - busyEnded) / interval + 3) << "no backlog of the ticks the busy handler missed";
    EXPECT_EQ(starts.size(), seen) << "a disabled timer is quiet";

    int idleTicks = 0;
    Timer idle;
    idle.SetHandler([&] { ++idleTicks; });
    QTest::qWait(20);
    EXPECT_EQ(idleTicks, 0) << "interval 0 never ticks";
}

TEST(TimerControl, AHandlerMayDeleteItsOwnTimer)
{
    auto* timer = new Timer;
    bool ran = false;
    timer->SetHandler([&] {
        ran = true;
        delete timer;
    });
    timer->SetInterval(1);
    // A busy machine may hold the first tick back; the timer must not outlive the test.
    for (int waited = 0; !ran && waited < 5000; waited += 10)
        QTest::qWait(10);
    EXPECT_TRUE(ran);
    if (!ran)
        delete timer;
}

TEST(DoEventsPump, ANestedPumpReturnsAtOnce)
{
    int runs = 0;
    bool nestedWasPumping = false;
    QTimer::singleShot(0, [&] {
        ++runs;
        nestedWasPumping = InDoEvents();
        DoEvents();  // would recurse; returns at once
    });
    DoEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(nestedWasPumping);
    EXPECT_FALSE(InDoEvents());
}

namespace {
// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value) : m_name(name), m_saved(qgetenv(name))
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~ScopedEnv()
    {
        if (m_saved.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_saved);
    }

private:
    const char* m_name;
    QByteArray m_saved;
};

// Removes a file or empty folder a test made outside its temporary folders, however it ends.
class RemoveOnExit {
public:
    explicit RemoveOnExit(QString path) : m_path(std::move(path)) {}
    ~RemoveOnExit()
    {
        QFile::remove(m_path);
        QDir().rmdir(m_path);
    }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;

private:
    QString m_path;
};
} // namespace

// The claim is made in folders of the test's own: the program leaves its lock file where it is
// (removed while another copy has it open, a copy starting then would lock a new file of that
// name and both would run), so a claim in the shared temporary folder stayed after every run.
// A socket file bound at a path, as a running bus leaves in the runtime folder.
bool BindSocketAt(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::min<size_t>(name.size(), sizeof address.sun_path - 1));
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

TEST(SessionBus, IsGivenItsAddressOnlyWhereNoneRunsAndNoneCanBeStarted)
{
    if (::access("/usr/bin/dbus-launch", X_OK) == 0)
        GTEST_SKIP() << "dbus-launch is installed where the D-Bus library looks first";
    QTemporaryDir empty, withBus, withLauncher;
    ASSERT_TRUE(empty.isValid() && withBus.isValid() && withLauncher.isValid());
    ASSERT_TRUE(BindSocketAt(withBus.filePath(QStringLiteral("bus"))));
    {
        QFile launcher(withLauncher.filePath(QStringLiteral("dbus-launch")));
        ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
        launcher.write("#!/bin/sh\nexit 1\n");
        launcher.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString nowhere = QStringLiteral("/nonexistent-quillora");
    struct Case {
        const char* what;
        QString address, runtime, path;
        QByteArray expected;
    };
    const Case cases[] = {
        {"nothing runs, nothing can start one", {}, empty.path(), nowhere,
         "unix:path=" + QFile::encodeName(empty.path()) + "/bus"},
        {"the address is given", QStringLiteral("unix:path=/elsewhere"), empty.path(), nowhere,
         "unix:path=/elsewhere"},
        {"the bus runs in the runtime folder", {}, withBus.path(), nowhere, ""},
        {"dbus-launch can start one", {}, empty.path(), nowhere + QLatin1Char(':') + withLauncher.path(), ""},
    };
    for (const Case& c : cases) {
        ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", c.address);
        ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime);
        ScopedEnv path("PATH", c.path);
        NameUnstartableSessionBus();
        EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), c.expected) << c.what;
    }
}

TEST(SingleInstanceTest, ASecondStartSignalsTheFirstAndIsToldToEnd)
{
    QTemporaryDir runtime, temp;
    ASSERT_TRUE(runtime.isValid() && temp.isValid());
    ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path());
    ScopedEnv tmpdir("TMPDIR", temp.path());
    const QString name = QStringLiteral("quillora-test-%1").arg(QCoreApplication::applicationPid());
    const QString lockFile = runtime.path() + QLatin1Char('/') + name + QStringLiteral(".lock");
    {
        SingleInstance first(name);
        ASSERT_FALSE(first.AnotherIsRunning()) << "the first copy listens";
        int requests = 0;
        QObject::connect(&first, &SingleInstance::ActivationRequested, [&] { ++requests; });
        EXPECT_TRUE(QFile::exists(lockFile));

        SingleInstance second(name);
        EXPECT_TRUE(second.AnotherIsRunning()) << "the second copy finds the first and ends";
        EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 2000));
    }
    EXPECT_TRUE(QFile::exists(lockFile)) << "the lock file stays for the next copy";
    EXPECT_TRUE(QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot));
}

TEST(SingleInstanceTest, TheClaimHolderReplacesALeftOverSocketAndLaterCopiesEndWithoutTouchingIt)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path());
    const QString name = QStringLiteral("quillora-stale-%1").arg(QCoreApplication::applicationPid());
    const QString socketPath = runtime.path() + QLatin1Char('/') + name;
    {
        // A copy killed earlier left its socket file behind.
        QFile leftOver(socketPath);
        ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    }
    {
        SingleInstance first(name);
        EXPECT_FALSE(first.AnotherIsRunning()) << "nobody holds the claim";
        int requests = 0;
        QObject::connect(&first, &SingleInstance::ActivationRequested, [&] { ++requests; });
        for (int k = 0; k < 3; ++k) {
            SingleInstance later(name);
            EXPECT_TRUE(later.AnotherIsRunning());
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 3; }, 2000)) << "the first copy kept its socket";
    }
    // Once the holder has gone, the claim is free again.
    SingleInstance next(name);
    EXPECT_FALSE(next.AnotherIsRunning());
}

namespace {
// A stream socket connected to path, non-blocking; -1 when nothing answers there.
int ConnectTo(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (size_t(bytes.size()) >= sizeof addr.sun_path)
        return -1;
    std::memcpy(addr.sun_path, bytes.constData(), size_t(bytes.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    return fd;
}

// What a killed copy leaves: a socket file that nobody listens on.
void LeaveDeadSocket(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, bytes.constData(), size_t(bytes.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0) << std::strerror(errno);
    ::close(fd);
}

// True once the other end has dropped the connection.
bool Dropped(int fd)
{
    char c;
    const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

mode_t SocketMode(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISSOCK(st.st_mode))
        return 0;
    return st.st_mode & 07777;
}
} // namespace

TEST(SingleInstanceTest, TheSocketIsThisUsersAloneWhereverItLivesAndGoesWithTheFirstCopy)
{
    QTemporaryDir runtime, temp;
    ASSERT_TRUE(runtime.isValid() && temp.isValid());
    const QString name = QStringLiteral("quillora-mode-%1").arg(QCoreApplication::applicationPid());
    // A runtime folder whose socket path would not fit a socket address puts the socket in the
    // temporary folder, which others may enter.
    const QString longFolder = runtime.path() + QLatin1Char('/') + QString(100, QLatin1Char('r'));
    ASSERT_TRUE(QDir().mkpath(longFolder));
    const struct {
        QString runtimeFolder;
        QString socketPath;
    } cases[] = {
        {runtime.path(), runtime.path() + QLatin1Char('/') + name},
        {longFolder, temp.path() + QLatin1Char('/') + name},
    };
    ScopedEnv tmpdir("TMPDIR", temp.path());
    const mode_t savedMask = ::umask(0);  // the socket's mode must not hang on the umask
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runtimeFolder.toStdString());
        ScopedEnv xdg("XDG_RUNTIME_DIR", c.runtimeFolder);
        {
            SingleInstance first(name);
            ASSERT_FALSE(first.AnotherIsRunning());
            int requests = 0;
            QObject::connect(&first, &SingleInstance::ActivationRequested, [&] { ++requests; });
            EXPECT_EQ(SocketMode(c.socketPath), mode_t(S_IRUSR | S_IWUSR));
            SingleInstance second(name);
            EXPECT_TRUE(second.AnotherIsRunning());
            EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 2000));
        }
        EXPECT_FALSE(QFile::exists(c.socketPath)) << "the first copy takes its socket with it";
    }
    ::umask(savedMask);
}

TEST(SingleInstanceTest, WithoutAnyPathThatFitsASocketTheClaimAloneDecides)
{
    QTemporaryDir runtime, temp;
    ASSERT_TRUE(runtime.isValid() && temp.isValid());
    ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path());
    ScopedEnv tmpdir("TMPDIR", temp.path());
    const QString name = QStringLiteral("quillora-long-") + QString(120, QLatin1Char('n'));
    SingleInstance first(name);
    EXPECT_FALSE(first.AnotherIsRunning()) << "the claim is free";
    SingleInstance second(name);
    EXPECT_TRUE(second.AnotherIsRunning()) << "the claim is taken: this copy ends";
    EXPECT_EQ(QDir(runtime.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList{name + QStringLiteral(".lock")});
    EXPECT_TRUE(QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot));
}

TEST(SingleInstanceTest, AFolderThatCannotHoldTheClaimGivesWayToTheNextOne)
{
    // A runtime folder nobody may make files in, root included; a TMPDIR that is not there,
    // for which Qt names no temporary folder at all.
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString name = QStringLiteral("quillora-fallback-%1").arg(QCoreApplication::applicationPid());
    const struct {
        const char* what;
        QString runtimeFolder;
        QString tmpdir;
        QString holder;
    } cases[] = {
        {"runtime folder that cannot be written", QStringLiteral("/proc"), temp.path(), temp.path()},
        {"no runtime folder, TMPDIR missing", QString(), temp.path() + QStringLiteral("/missing"), QStringLiteral("/tmp")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv xdg("XDG_RUNTIME_DIR", c.runtimeFolder);
        ScopedEnv tmpdir("TMPDIR", c.tmpdir);
        // The second case claims in /tmp itself; its lock file goes however the case ends.
        const RemoveOnExit holderLock(c.holder + QLatin1Char('/') + name + QStringLiteral(".lock"));
        const RemoveOnExit rootLock(QLatin1Char('/') + name + QStringLiteral(".lock"));
        {
            SingleInstance first(name);
            ASSERT_FALSE(first.AnotherIsRunning());
            int requests = 0;
            QObject::connect(&first, &SingleInstance::ActivationRequested, [&] { ++requests; });
            EXPECT_TRUE(QFile::exists(c.holder + QLatin1Char('/') + name + QStringLiteral(".lock")));
            EXPECT_NE(SocketMode(c.holder + QLatin1Char('/') + name), mode_t(0));
            EXPECT_FALSE(QFile::exists(QLatin1Char('/') + name + QStringLiteral(".lock"))) << "nothing in the root folder";
            SingleInstance second(name);
            EXPECT_TRUE(second.AnotherIsRunning()) << "the second copy finds the first and ends";
            EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 2000));
        }
    }
}

// In a temporary folder every user can write to, another user may leave a lock file or a socket
// under this user's names. Neither is a copy of this user's: the program starts, and no other
// user's program is asked to come forward.
TEST(SingleInstanceTest, AnotherUsersClaimOrSocketIsNoCopyOfOurs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making files of another user needs root";
    constexpr uid_t kOther = 65534;
    QTemporaryDir runtime, temp;
    ASSERT_TRUE(runtime.isValid() && temp.isValid());
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFileDevice::Permissions(0x7777)));
    ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path());
    ScopedEnv tmpdir("TMPDIR", temp.path());
    const QString name = QStringLiteral("quillora-foreign-%1").arg(QCoreApplication::applicationPid());
    const QByteArray lock = QFile::encodeName(runtime.path() + QLatin1Char('/') + name + QStringLiteral(".lock"));

    {
        SCOPED_TRACE("another user's lock file, held");
        const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::fchown(fd, kOther, kOther), 0);
        ASSERT_EQ(::fchmod(fd, 0666), 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        {
            SingleInstance first(name);
            EXPECT_FALSE(first.AnotherIsRunning()) << "this user's program starts";
            EXPECT_TRUE(QFile::exists(temp.path() + QLatin1Char('/') + name + QStringLiteral(".lock")));
        }
        ::close(fd);
        ::unlink(lock.constData());
        QFile::remove(temp.path() + QLatin1Char('/') + name + QStringLiteral(".lock"));
    }
    {
        SCOPED_TRACE("no lock file to be had, another user's socket");
        // A folder in the lock file's place, in every folder the claim may go to.
        const QString tmpLock = QStringLiteral("/tmp/") + name + QStringLiteral(".lock");
        ASSERT_TRUE(QDir().mkdir(QFile::decodeName(lock)));
        ASSERT_TRUE(QDir().mkdir(temp.path() + QLatin1Char('/') + name + QStringLiteral(".lock")));
        ASSERT_TRUE(QDir().mkdir(tmpLock));
        const QByteArray socketPath = QFile::encodeName(runtime.path() + QLatin1Char('/') + name);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
        // The socket is the other user's as its listener is: made while this process is that user.
        const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(listener, 0);
        ASSERT_EQ(::seteuid(kOther), 0);
        const bool listening = ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                               && ::listen(listener, 4) == 0;
        ASSERT_EQ(::seteuid(0), 0);
        ASSERT_TRUE(listening) << std::strerror(errno);
        {
            SingleInstance first(name);
            EXPECT_FALSE(first.AnotherIsRunning()) << "this user's program starts";
        }
        ::close(listener);
        ::unlink(socketPath.constData());
        QDir().rmdir(QFile::decodeName(lock));
        QDir().rmdir(tmpLock);
    }
}

TEST(SingleInstanceTest, ClientsThatSendJunkOrNothingNeitherHoldUpNorReachTheFirstCopy)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path());
    const QString name = QStringLiteral("quillora-junk-%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(name);
    ASSERT_FALSE(first.AnotherIsRunning());
    int requests = 0;
    QObject::connect(&first, &SingleInstance::ActivationRequested, [&] { ++requests; });

    const QString path = runtime.path() + QLatin1Char('/') + name;
    const int silent = ConnectTo(path);
    const int junk = ConnectTo(path);
    ASSERT_GE(silent, 0);
    ASSERT_GE(junk, 0);
    const QByteArray bytes(4096, 'x');
    ASSERT_EQ(::send(junk, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL), ssize_t(bytes.size()));

    // Both are still connected while a real later copy asks.
    SingleInstance second(name);
    EXPECT_TRUE(second.AnotherIsRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Dropped(silent) && Dropped(junk); }, 5000))
        << "neither holds a connection of the first copy for long";
    EXPECT_EQ(requests, 1) << "junk is no request";
    ::close(silent);
    ::close(junk);

    // The first copy still answers.
    SingleInstance third(name);
    EXPECT_TRUE(third.AnotherIsRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 2; }, 2000));
}

TEST(SingleInstanceTest, ASocketLeftByAKilledCopyGivesWayToTheNextFirstCopy)
{
    const QString name = QStringLiteral("quillora-dead-%1").arg(QCoreApplication::applicationPid());
    // Without a lock file (a folder stands in its place in every folder the claim may be taken
    // in, /tmp included) the dead socket's silence tells.
    for (const bool lockFileBlocked : {false, true}) {
        SCOPED_TRACE(lockFileBlocked ? "no lock file" : "lock file");
        QTemporaryDir runtime;
        ASSERT_TRUE(runtime.isValid());
        ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path());
        ScopedEnv tmpdir("TMPDIR", runtime.path());
        const QString path = runtime.path() + QLatin1Char('/') + name;
        const QString tmpLock = QStringLiteral("/tmp/") + name + QStringLiteral(".lock");
        std::unique_ptr<RemoveOnExit> tmpBlock;
        if (lockFileBlocked) {
            ASSERT_TRUE(QDir().mkdir(path + QStringLiteral(".lock")));
            ASSERT_TRUE(QDir().mkdir(tmpLock));
            tmpBlock = std::make_unique<RemoveOnExit>(tmpLock);
        }
        LeaveDeadSocket(path);
        ASSERT_EQ(ConnectTo(path), -1);

        SingleInstance first(name);
        EXPECT_FALSE(first.AnotherIsRunning()) << "nobody answers on the dead socket";
        int requests = 0;
        QObject::connect(&first, &SingleInstance::ActivationRequested, [&] { ++requests; });
        SingleInstance second(name);
        EXPECT_TRUE(second.AnotherIsRunning());
        EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 2000));
        EXPECT_FALSE(QFileInfo(tmpLock).isFile()) << "the claim stayed in the test's own folder";
    }
}

TEST(SingleInstanceTest, BringForwardRestoresTheMainWindowAndItsLastActivePopup)
{
    struct MainForm : public Form {};
    struct DrillForm : public Form {};
    MainForm* main = FormInstance<MainForm>();
    main->Show();
    DrillForm* drill = FormInstance<DrillForm>();
    drill->Show(Modeless, main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(drill));
    EXPECT_EQ(main->LastActivePopup(), drill);

    main->Minimize();
    QCoreApplication::processEvents();
    EXPECT_FALSE(drill->isVisible());
    BringForward(main);
    EXPECT_FALSE(main->Minimized());
    EXPECT_TRUE(drill->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(drill));

    Unload(drill);
    Unload(main);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BringForward(nullptr);  // nothing to bring: skipped
}

TEST(Processes, StartingAMissingOrNonExecutableProgramReportsFailure)
{
    TempInstall install({{QStringLiteral("Game/readme.txt"), QByteArray("not a program")}});
    QString error;
    EXPECT_FALSE(StartProgram(install.Path(QStringLiteral("Game/missing")), {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("not found")));
    EXPECT_FALSE(StartProgram(install.Path(QStringLiteral("Game/readme.txt")), {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be started")));

    // A real start, without waiting for the program.
    EXPECT_TRUE(StartProgram(QStringLiteral("/bin/true")));

    EXPECT_FALSE(OpenDocument(install.Path(QStringLiteral("missing.chm"))));
    SetHelpFile(QString());
    EXPECT_FALSE(OpenHelpFile()) << "no help file named";
}

// Help is opened once: a program of the user's started on the help file (its viewer, or the
// desktop's opener still starting one) is taken for the open help, named by the file's path or
// by its address; once it has ended, help opens again.
TEST(Processes, HelpThatIsOpenIsNotOpenedAgain)
{
    CountedHelp counted;
    const QString help = counted.Path();
    int& opened = counted.opened;
    for (const QString& argument : {help, QString::fromUtf8(QUrl::fromLocalFile(help).toEncoded())}) {
        SCOPED_TRACE(argument.toStdString());
        opened = 0;
        EXPECT_TRUE(OpenHelpFile());
        EXPECT_EQ(opened, 1) << "no help open: it opens";
        QProcess viewer;
        // The shell stays (the command after the wait keeps it from handing its place over),
        // with the file among its arguments.
        viewer.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 60; :"), QStringLiteral("viewer"), argument});
        ASSERT_TRUE(viewer.waitForStarted());
        EXPECT_TRUE(OpenHelpFile());
        EXPECT_TRUE(OpenHelpFile());
        EXPECT_EQ(opened, 1) << "help open: no second viewer";
        viewer.kill();
        viewer.waitForFinished();
        EXPECT_TRUE(OpenHelpFile());
        EXPECT_EQ(opened, 2) << "the viewer closed: help opens again";
    }
    // A program on another file is no help.
    QProcess other;
    other.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 60; :"), QStringLiteral("viewer"), help + QStringLiteral(".old")});
    ASSERT_TRUE(other.waitForStarted());
    opened = 0;
    EXPECT_TRUE(OpenHelpFile());
    EXPECT_EQ(opened, 1);
    other.kill();
    other.waitForFinished();
}

// A viewer on the help file whose window cannot be brought forward (no window on this display,
// as here) holds back a second viewer only while the first one may still be coming up; after
// that the help opens anew instead of the press doing nothing.
TEST(Processes, HelpWhoseViewerCannotBeBroughtForwardOpensAgain)
{
    CountedHelp counted;
    const QString help = counted.Path();
    int& opened = counted.opened;
    EXPECT_TRUE(OpenHelpFile());
    QProcess viewer;
    viewer.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 60; :"), QStringLiteral("viewer"), help});
    ASSERT_TRUE(viewer.waitForStarted());
    EXPECT_TRUE(OpenHelpFile());
    EXPECT_EQ(opened, 1) << "just asked for: the viewer may still be coming up";
    const int before = SetTestHelpComingUp(0);
    EXPECT_TRUE(OpenHelpFile());
    EXPECT_EQ(opened, 2) << "a viewer out of reach: the press opened nothing";
    SetTestHelpComingUp(before);
    EXPECT_TRUE(OpenHelpFile());
    EXPECT_EQ(opened, 2) << "opened anew moments ago";
    viewer.kill();
    viewer.waitForFinished();
}

// A help file that is not there is told of, and F1 pressed while the notice is shown (the notice
// is a message box, and F1 opens help there too) brings no notice over it.
TEST(Processes, AMissingHelpFileIsToldOfOnceAtATime)
{
    TempInstall install;
    int opened = 0;
    SetTestLauncher([&](const QString&, const QStringList&, bool) { return ++opened, true; });
    SetHelpFile(install.Path(QStringLiteral("Quillora.chm")));
    int notices = 0;
    SetHelpMissingNotice([&] {
        ++notices;
        EXPECT_FALSE(OpenHelpFile());
    });
    EXPECT_FALSE(OpenHelpFile());
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(OpenHelpFile());
    EXPECT_EQ(notices, 2) << "each press after the notice has closed is told again";
    EXPECT_EQ(opened, 0);
    SetHelpMissingNotice({});
    SetTestLauncher({});
    SetHelpFile(QString());
}

TEST(InputMethod, NameIsEmptyWithoutAnInputMethodAndChangesAreAnnounced)
{
    EXPECT_EQ(CurrentInputMethodName(), QString());
    int changes = 0;
    auto c = QObject::connect(&InputMethodNotifier::Instance(), &InputMethodNotifier::Changed, [&] { ++changes; });
    SetTestInputMethodName(QStringLiteral("拼音"));
    EXPECT_EQ(CurrentInputMethodName(), QStringLiteral("拼音"));
    SetTestInputMethodName(QString());
    EXPECT_EQ(changes, 2);
    QObject::disconnect(c);
}

TEST(InputMethod, FrameworkEngineNamesBecomeDisplayNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"pinyin", "Pinyin"},         {"libpinyin", "Pinyin"},          {"shuangpin", "Shuangpin Pinyin"},
        {"cloudpinyin", "cloudpinyin (Pinyin)"}, {"keyboard-us", ""}, {"xkb:us::eng", ""},
        {"wbx", "Wubi"},              {"rime", "rime"},                 {"", ""},
    };
    for (const auto& [engine, name] : cases)
        EXPECT_EQ(InputMethodDisplayName(QString::fromLatin1(engine)), QString::fromLatin1(name)) << engine;
}

TEST(InputMethod, ATextBoxReportsItsCaretRectangle)
{
    QWidget box;
    box.resize(200, 40);
    QRect caret(17, 5, 1, 16);
    ReportCaretRectangle(&box, [&] { return caret; });
    EXPECT_EQ(CaretRectangle(&box), caret);
    caret.moveLeft(40);
    EXPECT_EQ(CaretRectangle(&box), caret) << "asked afresh each time";
    ReportCaretRectangle(&box, {});
    EXPECT_NE(CaretRectangle(&box), caret);

    // Qt's own text boxes report theirs already.
    QLineEdit edit;
    edit.resize(200, 24);
    edit.setText(QStringLiteral("abc"));
    EXPECT_TRUE(CaretRectangle(&edit).isValid());
}
