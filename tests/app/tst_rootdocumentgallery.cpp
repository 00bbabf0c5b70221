// A main window's root document on a virtual X display, over a schedule
// with entries on the shown days: the three panes, the panes docked the
// other way with the month view collapsed, a warning, the entry editor and
// the waiting screen, in the light and dark theme and in Japanese. With
// KX_GALLERY_OUTPUT naming a folder each state leaves a screenshot there.

#include <QCursor>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QLocale>

#include "AppTestSupport.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxStartup.h"
#include "KxTimeModel.h"
#include "KxWindowConfig.h"
#include "KxWindowManager.h"

using namespace Qt::StringLiterals;

namespace {

// Counts the day columns' entry-block loaders under `item` (list delegates
// are items of the list, not its QObject children) that are still loading
// (a Loader's status 2) and those that are ready (1).
void countEntryBlocks(QQuickItem *item, int *loading, int *ready)
{
    if (item->objectName() == u"entryBlocks"_s) {
        const int status = item->property("status").toInt();
        *loading += status == 2 ? 1 : 0;
        *ready += status == 1 ? 1 : 0;
    }
    for (QQuickItem *child : item->childItems())
        countEntryBlocks(child, loading, ready);
}

bool entryBlocksLoaded(KxMainWindow *window)
{
    int loading = 0;
    int ready = 0;
    countEntryBlocks(qobject_cast<QQuickItem *>(window->view()->rootObject()), &loading, &ready);
    return loading == 0 && ready > 0;
}

void keepScreenshot(KxMainWindow *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("KX_GALLERY_OUTPUT");
    if (folder.isEmpty())
        return;
    QVERIFY(QDir().mkpath(folder));
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(window->view()->grabFramebuffer().save(QDir(folder).filePath(tag + u"-"_s + name + u".png"_s)));
}

QQuickItem *item(KxMainWindow *window, const QString &name)
{
    return window->view()->rootObject()->findChild<QQuickItem *>(name);
}

// A week of entries around the pinned today, Wednesday 2024-05-15.
QString writeFixture(const KxTest::FreshData &data)
{
    const QString path = data.filePath(u"week.lvkep"_s);
    const bool written = KxTest::writeScheduleFile(
        path, {{1, u"2024-05-13"_s, 1, u"Morning loop"_s, 480, 720, 1, u"file:///srv/signage/morning"_s},
               {2, u"2024-05-15"_s, 1, u"Lunch menu"_s, 660, 840, 1, u"file:///srv/signage/lunch"_s},
               {3, u"2024-05-15"_s, 1, u"Evening"_s, 1020, 1260, 1, u"file:///srv/signage/evening"_s},
               {4, u"2024-05-16"_s, 1, u"Sale"_s, 600, 900, 1, u"file:///srv/signage/sale"_s},
               {5, u"2006-07-10"_s, 8, u"Weekday default"_s, 540, 1080, 1, u"file:///srv/signage/default"_s}});
    return written ? path : QString();
}

} // namespace

class TestRootDocumentGallery : public QObject
{
    Q_OBJECT

private slots:
    void panesAndOverlays_data();
    void panesAndOverlays();
};

void TestRootDocumentGallery::panesAndOverlays_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("hideSideView");

    QTest::newRow("light") << false << false << u"Hide Side View"_s;
    QTest::newRow("dark") << true << false << u"Hide Side View"_s;
    QTest::newRow("ja_JP") << false << true << u"サイドビューを隠す"_s;
}

void TestRootDocumentGallery::panesAndOverlays()
{
    QFETCH(bool, dark);
    QFETCH(bool, japanese);
    QFETCH(QString, hideSideView);

    // Japanese as the program runs it with "-lc ja_JP": every catalogue, and
    // the locale the views take their dates and names from.
    const QLocale formerLocale;
    QList<QTranslator *> translators;
    if (japanese) {
        QLocale::setDefault(QLocale(u"ja_JP"_s));
        translators = KxStartup::installTranslators(QLocale(u"ja_JP"_s));
        QVERIFY(!translators.isEmpty());
    }
    KxTest::FreshData data;
    KxTest::ScriptedDialogs dialogs;
    const auto restore = qScopeGuard([&] {
        KxTest::closeAllWindows();
        KxStartup::removeTranslators(translators);
        QLocale::setDefault(formerLocale);
    });
    KxConfig::instance()->setTheme(dark ? u"Dark"_s : u"Light"_s, false);
    const QString path = writeFixture(data);
    QVERIFY(!path.isEmpty());

    KxMainWindow *window = KxWindowManager::openWindow(path);
    QVERIFY(window);
    QSignalSpy initialized(window, &KxMainWindow::initialized);
    QVERIFY(initialized.wait(20000));
    window->resize(1400, 900);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QQuickItem *cover = item(window, u"waitingScreen"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!cover->isVisible(), 10000);

    // Three panes side by side, each with its content.
    QQuickItem *side = item(window, u"sideView"_s);
    QQuickItem *main = item(window, u"mainView"_s);
    QQuickItem *month = item(window, u"monthView"_s);
    QTRY_COMPARE(side->width(), 200.0);
    QCOMPARE(month->width(), 200.0);
    QVERIFY(side->x() < main->x() && main->x() < month->x());
    QCOMPARE(main->width(), window->view()->width() - 400.0 - 2);
    QCOMPARE(item(window, u"hideSideViewRightButton"_s)->property("toolTipText").toString(), hideSideView);
    QCOMPARE(item(window, u"kxToolBar"_s)->property("timeInfoCount").toInt(), 2);
    // The day columns load their entry blocks in the background.
    QTRY_VERIFY(entryBlocksLoaded(window));
    QTest::qWait(300);
    keepScreenshot(window, u"panes"_s);

    // Docked to the right, the month view collapsed.
    QSharedPointer<KxWindowConfig> settings = window->windowConfig();
    settings->setSideViewPosition(2);
    QTest::mouseClick(window->view(), Qt::LeftButton, {},
                      item(window, u"hideMonthViewRightButton"_s)
                          ->mapToScene(QPointF(6, 12)).toPoint());
    QTRY_COMPARE(month->width(), 0.0);
    QVERIFY(main->x() < side->x());
    QVERIFY(item(window, u"leftViewExpandButton"_s)->isVisible());
    QTest::qWait(300);
    keepScreenshot(window, u"docked"_s);
    settings->setSideViewPosition(0);
    QTest::mouseClick(window->view(), Qt::LeftButton, {},
                      item(window, u"rightViewExpandButton"_s)->mapToScene(QPointF(6, 12)).toPoint());
    QTRY_COMPARE(month->width(), 200.0);

    // A warning whose text carries markup of a path, shown as typed, and
    // a line longer than the window, which wraps inside the dialog.
    emit window->controller()->savingScheduleFailed(
        u"/srv/<b>signage</b> & co/week.lvkep is read-only.\n"_s
        + (japanese ? u"ウインドウを開いている間に別のプログラムが保存先のフォルダを削除したか、名前を変えたか、"
                      "読み取り専用にしたため、スケジュールを書き込めませんでした。もう一度保存する前に、"
                      "フォルダが残っていて書き込めることを確かめてください。"_s
                    : u"The schedule could not be written because the folder it is kept in was removed, renamed "
                      "or made read-only by another program while the window was open. Check that the folder is "
                      "there and writable before saving again."_s));
    QTest::qWait(400);
    keepScreenshot(window, u"warning"_s);
    QTest::keyClick(window->view(), Qt::Key_Escape);

    // The entry editor beside the pointer.
    const QDate today(2024, 5, 15);
    KxDateInfo *slot = window->controller()->getDateInfoContainer(KxDefs::DIT_Date)->dateInfo(today);
    QVERIFY(slot && slot->timeModel()->timeList().size() == 2);
    QCursor::setPos(window->view()->mapToGlobal(QPoint(700, 400)));
    emit window->controller()->showTimeItemEditorRequested(slot->timeModel()->timeList().at(0), QPoint(), false);
    QObject *editor = window->view()->rootObject()->property("timeItemEditorInstance").value<QObject *>();
    QTRY_VERIFY(editor && editor->property("opened").toBool());
    QTest::qWait(300);
    keepScreenshot(window, u"editor"_s);
    QMetaObject::invokeMethod(editor, "close");
    QTRY_VERIFY(!editor->property("visible").toBool());

    // The waiting screen over everything but the menu bar.
    emit window->controller()->requestToOpenWaitingScreen(
        japanese ? u"スケジュールを開いています..."_s : u"Opening schedule..."_s);
    QTRY_COMPARE(cover->opacity(), 1.0);
    QTest::qWait(100);
    keepScreenshot(window, u"waiting"_s);
    emit window->controller()->requestToCloseWaitingScreen();
    QTRY_VERIFY(!cover->isVisible());
}

QTEST_MAIN(TestRootDocumentGallery)
#include "tst_rootdocumentgallery.moc"
