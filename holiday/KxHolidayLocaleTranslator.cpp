/*
 * Fills unfinished entries of a translation file from a list of language names, working on a copy
 * held in memory. readTS keeps the document and readLanguageFile keeps a map from English name to
 * translation, in either order; applyLanguage needs both and replaces the kept document with the
 * filled one, which writeTS then stores. A step that fails leaves the kept document and map as
 * they were.
 */
#include "KxHolidayLocaleTranslator.h"

#include <QList>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace KxHoliday {

namespace {

// A translation file of a few megabytes at most; anything bigger is not one.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

bool readWhole(const QString &path, QByteArray *data, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    // The size is checked before anything is read, so an oversized file never reaches memory.
    if (file.size() > MaxFileSize) {
        *error = u"The file is too large."_s;
        return false;
    }
    *data = file.readAll();
    return true;
}

} // namespace

LocaleTranslator::LocaleTranslator(QObject *parent)
    : QObject(parent)
{
}

bool LocaleTranslator::readTS(const QString &path)
{
    QByteArray data;
    if (!readWhole(path, &data, &m_lastError))
        return false;
    QXmlStreamReader reader(data);
    // Only the root element is looked at here; a fault further down shows up when applyLanguage
    // parses the whole text.
    if (!reader.readNextStartElement() || reader.name() != "TS"_L1) {
        m_lastError = reader.hasError() ? reader.errorString() : u"Not a translation file."_s;
        return false;
    }
    m_document = data;
    m_lastError.clear();
    return true;
}

bool LocaleTranslator::readLanguageFile(const QString &path)
{
    QByteArray data;
    if (!readWhole(path, &data, &m_lastError))
        return false;
    QMap<QString, QString> names;
    const QStringList lines = QString::fromUtf8(data).split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString code = line.section(QLatin1Char('\t'), 0, 0).trimmed();
        // Takes everything after the first tab, so a name may contain tabs itself. The trimming
        // also removes the carriage return of a Windows line ending.
        const QString name = line.section(QLatin1Char('\t'), 1).trimmed();
        const QLocale::Language language = QLocale::codeToLanguage(code, QLocale::AnyLanguageCode);
        if (name.isEmpty() || language == QLocale::AnyLanguage)
            continue;
        // The key is Qt's English name because that is what the source text of an entry holds: the
        // code "de" is stored under "German". A later line for the same language replaces an
        // earlier one.
        names.insert(QLocale::languageToString(language), name);
    }
    m_namesBySource = names;
    m_lastError.clear();
    return true;
}

bool LocaleTranslator::applyLanguage()
{
    m_appliedCount = 0;
    if (m_document.isEmpty() || m_namesBySource.isEmpty()) {
        m_lastError = u"Read the translation file and the language list first."_s;
        return false;
    }

    // The filled translations are spliced into the text as it was read, so
    // that everything else in the file stays byte for byte.
    const QString text = QString::fromUtf8(m_document);
    // Parsing the QString instead of the bytes makes the reader's character offsets usable as
    // positions in the text.
    QXmlStreamReader reader(text);
    struct Splice
    {
        qint64 from = 0;
        qint64 to = 0;
        QString name;
    };
    QList<Splice> splices;
    QString source;
    bool inSource = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        if (reader.isStartElement() && reader.name() == "message"_L1) {
            // Forgets the previous entry's source, so a translation cannot be matched with the
            // text of another message.
            source.clear();
        } else if (reader.isStartElement() && reader.name() == "source"_L1) {
            inSource = true;
        } else if (reader.isEndElement() && reader.name() == "source"_L1) {
            inSource = false;
        } else if (reader.isCharacters() && inSource) {
            // The reader may deliver one text in several pieces, so they are joined.
            source += reader.text();
        } else if (reader.isStartElement() && reader.name() == "translation"_L1
                   && reader.attributes().value("type"_L1) == "unfinished"_L1
                   && m_namesBySource.contains(source)) {
            // The reader's offsets may run ahead of the token it reports: the
            // element is found in the text itself.
            const QString endTag = u"</translation>"_s;
            const qint64 from = text.lastIndexOf(u"<translation"_s, reader.characterOffset());
            const qint64 tagEnd = from < 0 ? -1 : text.indexOf(QLatin1Char('>'), from);
            qint64 to = -1;
            if (tagEnd > 0 && text.at(tagEnd - 1) == QLatin1Char('/'))
                to = tagEnd + 1; // <translation type="unfinished"/>
            else if (tagEnd > 0 && text.indexOf(endTag, tagEnd) >= 0)
                to = text.indexOf(endTag, tagEnd) + endTag.size();
            // Moves past the element's content. If this meets a parse error, the loop ends and the
            // check below discards all splices.
            reader.skipCurrentElement();
            if (to > from)
                splices.append({from, to, m_namesBySource.value(source)});
        }
    }
    if (reader.hasError()) {
        m_lastError = reader.errorString();
        return false;
    }
    QString output = text;
    // Works from the back so that the offsets of the splices still to come stay valid. An empty
    // unfinished element from 100 to 145 becomes 31 characters with a four-letter name, which
    // moves all that follows by 14 but nothing before it. The new tag has no type attribute, so a
    // second run passes the entry over.
    for (auto splice = splices.crbegin(); splice != splices.crend(); ++splice) {
        output.replace(splice->from, splice->to - splice->from,
                       u"<translation>%1</translation>"_s.arg(splice->name.toHtmlEscaped()));
    }
    m_document = output.toUtf8();
    m_appliedCount = int(splices.size());
    m_lastError.clear();
    return true;
}

bool LocaleTranslator::writeTS(const QString &path) const
{
    if (m_document.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed write
    // leaves the old file in place. Failure shows in the return value alone; lastError keeps its
    // earlier text.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_document) != m_document.size())
        return false;
    return file.commit();
}

} // namespace KxHoliday
