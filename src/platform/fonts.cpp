#include "fonts.h"

#include "besidemain.h"
#include "sessionbus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

int g_nTestTwips = 0;

QStringList FamiliesOf(const QString& face);
QFont FontOf(const QStringList& families, double pointSize, bool bold);

// Work that the start would otherwise wait for, done by a worker while the main thread builds
// the application and its first window. Reading the font configuration (many XML files) and
// listing the installed fonts are the longest parts: the configuration at once, the font list as
// soon as the application object exists (Qt's font database needs it and is safe to fill from
// any thread), then the fallback lists of the first windows' fonts. Then the session bus where
// one runs: on a desktop the first window that reports a change to assistive technology
// connects to it from the main thread, which then waits for the connection to be made; made
// here first, the main thread finds it made. Where no bus runs, the connection would start
// dbus-launch, a fork of the whole program: that is left to the main thread, as a fork taken
// while the main thread is drawing could inherit a lock it holds (and where dbus-launch is not
// installed, nothing is forked at all: NameUnstartableSessionBus).
class StartupWork {
public:
    ~StartupWork() { Finish(); }

    void Start()
    {
        if (m_worker.joinable() || m_done)
            return;
        NameUnstartableSessionBus();
        m_worker = ThreadBeside([this] { Run(); });
    }

    // Called by every application object as it is built, on its own thread.
    void ApplicationStarted()
    {
        if (!m_worker.joinable())
            return;
        // A console application has no font database to fill.
        const QString platform = QGuiApplication::platformName();
        if (platform.isEmpty())
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_applicationReady = true;
            // Only the desktop platforms report to assistive technology over the session bus.
            m_connectBus = (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))) &&
                           SessionBusRuns();
        }
        m_changed.notify_all();
        // The application must not be taken down under the worker.
        qAddPostRoutine([] { Instance().Finish(); });
    }

    // The font list is loaded when this returns (or, with no application to load it for, the
    // worker has ended and the caller's look-up loads it); the next font look-up finds it ready.
    void WaitForFonts()
    {
        if (!m_worker.joinable())
            return;
        {
            std::unique_lock lock(m_mutex);
            if (m_applicationReady) {
                m_changed.wait(lock, [this] { return m_fontsReady; });
                return;
            }
        }
        Finish();
    }

    // Ends the worker: what it has not begun it leaves to whoever needs it.
    void Finish()
    {
        if (!m_worker.joinable())
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_finishing = true;
        }
        m_changed.notify_all();
        m_worker.join();
        m_done = true;
    }

    static StartupWork& Instance()
    {
        static StartupWork work;
        return work;
    }

private:
    void Run()
    {
        FcInit();
        bool connectBus = false;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_applicationReady || m_finishing; });
            // Whoever finishes the worker first does the rest itself if need be.
            if (m_finishing)
                return;
        }
        QFontDatabase::families();
        {
            const std::lock_guard lock(m_mutex);
            m_fontsReady = true;
            connectBus = m_connectBus && !m_finishing;
        }
        m_changed.notify_all();
        FindFallbacks();
        if (connectBus)
            QDBusConnection::sessionBus();
    }

    // The faces that stand behind a face without some character are found once per face, in a
    // list kept for all threads, and finding them sorts every installed font. The first windows
    // need them for the application's own font (a line edit lays out its empty text in it as it
    // is made) and for the design's Latin face with its Chinese fallback. The fonts themselves
    // are kept per thread, so only the lists are of use to the main thread; these are found
    // here while it builds its first window.
    static void FindFallbacks()
    {
        for (const QFont& font : {QFont(), FontOf(FamiliesOf(QStringLiteral("Arial")), 0, false)})
            (void)QFontMetricsF(font).ascent();
    }

    std::thread m_worker;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_applicationReady = false;
    bool m_connectBus = false;
    bool m_fontsReady = false;
    bool m_finishing = false;
    bool m_done = false;
};

void StartupWorkApplicationStarted() { StartupWork::Instance().ApplicationStarted(); }
Q_COREAPP_STARTUP_FUNCTION(StartupWorkApplicationStarted)

bool Installed(const QString& family)
{
    StartupWork::Instance().WaitForFonts();
    const QStringList families = QFontDatabase::families();
    return families.contains(family, Qt::CaseInsensitive);
}

// The font list names a face in the desktop's language where the face has a name in it
// ("文泉驿正黑" under a Chinese locale); its English name is then only another name of the face,
// which the database resolves at a cost (millions of instructions at start), so it is asked
// only when the list does not hold the name.
bool InstalledUnderAnyName(const QString& family) { return Installed(family) || QFontDatabase::hasFamily(family); }

bool IsChineseFace(const QString& face)
{
    static const QStringList known = {
        QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("新宋体"), QStringLiteral("楷体"),
        QStringLiteral("仿宋"), QStringLiteral("SimSun"), QStringLiteral("SimHei"), QStringLiteral("NSimSun"),
    };
    return known.contains(face, Qt::CaseInsensitive);
}

}  // namespace

QString ChineseFontFace()
{
    static const QString face = [] {
        const QStringList candidates = {
            QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("WenQuanYi Micro Hei"),
            QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"),
            QStringLiteral("AR PL UMing CN"), QStringLiteral("Droid Sans Fallback"),
        };
        for (const QString& c : candidates)
            if (Installed(c))
                return c;
        for (const QString& c : candidates)
            if (InstalledUnderAnyName(c))
                return c;
        return QString();
    }();
    return face;
}

namespace {

QString MapFace(const QString& face)
{
    if (face.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0) {
        if (InstalledUnderAnyName(QStringLiteral("Liberation Sans")))
            return QStringLiteral("Liberation Sans");
        return face;
    }
    if (IsChineseFace(face) && !Installed(face)) {
        const QString chinese = ChineseFontFace();
        return chinese.isEmpty() ? face : chinese;
    }
    return face;
}

}  // namespace

// Faces are mapped once each: the font list is long, and text is printed at every key.
QString MapFontFace(const QString& face)
{
    static QHash<QString, QString> mapped;
    if (const auto it = mapped.constFind(face); it != mapped.constEnd())
        return it.value();
    return mapped.insert(face, MapFace(face)).value();
}

void StartStartupWork() { StartupWork::Instance().Start(); }

namespace {

// The installed face for a design face, then the Chinese face behind it. Safe on any thread.
QStringList FamiliesOf(const QString& face)
{
    const QString family = MapFace(face);
    QStringList families{family};
    const QString chinese = ChineseFontFace();
    if (!chinese.isEmpty() && chinese != family)
        families << chinese;
    return families;
}

QFont FontOf(const QStringList& families, double pointSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    font.setBold(bold);
    // Kept images are drawn pixel for pixel like the design; smoothing only on the glyphs.
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace

QFont MakeFont(const QString& face, double pointSize, bool bold)
{
    // Also made on a worker that draws a picture aside.
    static std::mutex lock;
    static QHash<QString, QStringList> familiesOf;
    QStringList families;
    {
        const std::lock_guard guard(lock);
        auto it = familiesOf.constFind(face);
        if (it == familiesOf.constEnd())
            it = familiesOf.insert(face, FamiliesOf(face));
        families = it.value();
    }
    return FontOf(families, pointSize, bold);
}

int TwipsPerPixel()
{
    if (g_nTestTwips > 0)
        return g_nTestTwips;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    if (dpi <= 0)
        return 15;
    // At least one: a display set to 2880 dpi or more (a mistyped font DPI) would give none, and
    // every measure in twips divides by it.
    return static_cast<int>(std::max(1L, std::lround(1440.0 / dpi)));
}

double DisplayDpi() { return 1440.0 / TwipsPerPixel(); }

void SetTestTwipsPerPixel(int twips) { g_nTestTwips = twips > 0 ? twips : 0; }
