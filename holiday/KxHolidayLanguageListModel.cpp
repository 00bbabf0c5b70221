/*
 * Presents a list of language tables to views as one flat column and remembers which row is the
 * default. The rows arrive as a whole through setLanguageInfo, which replaces them inside a model
 * reset and then looks for the default row; data answers from that copy without touching a file. A
 * request to make a language current is only passed on as a signal, and the model itself stores no
 * current row.
 */
#include "KxHolidayLanguageListModel.h"

#include "KxHolidayLocaleListModel.h"

namespace KxHoliday {

LanguageListModel::LanguageListModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_languageNames(LocaleListModel::languageNames())
{
    // The reset signal is sent from endResetModel, so in setLanguageInfo dataReset goes out before
    // the new default row is announced.
    connect(this, &QAbstractItemModel::modelReset, this, &LanguageListModel::dataReset);
}

QModelIndex LanguageListModel::index(int row, int column, const QModelIndex &parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex LanguageListModel::parent(const QModelIndex &) const
{
    return {};
}

int LanguageListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_languages.size());
}

int LanguageListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant LanguageListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    // An invalid index has row -1, so this test turns it away along with rows past the end.
    if (row < 0 || row >= m_languages.size())
        return {};
    const Database::TableInfo &info = m_languages.at(row);
    switch (role) {
    case TableNameRole:
        return info.tableName;
    case NameRole:
        return info.languageName;
    case CodeRole:
        return info.languageCode;
    case NativeNameRole:
        return info.nativeName;
    case IsDefaultRole:
        return info.isDefault;
    case UpdatedRole:
        return info.updated;
    case DisplayTextRole:
        // Two-letter and three-letter codes are both understood here; a language missing from the
        // name map gives an empty string.
        return m_languageNames.value(QLocale::codeToLanguage(info.languageCode, QLocale::AnyLanguageCode));
    default:
        return {};
    }
}

QHash<int, QByteArray> LanguageListModel::roleNames() const
{
    static const QHash<int, QByteArray> names = {
        {TableNameRole, QByteArrayLiteral("tableName")},
        {NameRole, QByteArrayLiteral("name")},
        {CodeRole, QByteArrayLiteral("code")},
        {NativeNameRole, QByteArrayLiteral("nativeName")},
        {IsDefaultRole, QByteArrayLiteral("isDefault")},
        {UpdatedRole, QByteArrayLiteral("updated")},
        {DisplayTextRole, QByteArrayLiteral("displayText")},
    };
    return names;
}

QVariant LanguageListModel::dataFromRoleName(int index, const QString &roleName)
{
    const QModelIndex modelIndex = this->index(index, 0);
    if (!modelIndex.isValid())
        return {};
    // An unknown role name gives 0, which is Qt::DisplayRole; data has no case for it and returns
    // an invalid QVariant.
    return data(modelIndex, roleNames().key(roleName.toLatin1(), 0));
}

void LanguageListModel::setDefaultLanguageIndex(qlonglong index)
{
    m_defaultIndex = index;
    emit defaultLanguageIndexChanged(index);
}

void LanguageListModel::setLanguageInfo(const QList<Database::TableInfo> &languages)
{
    beginResetModel();
    m_languages = languages;
    endResetModel();
    for (qsizetype row = 0; row < m_languages.size(); ++row) {
        if (m_languages.at(row).isDefault) {
            setDefaultLanguageIndex(row);
            break;
        }
    }
}

bool LanguageListModel::languageExists(const QString &code) const
{
    return std::any_of(m_languages.cbegin(), m_languages.cend(),
                       [&code](const Database::TableInfo &info) { return info.languageCode == code; });
}

void LanguageListModel::changeCurrentLanguage(QLocale::Language language)
{
    // Rows are compared with this code as text, so the match must be exact; without one no signal
    // is sent.
    const QString code = QLocale::languageToCode(language, QLocale::AnyLanguageCode);
    for (qsizetype row = 0; row < m_languages.size(); ++row) {
        if (m_languages.at(row).languageCode == code) {
            emit currentIndexChanged(row);
            return;
        }
    }
}

} // namespace KxHoliday
