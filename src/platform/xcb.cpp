/*
 * Hands out the toolkit's X connection and looks up functions of libxcb by name at run time, with
 * null when either is missing.
 */
#include "xcb.h"

#include <QGuiApplication>

#include <dlfcn.h>

xcb_connection_t* XcbConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void* XcbFunction(const char* name)
{
    // The lookup runs once, and RTLD_NOLOAD only finds a library already in the process, so a null
    // result stays for the whole run.
    static void* const library = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    return library ? ::dlsym(library, name) : nullptr;
}
