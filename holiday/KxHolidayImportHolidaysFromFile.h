#pragma once

#include <QPointer>

#include "KxHolidayAbstractImportHolidays.h"

namespace KxHoliday {

// Imports a file the user chose: tells CSV from iCalendar by the file's
// content and hands the job to the matching reader, whose signals become its
// own.
class ImportHolidaysFromFile : public AbstractImportHolidays
{
    Q_OBJECT

public:
    enum Format { UnknownFormat = 0, CsvFormat = 1, ICalendarFormat = 2 };

    explicit ImportHolidaysFromFile(QObject *parent = nullptr);

    // Reads lines of at most 1024 bytes until one begins with
    // "BEGIN:VCALENDAR" (iCalendar) or starts with a date and a comma (CSV);
    // the first such line decides. On failure `message`, when given, holds
    // the reason.
    bool detectFormat(QString *message = nullptr);
    int detectedFormat() const { return m_format; }

public slots:
    void start() override;
    void abort() override;

protected:
    Holidays readHolidays(QFile &file) override;

private:
    int m_format = UnknownFormat;
    QPointer<AbstractImportHolidays> m_reader;
};

} // namespace KxHoliday
