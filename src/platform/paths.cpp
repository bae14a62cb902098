#include "paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <dirent.h>

namespace {

bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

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
    if (DIR* dir = opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData())) {
        while (const dirent* entry = readdir(dir)) {
            const QString candidate = QFile::decodeName(entry->d_name);
            const QString key = candidate.toCaseFolded();
            if (!entries.contains(key))  // of case twins the first listed wins, as without the index
                entries.insert(key, candidate);
        }
        closedir(dir);
    }
    return *g_lookupIndex->insert(folder, entries);
}

// The first entry of a folder, in listing order, that equals `name` ignoring case.
QString MatchInFolder(const QString& folder, const QString& name)
{
    if (g_lookupIndex)
        return IndexOf(folder).value(name.toCaseFolded());
    DIR* dir = opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return {};
    QString found;
    while (const dirent* entry = readdir(dir)) {
        const QString candidate = QFile::decodeName(entry->d_name);
        if (candidate.compare(name, Qt::CaseInsensitive) == 0) {
            found = candidate;
            break;
        }
    }
    closedir(dir);
    return found;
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

namespace {

QString& TestInstallationFolder()
{
    static QString folder;
    return folder;
}

} // namespace

void SetTestInstallationFolder(const QString& folder) { TestInstallationFolder() = folder; }

QString InstallationFolder()
{
    QString folder = TestInstallationFolder().isEmpty() ? QCoreApplication::applicationDirPath()
                                                        : TestInstallationFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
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

QString ResolvePath(const QString& programPath)
{
    if (programPath.isEmpty())
        return {};
    QString path = programPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));

    const bool absolute = path.startsWith(QLatin1Char('/'));
    const bool trailing = path.endsWith(QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    QString resolved = absolute ? QStringLiteral("/") : QString();
    bool matching = true;  // once a component is missing, the rest cannot exist either
    for (const QString& part : parts) {
        QString component = part;
        if (matching && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QString match = MatchInFolder(resolved, part);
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
