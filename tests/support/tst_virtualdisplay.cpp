#include <QTest>

#include <xcb/xcb.h>

// The virtual display that tests run on (run-on-xvfb.sh).
class TestVirtualDisplay : public QObject
{
    Q_OBJECT

private slots:
    void acceptsConnectionsOneAfterAnother();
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

// Without a GUI application: the test's own connection would keep the
// server from ever being without clients.
QTEST_GUILESS_MAIN(TestVirtualDisplay)
#include "tst_virtualdisplay.moc"
