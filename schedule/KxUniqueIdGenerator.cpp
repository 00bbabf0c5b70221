/*
 * Moves ids between an issued and a released list, both guarded by one mutex.
 */
#include "KxUniqueIdGenerator.h"

#include <QMutexLocker>

QMutex KxUniqueIdGenerator::m_mutex;
quint64 KxUniqueIdGenerator::m_uniqueId = 0;
QList<quint64> KxUniqueIdGenerator::m_issuedIds;
QList<quint64> KxUniqueIdGenerator::m_releasedIds;

quint64 KxUniqueIdGenerator::registerId()
{
    const QMutexLocker locker(&m_mutex);
    const quint64 id = m_releasedIds.isEmpty() ? ++m_uniqueId : m_releasedIds.takeFirst();
    m_issuedIds.append(id);
    return id;
}

void KxUniqueIdGenerator::unregisterId(quint64 id)
{
    const QMutexLocker locker(&m_mutex);
    const qsizetype index = m_issuedIds.indexOf(id);
    // Without this check, an id released twice would be queued twice and later handed to two
    // holders at once.
    if (index < 0)
        return;
    m_issuedIds.removeAt(index);
    m_releasedIds.append(id);
}
