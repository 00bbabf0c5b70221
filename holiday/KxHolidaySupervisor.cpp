/*
 * Builds the facade on the first request and hands out the same pointer afterwards, and announces
 * changes of the text to QML.
 */
#include "KxHolidaySupervisor.h"

#include <QQuickItem>

#include "KxHolidayManager.h"

namespace KxHoliday {

KxHolidaySupervisor::KxHolidaySupervisor(QObject *parent)
    : QObject(parent)
{
}

KxHolidaySupervisor::~KxHolidaySupervisor() = default;

Manager *KxHolidaySupervisor::manager(QQuickItem *item)
{
    if (!m_manager)
        m_manager = new Manager(item, this);
    return m_manager;
}

Manager *KxHolidaySupervisor::manager()
{
    return manager(nullptr);
}

void KxHolidaySupervisor::setText(const QString &text)
{
    // Equal text stops here, so a two-way binding cannot loop.
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
}

} // namespace KxHoliday
