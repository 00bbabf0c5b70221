#pragma once

#include "KxHolidayImportHolidaysInICalendar.h"

namespace KxHoliday {

// The federal-holiday calendar that the US Office of Personnel Management
// publishes as an iCalendar file, stored as English holidays of the United
// States.
class ImportHolidaysUS : public ImportHolidaysInICalendar
{
    Q_OBJECT

public:
    explicit ImportHolidaysUS(QObject *parent = nullptr);
};

} // namespace KxHoliday
