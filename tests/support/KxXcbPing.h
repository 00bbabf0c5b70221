#pragma once

// The window manager's side of the X protocol that a hung program no longer
// answers: a _NET_WM_PING sent to a window comes back to the root window
// from the program's event loop. The test's display has no window manager,
// so the test asks itself.
//
//     KxTest::Pinger pinger;            // one connection of its own
//     QVERIFY(pinger.isValid());
//     QVERIFY2(pinger.answers(window, 20000), "the window does not answer");

#include <QElapsedTimer>
#include <QString>
#include <QTest>

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

#include "KxXcbAtom.h"

namespace KxTest {

class Pinger
{
public:
    Pinger()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_protocols = internAtom(m_connection, "WM_PROTOCOLS");
        m_ping = internAtom(m_connection, "_NET_WM_PING");
        // Qt sends the answer to the root window for clients that follow its
        // structure (or redirect it, as a window manager does).
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~Pinger() { xcb_disconnect(m_connection); }
    Pinger(const Pinger &) = delete;
    Pinger &operator=(const Pinger &) = delete;

    bool isValid() const { return !xcb_connection_has_error(m_connection) && m_ping != XCB_ATOM_NONE; }

    // Whether the program of the window (an X window id as xdotool prints
    // it) answers within `timeout` ms; the test's own event loop runs
    // meanwhile, so that it goes on reading the program's error channel.
    bool answers(const QString &window, int timeout)
    {
        const uint32_t serial = ++m_serial;
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window.toUInt();
        event.type = m_protocols;
        event.data.data32[0] = m_ping;
        event.data.data32[1] = serial;
        event.data.data32[2] = event.window;
        xcb_send_event(m_connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_flush(m_connection);
        bool answered = false;
        QElapsedTimer waited;
        waited.start();
        while (!answered && !xcb_connection_has_error(m_connection)) {
            while (xcb_generic_event_t *next = xcb_poll_for_event(m_connection)) {
                if ((next->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                    const auto *reply = reinterpret_cast<const xcb_client_message_event_t *>(next);
                    answered = answered
                               || (reply->type == m_protocols && reply->data.data32[0] == m_ping
                                   && reply->data.data32[1] == serial && reply->data.data32[2] == event.window);
                }
                std::free(next);
            }
            if (answered || waited.elapsed() > timeout)
                break;
            QTest::qWait(20);
        }
        return answered;
    }

private:
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_ping = XCB_ATOM_NONE;
    uint32_t m_serial = 0;
};

} // namespace KxTest
