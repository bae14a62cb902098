#pragma once
// Frame tests run against the installation folder the build assembled (the real skin library).
#include "frame/Globals.h"

#include <QByteArray>
#include <QString>

inline void UseBuiltInstallation()
{
    g_strAppPath = QString::fromLocal8Bit(qgetenv("QUILLORA_INSTALL_DIR")) + QStringLiteral("/");
    g_rcScreen = {0, 0, 1023, 768};
}
