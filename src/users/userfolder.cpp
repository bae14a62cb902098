#include "users/userfolder.h"

#include "frame/Globals.h"
#include "platform/paths.h"
#include "users/UserList.h"

QString UserFolder(const QString& strUser)
{
    // A name the user list would refuse must never reach a path.
    if (UserList::IsInvalidName(strUser))
        return {};
    QString folder = ResolvePath(UserList(g_strAppPath).UserFolder(strUser));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString CurrentUserSettingsFile()
{
    const QString folder = UserFolder(g_strUserName);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("setting.ini");
}
