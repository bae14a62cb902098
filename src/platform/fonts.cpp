#include "fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>

#include <cmath>

namespace {

int g_nTestTwips = 0;

bool Installed(const QString& family)
{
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
