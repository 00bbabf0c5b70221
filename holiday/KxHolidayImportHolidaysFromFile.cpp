/*
 * Acts as a front for two readers: start() checks the destination, lets detectFormat() look into
 * the chosen file, then creates the matching reader, copies its own settings into it and relays
 * its signals. The reader does the real work, and its end is reported as the end of this job. The
 * format and the reader pointer hold the state between calls.
 */
#include "KxHolidayImportHolidaysFromFile.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "KxHolidayImportHolidaysInCsv.h"
#include "KxHolidayImportHolidaysInICalendar.h"

namespace KxHoliday {

ImportHolidaysFromFile::ImportHolidaysFromFile(QObject *parent)
    : AbstractImportHolidays(parent)
{
    setEnableFileDataImport(true);
}

bool ImportHolidaysFromFile::detectFormat(QString *message)
{
    // Both results are reset first, so a repeated call cannot show the format or reason of an
    // earlier one.
    m_format = UnknownFormat;
    if (message)
        message->clear();
    const auto fail = [message](const QString &reason) {
        if (message)
            message->append(reason);
        return false;
    };

    const QString path = importFilePath();
    if (path.isEmpty())
        return fail(tr("The specified file path is empty."));
    if (!QFileInfo::exists(path))
        return fail(tr("The file you specified does not exist."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(tr("Unable to open the file."));

    const QString header = QStringLiteral("%1:%2").arg(ImportHolidaysInICalendar::VCalDef::BEGIN,
                                                       ImportHolidaysInICalendar::VCalDef::VCALENDAR);
    // The comma must directly follow the day: "2025/1/1,New Year" matches, while a header line or
    // a quoted date does not, and the search moves on to the next line.
    static const QRegularExpression datePattern(
        QStringLiteral("^\\d{4}[-/](0?[1-9]|1[0-2])[-/](0?[1-9]|[12][0-9]|3[01]),.*"));
    bool firstLine = true;
    while (m_format == UnknownFormat && !file.atEnd()) {
        // The limit keeps a file without line breaks from being loaded whole.
        QByteArray bytes = file.readLine(1024);
        // Files saved as "UTF-8 with BOM" start with the mark before the data.
        if (firstLine && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        firstLine = false;
        const QString line = QString::fromUtf8(bytes);
        if (line.startsWith(header))
            m_format = ICalendarFormat;
        else if (datePattern.match(line).hasMatch())
            m_format = CsvFormat;
    }
    file.close();
    if (m_format == UnknownFormat)
        return fail(tr("Unable to detect the file format."));
    return true;
}

void ImportHolidaysFromFile::start()
{
    // A reader that still exists means the job is under way, so a second call must not create
    // another.
    if (hasFinished() || m_reader)
        return;
    if (const QString problem = destinationProblem(); !problem.isEmpty()) {
        reportError(problem);
        return;
    }
    QString message;
    if (!detectFormat(&message)) {
        reportError(message);
        return;
    }
    AbstractImportHolidays *reader = nullptr;
    // After a successful detection the format is never unknown, so the other branch can only mean
    // CSV. As a child, the reader is destroyed with this job.
    if (m_format == ICalendarFormat)
        reader = new ImportHolidaysInICalendar(this);
    else
        reader = new ImportHolidaysInCsv(this);
    m_reader = reader;
    reader->setLanguage(language());
    reader->setTerritory(territory());
    reader->setOverwrite(overwrite());
    reader->setImportFilePath(importFilePath());
    reader->setEnableFileDataImport(true);

    // Connected before the reader starts, because a signal emitted within its start() would
    // otherwise be lost.
    connect(reader, &AbstractImportHolidays::finished, this, &ImportHolidaysFromFile::reportFinished);
    connect(reader, &AbstractImportHolidays::started, this, &AbstractImportHolidays::started);
    connect(reader, &AbstractImportHolidays::errorOccurred, this, &AbstractImportHolidays::errorOccurred);
    connect(reader, &AbstractImportHolidays::completed, this, &AbstractImportHolidays::completed);
    reader->start();
}

void ImportHolidaysFromFile::abort()
{
    if (hasFinished())
        return;
    // The reader is silenced first: its own end must not become a second
    // `finished` of this job.
    if (m_reader) {
        m_reader->disconnect(this);
        m_reader->abort();
    }
    AbstractImportHolidays::abort();
}

AbstractImportHolidays::Holidays ImportHolidaysFromFile::readHolidays(QFile &)
{
    // The reader of the detected format reads the file; this object never
    // stores by itself.
    return {};
}

} // namespace KxHoliday
