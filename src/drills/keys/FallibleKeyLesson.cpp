/*
 * Turns the pool of mistyped characters into lesson text, converts it with ToAnsi and replaces the
 * lesson file with it.
 */
#include "FallibleKeyLesson.h"

#include "keylessonpaths.h"

#include "frame/Globals.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/random.h"

#include <algorithm>

namespace {

constexpr int kGroups = 9;
constexpr int kGroupLength = 6;

// The pool must not be empty, or the clamp's upper bound would be -1, below its lower bound.
QChar DrawFromPool(const QString& pool)
{
    // A draw of 0.5 from a pool of 5 gives 2.5, cut to position 2.
    qsizetype at = static_cast<qsizetype>(UniformRandom() * static_cast<double>(pool.size()));
    // Guards the rounding edge of r * length for a very long pool.
    at = std::clamp<qsizetype>(at, 0, pool.size() - 1);
    return pool[at];
}

}  // namespace

QByteArray FallibleKeyLessonText(const QString& pool)
{
    if (pool.isEmpty())
        return {};
    QString text = QString::fromLatin1(kFallibleKeyLessonTitle) + QStringLiteral("\r\n\r\n");
    for (int group = 0; group < kGroups; ++group) {
        QString s;
        for (int i = 0; i < kGroupLength; ++i)
            s += DrawFromPool(pool);
        QString reversed = s;
        std::reverse(reversed.begin(), reversed.end());
        // For s = "abcdef" the group reads abcdef, abcdef, fedcba, fedcba.
        for (const QString& line : {s, s, reversed, reversed})
            text += line + QStringLiteral("\r\n");
    }
    return ToAnsi(text);
}

bool BuildFallibleKeyLesson(const QString& pool, const QString& appPath)
{
    // Stops before the write, since the text for an empty pool has no bytes and would replace the
    // old lesson with nothing.
    if (pool.isEmpty())
        return false;
    return ReplaceFile(FallibleKeyLessonFile(appPath), FallibleKeyLessonText(pool));
}

bool BuildFallibleKeyLesson(const QString& pool)
{
    return BuildFallibleKeyLesson(pool, g_strAppPath);
}
