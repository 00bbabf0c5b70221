#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QSharedPointer>

#include "KxHolidayDatabase.h"

namespace KxHoliday {

class LanguageListModel;

// One row per holiday file of the holiday folder, with a current territory
// whose languages its language model lists; carries the holiday editor's
// operations that add and delete territories and languages.
class CountryListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString currentCode READ currentCode WRITE setCurrentCode NOTIFY currentCodeChanged FINAL)

public:
    enum Roles {
        CodeRole = Qt::UserRole + 1,
        NameRole,
        NoteRole,
        CreatedRole,
        DisplayTextRole,
    };

    explicit CountryListModel(QObject *parent = nullptr);
    ~CountryListModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    using QObject::parent;

    Q_INVOKABLE QVariant dataFromRoleName(int index, const QString &roleName);
    Q_INVOKABLE KxHoliday::LanguageListModel *languageModel() const;
    Q_INVOKABLE int codeToIndex(const QString &code) const;
    Q_INVOKABLE int getIndexFromSystemLocale() const;

    QString currentCode() const { return m_currentCode; }
    // Refreshes the language model; announces the code every time.
    void setCurrentCode(const QString &code);

    // Creates the default locale's file when it has none; a new Japanese or
    // US file is announced with defaultCountryIsEmpty so that its holidays
    // can be fetched from the web.
    void verifyStartupConditions();
    bool countryExists(const QString &code) const;
    bool addCountry(const QString &code, QString *errorMessage = nullptr);
    bool addLanguage(const QString &code, QString *errorMessage = nullptr);
    bool deleteCountry(const QString &code, QString *errorMessage = nullptr);
    bool deleteLanguage(const QString &code, QString *errorMessage = nullptr);
    bool setDegaultLanguage(const QString &code, QString *errorMessage = nullptr);
    void loadCountries();
    void resetLanguages();
    Database::CountryInfo countryInfo(qlonglong index) const;
    QMap<QLocale::Territory, QString> countryNames() const { return m_countryNames; }
    QMap<QLocale::Language, QString> languageNames() const { return m_languageNames; }

signals:
    void countChanged();
    void currentCodeChanged(const QString &code);
    void languageModelChanged();
    void dataReset();
    void defaultCountryIsEmpty(const QString &countryCode, const QString &languageCode);

private:
    bool prepareLanguageDatabase(const QString &code, Database &database, QLocale::Language *language,
                                 QString *errorMessage) const;

    LanguageListModel *m_languageModel = nullptr;
    QSharedPointer<Database> m_database;
    QList<Database::CountryInfo> m_countries;
    QMap<QLocale::Territory, QString> m_countryNames;
    QMap<QLocale::Language, QString> m_languageNames;
    QString m_currentCode;
};

} // namespace KxHoliday
