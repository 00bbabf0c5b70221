// The iCalendar holiday reader over arbitrary file content.

#include <QFile>

#include "KxFuzzFile.h"
#include "KxFuzzSupport.h"
#include "KxHolidayImportHolidaysInICalendar.h"

namespace {

// The using-declaration makes the reader's parsing step callable from here, so an input reaches it
// without a download or a database.
class ICalendarReader : public KxHoliday::ImportHolidaysInICalendar
{
public:
    using ImportHolidaysInICalendar::readHolidays;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    KxFuzz::application<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Shared by all inputs: fill() truncates it first, so a short input keeps no tail of a longer
    // one.
    static KxFuzz::MemoryFile memory;
    static ICalendarReader reader;

    QFile file;
    if (!memory.fill(file, data, size))
        return 0;
    for (const auto &holiday : reader.readHolidays(file)) {
        // An empty list passes; one undated or untitled holiday aborts the run.
        if (!holiday.date.isValid() || holiday.title.isEmpty())
            std::abort();
    }
    return 0;
}
