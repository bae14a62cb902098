#include "taskbar.h"

#include "xcb.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// The few connection calls needed.
struct XcbCalls {
    decltype(&xcb_intern_atom) internAtom = nullptr;
    decltype(&xcb_intern_atom_reply) internAtomReply = nullptr;
    decltype(&xcb_get_property) getProperty = nullptr;
    decltype(&xcb_get_property_reply) getPropertyReply = nullptr;
    decltype(&xcb_get_property_value) propertyValue = nullptr;
    decltype(&xcb_get_property_value_length) propertyValueLength = nullptr;
    decltype(&xcb_change_property) changeProperty = nullptr;

    bool Complete() const
    {
        return internAtom && internAtomReply && getProperty && getPropertyReply && propertyValue &&
               propertyValueLength && changeProperty;
    }
};

const XcbCalls* Calls()
{
    static const XcbCalls calls = [] {
        XcbCalls c;
        ResolveXcb(c.internAtom, "xcb_intern_atom");
        ResolveXcb(c.internAtomReply, "xcb_intern_atom_reply");
        ResolveXcb(c.getProperty, "xcb_get_property");
        ResolveXcb(c.getPropertyReply, "xcb_get_property_reply");
        ResolveXcb(c.propertyValue, "xcb_get_property_value");
        ResolveXcb(c.propertyValueLength, "xcb_get_property_value_length");
        ResolveXcb(c.changeProperty, "xcb_change_property");
        return c;
    }();
    return calls.Complete() ? &calls : nullptr;
}

xcb_atom_t Atom(const XcbCalls& x, xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        x.internAtomReply(connection, x.internAtom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

}  // namespace

void LeaveOutOfTaskbar(QWidget& window)
{
    xcb_connection_t* connection = XcbConnection();
    const XcbCalls* x = Calls();
    if (!connection || !x)
        return;
    static const xcb_atom_t state = Atom(*x, connection, "_NET_WM_STATE");
    static const xcb_atom_t skipTaskbar = Atom(*x, connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Added once: a window manager that keeps the state of a hidden window keeps the mark too.
    xcb_get_property_reply_t* reply =
        x->getPropertyReply(connection, x->getProperty(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool marked = false;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* atoms = static_cast<const xcb_atom_t*>(x->propertyValue(reply));
        const int count = x->propertyValueLength(reply) / 4;
        for (int i = 0; i < count && !marked; ++i)
            marked = atoms[i] == skipTaskbar;
    }
    std::free(reply);
    if (!marked)
        x->changeProperty(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skipTaskbar);
}
