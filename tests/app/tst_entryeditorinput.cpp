#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "CalendarTestSupport.h"
#include "KxCalendarManager.h"
#include "KxQmlEngine.h"
#include "KxQuickSceneSupport.h"
#include "KxScheduleFixture.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"
#include "KxTriggerEditorManager.h"
#include "KxUndo.h"
#include "KxUrlHistoryModel.h"
#include "KxXInput.h"

using namespace Qt::StringLiterals;
using KxTest::clickAt;
using KxTest::drag;
using KxTest::moveTo;
using KxTest::screenPoint;
using KxTest::xdotool;

namespace {

const QDate Today(2024, 5, 15);

} // namespace

// The entry editor under the X server's own pointer and keyboard (xdotool)
// on a virtual display, hosted as the window hosts it, over a real
// controller: dragged by its frame, widened by its right edge, an end
// stepped by its button, a name typed, and closed by a press outside; each
// run of edits one undo step, and the folder it closed on first in the
// history.
class TestEntryEditorInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void realPointerAndKeys();
};

void TestEntryEditorInput::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb"_L1)
        QSKIP("needs an X display");
    QVERIFY2(xdotool({u"version"_s}), "xdotool is missing (scripts/deps.sh installs it)");
}

void TestEntryEditorInput::realPointerAndKeys()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"input.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(path, {{1, u"2024-05-15"_s, 1, u"late"_s, 600, 660, 1, u"/srv/late"_s}}));
    KxCalendarManager manager(nullptr, path);
    manager.reset();
    KxTimeModel *day = manager.getTimeModel(Today);
    QTRY_VERIFY(day && day->rowCount() == 1);
    KxTimeInfo *entry = day->getTimeInfo(qsizetype(0));

    QTest::failOnWarning(QRegularExpression(u".*"_s));
    QQmlEngine engine;
    KxQmlEngine::prepare(&engine);
    KxTest::publishEditorWindow(engine.rootContext(), &manager);
    QString error;
    std::unique_ptr<QObject> root =
        KxTest::createRoot(engine, QStringLiteral(KX_TEST_SOURCE_DIR "/qml_entryeditor/EditorHost.qml"), &error);
    QVERIFY2(root, qPrintable(error));
    QQuickWindow window;
    QVERIFY(KxTest::showForInput(window, root.get(), QSize(800, 600)));

    auto *editor = qvariant_cast<QObject *>(root->property("editor"));
    QVERIFY(editor);
    QMetaObject::invokeMethod(root.get(), "openEditor", Q_ARG(QVariant, QVariant::fromValue<QObject *>(entry)),
                              Q_ARG(QVariant, false));
    QTRY_VERIFY(editor->property("opened").toBool());
    editor->setProperty("x", 100);
    editor->setProperty("y", 80);
    auto *content = qvariant_cast<QQuickItem *>(editor->property("contentItem"));
    auto *frame = content->findChild<QQuickItem *>(u"mainContentRect"_s);
    QVERIFY(frame);
    QTest::qWait(300);

    // The frame's empty top-left corner moves the editor.
    const QPoint grip = screenPoint(frame, 20, 14);
    QVERIFY(drag(grip, grip + QPoint(60, 40)));
    QTRY_COMPARE(editor->property("x").toInt(), 160);
    QCOMPARE(editor->property("y").toInt(), 120);

    // Its right edge widens it.
    const qreal width = editor->property("width").toReal();
    const QPoint edge = screenPoint(frame, frame->width() - 2, frame->height() / 2);
    QVERIFY(drag(edge, edge + QPoint(50, 0)));
    QTRY_COMPARE(editor->property("width").toReal(), width + 50);

    // Three clicks on the end box's up button step its hour (no field of
    // it had the focus yet): one undo step.
    auto *toBox = content->findChild<QQuickItem *>(u"toTimeBox"_s);
    auto *up = toBox ? toBox->findChild<QQuickItem *>(u"upperButton"_s) : nullptr;
    QVERIFY(up);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(clickAt(up));
        QTest::qWait(60);
    }
    QTRY_COMPARE(entry->toTimeToMinutes(), 14 * 60.0);
    QCOMPARE(manager.undoStack()->count(), 1);

    // A name typed after the one there: one more step.
    auto *name = content->findChild<QQuickItem *>(u"nameTextField"_s);
    QVERIFY(name);
    QVERIFY(clickAt(name));
    QTRY_VERIFY(name->hasActiveFocus());
    QVERIFY(xdotool({u"key"_s, u"End"_s}));
    QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"xyz"_s}));
    QTRY_COMPARE(entry->name(), u"latexyz"_s);
    QCOMPARE(manager.undoStack()->count(), 2);

    // A press outside closes it; the folder goes first in the history.
    QVERIFY(moveTo(QPoint(700, 560)));
    QVERIFY(xdotool({u"click"_s, u"1"_s}));
    QTRY_VERIFY(!editor->property("visible").toBool());
    QCOMPARE(manager.urlHistoryModel()->first().path, u"/srv/late"_s);
    QVERIFY(manager.saveAll());
    QCOMPARE(KxTest::sqlite3(path, u"SELECT name, start_time, end_time FROM schedule_tbl"_s).trimmed(),
             u"latexyz|600.0|840.0"_s);

    QVERIFY(KxTest::releaseRoot(window, root));
    KxClock::setFixedDateTime({});
}

QTEST_MAIN(TestEntryEditorInput)
#include "tst_entryeditorinput.moc"
