#include <algorithm>

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "KxConfig.h"
#include "KxConfigManager.h"
#include "SettingsWindow.h"

using namespace Qt::StringLiterals;
using YelkScheduler::SettingsWindow;

namespace {

// A column of the common row, read by another program.
QString storedCommon(const QString &column)
{
    QProcess sqlite;
    sqlite.start(u"sqlite3"_s, {u"-batch"_s, KxConfig::instance()->filePath(),
                                u"SELECT CAST(%1 AS TEXT) FROM Common_TBL WHERE id=1;"_s.arg(column)});
    if (!sqlite.waitForFinished(10000) || sqlite.exitCode() != 0)
        return u"<sqlite3 failed>"_s;
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

// Searches the visual tree: a repeater's rows and a stack's pages are not
// object children of what shows them.
QQuickItem *findItem(QQuickItem *parent, const QString &objectName)
{
    if (!parent)
        return nullptr;
    if (parent->objectName() == objectName)
        return parent;
    const QList<QQuickItem *> children = parent->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

QQuickItem *item(SettingsWindow *window, const QString &objectName)
{
    return findItem(window->rootObject(), objectName);
}

void click(SettingsWindow *window, QQuickItem *target)
{
    QVERIFY(target);
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

// The window as showConfigWindow() leaves it: the last top-level settings
// window of the application.
SettingsWindow *openedWindow()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (auto *settings = qobject_cast<SettingsWindow *>(window))
            return settings;
    }
    return nullptr;
}

} // namespace

// The settings window on a real display: how it is made, what its engine
// holds, closing it, and choices made just before it closes.
class TestSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void isBuiltAsADialog();
    void closingDeletesItAndUpdatesHolidaysOnce();
    void closingWithoutDeleteOnClosedHides();
    void choicesJustBeforeClosingAreWritten();
    void rootFollowsTheWindowSize();
    void screenshots();

private:
    // Closes the window the user's way and waits until it is deleted.
    void closeAndWait(SettingsWindow *window);

    QTemporaryDir m_dataHome;
};

void TestSettingsWindow::initTestCase()
{
    QVERIFY(m_dataHome.isValid());
    qputenv("XDG_DATA_HOME", m_dataHome.path().toLocal8Bit());
}

void TestSettingsWindow::init()
{
    KxConfig::destroyInstance();
    QFile::remove(QDir(KxConfig::configDirectoryPath()).filePath(QLatin1String(KxConfig::FILE_NAME)));
    QVERIFY(KxConfig::instance()->read());
    KxConfig::instance()->setTheme(u"Light"_s, true);
}

void TestSettingsWindow::cleanup()
{
    while (SettingsWindow *window = openedWindow())
        closeAndWait(window);
    KxConfig::destroyInstance();
}

void TestSettingsWindow::closeAndWait(SettingsWindow *window)
{
    // A window closed already gets no second close event.
    if (!window->isVisible()) {
        delete window;
        return;
    }
    QPointer<SettingsWindow> guard(window);
    window->setDeleteOnClosed(true);
    window->close();
    QTRY_VERIFY(guard.isNull());
}

void TestSettingsWindow::isBuiltAsADialog()
{
    auto *window = new SettingsWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->title(), u"Lumivarta Scheduler Settings"_s);
    QCOMPARE(window->size(), QSize(680, 480));
    QCOMPARE(window->flags() & Qt::WindowType_Mask, Qt::Dialog);
    QCOMPARE(window->modality(), Qt::ApplicationModal);
    QCOMPARE(window->resizeMode(), QQuickView::SizeRootObjectToView);
    QVERIFY(!window->icon().isNull());
    QVERIFY(!window->deleteOnClosed());

    QQmlContext *context = window->rootContext();
    QCOMPARE(context->contextProperty(u"appConfig"_s).value<QObject *>(), KxConfig::instance());
    QCOMPARE(QQmlEngine::objectOwnership(KxConfig::instance()), QQmlEngine::CppOwnership);
    auto *manager = context->contextProperty(u"configManager"_s).value<KxConfigManager *>();
    QCOMPARE(manager, window->configManager());
    QCOMPARE(manager->parent(), window);
    QCOMPARE(QQmlEngine::objectOwnership(manager), QQmlEngine::CppOwnership);

    QVERIFY2(window->status() == QQuickView::Ready, qPrintable(window->errors().value(0).toString()));
    QCOMPARE(item(window, u"titleLabel"_s)->property("text").toString(), u"Basic"_s);
    QVERIFY(item(window, u"dayCombo"_s));
    closeAndWait(window);
}

void TestSettingsWindow::closingDeletesItAndUpdatesHolidaysOnce()
{
    QSignalSpy updated(KxConfig::instance(), &KxConfig::holidaysUpdated);
    KxConfig::instance()->showConfigWindow();
    QPointer<SettingsWindow> window = openedWindow();
    QVERIFY(window);
    QVERIFY(window->deleteOnClosed());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QPointer<KxConfigManager> manager = window->configManager();
    const qint64 firstIcon = window->icon().cacheKey();
    QCOMPARE(updated.count(), 0);

    // The command given again while the window is open (a slow start, a
    // repeated shortcut) opens no second window.
    KxConfig::instance()->showConfigWindow();
    const QWindowList windows = QGuiApplication::topLevelWindows();
    QCOMPARE(std::count_if(windows.cbegin(), windows.cend(),
                           [](QWindow *w) { return qobject_cast<SettingsWindow *>(w) != nullptr; }),
             1);
    QCOMPARE(openedWindow(), window.data());

    window->close();
    QVERIFY(!window.isNull()); // deleted on the next turn of the event loop
    QTRY_VERIFY(window.isNull());
    QVERIFY(manager.isNull());
    QCOMPARE(updated.count(), 1);
    QTest::qWait(0);
    QCOMPARE(updated.count(), 1);

    // Once closed, the next call makes a window of its own, with the same
    // icon, whose pixmaps the window system has cached already.
    KxConfig::instance()->showConfigWindow();
    QVERIFY(openedWindow());
    QCOMPARE(openedWindow()->icon().cacheKey(), firstIcon);
    closeAndWait(openedWindow());
    QCOMPARE(updated.count(), 2);
}

void TestSettingsWindow::closingWithoutDeleteOnClosedHides()
{
    QPointer<SettingsWindow> window = new SettingsWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->close();
    QTRY_VERIFY(!window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window);
    delete window;
}

// The theme radios wait 100 ms and the day box 200 ms before they write;
// closing the window within that time still writes what the user chose.
void TestSettingsWindow::choicesJustBeforeClosingAreWritten()
{
    KxConfig::instance()->showConfigWindow();
    QPointer<SettingsWindow> window = openedWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(item(window, u"themeDark"_s) && item(window, u"themeDark"_s)->isVisible());
    // What the page wrote of its own accord as it came up is out of the way.
    QVERIFY(QMetaObject::invokeMethod(window->rootObject(), "flushPendingChanges"));
    QCOMPARE(KxConfig::instance()->theme(), u"Light"_s);

    click(window, item(window, u"themeDark"_s));
    QVERIFY(QQmlProperty::write(item(window, u"dayCombo"_s), u"currentIndex"_s, 1));
    QCOMPARE(KxConfig::instance()->theme(), u"Light"_s);
    QCOMPARE(KxConfig::instance()->firstDayOfWeek(), Qt::Sunday);

    window->close();
    QCOMPARE(KxConfig::instance()->theme(), u"Dark"_s);
    QCOMPARE(KxConfig::instance()->firstDayOfWeek(), Qt::Monday);
    QTRY_VERIFY(window.isNull());
    QCOMPARE(storedCommon(u"theme"_s), u"Dark"_s);
    QVERIFY(storedCommon(u"extra"_s).contains(u"\"FirstDayOfWeek\":1"_s));
}

void TestSettingsWindow::rootFollowsTheWindowSize()
{
    auto *window = new SettingsWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->resize(900, 640);
    QTRY_COMPARE(window->rootObject()->size(), QSizeF(900, 640));
    QQuickItem *stack = item(window, u"stack"_s);
    QQuickItem *page = qvariant_cast<QQuickItem *>(stack->property("currentItem"));
    QTRY_COMPARE(page->width(), stack->width());
    QCOMPARE(page->height(), stack->height());
    QCOMPARE(stack->height(), 640.0 - 48.0);
    closeAndWait(window);
}

// With KX_SETTINGS_OUTPUT naming a folder, leaves light, dark and Japanese
// pictures of the window there, to be looked at.
void TestSettingsWindow::screenshots()
{
    const QString output = qEnvironmentVariable("KX_SETTINGS_OUTPUT");
    if (output.isEmpty())
        QSKIP("KX_SETTINGS_OUTPUT names no folder");
    QDir().mkpath(output);

    const auto shoot = [&](const QString &name, const QString &theme, int category) {
        KxConfig::instance()->setTheme(theme, true);
        auto *window = new SettingsWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (category > 0) {
            QTRY_VERIFY(item(window, u"categoryRow0"_s));
            click(window, item(window, u"categoryRow%1"_s.arg(category)));
        }
        QTest::qWait(700); // let transitions and animations end before the picture
        QVERIFY(window->grabWindow().save(QDir(output).filePath(name + u".png"_s)));
        closeAndWait(window);
    };
    shoot(u"settings-light"_s, u"Light"_s, 0);
    shoot(u"settings-dark"_s, u"Dark"_s, 0);
    shoot(u"settings-dark-holiday"_s, u"Dark"_s, 1);

    QTranslator translator;
    QVERIFY(translator.load(u":/LumivartaKep_ja.qm"_s));
    QCoreApplication::installTranslator(&translator);
    QLocale::setDefault(QLocale(u"ja_JP"_s));
    shoot(u"settings-ja"_s, u"Light"_s, 0);
    QCoreApplication::removeTranslator(&translator);
    QLocale::setDefault(QLocale::c());
}

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
