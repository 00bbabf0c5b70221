// Asks an X window to close as a window manager's close button does: a
// WM_DELETE_WINDOW client message, which the program answers like a user's
// click on the title bar's close button.
#pragma once

#include <QString>

#include <cstring>

#include <xcb/xcb.h>

#include "KxXcbAtom.h"

namespace KxTest {

inline bool sendDeleteWindow(xcb_connection_t *connection, const QString &window)
{
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window.toUInt();
    event.type = internAtom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = internAtom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    return xcb_flush(connection) > 0;
}

} // namespace KxTest
