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
    decltype(&xcb_send_event) sendEvent = nullptr;
    decltype(&xcb_get_setup) setup = nullptr;
    decltype(&xcb_setup_roots_iterator) roots = nullptr;

    bool Complete() const
    {
        return internAtom && internAtomReply && getProperty && getPropertyReply && propertyValue &&
               propertyValueLength && changeProperty && sendEvent && setup && roots;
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
        ResolveXcb(c.sendEvent, "xcb_send_event");
        ResolveXcb(c.setup, "xcb_get_setup");
        ResolveXcb(c.roots, "xcb_setup_roots_iterator");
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

struct StateAtoms {
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
};

// Looked up once, on the first window that needs them.
const StateAtoms* Atoms(const XcbCalls& x, xcb_connection_t* connection)
{
    static const StateAtoms atoms{Atom(x, connection, "_NET_WM_STATE"), Atom(x, connection, "_NET_WM_STATE_SKIP_TASKBAR")};
    return atoms.state != XCB_ATOM_NONE && atoms.skipTaskbar != XCB_ATOM_NONE ? &atoms : nullptr;
}

}  // namespace

void LeaveOutOfTaskbar(QWidget& window)
{
    xcb_connection_t* connection = XcbConnection();
    const XcbCalls* x = Calls();
    const StateAtoms* atoms = connection && x ? Atoms(*x, connection) : nullptr;
    if (!atoms)
        return;
    const xcb_atom_t state = atoms->state;
    const xcb_atom_t skipTaskbar = atoms->skipTaskbar;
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

void AskToLeaveOutOfTaskbar(QWidget& window)
{
    xcb_connection_t* connection = XcbConnection();
    const XcbCalls* x = Calls();
    const StateAtoms* atoms = connection && x ? Atoms(*x, connection) : nullptr;
    if (!atoms)
        return;
    const xcb_screen_t* screen = x->roots(x->setup(connection)).data;
    if (!screen)
        return;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = atoms->state;
    message.data.data32[0] = 1;  // add
    message.data.data32[1] = atoms->skipTaskbar;
    message.data.data32[3] = 1;  // from an application
    x->sendEvent(connection, 0, screen->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
}
