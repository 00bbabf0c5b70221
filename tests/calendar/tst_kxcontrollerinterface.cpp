#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "CalendarTestSupport.h"
#include "KxCalendarManager.h"
#include "KxDateInfo.h"
#include "KxTimeModel.h"

using namespace Qt::StringLiterals;

namespace {

// The QML documents reach native code almost only through the controller's
// meta-object, so its members are the documents' contract: a member that
// goes missing or changes its arguments only shows when a document calls it.

const QStringList SignalNames = {
    // construction, reset, state flags and relays
    u"localeChanged"_s, u"timeInfoDestroyed"_s, u"timeInfoAboutToDelete"_s, u"aboutToDelete"_s,
    u"canMainUndoChanged"_s, u"requestToOpenWaitingScreen"_s, u"requestToCloseWaitingScreen"_s,
    u"focusedDateChanged"_s, u"firstDayOfWeekChanged"_s, u"lastDayOfWeekChanged"_s,
    u"lastPressedViewIdChanged"_s, u"calendarModelDateTypeChanged"_s, u"altKeyPressingChanged"_s,
    u"shiftKeyPressingChanged"_s, u"holidayNamesUpdated"_s, u"contextMenuRequested"_s,
    u"removeAllProceededChanged"_s,
    // views, view stack and navigation
    u"toTodayStringChanged"_s, u"dayStringChanged"_s, u"weekStringChanged"_s, u"monthStringChanged"_s,
    u"yearStringChanged"_s, u"currentDateChanged"_s, u"viewTypeChanged"_s, u"moveToToday"_s, u"nextMainView"_s,
    u"previousMainView"_s, u"nextMonthView"_s, u"previousMonthView"_s, u"toStartOfMainView"_s,
    u"toEndOfMainView"_s, u"toStartOfMonthView"_s, u"toEndOfMonthView"_s, u"moveToDate"_s,
    u"nextButtonVisibleChanged"_s, u"previousButtonVisibleChanged"_s, u"closeContextMenuRequested"_s,
    u"showFilePathRequested"_s, u"requestToChangeCurrentIndex"_s, u"requestMoveToVerticalCenter"_s,
    u"swapSplitViewItem"_s, u"requestSetSideViewItemPosition"_s, u"requestToOpenMoveToDateDialog"_s,
    u"requestForceLayoutMainView"_s, u"mainViewStackCountChanged"_s, u"canReturnToOriginalScheduleView"_s,
    // menu actions
    u"canEditSchdueleChanged"_s, u"canUndoChanged"_s, u"canRedoChanged"_s, u"canCopyChanged"_s,
    u"canCutChanged"_s, u"canPasteChanged"_s, u"canPasteAsIsChanged"_s, u"canRemoveChanged"_s,
    u"canSelectAllChanged"_s, u"canDeselectAllChanged"_s, u"canMoveToSelectedTimeChanged"_s,
    u"requestToCloseMainWindow"_s, u"canShowEffectiveSchedule"_s,
    // edit commands and the entry editor
    u"showTimeItemEditorRequested"_s, u"hideTimeItemEditorRequested"_s, u"destroyTimeItemEditorRequested"_s,
    u"showNewTimeItemEditor"_s, u"openContextMenuRequested"_s, u"selectAllOnItemInTimeItemEditor"_s,
    u"copyOnItemInTimeItemEditor"_s, u"cutOnItemInTimeItemEditor"_s, u"pasteOnItemInTimeItemEditor"_s,
    u"undoOnItemInTimeItemEditor"_s, u"redoOnItemInTimeItemEditor"_s,
    // dialogs
    u"changeMenuBarEnabled"_s, u"requestToOpenDialog"_s,
    // the schedule file
    u"scheduleUrlChanged"_s, u"tellWindowGeometry"_s, u"savingScheduleFailed"_s, u"openingScheduleFailed"_s,
    // holidays
    u"updatingHolidaysFailed"_s,
    // player and triggers
    u"requestShowNormalMessage"_s, u"closeTriggerInfoEditorRequested"_s, u"applyTriggerInfoRequested"_s,
    // find and checker windows
    u"openFindDialogRequested"_s, u"closeFindDialogRequested"_s,
};

const QStringList SlotNames = {
    // construction, reset, state flags and relays
    u"reset"_s, u"onFocusedDateChanged"_s, u"pushUndoCommand"_s, u"setUrlHistoryList"_s,
    u"onCalendarModelDateTypeChanged"_s, u"changeFirstDayOfWeek"_s, u"onAltKeyPressed"_s,
    u"onAltKeyReleased"_s, u"onShiftKeyPressed"_s, u"onShiftKeyReleased"_s, u"onTimeInfoDestroyed"_s,
    u"onTimeInfoAboutToDelete"_s, u"setLastPressedViewId"_s, u"setRemoveAllProceeded"_s,
    // views, view stack and navigation
    u"setCurrentDate"_s, u"changeView"_s, u"onMoveToToday"_s, u"moveMainViewToNext"_s,
    u"moveMainViewToPrevious"_s, u"moveMonthViewToNext"_s, u"moveMonthViewToPrevious"_s, u"onMoveToDate"_s,
    u"onNextButtonVisibleChanged"_s, u"onPreviousButtonVisibleChanged"_s, u"moveToFocusedDate"_s,
    u"jumpToStartOfMainView"_s, u"jumpToEndOfMainView"_s, u"jumpToStartOfMonthView"_s,
    u"jumpToEndOfMonthView"_s, u"showMoveToDateDialog"_s, u"showFilePath"_s, u"closeContextMenu"_s,
    u"moveToVerticalCenter"_s, u"onSwapSplitViewItem"_s, u"setSideViewItemPosition"_s,
    u"changeCalendarModelContainer"_s, u"onNextMainViewButtonEnabledChanged"_s,
    u"onPreviousMainViewButtonEnabledChanged"_s, u"onNextMonthViewButtonEnabledChanged"_s,
    u"onPreviousMonthViewButtonEnabledChanged"_s, u"pushMainView"_s, u"popMainView"_s,
    // menu actions
    u"onItemActivated"_s, u"onItemInactivated"_s, u"setCanUndo"_s, u"setCanRedo"_s, u"setCanCopy"_s,
    u"setCanCut"_s, u"setCanPaste"_s, u"onTimeInfoEditorOpened"_s, u"onTimeInfoEditorClosed"_s,
    u"checkMenuEnabled"_s, u"openContextMenu"_s, u"setTimeItemEditorIsShown"_s,
    u"onTimeInfoSelectionCountChanged"_s, u"onCurrentDateChanged"_s,
    // edit commands and the entry editor
    u"showTimeItemEditor"_s, u"showTimeItemEditorForActivatedItem"_s, u"hideTimeItemEditor"_s,
    u"destroyTimeItemEditor"_s, u"addTimeInfo"_s, u"createNewTimeItem"_s, u"undo"_s, u"redo"_s, u"copy"_s,
    u"cut"_s, u"paste"_s, u"pasteAsIs"_s, u"remove"_s, u"selectAll"_s, u"deselectAll"_s,
    u"onDeleteKeyPressed"_s, u"moveToSelectedTime"_s,
    // the time-entry clipboard
    u"onClipboardDataChanged"_s,
    // dialogs
    u"openTestDialog"_s, u"setMessageDialogItem"_s, u"openDialogWithCallback"_s, u"onDialogResultRecieved"_s,
    // bulk deletion
    u"removeAllScheduleByType"_s,
    // the schedule file
    u"showFolderDialog"_s,
    // player and triggers
    u"runLumivarta"_s, u"runTrigger"_s, u"onLumivartaIsAlive"_s, u"onLumivartaIsNotAlive"_s,
    // find and checker windows
    u"openFindDialog"_s, u"closeFindDialog"_s, u"openScheduleChecker"_s, u"closeScheduleChecker"_s,
};

const QStringList InvokableNames = {
    u"getCalendarModel"_s, u"getMainWindowHandle"_s, u"getWindowManipulator"_s,
    // views, view stack and navigation
    u"getMinimumDate"_s, u"getMaximumDate"_s, u"getFocusedDate"_s, u"getInvalidDate"_s,
    u"getYearMonthDayWeekShortName"_s, u"getDayOfWeekFullName"_s, u"isDateValid"_s, u"getDaysInMonth"_s,
    u"currentDate"_s, u"todayString"_s, u"currentTimeString"_s, u"getDayOfWeekSequenceNumber"_s,
    u"getDayOfWeekSequenceNumberByDate"_s, u"calendarModelDateType"_s, u"changeMainViewModel"_s,
    u"getDateInfoType"_s, u"changeMainViewModelByCurrentTarget"_s, u"changeMainViewModelByStackBack"_s,
    u"forceLayoutMainView"_s, u"getDayOfWeekSequence"_s, u"dateContainerFocusedDate"_s,
    // menu actions, edit commands, dialogs
    u"setActivatedItemByIndex"_s, u"calcContextMenuPosition"_s, u"localPathToUrl"_s, u"openMessageDialog"_s,
    // the schedule file, folders and paths
    u"showDirectoryDialog"_s, u"removePrefix"_s, u"defaultDataFolderPath"_s, u"correctDataFolderPath"_s,
    u"openPathWithFileBrowser"_s, u"copyTextToClipboard"_s, u"saveAll"_s,
    // holidays, the stored-schedule query, slot look-ups
    u"getHolidayName"_s, u"getHolidayNames"_s, u"getHolidayNamesAfterDate"_s, u"getHolidayNamesbeforeDate"_s,
    u"getHolidayNamesThreshold"_s, u"getScheduleInfo"_s, u"getDateInfo"_s, u"getTimeModel"_s,
    // find and checker windows, the month header
    u"test"_s, u"setMainWindowAsParent"_s, u"getCalenderHeaderString"_s,
};

// Members beyond that contract, each added on purpose and listed here so
// that no other slips in: the main window follows whether the controller
// is busy (it must not close then), has unsaved changes (its title) and
// waits for the answer to a dialog (no menu command runs meanwhile);
// the move buttons ask whether Shift is down right now, since a release made
// while another window had the keyboard leaves the flag stale, and how far a
// week step goes to land on the first day of a week; the month grids take
// today from the program's clock, which tests pin, not from a QML date; the
// entry editor and the file-path dialog show a folder through the
// controller, which tells the user when the desktop has no program for it;
// the main window reports on its debug output when the entry editor opens
// and goes, which the tests of the real program wait for.
const QStringList AddedSignalNames = {u"busyChanged"_s, u"dialogProcessingChanged"_s, u"modifiedChanged"_s,
                                      u"timeInfoEditorShowingChanged"_s};
const QStringList AddedInvokableNames = {u"getWeekStep"_s, u"queryShiftKeyPressing"_s, u"todayDate"_s,
                                         u"showInFileBrowser"_s};

struct Entries
{
    QMultiMap<QString, QByteArray> byName; // name -> signature
    qsizetype count = 0;
};

Entries entriesOf(QMetaMethod::MethodType type)
{
    Entries entries;
    const QMetaObject &meta = KxCalendarManager::staticMetaObject;
    for (int i = QObject::staticMetaObject.methodCount(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() != type)
            continue;
        entries.byName.insert(QString::fromLatin1(method.name()), method.methodSignature());
        ++entries.count;
    }
    return entries;
}

QByteArray methodReturnType(const QByteArray &signature)
{
    const QMetaObject &meta = KxCalendarManager::staticMetaObject;
    const int index = meta.indexOfMethod(signature.constData());
    return index < 0 ? QByteArray("<missing>") : QByteArray(meta.method(index).typeName());
}

} // namespace

// The controller's meta-object as the QML documents see it, and the shorter
// forms of the members they call without their last arguments.
class TestKxControllerInterface : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shape_data();
    void shape();
    void properties();
    void shorterForms_data();
    void shorterForms();
    void qmlCallsTakeTheDefaults();
    void readOnlyAndUnchangedWrites();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<KxCalendarManager> m_manager;
};

void TestKxControllerInterface::init()
{
    KxTest::pinToday(QDate(2024, 5, 15));
    KxTest::freshSettings(Qt::Sunday);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_manager = std::make_unique<KxCalendarManager>(m_engine.get(), m_dir->filePath(u"schedule.lvkep"_s));
}

void TestKxControllerInterface::cleanup()
{
    m_manager.reset();
    m_engine.reset();
    m_dir.reset();
    KxConfig::destroyInstance();
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
}

void TestKxControllerInterface::shape_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("addedNames");
    QTest::addColumn<int>("entries");

    QTest::newRow("signals") << int(QMetaMethod::Signal) << SignalNames << AddedSignalNames << 86;
    QTest::newRow("slots") << int(QMetaMethod::Slot) << SlotNames << QStringList() << 100;
    QTest::newRow("invokables") << int(QMetaMethod::Method) << InvokableNames << AddedInvokableNames << 55;
}

void TestKxControllerInterface::shape()
{
    QFETCH(int, type);
    QFETCH(QStringList, names);
    QFETCH(QStringList, addedNames);
    QFETCH(int, entries);

    const Entries actual = entriesOf(QMetaMethod::MethodType(type));
    const QStringList actualNames = actual.byName.uniqueKeys();
    const QStringList expectedNames = names + addedNames;
    QStringList missing, unexpected;
    for (const QString &name : expectedNames) {
        if (!actualNames.contains(name))
            missing += name;
    }
    for (const QString &name : actualNames) {
        if (!expectedNames.contains(name))
            unexpected += name;
    }
    QVERIFY2(missing.isEmpty() && unexpected.isEmpty(),
             qPrintable(u"missing: %1; unexpected: %2"_s.arg(missing.join(u", "_s), unexpected.join(u", "_s))));
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());

    qsizetype addedEntries = 0;
    for (const QString &name : addedNames)
        addedEntries += actual.byName.count(name);
    QCOMPARE(actual.count - addedEntries, qsizetype(entries));
}

void TestKxControllerInterface::properties()
{
    struct Expected
    {
        const char *name;
        const char *type;
        bool writable;
        bool final;
        const char *notify;
    };
    const QList<Expected> expected = {
        {"toTodayString", "QString", false, false, "toTodayStringChanged()"},
        {"dayString", "QString", false, false, "dayStringChanged()"},
        {"weekString", "QString", false, false, "weekStringChanged()"},
        {"monthString", "QString", false, false, "monthStringChanged()"},
        {"yearString", "QString", false, false, "yearStringChanged()"},
        {"locale", "QLocale", true, false, "localeChanged()"},
        {"viewType", "KxDefs::ViewTypes", true, false, "viewTypeChanged()"},
        {"firstDayOfWeek", "Qt::DayOfWeek", false, true, "firstDayOfWeekChanged(Qt::DayOfWeek)"},
        {"lastDayOfWeek", "Qt::DayOfWeek", false, true, "lastDayOfWeekChanged(Qt::DayOfWeek)"},
        {"altKeyPressing", "bool", true, true, "altKeyPressingChanged()"},
        {"shiftKeyPressing", "bool", true, true, "shiftKeyPressingChanged()"},
        // Added: why the window has no holidays under a system locale
        // without a region (the check window shows it).
        {"holidayRegionNote", "QString", false, true, ""},
    };

    const QMetaObject &meta = KxCalendarManager::staticMetaObject;
    QCOMPARE(meta.propertyCount() - QObject::staticMetaObject.propertyCount(), expected.size());
    for (const Expected &property : expected) {
        const int index = meta.indexOfProperty(property.name);
        QVERIFY2(index >= 0, property.name);
        const QMetaProperty metaProperty = meta.property(index);
        QCOMPARE(QByteArray(metaProperty.typeName()), QByteArray(property.type));
        QCOMPARE(metaProperty.isWritable(), property.writable);
        QCOMPARE(metaProperty.isFinal(), property.final);
        QCOMPARE(metaProperty.notifySignal().methodSignature(), QByteArray(property.notify));
    }
}

void TestKxControllerInterface::shorterForms_data()
{
    QTest::addColumn<QByteArrayList>("signatures");
    QTest::addColumn<QByteArray>("returnType");

    auto row = [](const char *name, QByteArrayList signatures, const char *returnType = "void") {
        QTest::newRow(name) << signatures << QByteArray(returnType);
    };
    // Defaults of one declaration.
    row("showTimeItemEditorRequested",
        {"showTimeItemEditorRequested(KxTimeInfo*,QPoint,bool)", "showTimeItemEditorRequested(KxTimeInfo*,QPoint)"});
    row("requestShowNormalMessage",
        {"requestShowNormalMessage(QString,QString)", "requestShowNormalMessage(QString)"});
    row("requestToOpenDialog",
        {"requestToOpenDialog(QString,QString,QDialogButtonBox::StandardButtons,QString,ulong,int)",
         "requestToOpenDialog(QString,QString,QDialogButtonBox::StandardButtons,QString,ulong)",
         "requestToOpenDialog(QString,QString,QDialogButtonBox::StandardButtons,QString)"});
    row("addTimeInfo",
        {"addTimeInfo(QDate,QTime,QTime,QString,QString)", "addTimeInfo(QDate,QTime,QTime,QString)",
         "addTimeInfo(QDate,QTime,QTime)", "addTimeInfo(QDate,QTime)"},
        "bool");
    row("createNewTimeItem", {"createNewTimeItem(KxDefs::TimeInfoTypes)", "createNewTimeItem()"});
    row("showMoveToDateDialog", {"showMoveToDateDialog(QRect)", "showMoveToDateDialog()"});
    row("onItemInactivated", {"onItemInactivated(QQuickItem*)", "onItemInactivated()"});
    row("openDialogWithCallback",
        {"openDialogWithCallback(QString,QString,QDialogButtonBox::StandardButtons,KxDefs::IconType,"
         "KxCallbackInfo,int)",
         "openDialogWithCallback(QString,QString,QDialogButtonBox::StandardButtons,KxDefs::IconType,"
         "KxCallbackInfo)"});
    row("getScheduleInfo", {"getScheduleInfo(QDateTime,bool)", "getScheduleInfo(QDateTime)"}, "QVariantMap");
    row("getHolidayNamesAfterDate", {"getHolidayNamesAfterDate(QDate,bool)", "getHolidayNamesAfterDate(QDate)"},
        "QMap<QDate,QString>");
    row("getHolidayNamesbeforeDate",
        {"getHolidayNamesbeforeDate(QDate,bool)", "getHolidayNamesbeforeDate(QDate)"}, "QMap<QDate,QString>");
    row("getHolidayNamesThreshold",
        {"getHolidayNamesThreshold(QDate,bool,bool)", "getHolidayNamesThreshold(QDate,bool)"},
        "QMap<QDate,QString>");
    row("getDateInfo", {"getDateInfo(QDate,KxDefs::DateInfoTypes)", "getDateInfo(QDate)"}, "KxDateInfo*");
    row("getTimeModel", {"getTimeModel(QDate,KxDefs::DateInfoTypes)", "getTimeModel(QDate)"}, "KxTimeModel*");
    row("showDirectoryDialog", {"showDirectoryDialog(QString)", "showDirectoryDialog()"}, "QString");
    row("removePrefix", {"removePrefix(QString,QString,bool)", "removePrefix(QString,QString)"}, "QString");
    row("openPathWithFileBrowser",
        {"openPathWithFileBrowser(QString,QString*)", "openPathWithFileBrowser(QString)"}, "bool");
    // True overloads.
    row("setCurrentDate", {"setCurrentDate(QDate)", "setCurrentDate(int)"});
    row("showTimeItemEditor",
        {"showTimeItemEditor(KxTimeInfo*,QPoint,bool)", "showTimeItemEditor(KxTimeInfo*,QPoint)",
         "showTimeItemEditor(QDateTime)"});
    row("setCanUndo", {"setCanUndo(QQuickItem*,bool)", "setCanUndo(bool)"});
    row("setCanRedo", {"setCanRedo(QQuickItem*,bool)", "setCanRedo(bool)"});
}

void TestKxControllerInterface::shorterForms()
{
    QFETCH(QByteArrayList, signatures);
    QFETCH(QByteArray, returnType);

    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QByteArrayList actual;
    for (QMetaMethod::MethodType type : {QMetaMethod::Signal, QMetaMethod::Slot, QMetaMethod::Method})
        actual += entriesOf(type).byName.values(name);
    std::sort(actual.begin(), actual.end());
    std::sort(signatures.begin(), signatures.end());
    QCOMPARE(actual, signatures);
    for (const QByteArray &signature : std::as_const(signatures))
        QCOMPARE(methodReturnType(signature), returnType);
}

// What a document's call of a shorter form does: the defaults of the full
// form, on a real controller over a real schedule file.
void TestKxControllerInterface::qmlCallsTakeTheDefaults()
{
    m_manager->reset();
    const QDate date(2024, 5, 15);
    m_engine->rootContext()->setContextProperty(u"testDate"_s, date);

    QQmlComponent component(m_engine.get());
    component.setData(R"(
        import QtQml
        QtObject {
            property bool added: kxcmgr.addTimeInfo(testDate, "08:00")
            property var slot: kxcmgr.getDateInfo(testDate)
            property var model: kxcmgr.getTimeModel(testDate)
            property var info: kxcmgr.getScheduleInfo(new Date(2024, 4, 15, 9, 0))
            property string unprefixed: kxcmgr.removePrefix("FILE:///tmp/x", "file://")
            property var after: kxcmgr.getHolidayNamesAfterDate(testDate)
        }
    )",
                      QUrl(u"qrc:/test/defaults.qml"_s));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));

    QVERIFY(object->property("added").toBool());
    auto *slot = object->property("slot").value<KxDateInfo *>();
    QVERIFY(slot);
    QCOMPARE(slot, m_manager->getDateInfo(date, KxDefs::DIT_All));
    QCOMPARE(object->property("model").value<KxTimeModel *>(), m_manager->getTimeModel(date, KxDefs::DIT_All));
    QCOMPARE(object->property("unprefixed").toString(), u"/tmp/x"_s);
    QVERIFY(object->property("info").toMap().contains(u"dateTimeString"_s));
}

void TestKxControllerInterface::readOnlyAndUnchangedWrites()
{
    QSignalSpy viewType(m_manager.get(), &KxCalendarManager::viewTypeChanged);
    QVERIFY(m_manager->setProperty("viewType", QVariant::fromValue(m_manager->viewType())));
    QCOMPARE(viewType.count(), 0);

    QVERIFY(!m_manager->setProperty("firstDayOfWeek", QVariant::fromValue(Qt::Monday)));
    QVERIFY(!m_manager->setProperty("lastDayOfWeek", QVariant::fromValue(Qt::Monday)));
    QCOMPARE(m_manager->firstDayOfWeek(), Qt::Sunday);
}

QTEST_MAIN(TestKxControllerInterface)
#include "tst_kxcontrollerinterface.moc"
