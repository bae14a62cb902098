#pragma once
// The toolkit's connection to the X server, and functions of the connection library that the
// toolkit has loaded already: nothing new is linked in, and headless runs need none.
#include <QtGui/qguiapplication_platform.h>

// The connection; null when the program does not run on X.
xcb_connection_t* XcbConnection();

// A function of the connection library by name; null where the library is not loaded.
void* XcbFunction(const char* name);

template <typename Fn>
void ResolveXcb(Fn& fn, const char* name)
{
    fn = reinterpret_cast<Fn>(XcbFunction(name));
}
