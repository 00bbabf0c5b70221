#pragma once

#include <QMap>
#include <QString>

#include "KxHolidayAbstractImportHolidays.h"

namespace KxHoliday {

// Reads holidays from CSV: one holiday a line, "date,name", the date as year,
// month and day joined by hyphens or slashes (months and days with or without
// a leading zero); either field may be in double quotes and surrounded by
// blanks. Further commas belong to the name. Lines that are no such holiday
// (a header line, notes) are skipped.
class ImportHolidaysInCsv : public AbstractImportHolidays
{
    Q_OBJECT

public:
    explicit ImportHolidaysInCsv(QObject *parent = nullptr);

    // The code page handed to iconv; "UTF-8" (any case) means no conversion.
    // A UTF-8 file whose bytes are not valid UTF-8 is read as CP932, the code
    // page in which the Japanese government's list is published and saved.
    QString fileEncoding() const { return m_fileEncoding; }
    void setFileEncoding(const QString &encoding) { m_fileEncoding = encoding; }

    // Holiday names stored under another name (exact, case-sensitive match).
    QMap<QString, QString> replaceTitles() const { return m_replaceTitles; }
    void setReplaceTitles(const QMap<QString, QString> &titles) { m_replaceTitles = titles; }

    // One line, already decoded: the holiday it holds, or an invalid date.
    Holiday parseLine(const QString &line) const;

    static constexpr char FALLBACK_ENCODING[] = "CP932";

    void start() override;
    void abort() override;

protected:
    Holidays readHolidays(QFile &file) override;

private:
    QString m_fileEncoding = QStringLiteral("UTF-8");
    QMap<QString, QString> m_replaceTitles;
};

} // namespace KxHoliday
