/*
 * Returns the pinned time while a valid one is set, otherwise the system time; a read-write lock
 * guards the pinned value.
 */
#include "KxClock.h"

#include <QReadWriteLock>

namespace {
QReadWriteLock s_lock;
QDateTime s_fixed;
} // namespace

QDateTime KxClock::currentDateTime()
{
    QReadLocker locker(&s_lock);
    return s_fixed.isValid() ? s_fixed : QDateTime::currentDateTime();
}

QDate KxClock::currentDate()
{
    return currentDateTime().date();
}

void KxClock::setFixedDateTime(const QDateTime &dateTime)
{
    QWriteLocker locker(&s_lock);
    s_fixed = dateTime;
}
