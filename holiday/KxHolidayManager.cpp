/*
 * Connects the holiday pages with the models and the holiday store. A constructor loads the
 * translations, finds the root context and calls setUp, which creates the models, publishes them
 * and wires their signals. Requests from the pages arrive mostly as codes and date texts and end
 * in a model, an import runner or a copy task. Imports and copies work on other threads and report
 * back through queued signals, so the facade touches its models on its own thread. The translation
 * tools near the end share one LocaleTranslator and need readTS to come first.
 */
#include "KxHolidayManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QPointingDevice>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSet>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>
#include <QtConcurrent/QtConcurrentRun>
#include <QtQuickControls2/QQuickStyle>

#include "KxAppearance.h"
#include "KxHolidayConfig.h"
#include "KxHolidayCountryListModel.h"
#include "KxHolidayDatabase.h"
#include "KxHolidayImportHolidaysFromFile.h"
#include "KxHolidayImportHolidaysJP.h"
#include "KxHolidayImportHolidaysUS.h"
#include "KxHolidayImporter.h"
#include "KxHolidayLanguageListModel.h"
#include "KxHolidayListModel.h"
#include "KxHolidayLocaleListModel.h"
#include "KxHolidayLocaleTranslator.h"
#include "MacUtils.h"
#include "Translator.h"

using namespace Qt::StringLiterals;

namespace KxHoliday {

// The facade's course of imports and copies ("kx.holiday.editor"); off
// unless enabled through QT_LOGGING_RULES.
Q_LOGGING_CATEGORY(lcHolidayEditor, "kx.holiday.editor", QtInfoMsg)

namespace {

// copyHolidaysTask stores its counts under these keys and the handler in copyHolidays reads them
// back, so both sides must use the same constants.
const QString SrcCountKey = u"srcCount"_s;
const QString DstCountKey = u"dstCount"_s;

// The store's copy opens its two files under fixed connection names, so two
// copies at once would take each other's connections away. Every facade of
// the process, those of settings windows closed and opened again included,
// copies under this one lock.
QMutex &copyMutex()
{
    // C++ initialises a local static once even when two pool threads get here together.
    static QMutex mutex;
    return mutex;
}

QString regionLanguageName(const QLocale &locale)
{
    const auto territories = LocaleListModel::countryNames();
    const auto languages = LocaleListModel::languageNames();
    // Both names are filled in by one arg call, so a percent sign in the first cannot be taken for
    // a placeholder. A territory or language missing from the tables leaves its side of the slash
    // empty.
    return u"%1 / %2"_s.arg(territories.value(locale.territory()), languages.value(locale.language()));
}

bool isJapaneseLocale()
{
    // Looks at the application's default locale, not the system's. Both parts must match, so
    // Japanese with another territory does not count.
    return QLocale().name().compare(u"ja_JP"_s, Qt::CaseInsensitive) == 0;
}

// Invalid for anything but an existing date written "yyyy-MM-dd".
QDate dateFromText(const QString &text)
{
    return QDate::fromString(text, u"yyyy-MM-dd"_s);
}

void setNativeOwnership(QObject *object)
{
    // The QML engine may otherwise claim an object without a parent that an invokable method
    // returns to script, and delete it while C++ still uses it.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
}

} // namespace

Manager::Manager(QQuickItem *item, QObject *parent)
    : QObject(parent)
    , m_item(item)
{
    loadTranslations();
    QQmlContext *rootContext = nullptr;
    if (item) {
        // An item that no QML engine created has no context. The root context then stays null and
        // setUp publishes nothing, but the models still work from C++.
        if (QQmlContext *context = qmlContext(item)) {
            QQmlEngine *engine = context->engine();
            // A QQuickView that made its own engine is that engine's parent. With any other parent
            // the cast gives null and m_view stays empty, which postClick makes up for through
            // m_item.
            m_view = qobject_cast<QQuickView *>(engine->parent());
            // An engine that no view owns (a test harness, a window built
            // otherwise) still has a root context every page sees.
            rootContext = engine->rootContext();
        }
    }
    setUp(rootContext);
}

Manager::Manager(QQuickView *view, QObject *parent)
    : QObject(parent)
    , m_view(view)
{
    loadTranslations();
    setUp(view ? view->rootContext() : nullptr);
}

// The models are children of the facade and go with it through QObject. The view and the item are
// held by QPointer and belong to others; import runners are not children and outlive the facade.
Manager::~Manager() = default;

void Manager::loadTranslations()
{
    // The loader leaves what it installs installed. Loading anew for every
    // settings window would stack one more set of the same catalogues per
    // opening, so each locale is loaded once for the process; the
    // translators then belong to the application, which frees them at its
    // end.
    static QSet<QString> loadedLocales;
    const QLocale locale;
    if (loadedLocales.contains(locale.name()))
        return;
    // Recorded before the load, whose outcome is not looked at, so a locale is tried once per
    // process. A later facade under "de_DE" returns early, while one created after the default
    // changed to "fr_FR" loads that locale too.
    loadedLocales.insert(locale.name());
    auto *translator = new QuilvaneCommon::Translator(this);
    translator->load(locale, {});
    // The Translator object is a child of this facade and goes with it; the new parent keeps the
    // catalogues alive beyond that.
    for (QTranslator *catalogue : translator->translators())
        catalogue->setParent(QCoreApplication::instance());
}

void Manager::setUp(QQmlContext *rootContext)
{
    setNativeOwnership(this);
    // Set directly and before the connection below, so the starting value neither emits
    // isDarkThemeChanged nor calls MacUtils.
    m_isDarkTheme = QuilvaneControl::KxAppearance::colorScheme() == QuilvaneControl::KxAppearance::Dark;
    connect(this, &Manager::isDarkThemeChanged, this, &Manager::onIsDarkThemeChanged);

    m_countries = new LocaleListModel(this);
    m_countries->setType(LocaleListModel::Countries);
    m_languages = new LocaleListModel(this);
    m_languages->setType(LocaleListModel::Languages);
    setNativeOwnership(m_countries);
    setNativeOwnership(m_languages);

    // Its constructor points it at the default locale's language and territory.
    m_holidays = new HolidayListModel(this);
    setNativeOwnership(m_holidays);
    connect(m_holidays, &HolidayListModel::deletionFailed, this, [this](const QString &message) {
        emit deletingHolidaysFailed(tr("Failed to delte holiday. %1").arg(message));
    });

    m_holidayCountries = new CountryListModel(this);
    setNativeOwnership(m_holidayCountries);
    // The language model is handed to QML as an object of its own, so it needs its own ownership
    // mark.
    setNativeOwnership(m_holidayCountries->languageModel());

    if (rootContext) {
        rootContext->setContextProperty(u"countries"_s, m_countries);
        rootContext->setContextProperty(u"languages"_s, m_languages);
        rootContext->setContextProperty(u"holidays"_s, m_holidays);
        rootContext->setContextProperty(u"holidayCountries"_s, m_holidayCountries);
        rootContext->setContextProperty(u"countryLanguages"_s, m_holidayCountries->languageModel());
    }

    if (auto *appearance = QuilvaneControl::KxAppearance::instance())
        connect(appearance, &QuilvaneControl::KxAppearance::colorSchemeChanged, this,
                &Manager::onColorSchemeChanged);
    // Without a view these two size signals are not emitted.
    if (m_view) {
        connect(m_view, &QWindow::widthChanged, this, &Manager::viewWidthChanged);
        connect(m_view, &QWindow::heightChanged, this, &Manager::viewHeightChanged);
    }

    // Must be connected before verifyStartupConditions runs, or a defaultCountryIsEmpty raised
    // during that check would find no listener. The import it starts does not ask to overwrite.
    connect(m_holidayCountries, &CountryListModel::defaultCountryIsEmpty, this,
            [this](const QString &countryCode, const QString &languageCode) {
                importHolidaysFromWeb(countryCode, languageCode, false);
            });
    m_holidayCountries->verifyStartupConditions();
}

QString Manager::systemRegionLanguageName() const
{
    return regionLanguageName(QLocale::system());
}

QString Manager::defaultRegionLanguageName() const
{
    return regionLanguageName(QLocale());
}

QString Manager::systemRegionNote() const
{
    return Config::systemRegionNote();
}

void Manager::setIsDarkTheme(bool isDark)
{
    // Stops a two-way binding from going round in circles. The member is written before the
    // signal, so a listener that reads the property back sees the new value.
    if (m_isDarkTheme == isDark)
        return;
    m_isDarkTheme = isDark;
    emit isDarkThemeChanged(isDark);
}

void Manager::onIsDarkThemeChanged(bool isDark)
{
    MacUtils::setAppDarkMode(isDark);
}

void Manager::onColorSchemeChanged(int scheme)
{
    // Passes the scheme number on and leaves m_isDarkTheme alone; that value changes through
    // setIsDarkTheme.
    emit colorSchemeChanged(scheme);
}

// --- imports and copies ------------------------------------------------------

void Manager::importHolidaysFromWeb(const QString &territoryCode, const QString &languageCode, bool overwrite)
{
    const QLocale::Territory territory = QLocale::codeToTerritory(territoryCode);
    const QLocale::Language language = QLocale::codeToLanguage(languageCode, QLocale::AnyLanguageCode);
    AbstractImportHolidays *importer = nullptr;
    // Web import exists for these two pairs of territory and language. The comparison uses the
    // parsed values, so "ja" and "jpn" both mean Japanese.
    if (territory == QLocale::Japan && language == QLocale::Japanese)
        importer = new ImportHolidaysJP;
    else if (territory == QLocale::UnitedStates && language == QLocale::English)
        importer = new ImportHolidaysUS;
    // For any other pair, such as US with ja, the call ends here and none of the import signals
    // follow.
    if (!importer)
        return;
    importer->setOverwrite(overwrite);
    importHolidays(importer);
}

void Manager::importHolidaysFromFile(const QString &territoryCode, const QString &languageCode,
                                     const QString &filePath, bool overwrite)
{
    auto *importer = new ImportHolidaysFromFile;
    // Language and territory must be set before importHolidays, which reads them back from the
    // importer. A code that Qt does not know becomes AnyLanguage or AnyTerritory and is passed on
    // as such.
    importer->setLanguage(QLocale::codeToLanguage(languageCode, QLocale::AnyLanguageCode));
    importer->setTerritory(QLocale::codeToTerritory(territoryCode));
    importer->setImportFilePath(filePath);
    importer->setOverwrite(overwrite);
    importHolidays(importer);
}

void Manager::importHolidays(AbstractImportHolidays *importer)
{
    // Read now and captured by value, because the completion handler runs after the importer has
    // gone to another thread and must not reach into it.
    const QLocale::Territory territory = importer->territory();
    const QLocale::Language language = importer->language();

    // The runner puts the importer on a thread of its own and hands its
    // signals back here, queued. It belongs to nobody and deletes itself
    // once the thread is gone: closing the settings window takes the facade
    // away, never a running thread, and the import still stores whole. Only
    // the end of the application cuts a download short (the runner's own
    // rule), which leaves the holiday file as it was.
    auto *runner = new HolidayImporter;
    // With the facade as context object, each of these connections ends when the facade is
    // destroyed, so a late signal cannot run a handler on a dead object.
    connect(runner, &HolidayImporter::importingHolidaysStarted, this, [this] {
        qCDebug(lcHolidayEditor) << "Import Started";
        emit importingHolidaysStarted();
    });
    connect(runner, &HolidayImporter::importingHolidaysErrorOccurred, this, [this](const QString &message) {
        qCDebug(lcHolidayEditor).noquote() << "Importing Error Occurred:" << message;
        emit importingHolidaysErrorOccurred(message);
    });
    connect(runner, &HolidayImporter::importingHolidaysCompleted, this,
            [this, territory, language](qsizetype count) {
                qCDebug(lcHolidayEditor).nospace() << "Importing Completed: " << count << " country:" << territory
                                                   << " language:" << language;
                emit importingHolidaysCompleted(count);
                // The comparison is made when the import completes, not when it starts: the page
                // may have moved to another locale through changeLocale meanwhile, and its list
                // then needs no reload.
                if (m_holidays->matchesLocale(language, territory))
                    m_holidays->reload();
            });
    connect(runner, &HolidayImporter::importingHolidaysFinished, this, [this] {
        qCDebug(lcHolidayEditor) << "Importing Finished";
        emit importingHolidaysFinished();
    });
    // Comes last so that all handlers are in place before the runner can emit its first signal.
    runner->import(importer);
}

void Manager::copyHolidays(const QString &srcCountryCode, const QString &srcLanguageCode,
                           const QString &destCountryCode, const QString &destLanguageCode, bool overwrite)
{
    const QLocale::Territory srcTerritory = QLocale::codeToTerritory(srcCountryCode);
    const QLocale::Language srcLanguage = QLocale::codeToLanguage(srcLanguageCode, QLocale::AnyLanguageCode);
    const QLocale::Territory dstTerritory = QLocale::codeToTerritory(destCountryCode);
    const QLocale::Language dstLanguage = QLocale::codeToLanguage(destLanguageCode, QLocale::AnyLanguageCode);
    // Compares parsed values, so different spellings of one language count as identical. Two
    // unknown codes are equal as well, both having become the Any value.
    if (srcTerritory == dstTerritory && srcLanguage == dstLanguage) {
        // The spinner is taken down before the error is announced, in the same order as after a
        // real copy.
        emit hideModalSpinnerRequested();
        emit copyHolidaysErrorOccurred(tr("The source and destination are identical, so copying cannot be performed."));
        return;
    }

    // The watcher lives on the facade's thread and brings the end of the pool task back there. As
    // a child it goes with the facade, and then no handler runs.
    auto *watcher = new QFutureWatcher<Result>(this);
    connect(
        watcher, &QFutureWatcherBase::finished, this,
        [this, watcher] {
            // A future that ended without a result must not be asked for one. The default Result
            // stands in for it and counts as a failure with an empty message.
            const Result result = watcher->future().resultCount() > 0 ? watcher->result() : Result();
            emit hideModalSpinnerRequested();
            if (result.success) {
                emit copyHolidaysCompleted(result.values.value(SrcCountKey).toLongLong(),
                                           result.values.value(DstCountKey).toLongLong());
            } else {
                emit copyHolidaysErrorOccurred(result.message);
            }
            // Reloads after a failure too, with a short delay. Naming the facade as context drops
            // the timer call if the facade is destroyed within those 100 ms.
            QTimer::singleShot(100, this, [this] { m_holidays->reload(); });
            // Deletion waits for the event loop, because this handler belongs to a connection of
            // the watcher itself.
            watcher->deleteLater();
        },
        Qt::QueuedConnection);
    // The future is set after the connection is made, so that even a task that finishes at once is
    // noticed.
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), &Manager::copyHolidaysTask,
                                         int(srcTerritory), int(srcLanguage), int(dstTerritory), int(dstLanguage),
                                         overwrite));
}

// Runs on a pool thread. It is static and gets plain values, so it touches no member of the facade
// and may go on after the facade is gone.
Manager::Result Manager::copyHolidaysTask(int srcTerritory, int srcLanguage, int dstTerritory, int dstLanguage,
                                          bool overwrite)
{
    Result result;
    qint64 sourceCount = 0;
    qint64 copiedCount = 0;
    {
        const QMutexLocker locker(&copyMutex());
        // Declared after the locker and therefore destroyed before it: the store object is opened,
        // used and closed entirely under the lock. Its error text must be fetched inside this
        // block too.
        Database database;
        result.success = database.copyHolidays(QLocale::Territory(srcTerritory), QLocale::Language(srcLanguage),
                                               QLocale::Territory(dstTerritory), QLocale::Language(dstLanguage),
                                               overwrite, &sourceCount, &copiedCount);
        if (!result.success)
            result.message = tr("An error occurred while copying the holidays.\n%1").arg(database.lastError());
    }
    // The counts are stored on failure as well, though the handler reads them after a success
    // only.
    result.values.insert(SrcCountKey, sourceCount);
    result.values.insert(DstCountKey, copiedCount);
    return result;
}

// --- holidays, territories and languages -------------------------------------

bool Manager::holidayExists(const QString &dateStr) const
{
    return m_holidays->dateExists(dateStr);
}

void Manager::addHoliday(const QDate &date, const QString &title)
{
    QString message;
    if (!m_holidays->addHoliday(date, title, &message))
        emit addingHolidayFailed(message);
}

void Manager::addHoliday(const QString &dateStr, const QString &title)
{
    // A text such as "2024-02-30" becomes an invalid QDate and is handed to the model in that
    // form; it is not stopped here.
    addHoliday(dateFromText(dateStr), title);
}

void Manager::deleteSelectedHolidays()
{
    // Returns nothing; a failure arrives through the deletionFailed connection made in setUp and
    // leaves as deletingHolidaysFailed.
    m_holidays->deleteHolidays();
}

bool Manager::updateHolidayTitle(const QString &dateStr, const QString &title)
{
    QString message;
    // A failure is told twice, by the signal with the model's message and by the return value, so
    // the calling editor can react at once.
    if (m_holidays->updateTitleByDate(dateStr, title, &message))
        return true;
    emit updatingHolidayTitleFailed(message);
    return false;
}

bool Manager::countryExists(const QString &code) const
{
    return m_holidayCountries->countryExists(code);
}

bool Manager::languageExists(const QString &code) const
{
    return m_holidayCountries->languageModel()->languageExists(code);
}

void Manager::addCountry(const QString &code)
{
    QString message;
    if (!m_holidayCountries->addCountry(code, &message))
        emit addCountryFailed(message);
}

void Manager::addLanguage(const QString &langCode)
{
    QString message;
    if (!m_holidayCountries->addLanguage(langCode, &message))
        emit addLanguageFailed(message);
}

void Manager::deleteCountry(const QString &code)
{
    QString message;
    // Unlike the neighbouring methods this one also announces success.
    if (m_holidayCountries->deleteCountry(code, &message))
        emit deleteCountrySucceeded();
    else
        emit deleteCountryFailed(message);
}

void Manager::deleteLanguage(const QString &code)
{
    QString message;
    if (!m_holidayCountries->deleteLanguage(code, &message))
        emit deleteLanguageFailed(message);
}

void Manager::changeLocale(const QString &langCode, const QString &countryCode)
{
    // Language comes first here and in setLocale, while the import and copy methods take the
    // territory first. All are strings, so the compiler does not notice a swap.
    m_holidays->setLocale(QLocale::codeToLanguage(langCode, QLocale::AnyLanguageCode),
                          QLocale::codeToTerritory(countryCode));
}

bool Manager::setDefaultLanguage(const QString &langCode)
{
    QString message;
    const bool done = m_holidayCountries->setDegaultLanguage(langCode, &message);
    if (!done)
        emit setDefaultLanguageFailed(message);
    return done;
}

// --- texts for the pages -----------------------------------------------------

QString Manager::dayOfWeekName(const QDate &date) const
{
    // 2024-01-01 has day number 1 and gives "Monday" under an English default locale. An invalid
    // date has no weekday and gives an empty string.
    return date.isValid() ? QLocale().dayName(date.dayOfWeek(), QLocale::LongFormat) : QString();
}

QString Manager::dayOfWeekName(const QString &dateStr) const
{
    return dayOfWeekName(dateFromText(dateStr));
}

QString Manager::yearName(int year) const
{
    // 2024 becomes "2024年" under ja_JP and "2024" elsewhere. The plain %1 adds no group
    // separators, so it never reads "2,024".
    return (isJapaneseLocale() ? u"%1年"_s : u"%1"_s).arg(year);
}

QString Manager::dateName(int day) const
{
    return (isJapaneseLocale() ? u"%1日"_s : u"%1"_s).arg(day);
}

CountryListModel *Manager::createHolidayCountryModel()
{
    // The model gets no parent and is marked as owned by C++, so neither the facade nor the script
    // engine frees it. Whoever asks for one has to give it back through destroyObject.
    auto *model = new CountryListModel;
    setNativeOwnership(model);
    setNativeOwnership(model->languageModel());
    return model;
}

void Manager::destroyObject(QObject *object)
{
    // Null is ignored. The deferred deletion lets a handler of the object itself make this call
    // and still finish.
    if (object)
        object->deleteLater();
}

QString Manager::readTextFile(const QString &path) const
{
    QFile file(path);
    // A file that is missing or cannot be opened gives the same empty string as an empty file, so
    // callers cannot tell them apart.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void Manager::sendMouseEvent()
{
    // The click is posted after a delay; postClick looks up its target then, not now.
    QTimer::singleShot(100, this, &Manager::postClick);
}

void Manager::postClick()
{
    QWindow *target = m_view;
    // Both pointers are QPointers and read as null once their object is gone, so a window closed
    // during the delay leads to a quiet return.
    if (!target && m_item)
        target = m_item->window();
    if (!target)
        return;
    const QPointF position(10, 10);
    const QPointingDevice *device = QPointingDevice::primaryPointingDevice();
    // postEvent takes ownership, so the events have to be on the heap. Events of equal priority
    // are delivered in posting order, which puts the press before the release.
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, position, position, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier, device));
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonRelease, position, position,
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, device));
}

bool Manager::eventFilter(QObject *object, QEvent *event)
{
    // The signal is put off until the event has been handled, so pages read the system locale
    // again afterwards. The event itself is not consumed and continues to its receiver.
    if (event->type() == QEvent::LocaleChange)
        QTimer::singleShot(1, this, [this] { emit systemRegionLanguageNameChanged(); });
    return QObject::eventFilter(object, event);
}

// --- developer tools ---------------------------------------------------------

QString Manager::developerFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u"/KxHolidayTools"_s;
}

bool Manager::readTS()
{
    // Created on first use. The three methods after this one return false until it exists. The
    // full order is readTS, readLanguageFile, applyLanguage, writeTS.
    if (!m_localeTranslator)
        m_localeTranslator = new LocaleTranslator(this);
    return m_localeTranslator->readTS(developerFolder() + u"/LumivartaKep_ja.ts"_s);
}

bool Manager::readLanguageFile()
{
    return m_localeTranslator && m_localeTranslator->readLanguageFile(developerFolder() + u"/languages.txt"_s);
}

bool Manager::applyLanguage()
{
    return m_localeTranslator && m_localeTranslator->applyLanguage();
}

bool Manager::writeTS()
{
    // The same path that readTS reads, so the filled document replaces the file it came from.
    return m_localeTranslator && m_localeTranslator->writeTS(developerFolder() + u"/LumivartaKep_ja.ts"_s);
}

void Manager::createDatabase()
{
    Database database;
    database.setTerritory(QLocale().territory());
    // The outcome goes to the log category alone; the caller gets no result.
    if (database.verifyDatabase())
        qCDebug(lcHolidayEditor) << "Succeeded to verify database";
    else
        qCDebug(lcHolidayEditor).noquote() << database.lastError();
}

void Manager::detectFileFormat()
{
    ImportHolidaysFromFile importer;
    importer.setImportFilePath(developerFolder() + u"/holidays.txt"_s);
    QString message;
    // Detects the format and imports nothing, so no holiday is stored.
    if (importer.detectFormat(&message))
        qCDebug(lcHolidayEditor) << "Detected format:" << importer.detectedFormat();
    else
        qCDebug(lcHolidayEditor).noquote() << message;
}

QString Manager::currentStyleName() const
{
    return QQuickStyle::name();
}

QString Manager::colorToHexColor(const QColor &color) const
{
    // HexRgb leaves out the alpha channel: a half-transparent red gives "#ff0000", as an opaque
    // one does.
    return color.name(QColor::HexRgb);
}

QString Manager::getDefaultCountryCode() const
{
    // Taken from the application's default locale, which may differ from the system's; ja_JP gives
    // "JP".
    return QLocale::territoryToCode(QLocale().territory());
}

QString Manager::testText() const
{
    return u"Manager"_s;
}

} // namespace KxHoliday
