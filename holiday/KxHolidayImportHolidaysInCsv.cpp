#include "KxHolidayImportHolidaysInCsv.h"

#include <cerrno>
#include <iconv.h>

namespace KxHoliday {

namespace {

const QChar Quote = QLatin1Char('"');
constexpr QChar ByteOrderMark = QChar(0xfeff);

bool isUtf8(const QString &encoding)
{
    return encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
}

// The decoder replaces every invalid sequence (a truncated one at the end
// included), so only valid UTF-8 survives the round trip unchanged. The data
// file's size is bounded by the base.
bool isValidUtf8(QFile &file)
{
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// Converts lines from one code page to UTF-8 with iconv. The converter is
// opened once per file and reset before each line, so a line that fails
// leaves no shift state behind for the next one.
class LineConverter
{
public:
    explicit LineConverter(const QString &encoding)
        : m_cd(iconv_open("UTF-8", encoding.toLatin1().constData()))
    {
    }
    ~LineConverter()
    {
        if (isOpen())
            iconv_close(m_cd);
    }
    Q_DISABLE_COPY_MOVE(LineConverter)

    bool isOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // False when the bytes are no valid text of the code page.
    bool convert(const QByteArray &line, QString *text)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // Four output bytes per input byte cover every code page to UTF-8.
        QByteArray output(line.size() * 4 + 4, '\0');
        char *in = const_cast<char *>(line.constData());
        size_t inLeft = static_cast<size_t>(line.size());
        char *out = output.data();
        size_t outLeft = static_cast<size_t>(output.size());
        if (iconv(m_cd, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
            return false;
        if (iconv(m_cd, nullptr, nullptr, &out, &outLeft) == static_cast<size_t>(-1))
            return false;
        output.truncate(output.size() - static_cast<qsizetype>(outLeft));
        *text = QString::fromUtf8(output);
        return true;
    }

private:
    iconv_t m_cd;
};

} // namespace

ImportHolidaysInCsv::ImportHolidaysInCsv(QObject *parent)
    : AbstractImportHolidays(parent)
{
}

void ImportHolidaysInCsv::start()
{
    AbstractImportHolidays::start();
}

void ImportHolidaysInCsv::abort()
{
    AbstractImportHolidays::abort();
}

AbstractImportHolidays::Holiday ImportHolidaysInCsv::parseLine(const QString &rawLine) const
{
    QString line = rawLine.trimmed();
    if (line.startsWith(ByteOrderMark))
        line = line.mid(1).trimmed();
    if (line.isEmpty())
        return {};

    // Eight characters is the shortest full date ("2025-1-1").
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 8)
        return {};
    QString datePart = line.left(comma).trimmed();
    QString name = line.mid(comma + 1).trimmed();
    if (name.isEmpty())
        return {};

    if (datePart.size() >= 2 && datePart.startsWith(Quote) && datePart.endsWith(Quote))
        datePart = datePart.mid(1, datePart.size() - 2);
    datePart.remove(Quote);
    if (name.size() >= 2 && name.startsWith(Quote) && name.endsWith(Quote))
        name = name.mid(1, name.size() - 2);
    name.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    if (name.isEmpty())
        return {};

    const QChar separator = datePart.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('-');
    const QStringList pieces = datePart.split(separator, Qt::SkipEmptyParts);
    if (pieces.size() < 3)
        return {};
    int fields[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        fields[i] = pieces.at(i).toInt(&ok, 10);
        if (!ok)
            return {};
    }
    const QDate date(fields[0], fields[1], fields[2]);
    if (!date.isValid())
        return {};
    return {date, m_replaceTitles.value(name, name)};
}

AbstractImportHolidays::Holidays ImportHolidaysInCsv::readHolidays(QFile &file)
{
    QString encoding = m_fileEncoding;
    if (isUtf8(encoding)) {
        if (!isValidUtf8(file))
            encoding = QString::fromLatin1(FALLBACK_ENCODING);
        file.seek(0);
    }
    std::unique_ptr<LineConverter> converter;
    if (!isUtf8(encoding)) {
        converter = std::make_unique<LineConverter>(encoding);
        if (!converter->isOpen()) {
            qCWarning(lcHolidayImport) << "The specified ANSI code page is unsupported:" << encoding;
            return {};
        }
    }

    Holidays holidays;
    while (!file.atEnd()) {
        const QByteArray bytes = file.readLine();
        QString line;
        if (!converter) {
            line = QString::fromUtf8(bytes);
        } else if (!converter->convert(bytes, &line)) {
            qCDebug(lcHolidayImport) << "Failed to convert string encoding:" << bytes;
            continue;
        }
        const Holiday holiday = parseLine(line);
        if (holiday.date.isValid())
            holidays.append(holiday);
    }
    return holidays;
}

} // namespace KxHoliday
