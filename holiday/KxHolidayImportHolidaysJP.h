#pragma once

#include "KxHolidayImportHolidaysInCsv.h"

namespace KxHoliday {

// The national-holiday list that the Cabinet Office of Japan publishes as
// CSV (CP932), stored as Japanese holidays of Japan. Its rest days ("休日")
// are stored as substitute holidays ("振替休日").
class ImportHolidaysJP : public ImportHolidaysInCsv
{
    Q_OBJECT

public:
    explicit ImportHolidaysJP(QObject *parent = nullptr);
};

} // namespace KxHoliday
