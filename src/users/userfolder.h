#pragma once
// Where a user's settings and record files live: the installation folder, "Users\" and the
// user name; with no name, "Users\" itself.
#include <QString>

// The user folder as a path ending in '/'. An existing folder is found whatever the case of
// its name, so "Bob" and "bob" share one folder. Empty for a name the user list refuses
// (UserList::IsInvalidName): such a name must never reach a path.
QString UserFolder(const QString& strUser);

// The settings file of the current user, "" when the name is refused (nothing is then read or
// written for it).
QString CurrentUserSettingsFile();
