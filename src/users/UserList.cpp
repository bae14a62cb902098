#include "UserList.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <QByteArrayList>

#include <cerrno>

namespace {

bool SameName(const QString& a, const QString& b) { return a.toLower() == b.toLower(); }

// The list is kept in the code page: a name that does not come back from it as itself would be
// listed as another name (a "?" in place of each character it lacks).
bool FitsCodePage(const QString& name) { return FromAnsi(ToAnsi(name)) == name; }

} // namespace

UserList::UserList(QString appPath) : m_strAppPath(std::move(appPath)) {}

QString UserList::ListFile() const { return m_strAppPath + QStringLiteral("User.ini"); }
QString UserList::WorkFile() const { return m_strAppPath + QStringLiteral("tmp.ini"); }
QString UserList::UsersFolder() const { return m_strAppPath + QStringLiteral("Users"); }
QString UserList::UserFolder(const QString& name) const
{
    return m_strAppPath + QStringLiteral("Users\\") + name;
}

bool UserList::IsInvalidName(const QString& name)
{
    static const QString refused = QStringLiteral("?*;:/\\<>\"");
    bool onlyDots = true;
    for (QChar c : name) {
        if (refused.contains(c) || c.category() == QChar::Other_Control)
            return true;
        onlyDots = onlyDots && c == QLatin1Char('.');
    }
    if (name.isEmpty())
        return false;
    return onlyDots || name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '));
}

QList<UserList::Line> UserList::ParseLines(const QByteArray& bytes)
{
    QList<Line> lines;
    // An editor may put the UTF-8 byte-order mark in front; read as part of the first name, it
    // made that user another one, with an empty folder of its own.
    for (QByteArray raw : WithoutUtf8Mark(bytes).split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        const qsizetype semicolon = raw.indexOf(';');
        if (semicolon < 0)
            continue;
        QString name = FromAnsi(raw.left(semicolon));
        // A name that cannot be a folder of its own would lead outside "Users": no user, but the
        // line stays in the list as another version of the program may have written it.
        const bool listed = !name.isEmpty() && !IsInvalidName(name);
        lines.append({raw, std::move(name), listed});
    }
    return lines;
}

std::optional<QList<UserList::Line>> UserList::ReadLinesForRewrite() const
{
    if (!PathExists(ListFile()))
        return QList<Line>();
    errno = 0;
    const auto bytes = ReadWholeFile(ListFile());
    if (!bytes) {
        // A folder in its place, or a file that cannot be read: what it lists is unknown.
        const int error = FolderExists(ListFile()) ? EISDIR : errno != 0 ? errno : EIO;
        NoteSaveFailure(ResolvePath(ListFile()), error);
        return std::nullopt;
    }
    return ParseLines(*bytes);
}

QList<UserList::Line> UserList::ReadUserLines() const
{
    QList<Line> lines;
    if (const auto bytes = ReadWholeFile(ListFile()))
        lines = ParseLines(*bytes);
    return lines;
}

bool UserList::WriteUserLines(const QList<Line>& lines) const
{
    QByteArray out;
    // A name whose code-page bytes begin as the mark does (a rare Chinese character first) would
    // be read back as the mark and lose them: an empty line in front keeps it whole, and every
    // reader skips empty lines.
    if (!lines.isEmpty() && lines.front().bytes.startsWith(kUtf8Mark))
        out += "\r\n";
    for (const Line& line : lines)
        out += line.bytes + "\r\n";
    return ReplaceFile(ListFile(), out, WorkFile());
}

QStringList UserList::Names() const
{
    QStringList names;
    for (const Line& line : ReadUserLines())
        if (line.listed)
            names.append(line.name);
    return names;
}

bool UserList::IsUserExist(const QString& name) const
{
    for (const Line& line : ReadUserLines())
        if (line.listed && SameName(line.name, name))
            return true;
    return false;
}

namespace {

bool MakeFolderNoted(const QString& folder)
{
    if (FolderExists(folder))
        return true;
    if (MakeFolder(folder))
        return true;
    const int error = errno;
    NoteSaveFailure(ResolvePath(folder), error);
    return false;
}

} // namespace

bool UserList::EnsureUserFolder(const QString& name) const
{
    if (IsInvalidName(name))
        return false;
    const QString folder = UserFolder(name);
    // A file of the user's name is no folder: everything saved "in" it would be lost.
    if (PathExists(folder) && !FolderExists(folder))
        return false;
    return MakeFolderNoted(UsersFolder()) && MakeFolderNoted(folder);
}

UserList::AddResult UserList::AddUser(const QString& name)
{
    if (name.isEmpty() || IsInvalidName(name) || !FitsCodePage(name))
        return AddResult::Failed;
    std::optional<QList<Line>> listed = ReadLinesForRewrite();
    if (!listed)
        return AddResult::NotWritten;
    QList<Line>& lines = *listed;
    for (const Line& line : lines)
        if (line.listed && SameName(line.name, name))
            return AddResult::AlreadyThere;
    const QString folder = UserFolder(name);
    if (PathExists(folder) && !FolderExists(folder))
        return AddResult::Failed;
    // The folder first: a listed user without a folder to keep records in is worse than none.
    if (!EnsureUserFolder(name))
        return AddResult::NotWritten;
    lines.append({ToAnsi(name) + ';', name, true});
    return WriteUserLines(lines) ? AddResult::Added : AddResult::NotWritten;
}

bool UserList::DeleteUser(const QString& name, QString* failure)
{
    std::optional<QList<Line>> listed = ReadLinesForRewrite();
    if (!listed)
        return false;
    QList<Line>& lines = *listed;
    const qsizetype before = lines.size();
    lines.removeIf([&](const Line& line) { return line.listed && SameName(line.name, name); });
    if (lines.size() == before)
        return false;
    if (!WriteUserLines(lines))
        return false;
    if (!IsInvalidName(name))
        RemoveFolderWithFiles(UserFolder(name), UsersFolder(), failure);
    return true;
}
