/*
 * Marks windows for the taskbar to leave out, brings another program's window forward and calls
 * off window moves, all through X properties and messages to the window manager. Every public
 * function first needs the connection and a complete table of xcb calls, and does nothing where
 * either is missing. State is read with Values, which waits for the server's answer; requests go
 * out through AskWindowManager, which hears no answer. The call table and the atoms of the mark
 * are looked up on first use and kept.
 */
#include "taskbar.h"

#include "xcb.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

// The few connection calls needed.
struct XcbCalls {
    // decltype takes only the signature from the header, so these members make no link-time
    // reference to libxcb.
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
    decltype(&xcb_flush) flush = nullptr;

    // One missing function makes the whole table unusable, so callers need not test single
    // pointers. A member added above has to be added here and in Calls too.
    bool Complete() const
    {
        return internAtom && internAtomReply && getProperty && getPropertyReply && propertyValue &&
               propertyValueLength && changeProperty && sendEvent && setup && roots && flush;
    }
};

const XcbCalls* Calls()
{
    // Filled on the first call only. An incomplete table is kept as well, so after a failed lookup
    // every later call gives null.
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
        ResolveXcb(c.flush, "xcb_flush");
        return c;
    }();
    return calls.Complete() ? &calls : nullptr;
}

xcb_atom_t Atom(const XcbCalls& x, xcb_connection_t* connection, const char* name)
{
    // The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE here means that
    // the request failed, not that no window manager uses the name.
    xcb_intern_atom_reply_t* reply =
        x.internAtomReply(connection, x.internAtom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    // xcb hands replies over to the caller, to be released with free; a null reply is harmless
    // there.
    std::free(reply);
    return atom;
}

// The 32-bit values of a window's property; empty when it has none.
std::vector<uint32_t> Values(const XcbCalls& x, xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                             xcb_atom_t type)
{
    std::vector<uint32_t> values;
    // The first 0 keeps the property in place after the read. Offset and length count 4-byte
    // units, so at most 65536 values are fetched.
    xcb_get_property_reply_t* reply =
        x.getPropertyReply(connection, x.getProperty(connection, 0, window, property, type, 0, 65536), nullptr);
    // A missing property comes back with format 0, and one of another type with its own type and
    // no data; both give the empty list.
    if (reply && reply->format == 32 && reply->type == type) {
        const auto* data = static_cast<const uint32_t*>(x.propertyValue(reply));
        // The length is in bytes: 12 bytes make 3 values. They are copied out because the data
        // lies inside the reply freed below.
        values.assign(data, data + x.propertyValueLength(reply) / 4);
    }
    std::free(reply);
    return values;
}

// A request to the window manager about a window: a message of the given type to the root
// window, with up to five values.
void AskWindowManager(const XcbCalls& x, xcb_connection_t* connection, const xcb_screen_t& screen, xcb_window_t window,
                      xcb_atom_t type, std::initializer_list<uint32_t> data)
{
    // Zeroed first, so values the caller does not give go out as 0.
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy_n(data.begin(), std::min<size_t>(data.size(), 5), message.data.data32);
    // The message goes to the root window but names the window it is about in its own field. The
    // two masks pick out the clients watching the root's children, among them the window manager.
    x.sendEvent(connection, 0, screen.root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                reinterpret_cast<const char*>(&message));
}

// What marking a window takes: the connection, its calls and the two atoms of the mark.
struct Marking {
    xcb_connection_t* connection = nullptr;
    const XcbCalls* x = nullptr;
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
};

// The atoms are looked up once, for the first window marked; nothing off X.
std::optional<Marking> MarkingOnX()
{
    xcb_connection_t* connection = XcbConnection();
    const XcbCalls* x = Calls();
    // Tested before the static below is set, so a call made too early does not fix an empty
    // marking for good.
    if (!connection || !x)
        return std::nullopt;
    static const Marking marking{connection, x, Atom(*x, connection, "_NET_WM_STATE"),
                                 Atom(*x, connection, "_NET_WM_STATE_SKIP_TASKBAR")};
    // Atoms that could not be had stay so in the static, and each later call ends here as well.
    if (marking.state == XCB_ATOM_NONE || marking.skipTaskbar == XCB_ATOM_NONE)
        return std::nullopt;
    return marking;
}

}  // namespace

void LeaveOutOfTaskbar(QWidget& window)
{
    const std::optional<Marking> m = MarkingOnX();
    if (!m)
        return;
    // winId creates the native window when there is none yet, so the mark can be set before the
    // first show.
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Added once: a window manager that keeps the state of a hidden window keeps the mark too.
    const std::vector<uint32_t> states = Values(*m->x, m->connection, id, m->state, XCB_ATOM_ATOM);
    // Appending adds one 32-bit atom behind the states already there; replacing would wipe them.
    if (std::find(states.begin(), states.end(), m->skipTaskbar) == states.end())
        m->x->changeProperty(m->connection, XCB_PROP_MODE_APPEND, id, m->state, XCB_ATOM_ATOM, 32, 1, &m->skipTaskbar);
}

// Sends a request instead of writing the property, since the state of a mapped window is the
// window manager's to change.
void AskToLeaveOutOfTaskbar(QWidget& window)
{
    const std::optional<Marking> m = MarkingOnX();
    if (!m)
        return;
    // The iterator starts at the display's first screen, and it is that screen's root window which
    // gets the message.
    const xcb_screen_t* screen = m->x->roots(m->x->setup(m->connection)).data;
    if (!screen)
        return;
    // Add the mark, asked by an application.
    AskWindowManager(*m->x, m->connection, *screen, static_cast<xcb_window_t>(window.winId()), m->state,
                     {1, m->skipTaskbar, 0, 1});
}

// True means that a window was found and the request sent, not that the window manager has carried
// it out.
bool BringForwardWindowOf(qint64 pid)
{
    xcb_connection_t* connection = XcbConnection();
    const XcbCalls* x = Calls();
    if (!connection || !x || pid <= 0)
        return false;
    const xcb_screen_t* screen = x->roots(x->setup(connection)).data;
    if (!screen)
        return false;
    const xcb_atom_t clients = Atom(*x, connection, "_NET_CLIENT_LIST");
    const xcb_atom_t wmPid = Atom(*x, connection, "_NET_WM_PID");
    const xcb_atom_t active = Atom(*x, connection, "_NET_ACTIVE_WINDOW");
    if (clients == XCB_ATOM_NONE || wmPid == XCB_ATOM_NONE || active == XCB_ATOM_NONE)
        return false;
    // The window manager keeps this list on the root window. Each window costs one more round trip
    // until the first match ends the search.
    for (const uint32_t window : Values(*x, connection, screen->root, clients, XCB_ATOM_WINDOW)) {
        const std::vector<uint32_t> owner = Values(*x, connection, window, wmPid, XCB_ATOM_CARDINAL);
        // A window that does not tell its process is passed over.
        if (owner.empty() || owner.front() != uint32_t(pid))
            continue;
        // Asked as a taskbar asks when its button is clicked (source 2), as the learner asked
        // for it: the window manager shows the window, restored when it was minimised, and gives
        // it the focus.
        AskWindowManager(*x, connection, *screen, window, active, {2, XCB_CURRENT_TIME});
        // Requests gather in xcb's buffer; without the flush this one could lie there until
        // something else sends it.
        x->flush(connection);
        return true;
    }
    return false;
}

void CancelWindowManagerMove(QWidget& window)
{
    xcb_connection_t* connection = XcbConnection();
    const XcbCalls* x = Calls();
    if (!connection || !x)
        return;
    const xcb_screen_t* screen = x->roots(x->setup(connection)).data;
    if (!screen)
        return;
    // Looked up at the first call that has a connection and a screen, then kept.
    static const xcb_atom_t moveResize = Atom(*x, connection, "_NET_WM_MOVERESIZE");
    if (moveResize == XCB_ATOM_NONE)
        return;
    // The message's third value is the direction, where 11 stands for cancel. Position and button
    // mean nothing then and stay 0; the last 1 names an application as the source.
    constexpr uint32_t cancel = 11;
    AskWindowManager(*x, connection, *screen, static_cast<xcb_window_t>(window.winId()), moveResize,
                     {0, 0, cancel, 0, 1});
    x->flush(connection);
}
