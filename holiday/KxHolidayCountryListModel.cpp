/*
 * Lists the holiday files for the editor and carries out its changes to territories and languages.
 * Rows are a snapshot taken by `loadCountries`, and the language model is filled from the current
 * territory's row of that snapshot. An operation that changes a file therefore works through a
 * short-lived `Database`, then reloads the rows, then calls `resetLanguages`; in another order the
 * language model would show the state before the change. Failures come back as false with a text
 * in the optional `errorMessage`.
 */
#include "KxHolidayCountryListModel.h"

#include "KxHolidayLanguageListModel.h"
#include "KxHolidayLocaleListModel.h"

namespace KxHoliday {

namespace {

// Lets callers pass no pointer. The operations below call it first with an empty text, so a
// message left from an earlier call is not taken for a new failure.
void setMessage(QString *errorMessage, const QString &text)
{
    if (errorMessage)
        *errorMessage = text;
}

QString defaultTerritoryCode()
{
    return QLocale::territoryToCode(QLocale().territory());
}

} // namespace

CountryListModel::CountryListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    connect(this, &QAbstractItemModel::modelReset, this, &CountryListModel::dataReset);
    m_database.reset(new Database);
    m_languageModel = new LanguageListModel(this);
    m_countryNames = LocaleListModel::countryNames();
    m_languageNames = LocaleListModel::languageNames();
    // The rows must be loaded before `resetLanguages`, which looks the current code up in them.
    loadCountries();
    m_currentCode = defaultTerritoryCode();
    resetLanguages();
    emit currentCodeChanged(m_currentCode);
}

CountryListModel::~CountryListModel() = default;

QModelIndex CountryListModel::index(int row, int column, const QModelIndex &parent) const
{
    // `hasIndex` checks against `rowCount` and `columnCount`, which are 0 below a valid parent, so
    // a row has no children.
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex CountryListModel::parent(const QModelIndex &) const
{
    return {};
}

int CountryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_countries.size());
}

int CountryListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant CountryListModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1 and is turned away by the range check below.
    const int row = index.row();
    if (row < 0 || row >= m_countries.size())
        return {};
    const Database::CountryInfo &info = m_countries.at(row);
    switch (role) {
    case CodeRole:
        return info.territoryCode;
    case NameRole:
        return info.territoryName;
    case NoteRole:
        return info.note;
    case CreatedRole:
        return info.created;
    case DisplayTextRole:
        // The name comes from the model's own list of names, whereas `NameRole` gives the text
        // stored in the file. A code missing from that list gives an empty string.
        return m_countryNames.value(QLocale::codeToTerritory(info.territoryCode));
    default:
        return {};
    }
}

QHash<int, QByteArray> CountryListModel::roleNames() const
{
    static const QHash<int, QByteArray> names = {
        {CodeRole, QByteArrayLiteral("code")},
        {NameRole, QByteArrayLiteral("name")},
        {NoteRole, QByteArrayLiteral("note")},
        {CreatedRole, QByteArrayLiteral("created")},
        {DisplayTextRole, QByteArrayLiteral("displayText")},
    };
    return names;
}

QVariant CountryListModel::dataFromRoleName(int index, const QString &roleName)
{
    const QModelIndex modelIndex = this->index(index, 0);
    if (!modelIndex.isValid())
        return {};
    // An unknown role name yields role 0, which `data` does not handle and answers with an invalid
    // variant.
    return data(modelIndex, roleNames().key(roleName.toLatin1(), 0));
}

LanguageListModel *CountryListModel::languageModel() const
{
    return m_languageModel;
}

int CountryListModel::codeToIndex(const QString &code) const
{
    // The comparison is exact and case-sensitive; callers take -1 as "no file for this code".
    for (qsizetype row = 0; row < m_countries.size(); ++row) {
        if (m_countries.at(row).territoryCode == code)
            return int(row);
    }
    return -1;
}

int CountryListModel::getIndexFromSystemLocale() const
{
    return codeToIndex(defaultTerritoryCode());
}

void CountryListModel::setCurrentCode(const QString &code)
{
    m_currentCode = code;
    resetLanguages();
    emit currentCodeChanged(code);
}

bool CountryListModel::countryExists(const QString &code) const
{
    return codeToIndex(code) >= 0;
}

void CountryListModel::loadCountries()
{
    if (!m_database)
        return;
    beginResetModel();
    m_countries = m_database->allholidayInfo();
    endResetModel();
}

void CountryListModel::resetLanguages()
{
    // The row is -1 when the current territory has no file, and the language model then keeps what
    // it has, since there is no row to read.
    const int row = codeToIndex(m_currentCode);
    if (row >= 0)
        m_languageModel->setLanguageInfo(m_countries.at(row).tables.values());
}

Database::CountryInfo CountryListModel::countryInfo(qlonglong index) const
{
    if (index < 0 || index >= m_countries.size())
        return {};
    return m_countries.at(index);
}

void CountryListModel::verifyStartupConditions()
{
    const QLocale locale;
    // A copy is taken because `addCountry` assigns `m_currentCode` while it runs.
    const QString code = m_currentCode;
    if (countryExists(code))
        return;
    if (!addCountry(code))
        return;
    // `addCountry` has already made the table of the default locale's language, so this call finds
    // it in place and checks it; its further effect is to make that language the current one in
    // the language model.
    const QString languageCode = QLocale::languageToCode(locale.language(), QLocale::AnyLanguageCode);
    if (!addLanguage(languageCode))
        return;
    // Only these two pairs are announced. For example, a new JP file under an English locale emits
    // nothing, because the code pair is JP and en.
    if ((code == QLatin1String("JP") && languageCode == QLatin1String("ja"))
        || (code == QLatin1String("US") && languageCode == QLatin1String("en"))) {
        emit defaultCountryIsEmpty(code, languageCode);
    }
}

bool CountryListModel::addCountry(const QString &code, QString *errorMessage)
{
    setMessage(errorMessage, QString());
    const QLocale::Territory territory = QLocale::codeToTerritory(code);
    if (territory == QLocale::AnyTerritory) {
        setMessage(errorMessage, tr("This country/region is not supported. (code: %1)").arg(code));
        return false;
    }
    Database database;
    database.setTerritory(territory);
    if (database.hasError()) {
        setMessage(errorMessage, tr("An error occurred while initializing the database. %1").arg(database.lastError()));
        return false;
    }
    // This is what creates the file: `setTerritory` prepares the connection, while opening it and
    // building the tables happen in `verifyDatabase`.
    if (!database.verifyDatabase()) {
        setMessage(errorMessage, tr("An error occurred while creating the database. %1").arg(database.lastError()));
        return false;
    }
    // Reloaded before the code becomes current, so that `resetLanguages` finds the new row.
    loadCountries();
    m_currentCode = code;
    resetLanguages();
    emit currentCodeChanged(code);
    return true;
}

// Points `database` at the table of language `code` in the current
// territory's holiday file, after checking that both codes are known.
bool CountryListModel::prepareLanguageDatabase(const QString &code, Database &database,
                                               QLocale::Language *language, QString *errorMessage) const
{
    const QLocale::Territory territory = QLocale::codeToTerritory(m_currentCode);
    if (territory == QLocale::AnyTerritory) {
        setMessage(errorMessage, tr("This country/region is not supported. (code: %1)").arg(m_currentCode));
        return false;
    }
    *language = QLocale::codeToLanguage(code, QLocale::AnyLanguageCode);
    if (*language == QLocale::AnyLanguage) {
        setMessage(errorMessage, tr("This language is not supported. (code: %1)").arg(code));
        return false;
    }
    // Setting the language only stores it; `setTerritory` is the step that makes the folder and
    // sets up the connection, which is why the error check follows it.
    database.setLanguage(*language);
    database.setTerritory(territory);
    if (database.hasError()) {
        setMessage(errorMessage, tr("An error occurred while initializing the database. %1").arg(database.lastError()));
        return false;
    }
    return true;
}

bool CountryListModel::addLanguage(const QString &code, QString *errorMessage)
{
    setMessage(errorMessage, QString());
    Database database;
    QLocale::Language language = QLocale::AnyLanguage;
    if (!prepareLanguageDatabase(code, database, &language, errorMessage))
        return false;
    // False keeps an added language from becoming the default. A language that is already
    // registered is checked instead of added twice.
    if (!database.createHolidayTable(language, false)) {
        setMessage(errorMessage,
                   tr("An error occurred while creating the holiday table for the specified language. %1")
                       .arg(database.lastError()));
        return false;
    }
    loadCountries();
    resetLanguages();
    // Comes last because the language has to be in the refreshed list before it can be selected
    // there.
    m_languageModel->changeCurrentLanguage(language);
    return true;
}

bool CountryListModel::setDegaultLanguage(const QString &code, QString *errorMessage)
{
    setMessage(errorMessage, QString());
    Database database;
    QLocale::Language language = QLocale::AnyLanguage;
    if (!prepareLanguageDatabase(code, database, &language, errorMessage))
        return false;
    if (!database.setDefaultLanguage(language)) {
        setMessage(errorMessage, tr("Unable to set the selected language as default. %1").arg(database.lastError()));
        return false;
    }
    loadCountries();
    resetLanguages();
    return true;
}

bool CountryListModel::deleteLanguage(const QString &code, QString *errorMessage)
{
    setMessage(errorMessage, QString());
    const QLocale::Language language = QLocale::codeToLanguage(code, QLocale::AnyLanguageCode);
    Database database;
    database.setLanguage(language);
    database.setTerritory(QLocale::codeToTerritory(m_currentCode));
    if (!database.deleteHolidayTable(language)) {
        setMessage(errorMessage, tr("Unable to delete the language. %1").arg(database.lastError()));
        return false;
    }
    loadCountries();
    resetLanguages();
    return true;
}

bool CountryListModel::deleteCountry(const QString &code, QString *errorMessage)
{
    setMessage(errorMessage, QString());
    const QLocale::Territory territory = QLocale::codeToTerritory(code);
    if (territory == QLocale::AnyTerritory) {
        setMessage(errorMessage, tr("The specified code \"%1\" is not supported.").arg(code));
        return false;
    }
    QString reason;
    if (!Database::removeDatabaseFile(territory, &reason)) {
        QString message = tr("Unable to delete the country/region file.");
        if (!reason.isEmpty())
            message += QLatin1Char(' ') + reason;
        setMessage(errorMessage, message);
        return false;
    }
    loadCountries();
    // The deleted territory may have been the current one, so the selection returns to the default
    // locale's territory whichever file was removed.
    m_currentCode = defaultTerritoryCode();
    resetLanguages();
    emit currentCodeChanged(m_currentCode);
    return true;
}

} // namespace KxHoliday
