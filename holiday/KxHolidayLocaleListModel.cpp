/*
 * Collects the territories and languages found in Qt's locale data once, at construction, then
 * serves one of the two lists as a flat, one-column model. The type set with setType decides which
 * list the row count, the names and the cells come from; both lists stay filled whatever the type.
 * Names and codes are looked up from the enumeration value when a cell is asked for.
 */
#include "KxHolidayLocaleListModel.h"

#include <set>

#include "KxHolidayLocaleNames.h"

namespace KxHoliday {

LocaleListModel::LocaleListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Many locales share a language or a territory, as de_DE and de_AT share German. The sets keep
    // one of each and yield them in ascending order of the enumeration value, which becomes the
    // row order.
    std::set<int> territories;
    std::set<int> languages;
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale &locale : locales) {
        territories.insert(locale.territory());
        languages.insert(locale.language());
    }
    for (const int territory : territories) {
        if (territory != QLocale::AnyTerritory)
            m_countries.append(QLocale::Territory(territory));
    }
    for (const int language : languages) {
        // AnyLanguage is 0 and C is 1, so this one comparison leaves out both.
        if (language > QLocale::C)
            m_languages.append(QLocale::Language(language));
    }
}

QModelIndex LocaleListModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex asks rowCount and columnCount, which give 0 under a valid parent, so no row gets
    // children.
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex LocaleListModel::parent(const QModelIndex &) const
{
    return {};
}

int LocaleListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return count();
}

int LocaleListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

int LocaleListModel::count() const
{
    return int(m_type == Countries ? m_countries.size() : m_languages.size());
}

QString LocaleListModel::englishName(int row) const
{
    return m_type == Countries ? QLocale::territoryToString(m_countries.at(row))
                               : QLocale::languageToString(m_languages.at(row));
}

QVariant LocaleListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    // Rows and roles outside the model's own give an invalid QVariant, Qt::DisplayRole included.
    // Past this check the default branches below can only mean CodeRole.
    if (row < 0 || row >= count() || role < DataRole || role > CodeRole)
        return {};
    if (m_type == Countries) {
        const QLocale::Territory territory = m_countries.at(row);
        switch (role) {
        case DataRole:
            return int(territory);
        case NameRole:
            return QLocale::territoryToString(territory);
        case DisplayNameRole:
            // Builds the whole name map for one cell; a territory that the table lacks gives an
            // empty string.
            return countryNames().value(territory);
        default:
            return QLocale::territoryToCode(territory);
        }
    }
    const QLocale::Language language = m_languages.at(row);
    switch (role) {
    case DataRole:
        return int(language);
    case NameRole:
        return QLocale::languageToString(language);
    case DisplayNameRole:
        return languageNames().value(language);
    default:
        return QLocale::languageToCode(language, QLocale::AnyLanguageCode);
    }
}

QHash<int, QByteArray> LocaleListModel::roleNames() const
{
    static const QHash<int, QByteArray> names = {
        {DataRole, QByteArrayLiteral("data")},
        {NameRole, QByteArrayLiteral("name")},
        {DisplayNameRole, QByteArrayLiteral("displayName")},
        {CodeRole, QByteArrayLiteral("code")},
    };
    return names;
}

int LocaleListModel::getIndexStartsWith(const QString &str, int currentIndex) const
{
    QList<int> matches;
    const int rows = count();
    for (int row = 0; row < rows; ++row) {
        if (englishName(row).startsWith(str, Qt::CaseInsensitive))
            matches.append(row);
    }
    if (matches.isEmpty())
        return -1;
    const qsizetype at = matches.indexOf(currentIndex);
    // With matches 3, 7 and 12, a current row of 7 is at position 1 and gives 12, while 12 is at
    // position 2 and wraps to 3. A row that is no match itself, say 5, gives 3.
    if (at < 0)
        return matches.first();
    return matches.at((at + 1) % matches.size());
}

QMap<QLocale::Territory, QString> LocaleListModel::countryNames()
{
    QMap<QLocale::Territory, QString> names;
    for (const LocaleNames::Entry &entry : LocaleNames::Territories)
        names.insert(QLocale::Territory(entry.value), tr(entry.text));
    return names;
}

QMap<QLocale::Language, QString> LocaleListModel::languageNames()
{
    QMap<QLocale::Language, QString> names;
    for (const LocaleNames::Entry &entry : LocaleNames::Languages)
        names.insert(QLocale::Language(entry.value), tr(entry.text));
    return names;
}

} // namespace KxHoliday
