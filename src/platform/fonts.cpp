#include "fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

int g_nTestTwips = 0;

// Reading the font configuration (many XML files) and listing the installed fonts are the
// longest parts of the start. A worker does both while the main thread builds the application
// and connects to the display: the configuration at once, the font list as soon as the
// application object exists (Qt's font database needs it and is safe to fill from any thread).
class FontLoading {
public:
    ~FontLoading() { Wait(); }

    void Start()
    {
        if (m_worker.joinable() || m_done)
            return;
        m_worker = std::thread([this] { Run(); });
    }

    // Called by every application object as it is built, on its own thread.
    void ApplicationStarted()
    {
        if (!m_worker.joinable())
            return;
        // A console application has no font database to fill.
        if (QGuiApplication::platformName().isEmpty())
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_applicationReady = true;
        }
        m_changed.notify_one();
        // The application must not be taken down under the worker.
        qAddPostRoutine([] { Instance().Wait(); });
    }

    // The worker's work is done when this returns; the next font look-up finds it ready.
    void Wait()
    {
        if (!m_worker.joinable())
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_waited = true;
        }
        m_changed.notify_one();
        m_worker.join();
        m_done = true;
    }

    static FontLoading& Instance()
    {
        static FontLoading loading;
        return loading;
    }

private:
    void Run()
    {
        FcInit();
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_applicationReady || m_waited; });
            // Whoever waits does the rest itself if need be, once, after the join.
            if (m_waited)
                return;
        }
        QFontDatabase::families();
    }

    std::thread m_worker;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_applicationReady = false;
    bool m_waited = false;
    bool m_done = false;
};

void FontsApplicationStarted() { FontLoading::Instance().ApplicationStarted(); }
Q_COREAPP_STARTUP_FUNCTION(FontsApplicationStarted)

bool Installed(const QString& family)
{
    FontLoading::Instance().Wait();
    const QStringList families = QFontDatabase::families();
    return families.contains(family, Qt::CaseInsensitive);
}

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
        return QString();
    }();
    return face;
}

namespace {

QString MapFace(const QString& face)
{
    if (face.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0) {
        if (Installed(QStringLiteral("Liberation Sans")))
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

void StartLoadingFonts() { FontLoading::Instance().Start(); }

QFont MakeFont(const QString& face, double pointSize, bool bold)
{
    static QHash<QString, QStringList> familiesOf;
    auto it = familiesOf.constFind(face);
    if (it == familiesOf.constEnd()) {
        const QString family = MapFontFace(face);
        QStringList families{family};
        const QString chinese = ChineseFontFace();
        if (!chinese.isEmpty() && chinese != family)
            families << chinese;
        it = familiesOf.insert(face, families);
    }
    QFont font;
    font.setFamilies(it.value());
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    font.setBold(bold);
    // Kept images are drawn pixel for pixel like the design; smoothing only on the glyphs.
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

int TwipsPerPixel()
{
    if (g_nTestTwips > 0)
        return g_nTestTwips;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    if (dpi <= 0)
        return 15;
    return static_cast<int>(std::lround(1440.0 / dpi));
}

double DisplayDpi() { return 1440.0 / TwipsPerPixel(); }

void SetTestTwipsPerPixel(int twips) { g_nTestTwips = twips > 0 ? twips : 0; }
