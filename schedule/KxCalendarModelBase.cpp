/*
 * Looks the controller up through the parent on each call, so reparenting the model changes its
 * controller.
 */
#include "KxCalendarModelBase.h"

#include "KxCalendarManagerBase.h"

KxCalendarModelBase::KxCalendarModelBase(QObject *parent)
    : QAbstractListModel(parent)
{
}

KxCalendarModelBase::~KxCalendarModelBase() = default;

KxCalendarManagerBase *KxCalendarModelBase::controller() const
{
    return qobject_cast<KxCalendarManagerBase *>(parent());
}
