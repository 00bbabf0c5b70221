/*
 * Presets the CSV reader for one country's list; the parsing stays in the base class.
 */
#include "KxHolidayImportHolidaysJP.h"

#include "KxHolidayConfig.h"

namespace KxHoliday {

ImportHolidaysJP::ImportHolidaysJP(QObject *parent)
    : ImportHolidaysInCsv(parent)
{
    setTerritory(QLocale::Japan);
    setLanguage(QLocale::Japanese);
    setUrl(Config::instance()->webSourceUrl(QLocale::Japan));
    // With CP932 set outright, readHolidays() skips its UTF-8 test.
    setFileEncoding(QString::fromLatin1(FALLBACK_ENCODING));
    setReplaceTitles({{QStringLiteral("休日"), QStringLiteral("振替休日")}});
}

} // namespace KxHoliday
