#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <dirent.h>
#include <pwd.h>
#include <unistd.h>

namespace {

bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// Hands each entry of the folder ("" for the current one) to `visit` in listing order, until
// `visit` returns false or the listing ends, so a search that finds its name early reads no
// further.
template <typename Visit>
void ListFolder(const QString& folder, Visit visit)
{
    DIR* dir = opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        if (!visit(QFile::decodeName(entry->d_name)))
            break;
    }
    closedir(dir);
}

// Folder -> (case-folded entry -> the first entry in listing order that folds to it), filled
// while a PathLookupScope lives.
using FolderIndex = QHash<QString, QHash<QString, QString>>;
FolderIndex* g_lookupIndex = nullptr;

const QHash<QString, QString>& IndexOf(const QString& folder)
{
    auto found = g_lookupIndex->constFind(folder);
    if (found != g_lookupIndex->constEnd())
        return *found;
    QHash<QString, QString> entries;
    ListFolder(folder, [&](const QString& candidate) {
        const QString key = candidate.toCaseFolded();
        if (!entries.contains(key))  // of case twins the first listed wins, as without the index
            entries.insert(key, candidate);
        return true;
    });
    return *g_lookupIndex->insert(folder, entries);
}

// The first entry of a folder, in listing order, that equals `name` ignoring case.
QString MatchInFolder(const QString& folder, const QString& name)
{
    if (g_lookupIndex)
        return IndexOf(folder).value(name.toCaseFolded());
    QString found;
    ListFolder(folder, [&](const QString& candidate) {
        if (candidate.compare(name, Qt::CaseInsensitive) != 0)
            return true;
        found = candidate;
        return false;
    });
    return found;
}

// Components found on disk, so that a path is listed once and not at every use (a key press
// resolves the skin and the sounds; listing a large home folder each time is felt). Only what
// was found is kept: a missing name is looked for again at its next use, so files that appear
// later are seen. A remembered name that has gone is noticed by the caller's failing use, which
// then resolves afresh (ResolvePathAfresh).
struct ComponentCache {
    QMutex lock;
    QHash<QString, QString> found;  // folder + '/' + case-folded name -> name as on disk
};

ComponentCache& Components()
{
    static ComponentCache cache;
    return cache;
}

QString CacheKey(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name.toCaseFolded(); }

QString CachedMatch(const QString& folder, const QString& name, bool useCache)
{
    ComponentCache& cache = Components();
    const QString key = CacheKey(folder, name);
    if (useCache) {
        const QMutexLocker locker(&cache.lock);
        if (const auto it = cache.found.constFind(key); it != cache.found.constEnd())
            return it.value();
    }
    const QString match = MatchInFolder(folder, name);
    const QMutexLocker locker(&cache.lock);
    if (match.isEmpty())
        cache.found.remove(key);
    else
        cache.found.insert(key, match);
    return match;
}

QString& TestInstallationFolder()
{
    static QString folder;
    return folder;
}

QString WithSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The program's folder is fixed for its life: worked out once, as every path look-up (a key
// press's among them) starts by comparing with it. A program without an application object has
// none yet.
const QString& ProgramFolder()
{
    static QString folder;
    if (folder.isEmpty() && QCoreApplication::instance())
        folder = WithSlash(QCoreApplication::applicationDirPath());
    return folder;
}

// The installation folder where one is known, with its closing slash; empty where none is.
QString KnownInstallationFolder()
{
    return TestInstallationFolder().isEmpty() ? ProgramFolder() : WithSlash(TestInstallationFolder());
}

QString Resolve(const QString& programPath, bool useCache)
{
    if (programPath.isEmpty())
        return {};
    QString path = programPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A relative path is one below the installation folder, wherever the program was started
    // from (a settings file may name a text as "Data\English\...").
    if (!path.startsWith(QLatin1Char('/'))) {
        if (const QString base = KnownInstallationFolder(); !base.isEmpty())
            path = base + path;
    }

    const bool absolute = path.startsWith(QLatin1Char('/'));
    const bool trailing = path.endsWith(QLatin1Char('/'));
    QString resolved = absolute ? QStringLiteral("/") : QString();
    // The installation folder is spelled as the system gave it: only what lies below it is
    // spelled by the program's own files and looked up ignoring case. The folders above it are
    // not listed (a home or temporary folder can hold thousands of entries).
    QStringView below = path;
    if (const QString base = KnownInstallationFolder(); absolute && base.size() > 1 && path.startsWith(base)) {
        resolved = base.chopped(1);
        below = QStringView(path).mid(base.size());
    }
    const QList<QStringView> parts = below.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    bool matching = true;  // once a component is missing, the rest cannot exist either
    for (const QStringView part : parts) {
        QString component = part.toString();
        if (matching && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString match = CachedMatch(resolved, component, useCache);
            if (match.isEmpty())
                matching = false;
            else
                component = match;
        }
        if (!resolved.isEmpty() && !resolved.endsWith(QLatin1Char('/')))
            resolved += QLatin1Char('/');
        resolved += component;
    }
    if (trailing && !resolved.endsWith(QLatin1Char('/')))
        resolved += QLatin1Char('/');
    return resolved;
}

} // namespace

PathLookupScope::PathLookupScope()
{
    if (!g_lookupIndex) {
        g_lookupIndex = new FolderIndex;
        m_bOwner = true;
    }
}

PathLookupScope::~PathLookupScope()
{
    if (m_bOwner) {
        delete g_lookupIndex;
        g_lookupIndex = nullptr;
    }
}

void SetTestInstallationFolder(const QString& folder) { TestInstallationFolder() = folder; }

QString InstallationFolder()
{
    const QString folder = KnownInstallationFolder();
    return folder.isEmpty() ? QStringLiteral("/") : folder;
}

QString JoinPath(const QString& folder, const QString& relative)
{
    qsizetype end = folder.size();
    while (end > 0 && IsSeparator(folder[end - 1]))
        --end;
    qsizetype start = 0;
    while (start < relative.size() && IsSeparator(relative[start]))
        ++start;
    if (end == 0 && folder.size() > 0)
        return QLatin1Char('/') + relative.mid(start);
    return folder.left(end) + QLatin1Char('/') + relative.mid(start);
}

QString ResolvePath(const QString& programPath) { return Resolve(programPath, true); }

QString ResolvePathAfresh(const QString& programPath) { return Resolve(programPath, false); }

void ForgetResolvedPaths()
{
    ComponentCache& cache = Components();
    const QMutexLocker locker(&cache.lock);
    cache.found.clear();
}

QString HomeFolder()
{
    if (const QString home = QFile::decodeName(qgetenv("HOME")); !home.isEmpty())
        return QDir::cleanPath(home);
    // The toolkit would give the root folder.
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir && *account->pw_dir)
        return QDir::cleanPath(QFile::decodeName(account->pw_dir));
    return QDir::homePath();
}

QString FileNameOf(const QString& programPath)
{
    qsizetype i = programPath.size();
    while (i > 0 && !IsSeparator(programPath[i - 1]))
        --i;
    return programPath.mid(i);
}

QString FolderOf(const QString& programPath)
{
    return programPath.left(programPath.size() - FileNameOf(programPath).size());
}
