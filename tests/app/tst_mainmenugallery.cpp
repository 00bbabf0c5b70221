#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include "AppTestSupport.h"
#include "KxMenuHandler.h"
#include "KxWindowManager.h"
#include "MenuTestSupport.h"

using namespace Qt::StringLiterals;

namespace {

// Leaves the window's picture in KX_GALLERY_OUTPUT, when that names a folder.
void keepScreenshot(KxMainWindow *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("KX_GALLERY_OUTPUT");
    if (folder.isEmpty())
        return;
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(window->view()->grabFramebuffer().save(QDir(folder).filePath(name + u".png"_s)));
}

// One undoable edit, so that Undo and Save show enabled in the pictures.
bool addEntryForUndo(KxMainWindow *window)
{
    return window->controller()->getCalendarModel()->createNewTimeInfo(QDateTime(QDate(2024, 5, 16), QTime(9, 0)),
                                                                      KxDefs::TIT_Url, u"added"_s);
}

} // namespace

// The QML main menu and the context menu of a main window on a real
// display, opened by a click of the pointer and by the context-menu
// request: each opens inside the window with the native actions' texts,
// in the theme and the language of the program. With KX_GALLERY_OUTPUT
// naming a folder, each case leaves a screenshot of both menus there.
class TestMainMenuGallery : public QObject
{
    Q_OBJECT

private slots:
    void openMenus_data();
    void openMenus();
};

void TestMainMenuGallery::openMenus_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("fileTitle");
    QTest::addColumn<QString>("firstEntry");

    QTest::newRow("light") << false << false << u"&File"_s << u"Add Timed Schedule..."_s;
    QTest::newRow("dark") << true << false << u"&File"_s << u"Add Timed Schedule..."_s;
    QTest::newRow("ja_JP") << false << true << u"ファイル(&F)"_s << u"時刻スケジュールの追加..."_s;
}

void TestMainMenuGallery::openMenus()
{
    QFETCH(bool, dark);
    QFETCH(bool, japanese);
    QFETCH(QString, fileTitle);
    QFETCH(QString, firstEntry);

    QTranslator translator;
    if (japanese) {
        QVERIFY(translator.load(u":/LumivartaKep_ja.qm"_s));
        QCoreApplication::installTranslator(&translator);
    }
    KxTest::FreshData data;
    KxTest::ScriptedDialogs dialogs;
    const auto restore = qScopeGuard([&] {
        KxTest::closeAllWindows();
        QCoreApplication::removeTranslator(&translator);
    });
    // The theme setting, as the settings window stores it.
    KxConfig::instance()->setTheme(dark ? u"Dark"_s : u"Light"_s, false);
    QCOMPARE(KxConfig::instance()->isDarkTheme(), dark);
    KxMainWindow *window = KxWindowManager::openWindow(data.scheduleFile(u"a.lvkep"_s));
    QVERIFY(KxTest::waitForLoad(window));
    window->resize(900, 640);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(addEntryForUndo(window));

    const KxTest::QmlMenuReader reader(window->engine());
    QObject *bar = KxTest::qmlMainMenu(window);
    QVERIFY(bar);
    auto *fileEntry = qobject_cast<QQuickItem *>(reader.at("barEntry", bar, 0));
    QObject *fileMenu = reader.at("barMenu", bar, 0);
    QVERIFY(fileEntry && fileMenu);
    QCOMPARE(fileMenu->property("title").toString(), fileTitle);

    // A click on "File" opens its menu below the bar, inside the window.
    const QPointF center = fileEntry->mapToScene(QPointF(fileEntry->width() / 2, fileEntry->height() / 2));
    QTest::mouseClick(window->view(), Qt::LeftButton, {}, center.toPoint());
    QTRY_VERIFY(fileMenu->property("visible").toBool());
    QTRY_COMPARE(fileMenu->property("opacity").toDouble(), 1.0);
    auto *first = qobject_cast<QQuickItem *>(reader.at("menuEntry", fileMenu, 0));
    QVERIFY(first);
    QCOMPARE(first->property("text").toString(), firstEntry);
    QVERIFY(first->mapToScene(QPointF(0, 0)).y() >= fileEntry->height());
    QTest::qWait(150);
    keepScreenshot(window, QString::fromLatin1(QTest::currentDataTag()) + u"-mainmenu"_s);
    QTest::keyClick(window->view(), Qt::Key_Escape);
    QTRY_VERIFY(!fileMenu->property("visible").toBool());

    // The Window menu lists the open windows, this one checked.
    KxMainWindow *other = KxWindowManager::openWindow(data.scheduleFile(u"b - c.lvkep"_s));
    QVERIFY(other);
    other->hide();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *windowEntry = qobject_cast<QQuickItem *>(reader.at("barEntry", bar, 3));
    QObject *windowMenu = reader.at("barMenu", bar, 3);
    QTest::mouseClick(window->view(), Qt::LeftButton, {},
                      windowEntry->mapToScene(QPointF(windowEntry->width() / 2, windowEntry->height() / 2)).toPoint());
    QTRY_VERIFY(windowMenu->property("visible").toBool());
    QTRY_COMPARE(windowMenu->property("opacity").toDouble(), 1.0);
    // In the order of the window's entries, by window address.
    QStringList listed = reader.entries(windowMenu).mid(3);
    listed.sort();
    QCOMPARE(listed, (QStringList{u"window:a.lvkep*"_s, u"window:b - c.lvkep"_s}));
    QTest::qWait(150);
    keepScreenshot(window, QString::fromLatin1(QTest::currentDataTag()) + u"-windowmenu"_s);
    QTest::keyClick(window->view(), Qt::Key_Escape);
    QTRY_VERIFY(!windowMenu->property("visible").toBool());

    // The context menu opens at the pointer.
    QObject *context = KxTest::qmlContextMenu(window);
    QCursor::setPos(window->mapToGlobal(QPoint(300, 200)));
    window->menuHandler()->showContextMenu();
    QTRY_VERIFY(context->property("visible").toBool());
    QTRY_COMPARE(context->property("opacity").toDouble(), 1.0);
    QTest::qWait(150);
    keepScreenshot(window, QString::fromLatin1(QTest::currentDataTag()) + u"-contextmenu"_s);
    QTest::keyClick(window->view(), Qt::Key_Escape);
    QTRY_VERIFY(!context->property("visible").toBool());
}

QTEST_MAIN(TestMainMenuGallery)
#include "tst_mainmenugallery.moc"
