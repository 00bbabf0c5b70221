#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "CalendarTestSupport.h"
#include "KxCalendarManager.h"
#include "KxExecutableInfo.h"
#include "KxQmlEngine.h"
#include "KxQuickSceneSupport.h"
#include "KxScheduleFixture.h"
#include "KxTriggerEditorManager.h"
#include "KxUndo.h"
#include "KxXInput.h"

using namespace Qt::StringLiterals;
using KxTest::clickAt;
using KxTest::moveTo;
using KxTest::screenPoint;
using KxTest::xdotool;

namespace {

const QDate Today(2024, 5, 15);

QQuickItem *child(QObject *parent, const QString &name)
{
    return parent ? parent->findChild<QQuickItem *>(name) : nullptr;
}

} // namespace

// The trigger list driven by the X server's own pointer and keyboard
// (xdotool) on a virtual display, over a real controller: a row held and
// dragged to a new place, Ctrl+Down, a right click that leaves the
// selection alone, a double click that opens the property editor and a
// click on that modal editor's close button; the whole session ends as one
// undo step.
class TestTriggerListInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void realPointerAndKeys();
};

void TestTriggerListInput::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb"_L1)
        QSKIP("needs an X display");
    QVERIFY2(xdotool({u"version"_s}), "xdotool is missing (scripts/deps.sh installs it)");
}

void TestTriggerListInput::realPointerAndKeys()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"input.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(path, {{1, u"2024-05-15"_s, 1, u"noon"_s, 720, 720, 2, QString(),
                                              KxTest::programsJson({u"A"_s, u"B"_s, u"C"_s, u"D"_s})}}));
    KxCalendarManager manager(nullptr, path);
    manager.reset();
    KxTimeModel *day = manager.getTimeModel(Today);
    QTRY_VERIFY(day && day->rowCount() == 1);
    KxTimeInfo *entry = day->getTimeInfo(qsizetype(0));
    const auto names = [entry] { return KxTest::programNames(entry).join(u' '); };
    KxTriggerEditorManager *trg = manager.triggerEditorManager();
    KxExecutableInfoModel *model = trg->model();

    QTest::failOnWarning(QRegularExpression(u".*"_s));
    QQmlEngine engine;
    KxQmlEngine::prepare(&engine);
    engine.rootContext()->setContextProperty(u"kxcmgr"_s, &manager);
    engine.rootContext()->setContextProperty(u"trgManager"_s, trg);
    QString error;
    std::unique_ptr<QObject> root =
        KxTest::createRoot(engine, QStringLiteral(KX_TEST_SOURCE_DIR "/qml_entryparts/EntryHost.qml"), &error);
    QVERIFY2(root, qPrintable(error));
    QQuickWindow window;
    QVERIFY(KxTest::showForInput(window, root.get()));
    trg->setTimeInfo(entry);

    auto *editor = qvariant_cast<QQuickItem *>(root->property("editor"));
    QVERIFY(editor);
    auto *list = qobject_cast<QQuickItem *>(child(editor, u"list"_s));
    QVERIFY(list);
    const auto rowCentre = [list](int row) {
        // Rows are 24 px high from the list's top; the name sits at the left.
        return screenPoint(list, 40, row * 24 + 12);
    };
    const auto row = [list](int index) {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
        return item;
    };
    QTRY_COMPARE(list->property("count").toInt(), 4);
    // The rows' entry transitions have ended.
    QTRY_VERIFY([&] {
        for (int i = 0; i < 4; ++i) {
            const QQuickItem *item = row(i);
            if (!item || item->opacity() != 1.0 || item->y() != i * 24)
                return false;
        }
        return true;
    }());

    // Press and hold row 0, then drag it down over two rows.
    QVERIFY(moveTo(rowCentre(0)));
    QVERIFY(xdotool({u"mousedown"_s, u"1"_s}));
    QTRY_VERIFY(row(0)->property("held").toBool());
    for (int step = 1; step <= 12; ++step) {
        const QPoint from = rowCentre(0);
        QVERIFY(moveTo(from + QPoint(0, step * 5)));
        QTest::qWait(40);
    }
    // Rows take no drag for a moment after a swap, so a pointer that came to
    // rest over the next row within that moment (a loaded machine hands the
    // moves over at once) swaps nothing more until it moves again: like a
    // user, the test keeps the pointer moving until the held row has
    // arrived before it lets go.
    const QPoint end = rowCentre(0) + QPoint(0, 60);
    int nudge = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QQuickItem *target = row(2);
            if (target && target->property("held").toBool())
                return true;
            static_cast<void>(moveTo(end + QPoint(0, ++nudge % 2)));
            return false;
        }(),
        20000);
    QVERIFY(xdotool({u"mouseup"_s, u"1"_s}));
    QTRY_COMPARE(names(), u"B C A D"_s);
    QCOMPARE(manager.undoStack()->count(), 0);

    // Ctrl+Down moves the selected row, which the drag left at row 2.
    QTRY_VERIFY(model->isSelected(2));
    QVERIFY(xdotool({u"key"_s, u"ctrl+Down"_s}));
    QTRY_COMPARE(names(), u"B C D A"_s);

    // A right click on another row opens the menu and selects nothing.
    QObject *menuObject = editor->findChild<QObject *>(u"contextMenu"_s);
    QVERIFY(menuObject);
    QVERIFY(moveTo(rowCentre(0)));
    QVERIFY(xdotool({u"click"_s, u"3"_s}));
    QTRY_VERIFY(menuObject->property("opened").toBool());
    QVERIFY(model->isSelected(3));
    QVERIFY(!model->isSelected(0));
    QVERIFY(xdotool({u"key"_s, u"Escape"_s}));
    QTRY_VERIFY(!menuObject->property("visible").toBool());

    // A double click opens the property editor on the clicked row; the
    // modal editor's close button answers the pointer.
    QVERIFY(moveTo(rowCentre(1)));
    QVERIFY(xdotool({u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"80"_s, u"1"_s}));
    QObject *box = nullptr;
    QTRY_VERIFY((box = qvariant_cast<QObject *>(editor->property("openEditor"))));
    QTRY_VERIFY(box->property("opened").toBool());
    QCOMPARE(box->property("index").toInt(), 1);
    auto *background = qvariant_cast<QQuickItem *>(box->property("background"));
    auto *closeButton = child(background, u"closeButton"_s);
    QVERIFY(closeButton);
    QVERIFY(clickAt(closeButton));
    QTRY_VERIFY(!editor->property("openEditor").value<QObject *>());
    QVERIFY(editor->isEnabled());
    QCOMPARE(names(), u"B C D A"_s);

    // The entry editor hides: one undo step back to the first order.
    trg->applyExecutableInfo();
    trg->setTimeInfo(nullptr);
    QCOMPARE(manager.undoStack()->count(), 1);
    manager.undoStack()->undo();
    QCOMPARE(names(), u"A B C D"_s);

    QVERIFY(KxTest::releaseRoot(window, root));
    KxClock::setFixedDateTime({});
}

QTEST_MAIN(TestTriggerListInput)
#include "tst_triggerlistinput.moc"
