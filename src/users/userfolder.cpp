#include "users/userfolder.h"

#include "frame/Globals.h"
#include "platform/paths.h"

namespace {

bool IsSingleFolderName(const QString& name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() == 0)
            return false;
    }
    return true;
}

} // namespace

QString UserFolder(const QString& strUser)
{
    if (!IsSingleFolderName(strUser))
        return {};
    QString relative = QStringLiteral("Users");
    if (!strUser.isEmpty())
        relative += QLatin1Char('\\') + strUser;
    QString folder = ResolvePath(JoinPath(g_strAppPath, relative));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
