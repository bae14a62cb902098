/*
 * Looks for a running session bus, then for a launcher that could start one, and sets a bus
 * address only when both are missing.
 */
#include "sessionbus.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray RuntimeFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // Without the variable, user 1000 gets /run/user/1000.
    return runtime.isEmpty() ? "/run/user/" + QByteArray::number(::getuid()) : runtime;
}

// The D-Bus library looks for dbus-launch in its own folder first, then along PATH.
bool BusLauncherInstalled()
{
    if (::access("/usr/bin/dbus-launch", X_OK) == 0)
        return true;
    const QList<QByteArray> folders = qgetenv("PATH").split(':');
    // An empty PATH entry is skipped, since joined to the name it would test /dbus-launch in the
    // root folder.
    for (const QByteArray& folder : folders)
        if (!folder.isEmpty() && ::access((folder + "/dbus-launch").constData(), X_OK) == 0)
            return true;
    return false;
}

}  // namespace

bool SessionBusRuns()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat st;
    // A plain file or folder named bus does not count, only a socket.
    return !runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &st) == 0 && S_ISSOCK(st.st_mode);
}

void NameUnstartableSessionBus()
{
    if (SessionBusRuns() || BusLauncherInstalled())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + RuntimeFolder() + "/bus");
}
