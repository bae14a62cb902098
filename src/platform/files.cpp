#include "files.h"

#include "paths.h"

#include <QFile>

#include <algorithm>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(ResolvePath(path)); }

// A remembered resolution that is no longer there may only be stale (a folder renamed to
// another case meanwhile): such a miss resolves once more from what is on disk.
bool Missing(int error) { return error == ENOENT || error == ENOTDIR; }

bool StatOf(const QString& path, struct stat& st)
{
    if (path.isEmpty())
        return false;
    const QByteArray native = Native(path);
    if (::stat(native.constData(), &st) == 0)
        return true;
    if (!Missing(errno))
        return false;
    const QByteArray fresh = QFile::encodeName(ResolvePathAfresh(path));
    return fresh != native && ::stat(fresh.constData(), &st) == 0;
}

// Wildcard match with '*' and '?', ignoring case, as the file search the data folders were
// laid out for.
bool WildcardMatch(const QString& name, const QString& pattern)
{
    const QString n = name.toCaseFolded();
    const QString p = pattern.toCaseFolded();
    qsizetype ni = 0, pi = 0, starP = -1, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == QLatin1Char('?') || p[pi] == n[ni])) {
            ++ni;
            ++pi;
        } else if (pi < p.size() && p[pi] == QLatin1Char('*')) {
            starP = pi++;
            starN = ni;
        } else if (starP >= 0) {
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == QLatin1Char('*'))
        ++pi;
    return pi == p.size();
}

enum class EntryKind { Files, Folders };

QStringList ListEntries(const QString& folder, EntryKind kind, const QString& pattern)
{
    QStringList names;
    const QByteArray native = Native(folder);
    DIR* dir = opendir(native.constData());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        struct stat st;
        if (::stat((native + '/' + raw).constData(), &st) != 0)
            continue;
        const bool wanted = kind == EntryKind::Files ? S_ISREG(st.st_mode) : S_ISDIR(st.st_mode);
        const QString name = QFile::decodeName(raw);
        if (wanted && (pattern.isEmpty() || WildcardMatch(name, pattern)))
            names.append(name);
    }
    closedir(dir);
    return names;
}

bool WriteAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

QByteArray RealPath(const QByteArray& path)
{
    char buffer[PATH_MAX];
    return ::realpath(path.constData(), buffer) ? QByteArray(buffer) : QByteArray();
}

} // namespace

bool FileExists(const QString& path)
{
    struct stat st;
    return StatOf(path, st) && S_ISREG(st.st_mode);
}

bool PathExists(const QString& path)
{
    struct stat st;
    return StatOf(path, st);
}

bool FolderExists(const QString& path)
{
    struct stat st;
    return StatOf(path, st) && S_ISDIR(st.st_mode);
}

std::optional<FileStamp> StampOf(const QString& path)
{
    struct stat st;
    if (!StatOf(path, st) || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp{static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino), static_cast<qint64>(st.st_size),
                     static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

QStringList ListFiles(const QString& folder, const QString& pattern)
{
    return ListEntries(folder, EntryKind::Files, pattern);
}

QStringList ListFolders(const QString& folder) { return ListEntries(folder, EntryKind::Folders, {}); }

QStringList InNameOrder(QStringList names)
{
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

namespace {

// The whole of a file named natively; nothing when it cannot be opened or read to its end, or
// when it holds more than largest bytes.
std::optional<QByteArray> ReadNativeFile(const QString& nativePath, qint64 largest = -1)
{
    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly) || (largest >= 0 && file.size() > largest))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // Checked again: the file may have grown since.
    if (file.error() != QFileDevice::NoError || (largest >= 0 && bytes.size() > largest))
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<QByteArray> ReadWholeFile(const QString& path)
{
    if (!FileExists(path))
        return std::nullopt;
    return ReadNativeFile(ResolvePath(path));
}

std::optional<QByteArray> ReadFileHead(const QString& path, qint64 bytes)
{
    if (!FileExists(path))
        return std::nullopt;
    QFile file(ResolvePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray head = file.read(std::clamp<qint64>(file.size(), 0, std::max<qint64>(0, bytes)));
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return head;
}

std::optional<QByteArray> ReadFileExactly(const QString& nativePath)
{
    struct stat st;
    if (nativePath.isEmpty() || ::stat(QFile::encodeName(nativePath).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return ReadNativeFile(nativePath, kLargestPickedFile);
}

namespace {

// Writes the bytes to the open work file, closes it and renames it over the target; on any
// failure the work file goes and the target stays as it was.
// Every failure is noted with its reason, so that the learner can be told what was not saved,
// unless the caller tells of it itself.
enum class Failure { Noted, ToldByCaller };
bool WriteAndRename(int fd, const QByteArray& target, const QByteArray& work, const QByteArray& data,
                    Failure failure = Failure::Noted)
{
    if (fd < 0) {
        if (failure == Failure::Noted)
            NoteSaveFailure(QFile::decodeName(target), errno);
        return false;
    }
    int error = WriteAll(fd, data.constData(), data.size()) ? 0 : errno;
    // The new file keeps the old one's permissions: a file the learner made private stays so.
    // A link there is replaced, not written through, so what it leads to lends it none.
    struct stat old;
    if (error == 0 && ::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode))
        (void)::fchmod(fd, old.st_mode & 0777);
    // The content is on the disk before its name is: a crash or power cut after the rename
    // finds the new file whole, never an empty one, and a disk that fails only as it writes
    // its blocks out (full, or a network share gone) fails here, while the old file is there.
    // A file system that cannot flush at all (EINVAL) has nothing more to wait for.
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(work.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(work.constData());
        if (failure == Failure::Noted)
            NoteSaveFailure(QFile::decodeName(target), error);
        return false;
    }
    return true;
}

// Whatever stands at the work file's name is the remains of a copy killed mid-save, or not ours
// to write into: it goes, and the work file is made new. Opening it instead could follow a link
// elsewhere, wait forever on a named pipe, or fail on a work file left read-only (it takes the
// old file's permissions before its rename). A folder there stays, and the save fails.
int OpenWorkFile(const QByteArray& work)
{
    int fd = ::open(work.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(work.constData()) == 0)
        fd = ::open(work.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    return fd;
}

} // namespace

bool ReplaceFile(const QString& path, const QByteArray& data, const QString& workPath)
{
    if (path.isEmpty())
        return false;
    QByteArray target = Native(path);
    QByteArray work = workPath.isEmpty() ? target + ".tmp" : Native(workPath);

    int fd = OpenWorkFile(work);
    if (fd < 0 && Missing(errno)) {
        target = QFile::encodeName(ResolvePathAfresh(path));
        work = workPath.isEmpty() ? target + ".tmp" : QFile::encodeName(ResolvePathAfresh(workPath));
        fd = OpenWorkFile(work);
    }
    return WriteAndRename(fd, target, work, data);
}

bool ReplaceFileExactly(const QString& nativePath, const QByteArray& data)
{
    if (nativePath.isEmpty())
        return false;
    const QByteArray target = QFile::encodeName(nativePath);
    QByteArray work;
    const int fd = OpenNewWorkFile(target, &work);
    // The learner has just picked the file and waits for the answer: the caller tells at once,
    // and the failure is not told again at the end of a later road.
    return WriteAndRename(fd, target, work, data, Failure::ToldByCaller);
}

int OpenNewWorkFile(const QByteArray& target, QByteArray* work)
{
    constexpr int kNames = 100;
    for (int n = 0; n < kNames; ++n) {
        *work = n == 0 ? target + ".tmp" : target + '.' + QByteArray::number(n) + ".tmp";
        const int fd = ::open(work->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

namespace {
std::vector<SaveFailure>& SaveFailures()
{
    static std::vector<SaveFailure> failures;
    return failures;
}
} // namespace

void NoteSaveFailure(const QString& path, int error)
{
    auto& failures = SaveFailures();
    for (const SaveFailure& f : failures)
        if (f.path == path)
            return;
    failures.push_back({path, error});
}

std::vector<SaveFailure> TakeSaveFailures() { return std::exchange(SaveFailures(), {}); }

QString SaveErrorText(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EACCES:
    case EPERM:
        return QStringLiteral("there is no permission to write there");
    case EROFS:
        return QStringLiteral("the disk is read-only");
    case ENOENT:
        // The folder went while the program ran (removed by another program).
        return QStringLiteral("its folder is missing");
    case ENOTDIR:
        return QStringLiteral("a file stands in place of its folder");
    case EISDIR:
        return QStringLiteral("a folder stands in its place");
    case EEXIST:
        // A folder that could not be made: a file of its name is there.
        return QStringLiteral("a file stands in its place");
    case EILSEQ:
        // A list file whose bytes are not records: saving over it would lose whatever it holds.
        return QStringLiteral("what it holds cannot be read");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

bool RemoveFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    bool removed = ::unlink(Native(path).constData()) == 0;
    if (!removed && Missing(errno))
        removed = ::unlink(QFile::encodeName(ResolvePathAfresh(path)).constData()) == 0;
    if (removed)
        ForgetResolvedPaths();
    return removed;
}

bool MakeFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    int error = ::mkdir(Native(path).constData(), 0755) == 0 ? 0 : errno;
    if (error != 0 && Missing(error))
        error = ::mkdir(QFile::encodeName(ResolvePathAfresh(path)).constData(), 0755) == 0 ? 0 : errno;
    const bool made = FolderExists(path);
    errno = made ? 0 : (error != 0 ? error : ENOTDIR);
    return made;
}

bool RemoveFolderWithFiles(const QString& folder, const QString& parent, QString* failure)
{
    const QByteArray native = Native(folder);
    struct stat st;
    if (native.isEmpty() || ::lstat(native.constData(), &st) != 0)
        return false;
    const QByteArray realParent = RealPath(Native(parent));
    if (realParent.isEmpty())
        return false;
    const auto directlyInParent = [&](const QByteArray& path) {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray name = path.mid(slash + 1);
        return slash >= 0 && path.left(slash == 0 ? 1 : slash) == realParent && !name.isEmpty() && name != "." &&
               name != "..";
    };
    // A link could lead anywhere: only the link itself goes, nothing it leads to. Left in place,
    // it would hand whoever takes the name next what lies there.
    if (S_ISLNK(st.st_mode)) {
        const qsizetype slash = native.lastIndexOf('/');
        const QByteArray place = RealPath(slash <= 0 ? QByteArray("/") : native.left(slash));
        if (place.isEmpty() || !directlyInParent(place + '/' + native.mid(slash + 1)))
            return false;
        ForgetResolvedPaths();
        return ::unlink(native.constData()) == 0;
    }
    if (!S_ISDIR(st.st_mode))
        return false;
    const QByteArray real = RealPath(native);
    if (real.isEmpty() || !directlyInParent(real))
        return false;

    DIR* dir = opendir(real.constData());
    if (!dir)
        return false;
    while (const dirent* entry = readdir(dir)) {
        const QByteArray child = real + '/' + entry->d_name;
        struct stat cs;
        if (::lstat(child.constData(), &cs) == 0 && !S_ISDIR(cs.st_mode) &&
            ::unlink(child.constData()) != 0 && failure && failure->isEmpty())
            *failure = QString::fromLocal8Bit(std::strerror(errno));
    }
    closedir(dir);
    ForgetResolvedPaths();
    return ::rmdir(real.constData()) == 0;
}
