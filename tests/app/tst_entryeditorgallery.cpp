/*
 * Drives one live QML scene through light, dark, Japanese and dark Japanese, and grabs the window
 * with the entry editor open on three kinds of entry in each. Rows written to a temporary schedule
 * file are loaded by a KxCalendarManager, whose entry objects are handed to the scene's
 * openEditor; the grabs collect in a map keyed by theme and kind. The palette, the pinned clock
 * and the translator are application-wide state, so the test puts them back at its end.
 */
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "CalendarTestSupport.h"
#include "KxCalendarManager.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxExecutableInfo.h"
#include "KxQmlEngine.h"
#include "KxQuickSceneSupport.h"
#include "KxScheduleFixture.h"
#include "KxTestPalettes.h"
#include "KxTimeModel.h"
#include "KxTriggerEditorManager.h"
#include "KxUndo.h"
#include "KxUrlHistoryModel.h"

using namespace Qt::StringLiterals;

namespace {

// Has to match the date text in the schedule rows below: if only one of them changed, the day's
// model would not reach its four rows and the wait for them would time out.
const QDate Today(2024, 5, 15);

QString programsJson()
{
    QList<KxExecutableInfo> list;
    KxExecutableInfo backup = KxExecutableInfo::getUserDefinedInfo();
    backup.setName(u"Back up the playlist"_s);
    backup.setPath(u"/usr/local/bin/backup-playlist"_s);
    KxExecutableInfo restart = KxExecutableInfo::getRestartInfo();
    // Leaves the list with one named and one unnamed program.
    restart.setName(QString());
    list << backup << restart;
    return KxExecutableInfo::listToJsonString(list);
}

// The trigger list's tool buttons lie on one row, inside the list's box and
// clear of its title, in the editor's width as it opens.
void verifyOneRow(QObject *editor, const QString &theme)
{
    auto *content = qvariant_cast<QQuickItem *>(editor->property("contentItem"));
    auto *buttons = content ? content->findChild<QQuickItem *>(u"toolButtons"_s) : nullptr;
    QVERIFY(buttons);
    const QQuickItem *box = buttons->parentItem();
    const auto *title = box->findChild<QQuickItem *>(u"title"_s);
    QVERIFY(title);
    const QList<QQuickItem *> row = buttons->childItems();
    // Counts each child item of the row, shown or not, so adding or removing a button means
    // changing this number.
    QCOMPARE(row.size(), 9);
    for (const QQuickItem *button : row) {
        const QString where = theme + u" "_s + button->objectName();
        // y is relative to the row, so a button wrapped onto a second line would have a y above 0
        // and fail here.
        QVERIFY2(button->isVisible() && button->y() == 0, qPrintable(where));
        // Mapped into the box's coordinates, to compare with its width and with the title. The
        // title's own x and y are used unmapped, which needs it to be a direct child of the box.
        const QRectF inBox = button->mapRectToItem(box, QRectF(0, 0, button->width(), button->height()));
        QVERIFY2(inBox.left() >= 0 && inBox.right() <= box->width(), qPrintable(where));
        QVERIFY2(!inBox.intersects(QRectF(title->x(), title->y(), title->width(), title->height())),
                 qPrintable(where));
    }
    QCOMPARE(buttons->height(), row.first()->height());
}

} // namespace

// The entry editor on a timed entry, on a trigger and on an all-day entry,
// beside the side panel's list, on a real OpenGL scene graph over a real
// controller: they load and show without a warning in light and dark, in
// English and Japanese, the trigger list's tool bar on one row in each, and
// with KX_GALLERY_OUTPUT naming a folder they leave a screenshot of each
// there to look at.
class TestEntryEditorGallery : public QObject
{
    Q_OBJECT

private slots:
    void showsInEveryTheme();
};

void TestEntryEditorGallery::showsInEveryTheme()
{
    const QPalette original = QGuiApplication::palette();
    QGuiApplication::setPalette(KxTest::lightPalette());
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(u"signage/morning"_s));
    const QString morning = dir.filePath(u"signage/morning"_s);
    const QString path = dir.filePath(u"gallery.lvkep"_s);
    // Start and end are minutes from midnight: 540 to 660 is 9:00 to 11:00, and 1440 is the end of
    // the day. The trigger has equal times, 1305 for 21:45, and the all-day entry has -1 for both.
    QVERIFY(KxTest::writeScheduleFile(
        path, {{1, u"2024-05-15"_s, 1, u"Morning loop"_s, 540, 660, 1, morning},
               {2, u"2024-05-15"_s, 1, u"Lunch menu"_s, 690, 810, 1, u"/srv/signage/missing-folder"_s},
               {3, u"2024-05-15"_s, 1, u"Close the day"_s, 1305, 1305, 2, QString(), programsJson()},
               {4, u"2024-05-15"_s, 1, u"Evening"_s, 1080, 1440, 1, QString()},
               {5, u"2024-05-15"_s, 1, QString(), -1, -1, 1, u"/srv/signage/all-day"_s}}));
    KxCalendarManager manager(nullptr, path);
    manager.reset();
    KxTimeModel *day = manager.getTimeModel(Today);
    // Four of the five rows: the all-day one is not in this model and is reached through
    // defaultTimeInfo() further down.
    QTRY_VERIFY(day && day->rowCount() == 4);
    day->getTimeInfo(qsizetype(0))->setSelected(true);

    // A warning from here to the end of the test function fails it; those logged while the file
    // was written and loaded do not count.
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    // Locals are destroyed in reverse order, so the engine goes before the manager it exposes to
    // QML, and the root before the engine, even when a check returns early.
    QQmlEngine engine;
    KxQmlEngine::prepare(&engine);
    KxTest::publishEditorWindow(engine.rootContext(), &manager);
    QString error;
    std::unique_ptr<QObject> root =
        KxTest::createRoot(engine, QStringLiteral(KX_TEST_SOURCE_DIR "/gallery/EntryEditorGallery.qml"), &error);
    QVERIFY2(root, qPrintable(error));
    QQuickWindow window;
    QVERIFY(KxTest::showRoot(window, root.get()));
    manager.onMoveToDate(Today);
    QObject *panel = root->property("panel").value<QObject *>();
    QTRY_VERIFY(panel->property("dateInfo").value<QObject *>());
    QObject *editor = root->property("editor").value<QObject *>();

    QMap<QString, QImage> shots;
    const auto shoot = [&](const QString &theme) {
        // The model is in order of start time, so index 1 is the lunch entry (690) and index 3 the
        // trigger (1305), although the trigger stands before the evening entry (1080) in the file.
        const QList<QPair<QString, QObject *>> entries{{u"timed"_s, day->getTimeInfo(qsizetype(1))},
                                                       {u"trigger"_s, day->getTimeInfo(qsizetype(3))},
                                                       {u"allday"_s, manager.getDateInfo(Today)->defaultTimeInfo()}};
        for (const auto &[kind, entry] : entries) {
            QMetaObject::invokeMethod(root.get(), "openEditor", Q_ARG(QVariant, QVariant::fromValue(entry)),
                                      Q_ARG(QVariant, kind == u"allday"_s));
            QTRY_VERIFY(editor->property("opened").toBool());
            QTest::qWait(800);
            shots.insert(theme + u"-"_s + kind, window.grabWindow());
            if (kind == u"trigger"_s)
                verifyOneRow(editor, theme);
            QMetaObject::invokeMethod(editor, "hide");
            // The next pass opens the same editor on another entry, so it has to be gone first.
            QTRY_VERIFY(!editor->property("visible").toBool());
        }
    };
    QTest::qWait(300);
    shoot(u"light"_s);
    QGuiApplication::setPalette(KxTest::darkPalette());
    // The scene takes up the new palette through events; a grab made before darkTheme turns could
    // put a light picture under a dark name.
    QTRY_VERIFY(root->property("darkTheme").toBool());
    shoot(u"dark"_s);
    QGuiApplication::setPalette(KxTest::lightPalette());
    QTranslator japanese;
    QVERIFY(japanese.load(QLocale(u"ja_JP"_s), u"LumivartaKep"_s, u"_"_s, u":/"_s));
    QCoreApplication::installTranslator(&japanese);
    // Re-evaluates the bindings that use translated strings, so the translator has to be installed
    // by now.
    engine.retranslate();
    // The slot's name is written when the slot is announced.
    manager.setLocale(QLocale(u"ja_JP"_s));
    for (const KxDefs::DateInfoTypes kind : {KxDefs::DIT_Date, KxDefs::DIT_DayOfWeek, KxDefs::DIT_Holiday,
                                             KxDefs::DIT_Default})
        manager.getDateInfoContainer(kind)->setLocale(QLocale(u"ja_JP"_s));
    manager.onMoveToDate(Today);
    QTRY_VERIFY(!root->property("darkTheme").toBool());
    shoot(u"ja"_s);
    QGuiApplication::setPalette(KxTest::darkPalette());
    QTRY_VERIFY(root->property("darkTheme").toBool());
    shoot(u"ja-dark"_s);
    QGuiApplication::setPalette(KxTest::lightPalette());
    QCoreApplication::removeTranslator(&japanese);

    KxTest::saveShots(u"entry-editor-"_s, shots);

    // Looking changed nothing.
    QCOMPARE(manager.undoStack()->count(), 0);

    QVERIFY(KxTest::releaseRoot(window, root));
    QGuiApplication::setPalette(original);
    KxClock::setFixedDateTime({});

    // The side panel's fill in each theme below its rows.
    const QImage light = shots.value(u"light-timed"_s);
    const QImage dark = shots.value(u"dark-timed"_s);
    // Compares the two fills only with each other, not with fixed colours. The keys must match
    // those shoot() builds, since a missing key gives a null image.
    QVERIFY(light.pixelColor(130, light.height() - 4) != dark.pixelColor(130, dark.height() - 4));
}

QTEST_MAIN(TestEntryEditorGallery)
#include "tst_entryeditorgallery.moc"
