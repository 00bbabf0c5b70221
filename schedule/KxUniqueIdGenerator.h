#pragma once

#include <QList>
#include <QMutex>
#include <QtGlobal>

// Process-wide source of small positive ids for pending dialogs. Released ids
// are handed out again, the one released longest ago first, so new numbers
// are made only while every earlier one is in use. Callable from any thread.
class KxUniqueIdGenerator
{
public:
    KxUniqueIdGenerator() = delete;

    [[nodiscard]] static quint64 registerId();
    // Gives an id back; an id that is not issued (never, or released already)
    // changes nothing.
    static void unregisterId(quint64 id);

private:
    friend class KxUniqueIdInspector; // read-only view for the tests

    static QMutex m_mutex;
    static quint64 m_uniqueId;            // last id made by counting; 0 before the first
    static QList<quint64> m_issuedIds;    // in use, in the order handed out
    static QList<quint64> m_releasedIds;  // waiting for reuse, oldest release first
};
