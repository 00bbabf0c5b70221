#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

#include "KxXcbAtom.h"
#include "KxXcbPing.h"

namespace {

// A window of a client of its own, standing in for the program's: it
// answers pings as Qt does (the message back to the root window) while
// `answering`, and can be destroyed while a ping waits.
class PingedWindow
{
public:
    PingedWindow()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_root = screen->root;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(m_connection, m_window);
        m_ping = KxTest::internAtom(m_connection, "_NET_WM_PING");
        QObject::connect(&m_reader, &QTimer::timeout, [this] { read(); });
        m_reader.start(10);
    }
    ~PingedWindow() { xcb_disconnect(m_connection); }

    QString id() const { return QString::number(m_window); }
    void destroy()
    {
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
    }
    bool answering = true;

private:
    void read()
    {
        while (xcb_generic_event_t *next = xcb_poll_for_event(m_connection)) {
            auto *message = reinterpret_cast<xcb_client_message_event_t *>(next);
            if (answering && (next->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->data.data32[0] == m_ping) {
                message->window = m_root;
                xcb_send_event(m_connection, 0, m_root,
                               XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                               reinterpret_cast<const char *>(message));
                xcb_flush(m_connection);
            }
            std::free(next);
        }
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_window = 0;
    xcb_atom_t m_ping = XCB_ATOM_NONE;
    QTimer m_reader;
};

} // namespace

// The virtual display that tests run on (run-on-xvfb.sh), and the tests'
// own window manager's part on it.
class TestVirtualDisplay : public QObject
{
    Q_OBJECT

private slots:
    void acceptsConnectionsOneAfterAnother();
    // A window that answers, one that stays silent, and one closed before
    // or while its ping waits: only the silent one counts as hung.
    void pingTellsHungFromGone_data();
    void pingTellsHungFromGone();
};

void TestVirtualDisplay::acceptsConnectionsOneAfterAnother()
{
    // Each connection is the only one, as when a test starts the program
    // after the last one ended: a server that resets when its last client
    // leaves drops a good share of these.
    int refused = 0;
    for (int i = 0; i < 1000; ++i) {
        xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection))
            ++refused;
        xcb_disconnect(connection);
    }
    QCOMPARE(refused, 0);
}

void TestVirtualDisplay::pingTellsHungFromGone_data()
{
    QTest::addColumn<bool>("answering");
    // -1: the window stays; 0: it goes before the ping; otherwise the ms
    // after which it goes while the ping waits.
    QTest::addColumn<int>("goesAfterMs");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("gone");
    QTest::newRow("answers") << true << -1 << true << false;
    QTest::newRow("silent") << false << -1 << false << false;
    QTest::newRow("gone before") << false << 0 << false << true;
    QTest::newRow("goes while waited for") << false << 300 << false << true;
}

void TestVirtualDisplay::pingTellsHungFromGone()
{
    QFETCH(bool, answering);
    QFETCH(int, goesAfterMs);
    QFETCH(bool, answered);
    QFETCH(bool, gone);
    KxTest::Pinger pinger;
    QVERIFY(pinger.isValid());
    PingedWindow window;
    window.answering = answering;
    if (goesAfterMs == 0)
        window.destroy();
    else if (goesAfterMs > 0)
        QTimer::singleShot(goesAfterMs, [&] { window.destroy(); });
    // The silent window is waited for to the end; the others end the wait
    // long before.
    const int timeout = answering || goesAfterMs >= 0 ? 60000 : 1000;
    QCOMPARE(pinger.answers(window.id(), timeout), answered);
    QVERIFY2(pinger.lastWindowGone() == gone, qPrintable(pinger.lastWait()));
}

// Without a GUI application: the test's own connection would keep the
// server from ever being without clients.
QTEST_GUILESS_MAIN(TestVirtualDisplay)
#include "tst_virtualdisplay.moc"
