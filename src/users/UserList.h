#pragma once
// The user list `User.ini` in the installation folder and the user folders under "Users\".
// A user is a name; names compare ignoring case and are stored as typed. The file holds one
// line per user, the name followed by ";" (anything after it is kept as it is); empty lines and
// lines without ";" are skipped and dropped whenever the file is rewritten. A line whose name
// could not be a folder of its own is no user here, but it is kept as it stands.
#include <QString>
#include <optional>
#include <QStringList>

class UserList {
public:
    // appPath: the installation folder, ending in a separator.
    explicit UserList(QString appPath);

    // The names in file order (names that could not be a folder are left out).
    QStringList Names() const;
    bool IsUserExist(const QString& name) const;

    enum class AddResult { Added, AlreadyThere, Failed, NotWritten };
    // Appends the name and makes sure its folder exists. Failed when the name cannot have a folder
    // of its own (a refused name, or a file of that name under "Users") or cannot be written in
    // the list's code page as itself; NotWritten when the folder cannot be made or the list
    // cannot be read or written (noted in TakeSaveFailures). Either way the list stays as it was.
    AddResult AddUser(const QString& name);

    // Removes every line of that name and the user's folder with the files directly in it.
    // False when no line of that name was listed, or when the list could not be read (noted in
    // TakeSaveFailures). `failure` receives the description of a file that could not be deleted.
    bool DeleteUser(const QString& name, QString* failure = nullptr);

    // Makes the user's folder (and "Users" itself) when missing; false when it cannot be made
    // (the failure is noted) or a file stands at its place.
    bool EnsureUserFolder(const QString& name) const;

    // The folder of a user ("Users\" alone for the empty name), as a program path.
    QString UserFolder(const QString& name) const;

    // A name that holds one of ? * ; : / \ < > " is refused, and so is one that could not be a
    // folder of its own: ".", "..", only dots, ending in a dot or a blank, or holding a control
    // character.
    static bool IsInvalidName(const QString& name);

private:
    struct Line {
        QByteArray bytes;  // the line as stored, kept byte for byte on rewrite
        QString name;
        bool listed = true;  // false for a name that cannot be a folder: kept, never listed
    };
    // The user lines; a missing list has none. Nothing when the list is there but could not
    // be read: a rewrite must then leave it alone, and says so in TakeSaveFailures.
    std::optional<QList<Line>> ReadLinesForRewrite() const;
    QList<Line> ReadUserLines() const;
    static QList<Line> ParseLines(const QByteArray& bytes);
    bool WriteUserLines(const QList<Line>& lines) const;
    QString ListFile() const;
    QString WorkFile() const;
    QString UsersFolder() const;

    QString m_strAppPath;
};
