#include "screen.h"

#include <QGuiApplication>
#include <QScreen>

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
    g_nTestWidth = width > 0 ? width : 0;
    g_nTestHeight = height > 0 ? height : 0;
}

void PreferX11WindowSystem()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}
