/*
 * Presets territory, language and the configured source address; reading the calendar is left to
 * the iCalendar base class.
 */
#include "KxHolidayImportHolidaysUS.h"

#include "KxHolidayConfig.h"

namespace KxHoliday {

ImportHolidaysUS::ImportHolidaysUS(QObject *parent)
    : ImportHolidaysInICalendar(parent)
{
    setTerritory(QLocale::UnitedStates);
    setLanguage(QLocale::English);
    setUrl(Config::instance()->webSourceUrl(QLocale::UnitedStates));
}

} // namespace KxHoliday
