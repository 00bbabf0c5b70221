#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QLocale>
#include <QMap>

#include "KxHolidayDatabase.h"

namespace KxHoliday {

// The language tables of one holiday file, in table-name order, with the row
// of the file's default language.
class LanguageListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(qlonglong defaultIndex READ defaultLanguageIndex WRITE setDefaultLanguageIndex
                   NOTIFY defaultLanguageIndexChanged FINAL)

public:
    enum Roles {
        TableNameRole = Qt::UserRole + 1,
        NameRole,
        CodeRole,
        NativeNameRole,
        IsDefaultRole,
        UpdatedRole,
        DisplayTextRole,
    };

    explicit LanguageListModel(QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    using QObject::parent;

    Q_INVOKABLE QVariant dataFromRoleName(int index, const QString &roleName);

    qlonglong defaultLanguageIndex() const { return m_defaultIndex; }
    // Announces the value every time, also when it did not change.
    void setDefaultLanguageIndex(qlonglong index);

    QList<Database::TableInfo> languageInfo() const { return m_languages; }
    // Resets the rows; the first row marked default becomes the default row.
    void setLanguageInfo(const QList<Database::TableInfo> &languages);
    bool languageExists(const QString &code) const;
    // Asks the views to make the row of `language` current.
    void changeCurrentLanguage(QLocale::Language language);

signals:
    void languageInfoChanged();
    void defaultLanguageIndexChanged(qlonglong index);
    void currentIndexChanged(qlonglong index);
    void dataReset();

private:
    QList<Database::TableInfo> m_languages;
    QMap<QLocale::Language, QString> m_languageNames;
    qlonglong m_defaultIndex = 0;
};

} // namespace KxHoliday
