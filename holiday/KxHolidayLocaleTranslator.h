#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

namespace KxHoliday {

// A developer's helper for the catalogue of territory and language names:
// reads a Qt Linguist translation file and a list of language codes with
// their names in the catalogue's language, fills the unfinished
// translations whose source is a language's English name from that list,
// and writes the file back. Everything else in the file stays as it was.
class LocaleTranslator : public QObject
{
    Q_OBJECT

public:
    explicit LocaleTranslator(QObject *parent = nullptr);

    // The translation file ("TS" root element), kept in memory.
    bool readTS(const QString &path);
    // One language a line: its code, a tab, its name. Blank lines and lines
    // starting with "#" are skipped.
    bool readLanguageFile(const QString &path);
    // Fills what the list can fill; false before both files are read or
    // when the kept file does not parse.
    bool applyLanguage();
    bool writeTS(const QString &path) const;

    int appliedCount() const { return m_appliedCount; }
    QString lastError() const { return m_lastError; }

private:
    QByteArray m_document;
    QMap<QString, QString> m_namesBySource; // English name -> translation
    int m_appliedCount = 0;
    QString m_lastError;
};

} // namespace KxHoliday
