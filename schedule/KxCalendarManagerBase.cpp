/*
 * Counts open busy scopes on the controller and signals only the changes between idle and busy;
 * entry models are reached through the slot lookup of the derived controller.
 */
#include "KxCalendarManagerBase.h"

#include "KxDateInfo.h"

KxCalendarManagerBase::BusyScope::BusyScope(KxCalendarManagerBase *manager)
    : m_manager(manager)
{
    // Nested scopes only count: 0, 1, 2, 1, 0 emits true once and false once.
    if (m_manager && m_manager->m_busy++ == 0)
        emit m_manager->busyChanged(true);
}

KxCalendarManagerBase::BusyScope::~BusyScope()
{
    // The controller may have gone while the event loop ran inside the scope.
    if (m_manager && --m_manager->m_busy == 0)
        emit m_manager->busyChanged(false);
}

KxCalendarManagerBase::KxCalendarManagerBase(QObject *parent)
    : QObject(parent)
{
}

KxCalendarManagerBase::~KxCalendarManagerBase() = default;

KxTimeModel *KxCalendarManagerBase::getTimeModel(const QDate &date, KxDefs::DateInfoTypes kinds)
{
    const KxDateInfo *dateInfo = getDateInfo(date, kinds);
    return dateInfo ? dateInfo->timeModel() : nullptr;
}

void KxCalendarManagerBase::checkMenuEnabled()
{
}
