/*
 * Reports the primary screen's place and size, and checks or chooses the display platform from the
 * environment. The size and place are asked of Qt on each call and are 0 without a screen; a test
 * size replaces the size but not the place.
 */
#include "screen.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cstring>

namespace {
int g_nTestWidth = 0;
int g_nTestHeight = 0;
}

int ScreenWidth()
{
    if (g_nTestWidth > 0)
        return g_nTestWidth;
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int ScreenHeight()
{
    if (g_nTestHeight > 0)
        return g_nTestHeight;
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

int ScreenLeft()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().x() : 0;
}

int ScreenTop()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().y() : 0;
}

void SetTestScreenSize(int width, int height)
{
    // Each side is replaced on its own: 800, 0 fakes the width and keeps the real height. Negative
    // values count as 0.
    g_nTestWidth = width > 0 ? width : 0;
    g_nTestHeight = height > 0 ? height : 0;
}

void PreferX11WindowSystem()
{
    // Qt tries the platforms in this list from left to right, and reads it while the application
    // object is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

QString MissingDisplayMessage(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return {};
    // A Wayland compositor's socket is found under its default name when none is given.
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    // An absolute name is taken as it is; another is looked up in the runtime folder, so wayland-0
    // becomes /run/user/1000/wayland-0 there. With no such folder it counts as missing.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (wayland.startsWith(QLatin1Char('/')) ? QFileInfo::exists(wayland)
                                             : !runtime.isEmpty() && QFileInfo::exists(runtime + QLatin1Char('/') + wayland))
        return {};
    return QStringLiteral("Quillora: there is no display to show its windows on (neither DISPLAY nor a Wayland "
                          "display is set); start it from the desktop.");
}
