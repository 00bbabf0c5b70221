#pragma once

// The window manager's side of the X protocol that a hung program no longer
// answers: a _NET_WM_PING sent to a window comes back to the root window
// from the program's event loop. The test's display has no window manager,
// so the test asks itself.
//
//     KxTest::Pinger pinger;            // one connection of its own
//     QVERIFY(pinger.isValid());
//     QVERIFY2(pinger.answers(window, 20000, program->processId()), qPrintable(pinger.lastWait()));

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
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
        // The X server carries the ping both ways: the process at the other
        // end of the connection's local socket.
        ucred peer{};
        socklen_t size = sizeof peer;
        if (getsockopt(xcb_get_file_descriptor(m_connection), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0)
            m_server = peer.pid;
    }
    ~Pinger() { xcb_disconnect(m_connection); }
    Pinger(const Pinger &) = delete;
    Pinger &operator=(const Pinger &) = delete;

    bool isValid() const { return !xcb_connection_has_error(m_connection) && m_ping != XCB_ATOM_NONE; }

    // Whether the program of the window (an X window id as xdotool prints
    // it) answers within `timeout` ms; the test's own event loop runs
    // meanwhile, so that it goes on reading the program's error channel.
    // A window that is destroyed before it answers (the program closed it,
    // with the ping already on its way) ends the wait: lastWindowGone().
    //
    // With the program's process id, time in which the machine gave no
    // processor to the program, to its X server or to the test does not
    // count: beside a busy loop on every core any of them can wait for one
    // longer than a user would wait for an answer, while a hung program,
    // blocked or busy, hangs whether or not the others run. It is the
    // longest wait for a processor of any of their threads (Linux's
    // schedstat). Even so the wait ends after ten times `timeout`.
    bool answers(const QString &window, int timeout, qint64 pid = 0)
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
        const QList<qint64> processes = {pid, m_server, QCoreApplication::applicationPid()};
        const QHash<QString, ThreadTimes> before = threadTimes(pid > 0 ? processes : QList<qint64>());
        // Told of the window's end from here on; one that has gone already
        // refuses the request.
        const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_generic_error_t *missing = xcb_request_check(
            m_connection, xcb_change_window_attributes_checked(m_connection, event.window, XCB_CW_EVENT_MASK, &structure));
        m_lastWindowGone = missing != nullptr;
        std::free(missing);
        xcb_send_event(m_connection, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_flush(m_connection);
        bool answered = false;
        QElapsedTimer waited;
        waited.start();
        qint64 starved = 0;
        while (!answered && !m_lastWindowGone && !xcb_connection_has_error(m_connection)) {
            while (xcb_generic_event_t *next = xcb_poll_for_event(m_connection)) {
                if ((next->response_type & 0x7f) == XCB_DESTROY_NOTIFY)
                    m_lastWindowGone = m_lastWindowGone
                                       || reinterpret_cast<const xcb_destroy_notify_event_t *>(next)->window
                                              == event.window;
                if ((next->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                    const auto *reply = reinterpret_cast<const xcb_client_message_event_t *>(next);
                    answered = answered
                               || (reply->type == m_protocols && reply->data.data32[0] == m_ping
                                   && reply->data.data32[1] == serial && reply->data.data32[2] == event.window);
                }
                std::free(next);
            }
            if (pid > 0)
                starved = longestWaitMs(threadTimes(processes), before);
            if (answered || m_lastWindowGone || waited.elapsed() > 10LL * timeout || waited.elapsed() - starved > timeout)
                break;
            QTest::qWait(20);
        }
        // What the program did meanwhile: its main thread's time on a
        // processor, and all its threads'.
        const QHash<QString, ThreadTimes> after = threadTimes({pid});
        const QString main = QStringLiteral("%1/%1").arg(pid);
        qint64 ran = 0;
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            ran += it.value().run - before.value(it.key()).run;
        m_lastWaitMs = waited.elapsed();
        m_lastWait = QStringLiteral("%1 in %2 ms, %3 ms of them without a processor; the program's main "
                                    "thread ran %4 ms, all its threads %5 ms")
                         .arg(answered          ? QStringLiteral("answered")
                              : m_lastWindowGone ? QStringLiteral("the window went")
                                                 : QStringLiteral("no answer"))
                         .arg(waited.elapsed())
                         .arg(starved)
                         .arg((after.value(main).run - before.value(main).run) / 1000000)
                         .arg(ran / 1000000);
        return answered;
    }

    // How the last ping went, for a failure message, and how long it took.
    QString lastWait() const { return m_lastWait; }
    qint64 lastWaitMs() const { return m_lastWaitMs; }
    // Whether the window of the last ping was destroyed before it answered.
    bool lastWindowGone() const { return m_lastWindowGone; }

private:
    // How long, in nanoseconds, a thread has run on a processor and waited
    // for one since it started (Linux's schedstat).
    struct ThreadTimes
    {
        qint64 run = 0;
        qint64 wait = 0;
    };

    // Those of every thread of the processes, by "process/thread".
    static QHash<QString, ThreadTimes> threadTimes(const QList<qint64> &processes)
    {
        QHash<QString, ThreadTimes> times;
        for (const qint64 process : processes) {
            if (process <= 0)
                continue;
            const QString tasks = QStringLiteral("/proc/%1/task").arg(process);
            for (const QString &thread : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile stat(tasks + QLatin1Char('/') + thread + QStringLiteral("/schedstat"));
                if (!stat.open(QIODevice::ReadOnly))
                    continue;
                const QList<QByteArray> fields = stat.readAll().split(' ');
                times.insert(QString::number(process) + QLatin1Char('/') + thread,
                             {fields.value(0).toLongLong(), fields.value(1).toLongLong()});
            }
        }
        return times;
    }

    // The longest any thread has waited for a processor between `before`
    // and `now`, in milliseconds; a thread started since counts from 0.
    static qint64 longestWaitMs(const QHash<QString, ThreadTimes> &now, const QHash<QString, ThreadTimes> &before)
    {
        qint64 longest = 0;
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            longest = std::max(longest, it.value().wait - before.value(it.key()).wait);
        return longest / 1000000;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_ping = XCB_ATOM_NONE;
    qint64 m_server = 0;
    uint32_t m_serial = 0;
    QString m_lastWait;
    qint64 m_lastWaitMs = 0;
    bool m_lastWindowGone = false;
};

} // namespace KxTest
