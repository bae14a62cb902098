#pragma once
// Program paths are written the way the program's data names them, with '\' or '/' between
// components ("Data\English\T_Character\Standard\00.txt"). Every file access resolves them
// here, matching each component case-insensitively against what is on disk.
#include <QString>

// The folder of the running executable, absolute, ending in one '/'.
QString InstallationFolder();
// Tests run the program's windows from another folder; an empty one restores the real folder.
void SetTestInstallationFolder(const QString& folder);

// Joins a folder and a relative program path with exactly one separator between them.
QString JoinPath(const QString& folder, const QString& relative);

// Turns a program path into a native one. Each existing component is replaced by the first
// directory entry (in listing order) that equals it ignoring case; components that do not
// exist keep their spelling, and so do all components after them.
// Components once found are remembered, so a path already resolved costs no file-system call.
// A caller whose use of the result fails because it is not there calls ResolvePathAfresh, which
// lists every component again (and remembers what it finds then).
QString ResolvePath(const QString& programPath);
QString ResolvePathAfresh(const QString& programPath);
// Drops everything remembered (after the program removed or renamed files itself).
void ForgetResolvedPaths();

// The user's home folder: HOME, or the account's own where HOME is not set (a program started
// by a service or a launcher that clears its environment), never the root folder in its place.
QString HomeFolder();

// The last component of a program path, and everything before it (with its separator).
QString FileNameOf(const QString& programPath);
QString FolderOf(const QString& programPath);

// While one lives, the folder listings that resolving reads are kept and reused, for a burst of
// reads over many files in a tree that nothing changes meanwhile (the top list reading every
// user's records). Nested scopes share the outermost one's listings.
class PathLookupScope {
public:
    PathLookupScope();
    ~PathLookupScope();
    PathLookupScope(const PathLookupScope&) = delete;
    PathLookupScope& operator=(const PathLookupScope&) = delete;

private:
    bool m_bOwner = false;
};
