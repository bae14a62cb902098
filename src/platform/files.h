#pragma once
// File and folder services. Every path is a program path (see paths.h).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A regular file (not a folder); false for "".
bool FileExists(const QString& path);
// A file or a folder; false for "".
bool PathExists(const QString& path);
bool FolderExists(const QString& path);

// Names of the regular files directly in a folder whose names match a wildcard pattern
// ("*.txt", "??.dat") ignoring case, in file-system order. Empty when the folder is missing.
QStringList ListFiles(const QString& folder, const QString& pattern = QStringLiteral("*"));
// Names of the sub-folders directly in a folder, in file-system order ("." and ".." left out).
QStringList ListFolders(const QString& folder);
// Names as a chooser lists them: by name, ignoring case (the file system's own order is no order
// on this system, and a learner looks for lesson 2 after lesson 1).
QStringList InNameOrder(QStringList names);

// What tells one version of a file from another: device, inode, size and modification time.
// Nothing for a missing path or one that is not a regular file.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> StampOf(const QString& path);

// The whole file, or nothing when it cannot be read.
std::optional<QByteArray> ReadWholeFile(const QString& path);
// At most `bytes` bytes from the start of a file (all of a shorter one), or nothing when it
// cannot be read: for what is found at a file's head, without reading a huge file whole.
std::optional<QByteArray> ReadFileHead(const QString& path, qint64 bytes);
// The same for a native path taken exactly as given (one the user picked in a file dialog):
// no case matching, and '\' is part of a name. A file larger than kLargestPickedFile is not read:
// no text to type comes near it, and reading a wrong pick (a disk image, a long log) whole
// would hold the program up or exhaust its memory.
std::optional<QByteArray> ReadFileExactly(const QString& nativePath);
constexpr qint64 kLargestPickedFile = qint64(16) << 20;

// Replaces a file: writes the bytes to a work file, checks every write and the close,
// then renames the work file over the target. On any failure the work file is removed, the old
// file stays as it was and the failure is noted (NoteSaveFailure). The work file defaults to the
// target's name with ".tmp" appended; workPath names another (in the same folder, so the rename
// cannot cross file systems). Whatever stands at the work file's name (what a copy killed
// mid-save left, a link, a named pipe) is removed, never written through; a folder there fails
// the save. The work file's content is flushed to the disk before the rename. A link at the
// target's name is replaced by the new file (with the usual permissions); what it led to stays.
bool ReplaceFile(const QString& path, const QByteArray& data, const QString& workPath = {});
// The same for a native path taken exactly as given (one the user picked in a file dialog).
// Its work file is made new (see OpenNewWorkFile): a file at the usual work name may be the
// learner's own. A failure is not noted: the caller tells the learner there and then.
bool ReplaceFileExactly(const QString& nativePath, const QByteArray& data);
// A work file of its own beside a native target the learner chose: created, never one that is
// there (which may be a file of the learner's, or a link): "<target>.tmp", or "<target>.<n>.tmp"
// while such names are taken. The open descriptor, or -1 with errno set; its name in *work.
int OpenNewWorkFile(const QByteArray& target, QByteArray* work);

// Saves that failed, noted as they happen, so that the road that saved (leaving a drill, logging
// out) can tell the learner once which files kept their old content and why.
struct SaveFailure {
    QString path;   // the file or folder that could not be written, as a native path
    int error = 0;  // the system's error number
};
void NoteSaveFailure(const QString& path, int error);
// What was noted since the last call, each file once; the list is emptied.
std::vector<SaveFailure> TakeSaveFailures();
// Why a file could not be written, in the learner's words: "the disk is full", ...
QString SaveErrorText(int error);

bool RemoveFile(const QString& path);
// Creates a folder (not its parents); true when it exists afterwards. On failure errno tells why.
bool MakeFolder(const QString& path);

// Removes the regular files directly inside `folder` (sub-folders stay) and then the folder
// itself. Refuses (and touches nothing) unless the folder resolves to a real folder that is a
// direct child of `parent`, so a hostile or broken name can never reach the parent or anything
// outside it. A link directly in `parent` at the folder's place is removed itself, and nothing it
// leads to. When a file cannot be removed, `failure` receives the system's description of the
// first such error. True when the folder is gone afterwards.
bool RemoveFolderWithFiles(const QString& folder, const QString& parent, QString* failure = nullptr);
