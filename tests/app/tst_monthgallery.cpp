#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMetaEnum>
#include <QPalette>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "CalendarTestSupport.h"
#include "KxTestPalettes.h"
#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxCalendarMonthModel.h"
#include "KxDateInfoContainer.h"
#include "KxMenuHandler.h"
#include "KxQmlEngine.h"
#include "KxScheduleFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Real pointer and keyboard input through the X server. The tool runs
// without the sanitizer runtime this program is started with.
bool xdotool(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"LD_PRELOAD"_s);
    process.setProcessEnvironment(environment);
    process.start(u"xdotool"_s, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0) {
        qWarning("xdotool failed: %s", process.readAllStandardError().constData());
        return false;
    }
    return true;
}

QStringList at(const QPoint &point)
{
    return {u"mousemove"_s, u"--sync"_s, QString::number(point.x()), QString::number(point.y())};
}

} // namespace

// The month side view and a month grid list with its own headers on a real
// OpenGL scene graph over a real controller: real pointer input through the
// X server (presses, a flick that takes the press over, modifier clicks, a
// double click, Shift held on a step button, hovering the markers), the
// Japanese marker tool tip, and, with KX_GALLERY_OUTPUT naming a folder,
// screenshots to look at: light, with the marker tool tip, with the context
// menu, dark. Run under LC_ALL=ja_JP.UTF-8 the whole gallery is Japanese.
class TestMonthGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void realPointer();
    void japaneseMarkerToolTip();
    void screenshots();

private:
    QQuickItem *cell(const QString &date) const;
    QPoint centreOf(const QQuickItem *item, qreal dx = 0, qreal dy = 0) const;
    bool waitForMay();
    void save(const QImage &image, const QString &name);

    QPalette m_originalPalette;
    QTemporaryDir m_dir;
    QMap<KxDefs::Actions, QAction *> m_actions;
    KxMenuHandler m_menuHandler;
    std::unique_ptr<KxCalendarManager> m_manager;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_root;
    QQuickItem *m_grid = nullptr;
    QQuickItem *m_view = nullptr;
};

void TestMonthGallery::initTestCase()
{
    m_originalPalette = QGuiApplication::palette();
    QGuiApplication::setPalette(KxTest::lightPalette());
    KxTest::freshSettings(Qt::Sunday);
    KxConfig::instance()->setAutoImportHolidays(false, false);
    KxTest::pinToday(QDate(2024, 5, 15));
    const QString path = m_dir.filePath(u"gallery.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(path, {{1, u"2006-07-10"_s, 8, u"monday"_s, 540, 600, 1, QString()},
                                             {2, u"2024-05-20"_s, 1, u"timed"_s, 540, 600, 1, QString()},
                                             {3, u"2024-05-20"_s, 1, u"t1"_s, 700, 700, 2, QString()},
                                             {4, u"2024-05-20"_s, 1, u"t2"_s, 710, 710, 2, QString()},
                                             {5, u"2024-05-20"_s, 1, u"t3"_s, 720, 720, 2, QString()},
                                             {6, u"2024-05-21"_s, 1, u"all day"_s, -1, -1, 1, u"/tmp"_s},
                                             {7, u"2024-05-22"_s, 1, u"first"_s, 540, 600, 1, QString()},
                                             {8, u"2024-05-22"_s, 1, u"second"_s, 660, 720, 1, QString()},
                                             {9, u"2006-07-02"_s, 16, u"holiday"_s, 540, 600, 1, QString()},
                                             {10, u"2024-05-31"_s, 1, u"all day"_s, -1, -1, 1, u"/tmp"_s},
                                             {11, u"2024-05-31"_s, 1, u"t"_s, 800, 800, 2, QString()}}));
    m_manager = std::make_unique<KxCalendarManager>(nullptr, path);
    m_manager->reset();
    m_manager->getDateInfoContainer(KxDefs::DIT_Date)
        ->setHolidayNames({{QDate(2024, 5, 3), u"Constitution Day"_s},
                           {QDate(2024, 5, 4), u"Greenery Day"_s},
                           {QDate(2024, 5, 6), u"Substitute Holiday"_s}});
    const QMetaEnum ids = QMetaEnum::fromType<KxDefs::Actions>();
    const QList<std::pair<KxDefs::Actions, QString>> texts = {
        {KxDefs::Act_Undo, u"Undo"_s},           {KxDefs::Act_Redo, u"Redo"_s},
        {KxDefs::Act_Cut, u"Cut"_s},             {KxDefs::Act_Copy, u"Copy"_s},
        {KxDefs::Act_Paste, u"Paste"_s},         {KxDefs::Act_Remove, u"Delete"_s},
        {KxDefs::Act_SelectAll, u"Select All"_s}, {KxDefs::Act_DeselectAll, u"Deselect All"_s}};
    for (const auto &[id, text] : texts) {
        auto *action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(ids.valueToKey(id)));
        m_actions.insert(id, action);
    }
    m_manager->setMenuActions(&m_actions);
    m_menuHandler.setMenuActions(&m_actions);
    // Wait for the controller's move to today.
    QTRY_COMPARE(m_manager->getDateInfoContainer(KxDefs::DIT_Date)->focusedDate(), QDate(2024, 5, 15));

    if (QLocale().language() == QLocale::Japanese) {
        m_translator = std::make_unique<QTranslator>();
        QVERIFY(m_translator->load(u":/LumivartaKep_ja.qm"_s));
        QCoreApplication::installTranslator(m_translator.get());
    }

    QTest::failOnWarning(QRegularExpression(u".*"_s));
    m_engine = std::make_unique<QQmlEngine>();
    KxQmlEngine::prepare(m_engine.get());
    QQmlContext *context = m_engine->rootContext();
    context->setContextProperty(u"kxcmgr"_s, m_manager.get());
    context->setContextProperty(u"kxcmodel"_s, m_manager->getCalendarModel());
    context->setContextProperty(u"kxcmonth"_s, m_manager->monthModel());
    context->setContextProperty(u"config"_s, KxConfig::instance());
    context->setContextProperty(u"menuHandler"_s, &m_menuHandler);
    QQmlComponent component(m_engine.get(),
                            QUrl::fromLocalFile(QStringLiteral(KX_TEST_SOURCE_DIR "/gallery/MonthGallery.qml")));
    m_root.reset(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(m_root, qPrintable(component.errorString()));
    m_grid = m_root->findChild<QQuickItem *>(u"kxMonthCalendar2"_s);
    QVERIFY(m_grid);
    m_view = m_grid->property("view").value<QQuickItem *>();
    QVERIFY(m_view);

    m_window = std::make_unique<QQuickWindow>();
    m_window->setPosition(0, 0);
    m_window->resize(int(m_root->width()), int(m_root->height()));
    m_root->setParentItem(m_window->contentItem());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // As after the window's reset, which comes after its document is made.
    m_manager->onMoveToToday();
    QVERIFY(waitForMay());
}

void TestMonthGallery::cleanupTestCase()
{
    // Qt 6.4's scene graph frees the textures of removed items when it
    // renders the next frame; a list whose model was reset lets go of its
    // pages first.
    QSignalSpy frames(m_window.get(), &QQuickWindow::frameSwapped);
    for (QQuickItem *view : m_root->findChildren<QQuickItem *>()) {
        if (view->inherits("QQuickListView"))
            view->setProperty("model", QVariant());
    }
    m_window->update();
    QVERIFY(frames.wait(60000));
    m_root.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_window->update();
    QVERIFY(frames.wait(60000));
    m_window.reset();
    m_engine.reset();
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_manager->setMenuActions(nullptr);
    m_manager.reset();
    QGuiApplication::setPalette(m_originalPalette);
    KxClock::setFixedDateTime({});
}

QQuickItem *TestMonthGallery::cell(const QString &date) const
{
    const QDate day = QDate::fromString(date, Qt::ISODate);
    QQuickItem *page = nullptr;
    QMetaObject::invokeMethod(m_view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, page),
                              Q_ARG(int, int(m_manager->monthModel()->indexOf(day))));
    if (!page)
        return nullptr;
    QQuickItem *dates = page->findChild<QQuickItem *>(u"datesArea"_s);
    for (QQuickItem *child : dates->childItems()) {
        if (child->property("dateProp").toDate() == day)
            return child;
    }
    return nullptr;
}

QPoint TestMonthGallery::centreOf(const QQuickItem *item, qreal dx, qreal dy) const
{
    return item->mapToGlobal(QPointF(item->width() / 2 + dx, item->height() / 2 + dy)).toPoint();
}

bool TestMonthGallery::waitForMay()
{
    const int may = int(m_manager->monthModel()->indexOf(QDate(2024, 5, 1)));
    return QTest::qWaitFor([&] {
        QQuickItem *page = nullptr;
        QMetaObject::invokeMethod(m_view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, page), Q_ARG(int, may));
        return m_view->property("currentIndex").toInt() == may && !m_view->property("moving").toBool() && page
               && qAbs(page->y() - m_view->property("contentY").toReal()) < 0.5;
    }, 5000);
}

void TestMonthGallery::save(const QImage &image, const QString &name)
{
    const QString output = qEnvironmentVariable("KX_GALLERY_OUTPUT");
    if (output.isEmpty())
        return;
    QDir().mkpath(output);
    const QString language = QLocale().language() == QLocale::Japanese ? u"-ja"_s : QString();
    QVERIFY(image.save(output + u"/month-gallery-"_s + name + language + u".png"_s));
}

void TestMonthGallery::realPointer()
{
    KxDateInfoContainer *dates = m_manager->getDateInfoContainer(KxDefs::DIT_Date);
    const auto selected = [dates] {
        QStringList list;
        for (const KxDateInfo *slot : dates->selectedDateInfoObjects())
            list.append(slot->date().toString(Qt::ISODate));
        list.sort();
        return list;
    };

    // A press fills the cell; a flick that takes the press over clears it,
    // though the button is still down over the cell.
    QQuickItem *target = cell(u"2024-05-22"_s);
    QVERIFY(target);
    const QPoint start = centreOf(target);
    QVERIFY(xdotool(at(start) + QStringList{u"mousedown"_s, u"1"_s}));
    QTRY_VERIFY(target->property("pressed").toBool());
    // One move at a time: the window joins the moves that wait together
    // into one, and a list starts to drag only on a second move.
    for (int step = 1; step <= 8; ++step) {
        QVERIFY(xdotool(at(start - QPoint(0, 4 * step))));
        QTest::qWait(20);
    }
    QTRY_VERIFY(m_view->property("dragging").toBool());
    QVERIFY(!target->property("pressed").toBool());
    QVERIFY(xdotool({u"mouseup"_s, u"1"_s}));
    QTRY_VERIFY(!m_view->property("moving").toBool());
    QCOMPARE(selected(), QStringList{u"2024-05-15"_s});
    m_manager->onMoveToToday();
    QVERIFY(waitForMay());

    // Plain, Ctrl and Shift clicks.
    QVERIFY(xdotool(at(centreOf(cell(u"2024-05-22"_s))) + QStringList{u"click"_s, u"1"_s}));
    QTRY_COMPARE(selected(), QStringList{u"2024-05-22"_s});
    QCOMPARE(m_manager->lastActivatedItemRecord().value(u"type"_s).toString(), u"MonthCellItem"_s);
    QVERIFY(xdotool(at(centreOf(cell(u"2024-05-24"_s)))
                    + QStringList{u"keydown"_s, u"ctrl"_s, u"click"_s, u"1"_s, u"keyup"_s, u"ctrl"_s}));
    QTRY_COMPARE(selected(), (QStringList{u"2024-05-22"_s, u"2024-05-24"_s}));
    QVERIFY(xdotool(at(centreOf(cell(u"2024-05-27"_s)))
                    + QStringList{u"keydown"_s, u"shift"_s, u"click"_s, u"1"_s, u"keyup"_s, u"shift"_s}));
    QTRY_COMPARE(selected(), (QStringList{u"2024-05-24"_s, u"2024-05-25"_s, u"2024-05-26"_s, u"2024-05-27"_s}));
    QCOMPARE(dates->focusedDate(), QDate(2024, 5, 24));

    // The step button asks the keyboard: Shift held jumps to the last month.
    QQuickItem *next = m_root->findChild<QQuickItem *>(u"buttonRow"_s)->findChild<QQuickItem *>(u"moveNext"_s);
    QVERIFY(next);
    // Held until the click has been handled, as a hand holds it: the button
    // asks the X server while it handles the click.
    QVERIFY(xdotool(at(centreOf(next)) + QStringList{u"keydown"_s, u"shift"_s, u"click"_s, u"1"_s}));
    QTRY_COMPARE(m_view->property("currentIndex").toInt(), m_manager->monthModel()->rowCount() - 1);
    QVERIFY(xdotool({u"keyup"_s, u"shift"_s}));
    // The main window would report the release.
    m_manager->setShiftKeyPressing(false);
    m_manager->onMoveToToday();
    QVERIFY(waitForMay());

    // A double click brings the main view back to the dates.
    KxCalendarModel *mainModel = m_manager->getCalendarModel();
    m_manager->changeMainViewModel(KxDefs::DIT_Holiday, QDate());
    QTRY_COMPARE(mainModel->dateType(), KxDefs::DIT_Holiday);
    // The holiday slot takes the focus a moment later; its date is in no
    // month, so the list stays and has no current month.
    QTRY_COMPARE(m_view->property("currentIndex").toInt(), -1);
    // The dates come back with their focus a moment later, and the list
    // follows it.
    QSignalSpy moves(m_manager.get(), &KxCalendarManager::moveToDate);
    QVERIFY(xdotool(at(centreOf(cell(u"2024-05-23"_s)))
                    + QStringList{u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"60"_s, u"1"_s}));
    QTRY_COMPARE(mainModel->dateType(), KxDefs::DIT_Date);
    QTRY_VERIFY(!moves.isEmpty() && moves.last().first().toDate() == QDate(2024, 5, 23));
    QVERIFY(waitForMay());

    // Hovering the markers shows their tool tip.
    QQuickItem *markers = cell(u"2024-05-20"_s)->findChild<QQuickItem *>(u"markersToolTipHandler"_s);
    QVERIFY(markers);
    QVERIFY(xdotool(at(centreOf(markers, 0, -1))));
    QVERIFY(xdotool(at(centreOf(markers))));
    const auto toolTip = [this] { return cell(u"2024-05-20"_s)->findChild<QObject *>(u"markersToolTip"_s); };
    QTRY_VERIFY_WITH_TIMEOUT(toolTip() && toolTip()->property("visible").toBool(), 5000);
    QCOMPARE(toolTip()->property("text").toString(),
             m_manager->getYearMonthDayWeekShortName(QDate(2024, 5, 20))
                 + (m_translator ? u"\n- 時間指定スケジュール: 1 件\n- トリガー: 3 件"_s
                                 : u"\n- 1 timed schedule\n- 3 triggers"_s));
    // Software OpenGL under the sanitizer draws slowly: the fades take a
    // while to end.
    QTest::qWait(1500);
    save(m_window->grabWindow(), u"light-tooltip"_s);
    QVERIFY(xdotool(at(QPoint(740, 860))));
}

// Japanese has no plural suffix: its lines leave the suffix's place out.
void TestMonthGallery::japaneseMarkerToolTip()
{
    QTranslator japanese;
    QVERIFY(japanese.load(u":/LumivartaKep_ja.qm"_s));
    QCoreApplication::installTranslator(&japanese);
    const auto toolTip = [this](const QString &date) {
        QVariant text;
        if (QQuickItem *target = cell(date))
            QMetaObject::invokeMethod(target, "markersToolTipText", Q_RETURN_ARG(QVariant, text));
        return text.toString();
    };
    const auto title = [this](const QDate &date) { return m_manager->getYearMonthDayWeekShortName(date); };
    const QString timedAndTriggers = toolTip(u"2024-05-20"_s);
    const QString twoTimed = toolTip(u"2024-05-22"_s);
    const QString allDayAndTrigger = toolTip(u"2024-05-31"_s);
    QCoreApplication::removeTranslator(&japanese);

    QCOMPARE(timedAndTriggers, title(QDate(2024, 5, 20)) + u"\n- 時間指定スケジュール: 1 件\n- トリガー: 3 件"_s);
    QCOMPARE(twoTimed, title(QDate(2024, 5, 22)) + u"\n- 時間指定スケジュール: 2 件"_s);
    QCOMPARE(allDayAndTrigger, title(QDate(2024, 5, 31)) + u"\n- 終日スケジュール\n- トリガー: 1 件"_s);
}

void TestMonthGallery::screenshots()
{
    QVERIFY(waitForMay());
    QTest::qWait(1500);
    const QImage light = m_window->grabWindow();
    save(light, u"light"_s);

    QObject *menu = m_grid->findChild<QObject *>(u"contextMenu"_s);
    QVERIFY(menu);
    m_actions.value(KxDefs::Act_Copy)->setEnabled(true);
    QVERIFY(xdotool(at(centreOf(cell(u"2024-05-21"_s))) + QStringList{u"click"_s, u"3"_s}));
    QTRY_VERIFY(menu->property("opened").toBool());
    QTest::qWait(1500);
    save(m_window->grabWindow(), u"light-menu"_s);
    QMetaObject::invokeMethod(menu, "close");
    QTRY_VERIFY(!menu->property("visible").toBool());

    QGuiApplication::setPalette(KxTest::darkPalette());
    QTRY_VERIFY(m_root->property("darkMode").toBool());
    QTest::qWait(1500);
    const QImage dark = m_window->grabWindow();
    save(dark, u"dark"_s);
    QGuiApplication::setPalette(KxTest::lightPalette());
    QTRY_VERIFY(!m_root->property("darkMode").toBool());

    // The month side view's fill in each theme, at a spot of the footer.
    const QQuickItem *area = m_root->findChild<QQuickItem *>(u"area"_s);
    const QPoint footer = area->mapToScene(QPointF(area->width() / 2, area->height() - 3)).toPoint();
    QCOMPARE(light.pixelColor(footer), QColor(Qt::white));
    QCOMPARE(dark.pixelColor(footer), QColor(0x30, 0x30, 0x30));
}

QTEST_MAIN(TestMonthGallery)
#include "tst_monthgallery.moc"
