#pragma once

// The X atoms the tests' own X clients send and compare (KxXcbClose.h,
// KxXcbPing.h).

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace KxTest {

// The atom of `name` on the connection's server (created if it has none
// yet); XCB_ATOM_NONE when the server did not answer.
inline xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

} // namespace KxTest
