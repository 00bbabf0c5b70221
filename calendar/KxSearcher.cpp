#include "KxSearcher.h"

#include "KxCalendarManager.h"

KxSearcher::KxSearcher(QObject *parent)
    : QObject(parent)
{
}

KxSearcher::KxSearcher(KxCalendarManager *manager)
    : QObject(manager)
    , m_manager(manager)
{
}

KxCalendarManager *KxSearcher::manager() const
{
    return static_cast<KxCalendarManager *>(m_manager.data());
}
