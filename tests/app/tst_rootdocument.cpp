// The root document of a main window, in a real window over a temporary
// schedule: the three panes and their layout settings (also across a
// restart, read back from the settings file), the dialogs the controller
// opens and the answers they give, the entry editor's placement and the
// waiting screen.

#include <QClipboard>
#include <QCursor>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <ctime>

#include "AppTestSupport.h"
#include "KxCallbackInfo.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxFileBrowserStandIn.h"
#include "KxMenuHandler.h"
#include "KxTimeModel.h"
#include "KxTimeInfo.h"
#include "KxWindowConfig.h"

using namespace Qt::StringLiterals;

namespace {

QQuickItem *rootOf(KxMainWindow *window)
{
    return qobject_cast<QQuickItem *>(window->view()->rootObject());
}

QQuickItem *item(KxMainWindow *window, const QString &name)
{
    return rootOf(window)->findChild<QQuickItem *>(name);
}

// The open dialogs of one kind, newest last.
QList<QObject *> openDialogs(KxMainWindow *window, const QString &name)
{
    QList<QObject *> found;
    for (QObject *object : rootOf(window)->findChildren<QObject *>(name)) {
        if (object->property("opened").toBool())
            found.append(object);
    }
    return found;
}

QObject *openDialog(KxMainWindow *window, const QString &name)
{
    const QList<QObject *> found = openDialogs(window, name);
    return found.isEmpty() ? nullptr : found.constLast();
}

QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void click(KxMainWindow *window, const QPoint &pos)
{
    QTest::mouseClick(window->view(), Qt::LeftButton, {}, pos);
}

void click(KxMainWindow *window, QQuickItem *item)
{
    QVERIFY(item);
    QVERIFY(item->isVisible());
    click(window, centreOf(item));
}

QQuickItem *standardButton(QObject *dialog, QDialogButtonBox::StandardButton button)
{
    QVariant result;
    QMetaObject::invokeMethod(dialog, "standardButton", Q_RETURN_ARG(QVariant, result),
                              Q_ARG(int, int(button)));
    return result.value<QQuickItem *>();
}

QQuickItem *additionalButton(QObject *dialog, const QString &key)
{
    QVariant result;
    QMetaObject::invokeMethod(dialog, "additionalButton", Q_RETURN_ARG(QVariant, result), Q_ARG(QString, key));
    return result.value<QQuickItem *>();
}

// The timed entries of the schedule's day, 2024-05-15: the file's entry at
// 10:00 and one more at 14:00.
QList<KxTimeInfo *> entriesOfTheDay(KxCalendarManager *controller)
{
    const QDate day(2024, 5, 15);
    controller->addTimeInfo(day, QTime(14, 0), QTime(15, 0), u"second"_s);
    KxDateInfo *slot = controller->getDateInfoContainer(KxDefs::DIT_Date)->dateInfo(day);
    return slot ? slot->timeModel()->timeList() : QList<KxTimeInfo *>();
}

// How a test ends a dialog.
enum class Answer { Button, Escape, PressOutside };

// Why a text item of an open dialog does not show every line whole, or
// empty when it does: its painted lines fit the item, the item the
// dialog's face, and the face the window's view.
QString cutOf(KxMainWindow *window, QObject *dialog, const QString &name)
{
    auto *face = dialog->property("contentItem").value<QQuickItem *>();
    auto *text = dialog->findChild<QQuickItem *>(name);
    if (!face || !text)
        return name + u" is missing"_s;
    const double painted = text->property("contentWidth").toDouble();
    if (painted > text->width() + 0.5)
        return u"%1 paints %2 px in %3"_s.arg(name).arg(painted).arg(text->width());
    const QRectF inFace = text->mapRectToItem(face, QRectF(0, 0, text->width(), text->height()));
    if (inFace.left() < -0.5 || inFace.right() > face->width() + 0.5)
        return u"%1 spans %2 to %3 of a face %4 wide"_s.arg(name).arg(inFace.left()).arg(inFace.right()).arg(
            face->width());
    const QRectF inView = face->mapRectToScene(QRectF(0, 0, face->width(), face->height()));
    if (inView.left() < -0.5 || inView.right() > window->view()->width() + 0.5)
        return u"the dialog spans %1 to %2 of a view %3 wide"_s.arg(inView.left()).arg(inView.right()).arg(
            window->view()->width());
    return {};
}

} // namespace

class TestRootDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storedLayout_data();
    void storedLayout();
    void layoutPersistsAcrossRestarts();
    void collapseKeepsTheStoredWidth();
    void handleBesideACollapsedPaneDoesNotDrag();
    void menuBarAboveThePanes();
    void contextMenuStaysShutWhileAnOverlayShows();

    void messageDialog_data();
    void messageDialog();
    void secondQuestionIsRefused();
    void callbackDialog_data();
    void callbackDialog();
    void warningsShowTheirTextLiterally();
    void dialogsShowEveryLineWhole_data();
    void dialogsShowEveryLineWhole();
    void filePathDialog_data();
    void filePathDialog();
    void moveToDate_data();
    void moveToDate();

    void editorPlacement_data();
    void editorPlacement();
    void editorRequests();
    void waitingScreen();

private:
    KxMainWindow *openWindow(const QString &path, QSize size = QSize(1200, 800));
    void answer(KxMainWindow *window, QObject *dialog, Answer how, QQuickItem *button = nullptr);

    std::unique_ptr<KxTest::FreshData> m_data;
    std::unique_ptr<KxTest::ScriptedDialogs> m_dialogs;
    QString m_schedule;
};

void TestRootDocument::init()
{
    m_data = std::make_unique<KxTest::FreshData>();
    m_dialogs = std::make_unique<KxTest::ScriptedDialogs>();
    m_schedule = m_data->scheduleFile(u"panes.lvkep"_s);
    QVERIFY(!m_schedule.isEmpty());
}

void TestRootDocument::cleanup()
{
    m_dialogs.reset();
    KxTest::closeAllWindows();
    m_data.reset();
}

KxMainWindow *TestRootDocument::openWindow(const QString &path, QSize size)
{
    auto *window = new KxMainWindow(path);
    QSignalSpy initialized(window, &KxMainWindow::initialized);
    // After its load the controller moves the views to today, a moment
    // later; the window counts as initialized only once it has.
    QSignalSpy movedToToday(window->controller(), &KxCalendarManager::moveToToday);
    if (!initialized.wait(20000) || (movedToToday.isEmpty() && !movedToToday.wait(5000)))
        qWarning("the window did not load its schedule");
    // An invalid size keeps the size a first run gives the window.
    if (size.isValid())
        window->resize(size);
    window->show();
    window->activateWindow();
    window->view()->setFocus();
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("the window was not shown");
    // The start-up cover fades out once the schedule has loaded.
    QQuickItem *cover = item(window, u"waitingScreen"_s);
    if (!QTest::qWaitFor([cover] { return !cover->isVisible(); }, 20000))
        qWarning("the waiting screen stayed");
    return window;
}

void TestRootDocument::answer(KxMainWindow *window, QObject *dialog, Answer how, QQuickItem *button)
{
    switch (how) {
    case Answer::Button:
        click(window, button);
        break;
    case Answer::Escape:
        QTest::keyClick(window->view(), Qt::Key_Escape);
        break;
    case Answer::PressOutside: {
        auto *face = dialog->property("contentItem").value<QQuickItem *>();
        QVERIFY(face);
        const QRectF rect = face->mapRectToScene(QRectF(0, 0, face->width(), face->height()));
        click(window, QPoint(int(rect.left()) - 40, int(rect.top()) - 40));
        break;
    }
    }
}

// ---------------------------------------------------------------------------
// Panes

void TestRootDocument::storedLayout_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("sideCollapsed");
    QTest::addColumn<bool>("monthCollapsed");
    // Pane ids from the left, and the visible pane buttons.
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QStringList>("buttons");

    const QString side = u"sideView"_s, main = u"mainView"_s, month = u"monthView"_s;
    QTest::newRow("defaults") << 0 << false << false << QStringList{side, main, month}
                              << QStringList{u"hideSideViewRightButton"_s, u"hideMonthViewLeftButton"_s};
    QTest::newRow("docked right") << 2 << false << false << QStringList{month, main, side}
                                  << QStringList{u"hideSideViewLeftButton"_s, u"hideMonthViewRightButton"_s};
    QTest::newRow("side collapsed") << 0 << true << false << QStringList{side, main, month}
                                    << QStringList{u"leftViewExpandButton"_s, u"hideMonthViewLeftButton"_s};
    QTest::newRow("both collapsed, docked right")
        << 2 << true << true << QStringList{month, main, side}
        << QStringList{u"leftViewExpandButton"_s, u"rightViewExpandButton"_s};
}

// A window whose settings hold a layout opens with it: order, neighbours,
// the logo row's direction, the month view's tool side, the buttons shown,
// and the room the main view's header leaves for them. A collapsed pane is
// laid out expanded first and collapses a moment later.
void TestRootDocument::storedLayout()
{
    QFETCH(int, position);
    QFETCH(bool, sideCollapsed);
    QFETCH(bool, monthCollapsed);
    QFETCH(QStringList, order);
    QFETCH(QStringList, buttons);

    auto stored = QSharedPointer<KxWindowConfig>::create();
    stored->setUrl(m_schedule);
    stored->setSideViewPosition(position);
    stored->setSideViewWidth(260);
    stored->setMonthViewWidth(300);
    stored->setSideViewCollapsed(sideCollapsed ? 1 : 0);
    stored->setMonthViewCollapsed(monthCollapsed);
    KxConfig::instance()->addWindowConfig(stored);

    KxMainWindow *window = openWindow(m_schedule);
    QQuickItem *side = item(window, u"sideView"_s);
    QQuickItem *main = item(window, u"mainView"_s);
    QQuickItem *month = item(window, u"monthView"_s);
    QTRY_COMPARE(side->width(), sideCollapsed ? 0.0 : 260.0);
    QTRY_COMPARE(month->width(), monthCollapsed ? 0.0 : 300.0);
    QTRY_COMPARE(side->property("expanded").toBool(), !sideCollapsed);

    QList<QQuickItem *> panes{side, main, month};
    std::sort(panes.begin(), panes.end(), [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
    QStringList shown;
    for (QQuickItem *pane : panes)
        shown.append(pane->objectName());
    QCOMPARE(shown, order);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(panes.at(i)->property("itemIndex").toInt(), i);
    QCOMPARE(main->property("leftView").value<QQuickItem *>(), panes.at(0));
    QCOMPARE(main->property("rightView").value<QQuickItem *>(), panes.at(2));

    QCOMPARE(item(window, u"logoRow"_s)->property("layoutDirection").toInt(),
             position == 0 ? int(Qt::LeftToRight) : int(Qt::RightToLeft));
    QQuickItem *area = item(window, u"kxCalendarArea"_s);
    QCOMPARE(area->property("place").toInt(), position == 0 ? 2 : 1);

    // The panes' own buttons; the documents in the panes have buttons of
    // their own.
    const QStringList paneButtons = {u"hideSideViewLeftButton"_s, u"hideSideViewRightButton"_s,
                                     u"leftViewExpandButton"_s, u"rightViewExpandButton"_s,
                                     u"hideMonthViewLeftButton"_s, u"hideMonthViewRightButton"_s};
    QStringList visible;
    for (QQuickItem *button : rootOf(window)->findChildren<QQuickItem *>()) {
        // A collapsed pane hides its own buttons by clipping them away.
        const QQuickItem *pane = button->parentItem();
        if (paneButtons.contains(button->objectName()) && button->isVisible() && pane && pane->width() > 0)
            visible.append(button->objectName());
    }
    visible.sort();
    buttons.sort();
    QCOMPARE(visible, buttons);

    QQuickItem *week = item(window, u"kxWeekCalendar"_s);
    const bool leftShown = buttons.contains(u"leftViewExpandButton"_s);
    const bool rightShown = buttons.contains(u"rightViewExpandButton"_s);
    QCOMPARE(week->property("headerTextLeftPadding").toReal(), leftShown ? 10.0 : 5.0);
    QCOMPARE(week->property("headerButtonsLayoutRightMargin").toReal(), rightShown ? 12.0 : 0.0);

    // Opening the window changed none of the stored values.
    QCOMPARE(stored->sideViewWidth(), 260.0);
    QCOMPARE(stored->monthViewWidth(), 300.0);
    QCOMPARE(stored->sideViewCollapsed(), sideCollapsed ? 1.0 : 0.0);
    QCOMPARE(stored->monthViewCollapsed(), monthCollapsed);
}

// Collapsing by the hide buttons, docking to the right and a dragged width
// reach the settings file when the window closes; the next run lays the
// window out the same.
void TestRootDocument::layoutPersistsAcrossRestarts()
{
    {
        KxMainWindow *window = openWindow(m_schedule);
        QSharedPointer<KxWindowConfig> settings = window->windowConfig();
        QQuickItem *side = item(window, u"sideView"_s);
        QQuickItem *month = item(window, u"monthView"_s);

        // Drag the handle between the side panel and the main view.
        const QPoint from(int(side->width()), 300);
        QTest::mousePress(window->view(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 6; ++step)
            QTest::mouseMove(window->view(), from + QPoint(10 * step, 0));
        QTest::mouseRelease(window->view(), Qt::LeftButton, {}, from + QPoint(60, 0));
        QTRY_COMPARE(side->width(), 260.0);
        QCOMPARE(settings->sideViewWidth(), 260.0);

        settings->setSideViewPosition(2);
        QTRY_COMPARE(side->property("itemIndex").toInt(), 2);
        click(window, item(window, u"hideMonthViewRightButton"_s));
        QTRY_COMPARE(month->width(), 0.0);
        QCOMPARE(settings->monthViewCollapsed(), true);
        QVERIFY(window->close());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // What the settings file holds, read by sqlite3.
    const QStringList rows = KxTest::sqlite3Lines(
        KxConfig::instance()->filePath(),
        u"SELECT json_extract(extra, '$.SideViewPosition'), json_extract(extra, '$.SideViewWidth'), "
        "json_extract(extra, '$.SideViewCollapsed'), json_extract(extra, '$.MonthViewWidth'), "
        "json_extract(extra, '$.MonthViewCollapsed') FROM Window_TBL"_s);
    QCOMPARE(rows, QStringList{u"2|260|0|200|1"_s});

    KxConfig::destroyInstance();
    QVERIFY(KxConfig::instance()->read());
    KxMainWindow *window = openWindow(m_schedule);
    QQuickItem *side = item(window, u"sideView"_s);
    QQuickItem *month = item(window, u"monthView"_s);
    QTRY_COMPARE(month->width(), 0.0);
    QCOMPARE(side->property("itemIndex").toInt(), 2);
    QCOMPARE(side->width(), 260.0);
    QVERIFY(item(window, u"leftViewExpandButton"_s)->isVisible());

    // The month view comes back at its stored width.
    click(window, item(window, u"leftViewExpandButton"_s));
    QTRY_COMPARE(month->width(), 200.0);
    QTRY_VERIFY(month->property("expanded").toBool());
    QCOMPARE(window->windowConfig()->monthViewCollapsed(), false);
}

// The animation's steps are not stored: the panel keeps its width in the
// settings while it collapses and gets it back when it expands.
void TestRootDocument::collapseKeepsTheStoredWidth()
{
    KxMainWindow *window = openWindow(m_schedule);
    QSharedPointer<KxWindowConfig> settings = window->windowConfig();
    settings->setSideViewWidth(300);
    QQuickItem *side = item(window, u"sideView"_s);
    QQuickItem *content = item(window, u"sideItem"_s);
    QTRY_COMPARE(side->width(), 300.0);

    QSignalSpy widthWrites(settings.data(), &KxWindowConfig::sideViewWidthChanged);
    // While it slides away its content keeps the full width and its edge
    // beside the main view. Each frame's step is looked at as it is taken:
    // a loaded machine can run the whole slide while the test waits once.
    int midway = 0;
    QString wrong;
    // The longest time between two frames' steps: a frame that takes longer
    // than the whole 250-ms slide (a sanitizer build beside a busy loop on
    // every core) steps from its start straight to its end.
    QElapsedTimer sinceStep;
    qint64 longestStep = 0;
    const QMetaObject::Connection stepping =
        connect(window->view()->quickWindow(), &QQuickWindow::afterAnimating, this, [&] {
            if (sinceStep.isValid())
                longestStep = qMax(longestStep, sinceStep.restart());
            if (side->width() <= 0 || side->width() >= 300)
                return;
            ++midway;
            if (content->width() != 300.0 || content->x() + content->width() != side->width())
                wrong = u"side %1, content at %2 of width %3"_s.arg(side->width()).arg(content->x()).arg(content->width());
        });
    click(window, item(window, u"hideSideViewRightButton"_s));
    sinceStep.start();
    QVERIFY(!side->property("expanded").toBool());
    QTRY_COMPARE(side->width(), 0.0);
    disconnect(stepping);
    QVERIFY2(midway > 0 || longestStep >= 250,
             qPrintable(u"the side panel went without sliding (frames at most %1 ms apart)"_s.arg(longestStep)));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(settings->sideViewCollapsed(), 1.0);
    QCOMPARE(settings->sideViewWidth(), 300.0);
    QVERIFY(item(window, u"leftViewExpandButton"_s)->isVisible());
    QCOMPARE(item(window, u"leftViewExpandButton"_s)->property("toolTipText").toString(), u"Show Side View"_s);

    click(window, item(window, u"leftViewExpandButton"_s));
    QTRY_COMPARE(side->width(), 300.0);
    QTRY_VERIFY(side->property("expanded").toBool());
    QCOMPARE(content->width(), 300.0);
    QCOMPARE(widthWrites.count(), 0);
    QCOMPARE(settings->sideViewCollapsed(), 0.0);
}

void TestRootDocument::handleBesideACollapsedPaneDoesNotDrag()
{
    KxMainWindow *window = openWindow(m_schedule);
    QQuickItem *month = item(window, u"monthView"_s);
    QQuickItem *main = item(window, u"mainView"_s);
    click(window, item(window, u"hideMonthViewLeftButton"_s));
    QTRY_COMPARE(month->width(), 0.0);
    const qreal mainWidth = main->width();

    // The handle on the main view's right edge, under the pointer.
    const QPoint handle = main->mapToScene(QPointF(main->width(), 300)).toPoint();
    QTest::mouseMove(window->view(), handle - QPoint(20, 0));
    QTest::mouseMove(window->view(), handle);
    QTest::mousePress(window->view(), Qt::LeftButton, {}, handle);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(window->view(), handle - QPoint(20 * step, 0));
    QTest::mouseRelease(window->view(), Qt::LeftButton, {}, handle - QPoint(120, 0));
    QTest::qWait(50);
    QCOMPARE(month->width(), 0.0);
    QCOMPARE(main->width(), mainWidth);
    QCOMPARE(window->windowConfig()->monthViewWidth(), 200.0);
}

// Off macOS the QML main menu sits on top and the panes start below it.
void TestRootDocument::menuBarAboveThePanes()
{
    KxMainWindow *window = openWindow(m_schedule);
    auto *menu = rootOf(window)->property("mainMenu").value<QQuickItem *>();
    QVERIFY(menu);
    QQuickItem *split = item(window, u"splitView"_s);
    QVERIFY(menu->height() > 0);
    QCOMPARE(split->y(), menu->y() + menu->height());
    QCOMPARE(split->y() + split->height(), rootOf(window)->height());
}

void TestRootDocument::contextMenuStaysShutWhileAnOverlayShows()
{
    KxMainWindow *window = openWindow(m_schedule);
    QObject *menu = rootOf(window)->findChild<QObject *>(u"kepContextMenu"_s);
    QVERIFY(menu);
    QCursor::setPos(window->view()->mapToGlobal(QPoint(500, 400)));
    window->menuHandler()->showContextMenu();
    QTRY_VERIFY(menu->property("visible").toBool());
    QMetaObject::invokeMethod(menu, "close");
    QTRY_VERIFY(!menu->property("visible").toBool());

    emit window->controller()->showFilePathRequested(u"/tmp/a.lvkep"_s);
    QTRY_VERIFY(openDialog(window, u"filePathDialog"_s));
    window->menuHandler()->showContextMenu();
    QTest::qWait(50);
    QVERIFY(!menu->property("visible").toBool());
}

// ---------------------------------------------------------------------------
// Dialogs

void TestRootDocument::messageDialog_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("expected");

    QTest::newRow("Yes") << int(Answer::Button) << int(QDialogButtonBox::Yes) << 1;
    QTest::newRow("No") << int(Answer::Button) << int(QDialogButtonBox::No) << 0;
    QTest::newRow("Escape") << int(Answer::Escape) << 0 << 0;
    QTest::newRow("press outside") << int(Answer::PressOutside) << 0 << 0;
}

// The controller's blocking question: its loop ends with the answer; a
// question answered without a button is No, also right after a Yes.
void TestRootDocument::messageDialog()
{
    QFETCH(int, how);
    QFETCH(int, button);
    QFETCH(int, expected);

    KxMainWindow *window = openWindow(m_schedule);
    KxCalendarManager *controller = window->controller();
    for (int round = 0; round < 2; ++round) {
        // The controller waits in its own loop: the answer comes from a
        // timer that finds the dialog meanwhile.
        const Answer way = round == 0 ? Answer::Button : Answer(how);
        const auto which = round == 0 ? QDialogButtonBox::Yes : QDialogButtonBox::StandardButton(button);
        QString seenTitle, seenMessage;
        QTimer answerer;
        QElapsedTimer clock;
        clock.start();
        connect(&answerer, &QTimer::timeout, this, [&] {
            QObject *dialog = openDialog(window, u"messageDialog"_s);
            if (!dialog) {
                if (clock.elapsed() > 10000)
                    QMetaObject::invokeMethod(rootOf(window), "sendMessageDialogClosed");
                return;
            }
            answerer.stop();
            seenTitle = dialog->property("title").toString();
            seenMessage = dialog->property("message").toString();
            answer(window, dialog, way, standardButton(dialog, which));
        });
        answerer.start(20);
        // A dialog the answer missed must not keep the test waiting.
        QTimer::singleShot(15000, rootOf(window), [window] {
            if (QObject *dialog = openDialog(window, u"messageDialog"_s))
                QMetaObject::invokeMethod(dialog, "close");
        });
        const int answerGiven =
            controller->openMessageDialog(u"Notice"_s, u"Overwrite <b>the</b> entries & go?"_s);
        QCOMPARE(seenTitle, u"Notice"_s);
        QCOMPARE(seenMessage, u"Overwrite <b>the</b> entries & go?"_s);
        QCOMPARE(answerGiven, round == 0 ? 1 : expected);
        QVERIFY(!rootOf(window)->property("loopObject").value<QObject *>());
        QTRY_VERIFY(!openDialog(window, u"messageDialog"_s));
    }
}

// A second question while one is open gets No at once; the first keeps its
// dialog and its answer.
void TestRootDocument::secondQuestionIsRefused()
{
    KxMainWindow *window = openWindow(m_schedule);
    QQuickItem *root = rootOf(window);
    QEventLoop first;
    QMetaObject::invokeMethod(root, "openMessageDialog", Q_ARG(QVariant, QVariant::fromValue<QObject *>(&first)),
                              Q_ARG(QVariant, u"First"_s), Q_ARG(QVariant, u"first question"_s));
    QObject *dialog = nullptr;
    QTRY_VERIFY((dialog = openDialog(window, u"messageDialog"_s)));

    QEventLoop second;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, &second, [&second] { second.exit(-1); });
    guard.start(5000);
    QMetaObject::invokeMethod(root, "openMessageDialog", Q_ARG(QVariant, QVariant::fromValue<QObject *>(&second)),
                              Q_ARG(QVariant, u"Second"_s), Q_ARG(QVariant, u"second question"_s));
    QCOMPARE(second.exec(), 0);
    QCOMPARE(root->property("messageResult").toInt(), 0);
    QCOMPARE(dialog->property("title").toString(), u"First"_s);
    QVERIFY(dialog->property("opened").toBool());
    QCOMPARE(root->property("loopObject").value<QObject *>(), &first);

    QTimer::singleShot(0, this, [&] { click(window, standardButton(dialog, QDialogButtonBox::Yes)); });
    guard.start(5000);
    connect(&guard, &QTimer::timeout, &first, [&first] { first.exit(-1); });
    QCOMPARE(first.exec(), 0);
    QCOMPARE(root->property("messageResult").toInt(), 1);
}

void TestRootDocument::callbackDialog_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("role");

    const int saveDiscardCancel = QDialogButtonBox::Save | QDialogButtonBox::Discard | QDialogButtonBox::Cancel;
    const int yesNo = QDialogButtonBox::Yes | QDialogButtonBox::No;
    QTest::newRow("Save") << saveDiscardCancel << int(Answer::Button) << int(QDialogButtonBox::Save)
                          << int(QDialogButtonBox::AcceptRole);
    QTest::newRow("Discard") << saveDiscardCancel << int(Answer::Button) << int(QDialogButtonBox::Discard)
                             << int(QDialogButtonBox::DestructiveRole);
    QTest::newRow("Cancel") << saveDiscardCancel << int(Answer::Button) << int(QDialogButtonBox::Cancel)
                            << int(QDialogButtonBox::RejectRole);
    QTest::newRow("Yes") << yesNo << int(Answer::Button) << int(QDialogButtonBox::Yes) << int(QDialogButtonBox::YesRole);
    QTest::newRow("No") << yesNo << int(Answer::Button) << int(QDialogButtonBox::No) << int(QDialogButtonBox::NoRole);
    QTest::newRow("Escape") << yesNo << int(Answer::Escape) << 0 << int(QDialogButtonBox::RejectRole);
    QTest::newRow("press outside") << yesNo << int(Answer::PressOutside) << 0 << int(QDialogButtonBox::RejectRole);
}

// Each dialog with a callback answers once, with the role of its button or
// the reject role, and is gone after it has closed.
void TestRootDocument::callbackDialog()
{
    QFETCH(int, buttons);
    QFETCH(int, how);
    QFETCH(int, button);
    QFETCH(int, role);

    KxMainWindow *window = openWindow(m_schedule);
    KxCalendarManager *controller = window->controller();
    QList<int> answers;
    KxCallbackInfo info;
    for (int r = QDialogButtonBox::AcceptRole; r <= QDialogButtonBox::ApplyRole; ++r)
        info.add(r, [&answers, r] { answers.append(r); });
    controller->openDialogWithCallback(u"Confirm"_s, u"Keep <i>a</i> & b?"_s,
                                       QDialogButtonBox::StandardButtons(buttons), KxDefs::Icon_Question, info);
    QObject *dialog = nullptr;
    QTRY_VERIFY((dialog = openDialog(window, u"callbackDialog"_s)));
    QCOMPARE(dialog->property("message").toString(), u"Keep <i>a</i> & b?"_s);
    QCOMPARE(dialog->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(dialog->property("iconType").toString(), u"question"_s);
    QVERIFY(rootOf(window)->property("dialogVisibled").toBool());

    const QPointer<QObject> watched(dialog);
    answer(window, dialog, Answer(how), standardButton(dialog, QDialogButtonBox::StandardButton(button)));
    QTRY_VERIFY(!watched);
    QCOMPARE(answers, QList<int>{role});
    QVERIFY(!rootOf(window)->property("dialogVisibled").toBool());
}

// Paths and messages are data: markup and ampersands in them show as
// typed, never as formatting.
void TestRootDocument::warningsShowTheirTextLiterally()
{
    KxMainWindow *window = openWindow(m_schedule);
    KxCalendarManager *controller = window->controller();
    const QString message = u"/tmp/<b>bold</b> & co/schedule.lvkep\ncannot be written"_s;
    emit controller->savingScheduleFailed(message);
    emit controller->openingScheduleFailed(u"second"_s);
    QTRY_COMPARE(openDialogs(window, u"warningDialog"_s).size(), 2);
    const QList<QObject *> warnings = openDialogs(window, u"warningDialog"_s);
    QObject *saving = warnings.at(0)->property("message").toString() == message ? warnings.at(0) : warnings.at(1);
    QObject *opening = saving == warnings.at(0) ? warnings.at(1) : warnings.at(0);
    QCOMPARE(saving->property("title").toString(), u"Error Occurred while Saving"_s);
    QCOMPARE(opening->property("title").toString(), u"Error Occurred while Opening"_s);
    auto *label = saving->findChild<QQuickItem *>(u"warningText"_s);
    QVERIFY(label);
    QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(label->property("text").toString(), message);
    QCOMPARE(label->property("lineCount").toInt(), 2);

    // The newer warning holds the focus on its OK button; each is
    // destroyed once closed.
    const QPointer<QObject> first(saving), second(opening);
    QTest::keyClick(window->view(), Qt::Key_Return);
    QTRY_VERIFY(!second);
    QVERIFY(first);
    click(window, standardButton(first, QDialogButtonBox::Ok));
    QTRY_VERIFY(!first);
}

void TestRootDocument::dialogsShowEveryLineWhole_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");

    const QString english = u"The schedule could not be written because the folder it is kept in was removed, "
                            "renamed or made read-only by another program while the window was open."_s;
    const QString japanese = u"ウインドウを開いている間に別のプログラムが保存先のフォルダを削除したか、"
                             "名前を変えたか、読み取り専用にしたため、スケジュールを書き込めませんでした。"_s;
    for (const int width : {720, 1200}) {
        for (const auto &[language, text] : {std::pair{"English", english}, std::pair{"Japanese", japanese}}) {
            for (const char *dialog : {"warningDialog", "callbackDialog", "messageDialog", "filePathDialog"})
                QTest::addRow("%s, %s, %d", dialog, language, width) << QString::fromLatin1(dialog) << text << width;
        }
    }
}

// A line longer than the dialog grows to wraps inside it, and no dialog
// runs past the window: each line of the text and of the title shows whole.
void TestRootDocument::dialogsShowEveryLineWhole()
{
    QFETCH(QString, dialog);
    QFETCH(QString, text);
    QFETCH(int, width);

    KxMainWindow *window = openWindow(m_schedule, QSize(width, 700));
    KxCalendarManager *controller = window->controller();
    QString textName;
    if (dialog == u"warningDialog"_s) {
        emit controller->savingScheduleFailed(text);
        textName = u"warningText"_s;
    } else if (dialog == u"callbackDialog"_s) {
        controller->openDialogWithCallback(text, text + u"\n"_s + text, QDialogButtonBox::Save
                                               | QDialogButtonBox::Discard | QDialogButtonBox::Cancel,
                                           KxDefs::Icon_Question, KxCallbackInfo());
        textName = u"innerContent"_s;
    } else if (dialog == u"messageDialog"_s) {
        QMetaObject::invokeMethod(rootOf(window), "openMessageDialog", Q_ARG(QVariant, QVariant()),
                                  Q_ARG(QVariant, text), Q_ARG(QVariant, text));
        textName = u"messageText"_s;
    } else {
        // A path as long as the text, in folders named by it.
        emit controller->showFilePathRequested(u"/srv/"_s + text.left(40) + u"/"_s + text.mid(40) + u".lvkep"_s);
        textName = u"pathLabel"_s;
    }
    QObject *shown = nullptr;
    QTRY_VERIFY((shown = openDialog(window, dialog)));
    // Wrapped lines and buttons settle a frame after the opening.
    QTest::qWait(100);
    for (const QString &name : {u"header"_s, textName})
        QVERIFY2(cutOf(window, shown, name).isEmpty(), qPrintable(cutOf(window, shown, name)));
    QTest::keyClick(window->view(), Qt::Key_Escape);
    const QPointer<QObject> watched(shown);
    if (dialog != u"messageDialog"_s)
        QTRY_VERIFY(!watched);
}

void TestRootDocument::filePathDialog_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Close") << int(Answer::Button);
    QTest::newRow("Escape") << int(Answer::Escape);
    QTest::newRow("press outside") << int(Answer::PressOutside);
}

// The two buttons work and leave the dialog open; only Close, Escape or a
// press outside end it.
void TestRootDocument::filePathDialog()
{
    QFETCH(int, how);

    const QString folder = m_data->filePath(u"<b>x</b> & y"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(u"a.lvkep"_s);
    QVERIFY(QFile::copy(m_schedule, path));
    KxMainWindow *window = openWindow(path);

    KxTest::FileBrowserStandIn browser;
    const QList<QUrl> &opened = browser.urls;

    window->controller()->showFilePath();
    QObject *dialog = nullptr;
    QTRY_VERIFY((dialog = openDialog(window, u"filePathDialog"_s)));
    auto *label = dialog->findChild<QQuickItem *>(u"pathLabel"_s);
    QCOMPARE(label->property("text").toString(), QDir::toNativeSeparators(path));
    QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));
    QQuickItem *close = standardButton(dialog, QDialogButtonBox::Close);
    QTRY_VERIFY(close->hasActiveFocus());

    click(window, dialog->findChild<QQuickItem *>(u"copyToClipboardButton"_s));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QDir::toNativeSeparators(path));
    click(window, dialog->findChild<QQuickItem *>(u"openInFileBrowserButton"_s));
    QTRY_COMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    QCOMPARE(dialog->findChild<QQuickItem *>(u"openInFileBrowserButton"_s)->property("text").toString(),
             u"Open in File Browser..."_s);
    QVERIFY(dialog->property("opened").toBool());

    const QPointer<QObject> watched(dialog);
    answer(window, dialog, Answer(how), close);
    QTRY_VERIFY(!watched);
}

void TestRootDocument::moveToDate_data()
{
    QTest::addColumn<QByteArray>("timeZone");
    QTest::addColumn<QDate>("focused");
    QTest::addColumn<bool>("move");

    // West of UTC the engine's midnight of a date falls on the day before.
    QTest::newRow("New York, Move") << QByteArray("America/New_York") << QDate(2024, 6, 20) << true;
    QTest::newRow("New York, new year, Move") << QByteArray("America/New_York") << QDate(2025, 1, 1) << true;
    QTest::newRow("Tokyo, Move") << QByteArray("Asia/Tokyo") << QDate(2024, 6, 20) << true;
    QTest::newRow("New York, Cancel") << QByteArray("America/New_York") << QDate(2024, 6, 20) << false;
}

// The dialog starts on the focused date, in any time zone; Move hands the
// chosen date back as it was chosen, Cancel moves nothing.
void TestRootDocument::moveToDate()
{
    QFETCH(QByteArray, timeZone);
    QFETCH(QDate, focused);
    QFETCH(bool, move);

    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", timeZone);
    tzset();
    const auto restore = qScopeGuard([zone] {
        qputenv("TZ", zone);
        tzset();
    });

    KxMainWindow *window = openWindow(m_schedule);
    KxCalendarManager *controller = window->controller();
    controller->onMoveToDate(focused);
    QCOMPARE(controller->getFocusedDate(), focused);

    controller->showMoveToDateDialog(QRect());
    QObject *dialog = nullptr;
    QTRY_VERIFY((dialog = openDialog(window, u"moveToDateDialog"_s)));
    auto *selector = dialog->findChild<QQuickItem *>(u"dateSelector"_s);
    QVERIFY(selector);
    QTRY_COMPARE(selector->property("selectedDate").toDate(), focused);

    // Another day of the month: the 12th.
    auto *days = selector->findChild<QQuickItem *>(u"dayItemComboBox"_s);
    days->setProperty("currentIndex", 11);
    const QDate chosen(focused.year(), focused.month(), 12);
    QTRY_COMPARE(selector->property("selectedDate").toDate(), chosen);

    QSignalSpy moves(controller, &KxCalendarManager::moveToDate);
    const QPointer<QObject> watched(dialog);
    if (move)
        click(window, additionalButton(dialog, u"move"_s));
    else
        click(window, standardButton(dialog, QDialogButtonBox::Cancel));
    QTRY_VERIFY(!watched);
    QCOMPARE(controller->getFocusedDate(), move ? chosen : focused);
    if (move)
        QCOMPARE(moves.constLast().at(0).toDate(), chosen);
    else
        QVERIFY(moves.isEmpty());
}

// ---------------------------------------------------------------------------
// Entry editor and waiting screen

void TestRootDocument::editorPlacement_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("withoutTime");
    QTest::addColumn<QRect>("expected");

    // The editor is 328 wide, 300 high for a timed entry, 200 for the
    // all-day entry; the pointer is given in the view.
    QTest::newRow("right of the pointer, centred") << QSize(1200, 800) << QPoint(400, 400) << false
                                                   << QRect(400, 250, 328, 300);
    QTest::newRow("near the right edge: left of it") << QSize(1200, 800) << QPoint(1100, 400) << false
                                                     << QRect(772, 250, 328, 300);
    QTest::newRow("near the top") << QSize(1200, 800) << QPoint(100, 20) << true << QRect(100, 0, 328, 200);
    QTest::newRow("near the bottom") << QSize(1200, 800) << QPoint(100, 790) << false
                                     << QRect(100, 500, 328, 300);
    // As a first run opens it (filling the screen), not resized afterwards:
    // the editor opened by a command sits beside the pointer all the same.
    QTest::newRow("first-run size") << QSize() << QPoint(300, 300) << false << QRect(300, 150, 328, 300);
}

void TestRootDocument::editorPlacement()
{
    QFETCH(QSize, windowSize);
    QFETCH(QPoint, pointer);
    QFETCH(bool, withoutTime);
    QFETCH(QRect, expected);

    KxMainWindow *window = openWindow(m_schedule, windowSize);
    QQuickItem *root = rootOf(window);
    QCursor::setPos(window->view()->mapToGlobal(pointer));
    const QList<KxTimeInfo *> entries = entriesOfTheDay(window->controller());
    QCOMPARE(entries.size(), 2);
    emit window->controller()->showTimeItemEditorRequested(entries.at(0), QPoint(), withoutTime);
    QObject *editor = root->property("timeItemEditorInstance").value<QObject *>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->property("opened").toBool());
    // The overlay where the editor opens covers the view as the root does.
    const QRect placed(editor->property("x").toInt(), editor->property("y").toInt(),
                       editor->property("width").toInt(), editor->property("height").toInt());
    QCOMPARE(placed, expected);
    QVERIFY(root->property("dialogVisibled").toBool());
}

// A second request switches the open editor to the other entry where it
// is; a request to destroy it ends it, and the next request makes a new one.
void TestRootDocument::editorRequests()
{
    KxMainWindow *window = openWindow(m_schedule);
    KxCalendarManager *controller = window->controller();
    QQuickItem *root = rootOf(window);
    QObject *editor = root->property("timeItemEditorInstance").value<QObject *>();
    QVERIFY2(editor, "the editor exists before the first request");

    QCursor::setPos(window->view()->mapToGlobal(QPoint(300, 300)));
    const QList<KxTimeInfo *> entries = entriesOfTheDay(controller);
    QCOMPARE(entries.size(), 2);
    KxTimeInfo *first = entries.at(0);
    KxTimeInfo *second = entries.at(1);
    emit controller->showTimeItemEditorRequested(first, QPoint(), false);
    QTRY_VERIFY(editor->property("opened").toBool());
    const QPointF at(editor->property("x").toReal(), editor->property("y").toReal());
    QCursor::setPos(window->view()->mapToGlobal(QPoint(800, 600)));
    emit controller->showTimeItemEditorRequested(second, QPoint(), false);
    QCOMPARE(editor->property("timeInfo").value<QObject *>(), second);
    QCOMPARE(QPointF(editor->property("x").toReal(), editor->property("y").toReal()), at);
    QVERIFY(editor->property("visible").toBool());

    // No context menu while the editor shows.
    QVERIFY(root->property("dialogVisibled").toBool());

    const QPointer<QObject> watched(editor);
    emit controller->destroyTimeItemEditorRequested();
    QTRY_VERIFY(!watched);
    QVERIFY(!root->property("timeItemEditorInstance").value<QObject *>());
    QVERIFY(!root->property("dialogVisibled").toBool());
    emit controller->showTimeItemEditorRequested(first, QPoint(), false);
    QObject *made = root->property("timeItemEditorInstance").value<QObject *>();
    QVERIFY(made);
    QTRY_VERIFY(made->property("opened").toBool());
    QCOMPARE(made->property("timeInfo").value<QObject *>(), first);
}

// The cover fades in and out, swallows presses on the panes meanwhile, and
// a request while it fades turns the fade round.
void TestRootDocument::waitingScreen()
{
    KxMainWindow *window = openWindow(m_schedule);
    KxCalendarManager *controller = window->controller();
    QQuickItem *cover = item(window, u"waitingScreen"_s);
    QQuickItem *root = rootOf(window);

    emit controller->requestToOpenWaitingScreen(u"Opening <b>schedule</b>..."_s);
    QVERIFY(cover->isVisible());
    QVERIFY(cover->opacity() < 1);
    QTRY_COMPARE(cover->opacity(), 1.0);
    QCOMPARE(item(window, u"waitingMessage"_s)->property("text").toString(), u"Opening <b>schedule</b>..."_s);
    QCOMPARE(item(window, u"waitingMessage"_s)->property("textFormat").toInt(), int(Qt::PlainText));
    QVERIFY(root->property("dialogVisibled").toBool());

    // Its circle turns, the window drawn at most once a display refresh for
    // it, not as fast as frames could be drawn, each one the whole window.
    // The intervals are counted from the first frame. An optimised build on
    // the software scene graph was seen drawing every 13 ms on average (its
    // frame timer is coarse, and an update asked for just after a frame
    // comes a little sooner), so the bound lets 12 ms pass: drawing without
    // a limit gives hundreds of frames.
    int frames = 0;
    QElapsedTimer clock;
    const QMetaObject::Connection counting =
        connect(window->view()->quickWindow(), &QQuickWindow::afterRendering, this,
                [&frames, &clock] {
                    if (frames++ == 0)
                        clock.start();
                },
                Qt::DirectConnection);
    QTRY_VERIFY(frames >= 3);
    QTest::qWait(200);
    const int drawn = frames;
    const qint64 elapsed = clock.elapsed();
    disconnect(counting);
    QVERIFY2(drawn - 1 <= elapsed / 12 + 1, qPrintable(u"%1 frames in %2 ms"_s.arg(drawn).arg(elapsed)));

    // A click on a pane's button under it does nothing.
    QQuickItem *month = item(window, u"monthView"_s);
    click(window, item(window, u"hideMonthViewLeftButton"_s));
    QTest::qWait(50);
    QVERIFY(!month->property("collapsed").toBool());

    // Closed and opened again while it fades out: it stays.
    emit controller->requestToCloseWaitingScreen();
    QTRY_VERIFY(cover->opacity() < 1);
    emit controller->requestToOpenWaitingScreen(u"Still working"_s);
    QTRY_COMPARE(cover->opacity(), 1.0);
    QTest::qWait(300);
    QVERIFY(cover->isVisible());
    QCOMPARE(item(window, u"waitingMessage"_s)->property("text").toString(), u"Still working"_s);

    emit controller->requestToCloseWaitingScreen();
    QTRY_VERIFY(!cover->isVisible());
    QVERIFY(!root->property("dialogVisibled").toBool());
}

QTEST_MAIN(TestRootDocument)
#include "tst_rootdocument.moc"
