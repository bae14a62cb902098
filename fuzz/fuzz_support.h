#pragma once
// What the fuzz targets share: the input as bytes, a check that stops the run (libFuzzer then
// writes the input that broke it), and a private scratch folder for readers that take a path.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

inline QByteArray InputBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

#define FUZZ_CHECK(condition)                                                                   \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "invariant broken at %s:%d: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)

// A folder of this process's own, made once and removed at exit; the process works inside it,
// and the folder is given as "" so that paths stay relative. In memory where there is such a
// file system (a disk's replace-by-rename waits for the data, and millions of runs feel it), and
// relative because every path is matched case-insensitively one folder at a time: a long path
// would cost a listing of every folder on the way.
inline const QString& ScratchFolder()
{
    static const QString folder = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        static QByteArray pattern = QFile::encodeName(base) + "/quillora-fuzz.XXXXXX";
        if (!::mkdtemp(pattern.data()) || !QDir::setCurrent(QFile::decodeName(pattern)))
            std::abort();
        std::atexit([] { QDir(QFile::decodeName(pattern)).removeRecursively(); });
        return QString();
    }();
    return folder;
}

inline void WriteScratchFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}
