// The CSV holiday reader over arbitrary file content: UTF-8, or anything
// else, which it reads through iconv as the Japanese government's code page;
// then the file importer's format detection over the same file.

#include <QFile>

#include "KxFuzzFile.h"
#include "KxFuzzSupport.h"
#include "KxHolidayImportHolidaysFromFile.h"
#include "KxHolidayImportHolidaysInCsv.h"

namespace {

class CsvReader : public KxHoliday::ImportHolidaysInCsv
{
public:
    using ImportHolidaysInCsv::readHolidays;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    KxFuzz::application<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzz::MemoryFile memory;
    static CsvReader reader;
    static KxHoliday::ImportHolidaysFromFile detector;

    QFile file;
    if (!memory.fill(file, data, size))
        return 0;
    for (const auto &holiday : reader.readHolidays(file)) {
        // What the reader hands on is always a real date with a name.
        if (!holiday.date.isValid() || holiday.title.isEmpty())
            std::abort();
    }
    file.close();

    detector.setImportFilePath(memory.path());
    QString message;
    (void)detector.detectFormat(&message);
    return 0;
}
