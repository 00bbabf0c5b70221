// Asks an X window to close as a window manager's close button does: a
// WM_DELETE_WINDOW client message, which the program answers like a user's
// click on the title bar's close button.
#pragma once

#include <QString>

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace KxTest {

inline bool sendDeleteWindow(xcb_connection_t *connection, const QString &window)
{
    const auto atom = [connection](const char *name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    };
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window.toUInt();
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    return xcb_flush(connection) > 0;
}

} // namespace KxTest
