#pragma once

#include <QColor>
#include <QDate>
#include <QObject>
#include <QQuickItem>
#include <QQuickView>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlContext;

namespace KxHoliday {

class AbstractImportHolidays;
class CountryListModel;
class HolidayListModel;
class LanguageListModel;
class LocaleListModel;
class LocaleTranslator;

// The one object behind the holiday pages of the settings window. It
// publishes the holiday store's list models on the root context of the
// window's engine (countries, languages, holidays, holidayCountries,
// countryLanguages), starts imports on threads of their own and copies on
// the global thread pool, and turns every failure of the store into a
// signal with the store's message: the pages show, the facade never does.
//
// One facade per QML engine, handed out by the singleton HolidaySupervisor.
class Manager : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString systemRegionLanguageName READ systemRegionLanguageName
                   NOTIFY systemRegionLanguageNameChanged FINAL)
    Q_PROPERTY(QString defaultRegionLanguageName READ defaultRegionLanguageName
                   NOTIFY defaultRegionLanguageNameChanged FINAL)
    Q_PROPERTY(bool isDarkTheme READ isDarkTheme WRITE setIsDarkTheme NOTIFY isDarkThemeChanged FINAL)
    // Why schedules have no holidays, for a system locale without a
    // territory; empty otherwise (Config::systemRegionNote).
    Q_PROPERTY(QString systemRegionNote READ systemRegionNote CONSTANT FINAL)

public:
    // What a copy task hands back to the GUI thread.
    struct Result
    {
        bool success = false;
        QString message;
        QVariantMap values; // "srcCount", "dstCount" (qint64)
    };

    // `item` is a document item of the view that shows the pages; the
    // models are published on the root context of its engine.
    explicit Manager(QQuickItem *item, QObject *parent = nullptr);
    explicit Manager(QQuickView *view, QObject *parent = nullptr);
    ~Manager() override;

    QString systemRegionLanguageName() const;
    QString defaultRegionLanguageName() const;
    QString systemRegionNote() const;
    bool isDarkTheme() const { return m_isDarkTheme; }
    void setIsDarkTheme(bool isDark);

    QQuickView *view() const { return m_view; }
    LocaleListModel *countries() const { return m_countries; }
    LocaleListModel *languages() const { return m_languages; }
    HolidayListModel *holidays() const { return m_holidays; }
    CountryListModel *holidayCountries() const { return m_holidayCountries; }

    Q_INVOKABLE void importHolidaysFromWeb(const QString &territoryCode, const QString &languageCode,
                                           bool overwrite = false);
    Q_INVOKABLE void importHolidaysFromFile(const QString &territoryCode, const QString &languageCode,
                                            const QString &filePath, bool overwrite = false);
    Q_INVOKABLE void copyHolidays(const QString &srcCountryCode, const QString &srcLanguageCode,
                                  const QString &destCountryCode, const QString &destLanguageCode,
                                  bool overwrite = true);

    Q_INVOKABLE bool holidayExists(const QString &dateStr) const;
    Q_INVOKABLE void addHoliday(const QDate &date, const QString &title);
    // The date as the text "yyyy-MM-dd": the dialogs build it from the
    // chosen year, month and day, so that no time zone comes between the
    // choice and the stored date.
    Q_INVOKABLE void addHoliday(const QString &dateStr, const QString &title);
    Q_INVOKABLE void deleteSelectedHolidays();
    // Writes a holiday's name by its date, so that the rows moving under an
    // edit cannot carry the name to another holiday; a failure is reported
    // with updatingHolidayTitleFailed.
    Q_INVOKABLE bool updateHolidayTitle(const QString &dateStr, const QString &title);
    Q_INVOKABLE bool countryExists(const QString &code) const;
    Q_INVOKABLE bool languageExists(const QString &code) const;
    Q_INVOKABLE void addCountry(const QString &code);
    Q_INVOKABLE void addLanguage(const QString &langCode);
    Q_INVOKABLE void deleteCountry(const QString &code);
    Q_INVOKABLE void deleteLanguage(const QString &code);
    Q_INVOKABLE void changeLocale(const QString &langCode, const QString &countryCode);
    Q_INVOKABLE bool setDefaultLanguage(const QString &langCode);

    Q_INVOKABLE QString dayOfWeekName(const QDate &date) const;
    Q_INVOKABLE QString dayOfWeekName(const QString &dateStr) const;
    Q_INVOKABLE QString yearName(int year) const;
    Q_INVOKABLE QString dateName(int day) const;

    Q_INVOKABLE KxHoliday::CountryListModel *createHolidayCountryModel();
    Q_INVOKABLE void destroyObject(QObject *object);
    Q_INVOKABLE QString readTextFile(const QString &path) const;
    Q_INVOKABLE void sendMouseEvent();

    // Developer tools that no window reaches (the rows that would call them
    // are never enabled). They work on the folder developerFolder().
    Q_INVOKABLE bool readTS();
    Q_INVOKABLE bool readLanguageFile();
    Q_INVOKABLE bool applyLanguage();
    Q_INVOKABLE bool writeTS();
    Q_INVOKABLE void createDatabase();
    Q_INVOKABLE void detectFileFormat();
    Q_INVOKABLE QString currentStyleName() const;
    Q_INVOKABLE QString colorToHexColor(const QColor &color) const;
    Q_INVOKABLE QString getDefaultCountryCode() const;
    QString testText() const;
    // The developer tools' files: "KxHolidayTools" in the user's documents
    // folder.
    static QString developerFolder();

    bool eventFilter(QObject *object, QEvent *event) override;

public slots:
    void onIsDarkThemeChanged(bool isDark);
    // Scheme numbers as QuilvaneControl::KxAppearance gives them (Qt 6.4
    // has no colour-scheme type).
    void onColorSchemeChanged(int scheme);

signals:
    void isDarkThemeChanged(bool isDark);
    void colorSchemeChanged(int scheme);
    void viewWidthChanged(int width);
    void viewHeightChanged(int height);
    void importingHolidaysStarted();
    void importingHolidaysErrorOccurred(const QString &message);
    void importingHolidaysCompleted(qsizetype count);
    void importingHolidaysFinished();
    void addingHolidayFailed(const QString &message);
    void deletingHolidaysFailed(const QString &message);
    void addCountryFailed(const QString &message);
    void deleteCountryFailed(const QString &message);
    void deleteCountrySucceeded();
    void defaultRegionLanguageNameChanged();
    void systemRegionLanguageNameChanged();
    void addLanguageFailed(const QString &message);
    void deleteLanguageFailed(const QString &message);
    void setDefaultLanguageFailed(const QString &message);
    void showModalSpinnerRequested(const QString &text);
    void hideModalSpinnerRequested();
    void copyHolidaysCompleted(qint64 sourceCount, qint64 copiedCount);
    void copyHolidaysErrorOccurred(const QString &message);
    void updatingHolidayTitleFailed(const QString &message);

private:
    void loadTranslations();
    void setUp(QQmlContext *rootContext);
    void importHolidays(AbstractImportHolidays *importer);
    static Result copyHolidaysTask(int srcTerritory, int srcLanguage, int dstTerritory, int dstLanguage,
                                   bool overwrite);
    void postClick();

    LocaleListModel *m_countries = nullptr;
    LocaleListModel *m_languages = nullptr;
    LocaleTranslator *m_localeTranslator = nullptr;
    HolidayListModel *m_holidays = nullptr;
    CountryListModel *m_holidayCountries = nullptr;
    QPointer<QQuickView> m_view;
    // Without a view of its own the synthetic click goes to this item's window.
    QPointer<QQuickItem> m_item;
    bool m_isDarkTheme = false;
};

} // namespace KxHoliday

Q_DECLARE_METATYPE(KxHoliday::Manager::Result)
