// Prints a Qt Linguist (.ts) document with the Japanese forms of the
// territory and language display names, taken from ICU's Japanese display
// names for each entry's ISO code. Mismatches between ICU's English name and
// the table's English text are listed on stderr so that a wrong code mapping
// shows up before anything is committed.

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QTextStream>

#include <unicode/uloc.h>

#include <cstdio>

#include "KxHolidayLocaleNames.h"

namespace {

// Languages that Qt 6.4 does not enumerate yet; the values are Qt 6.8's.
const QHash<int, QString> &newerLanguageCodes()
{
    static const QHash<int, QString> codes = {
        {330, QStringLiteral("bgc")}, // Haryanvi
        {331, QStringLiteral("frr")}, // Northern Frisian
        {332, QStringLiteral("raj")}, // Rajasthani
        {333, QStringLiteral("mdf")}, // Moksha
        {334, QStringLiteral("tok")}, // Toki Pona
        {335, QStringLiteral("pis")}, // Pijin
        {336, QStringLiteral("ann")}, // Obolo
        {337, QStringLiteral("bal")}, // Baluchi
        {338, QStringLiteral("lij")}, // Ligurian
        {339, QStringLiteral("rhg")}, // Rohingya
        {340, QStringLiteral("trw")}, // Torwali
        {341, QStringLiteral("blo")}, // Anii
        {342, QStringLiteral("xnr")}, // Kangri
        {343, QStringLiteral("vec")}, // Venetian
        {344, QStringLiteral("kxv")}, // Kuvi
        {345, QStringLiteral("kaa")}, // Kara-Kalpak
        {346, QStringLiteral("csw")}, // Swampy Cree
    };
    return codes;
}

// Entries without an ISO code of their own, and languages for which ICU 72
// (Debian 12) has no Japanese name yet: those are transliterated by hand.
const QHash<QString, QString> &fixedTranslations()
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("Default"), QStringLiteral("デフォルト")},
        {QStringLiteral("C"), QStringLiteral("C")},
        {QStringLiteral("Chickasaw"), QStringLiteral("チカソー語")},
        {QStringLiteral("Tai Dam"), QStringLiteral("タイ・ダム語")},
        {QStringLiteral("Haryanvi"), QStringLiteral("ハリヤーンウィー語")},
        {QStringLiteral("Torwali"), QStringLiteral("トルワリ語")},
        {QStringLiteral("Anii"), QStringLiteral("アニ語")},
        {QStringLiteral("Kangri"), QStringLiteral("カーングリー語")},
        {QStringLiteral("Kuvi"), QStringLiteral("クヴィ語")},
    };
    return texts;
}

using DisplayFunction = int32_t (*)(const char *, const char *, UChar *, int32_t, UErrorCode *);

// ICU answers with the code itself when it has no name for it.
QString icuDisplayName(DisplayFunction function, const QString &localeId, const char *displayLocale)
{
    UChar buffer[256];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = function(localeId.toLatin1().constData(), displayLocale, buffer, 256, &status);
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING)
        return {};
    return QString(reinterpret_cast<const QChar *>(buffer), length);
}

QString simplified(QString text)
{
    // ICU's English names carry accents and curly quotes that the table
    // writes in plain ASCII; compare without them.
    text = text.normalized(QString::NormalizationForm_KD);
    QString plain;
    for (const QChar c : std::as_const(text)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        plain.append(c == QChar(0x2019) ? QLatin1Char('\'') : c);
    }
    return plain.toLower();
}

QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&apos;"));
}

struct Translation
{
    QString source;
    QString japanese;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QList<Translation> translations;
    QMap<QString, QString> seen;
    int missing = 0;

    auto add = [&](const char *source, const QString &kind, const QString &code,
                   const QString &japanese, const QString &english) {
        const QString text = QString::fromUtf8(source);
        QString value = fixedTranslations().value(text, japanese);
        if (value.isEmpty()) {
            err << "no Japanese name for " << kind << ' ' << code << " (" << text << ")\n";
            ++missing;
            return;
        }
        if (!fixedTranslations().contains(text) && simplified(english) != simplified(text))
            err << "English differs for " << kind << ' ' << code << ": table \"" << text
                << "\", ICU \"" << english << "\"\n";
        if (seen.contains(text) && seen.value(text) != value) {
            err << "conflicting translations for \"" << text << "\"\n";
            ++missing;
            return;
        }
        if (seen.contains(text))
            return;
        seen.insert(text, value);
        translations.append({text, value});
    };

    for (const auto &entry : KxHoliday::LocaleNames::Territories) {
        const QString code = entry.value == 0
                                 ? QString()
                                 : QLocale::territoryToCode(QLocale::Territory(entry.value));
        const QString id = QStringLiteral("und_") + code;
        add(entry.text, QStringLiteral("territory"), code,
            code.isEmpty() ? QString() : icuDisplayName(uloc_getDisplayCountry, id, "ja"),
            code.isEmpty() ? QString() : icuDisplayName(uloc_getDisplayCountry, id, "en"));
    }
    for (const auto &entry : KxHoliday::LocaleNames::Languages) {
        QString code = newerLanguageCodes().value(entry.value);
        if (code.isEmpty() && entry.value > 1)
            code = QLocale::languageToCode(QLocale::Language(entry.value), QLocale::AnyLanguageCode);
        add(entry.text, QStringLiteral("language"), code,
            code.isEmpty() ? QString() : icuDisplayName(uloc_getDisplayLanguage, code, "ja"),
            code.isEmpty() ? QString() : icuDisplayName(uloc_getDisplayLanguage, code, "en"));
    }

    QTextStream out(stdout);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
        << "<TS version=\"2.1\" language=\"ja_JP\">\n<context>\n"
        << "    <name>KxHoliday::LocaleListModel</name>\n";
    for (const Translation &t : std::as_const(translations)) {
        out << "    <message>\n"
            << "        <source>" << xmlEscaped(t.source) << "</source>\n"
            << "        <translation>" << xmlEscaped(t.japanese) << "</translation>\n"
            << "    </message>\n";
    }
    out << "</context>\n</TS>\n";
    err << translations.size() << " names written, " << missing << " missing\n";
    return missing == 0 ? 0 : 1;
}
