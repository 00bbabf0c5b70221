#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "CalendarTestSupport.h"
#include "KxScheduleFixture.h"
#include "KxTestPalettes.h"
#include "WeekCalendarWindow.h"

using namespace Qt::StringLiterals;

namespace {

const QDate Today(2024, 5, 15); // a Wednesday

// A week with something in every kind of place: timed entries, a trigger,
// an all-day entry with and one without a data folder, a month end.
QList<KxTest::ScheduleRow> galleryRows()
{
    const QString program = u"{\"executableInfo\":[{\"name\":\"Report\",\"path\":\"/opt/report\",\"type\":127}]}"_s;
    return {{1, u"2006-07-10"_s, 8, u"monday"_s, 540, 600, 1, QString()},
            {2, u"2024-05-13"_s, 1, u"Morning loop"_s, 480, 600, 1, u"/media/loop"_s},
            {3, u"2024-05-15"_s, 1, u"Opening"_s, 510, 570, 1, u"/media/opening"_s},
            {4, u"2024-05-15"_s, 1, u"Lunch"_s, 690, 780, 1, QString()},
            {5, u"2024-05-15"_s, 1, u"Report"_s, 620, 620, 2, QString(), program},
            {6, u"2024-05-16"_s, 1, QString(), -1, -1, 1, u"/media/all-day"_s},
            {7, u"2024-05-17"_s, 1, QString(), -1, -1, 1, QString()},
            {8, u"2024-05-17"_s, 1, u"Evening"_s, 1020, 1200, 1, u"/media/evening"_s}};
}

} // namespace

// The main view over a real controller on a real OpenGL scene graph: it
// loads without a warning in the light and the dark theme and in Japanese,
// and, with KX_GALLERY_OUTPUT naming a folder, leaves a screenshot of each
// there to look at.
class TestWeekCalendarGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void screenshot_data();
    void screenshot();
};

void TestWeekCalendarGallery::initTestCase()
{
    KxTest::freshSettings(Qt::Sunday);
    KxTest::pinToday(Today);
}

void TestWeekCalendarGallery::cleanupTestCase()
{
    KxTest::dropConnections();
    KxClock::setFixedDateTime({});
}

void TestWeekCalendarGallery::screenshot_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("dayView");
    QTest::newRow("light") << false << u"en_US"_s << false;
    QTest::newRow("dark") << true << u"en_US"_s << false;
    QTest::newRow("ja_JP") << false << u"ja_JP"_s << false;
    QTest::newRow("day-dark") << true << u"en_US"_s << true;
}

void TestWeekCalendarGallery::screenshot()
{
    QFETCH(bool, dark);
    QFETCH(QString, locale);
    QFETCH(bool, dayView);
    const QLocale shown(locale);
    QTranslator translator;
    if (shown.language() == QLocale::Japanese) {
        QVERIFY(translator.load(u":/LumivartaKep_ja.qm"_s));
        QCoreApplication::installTranslator(&translator);
    }
    QGuiApplication::setPalette(dark ? KxTest::darkPalette() : KxTest::lightPalette());
    KxConfig::instance()->setTheme(dark ? u"Dark"_s : u"Light"_s, false);
    QTest::failOnWarning(QRegularExpression(u".*"_s));

    QTemporaryDir dir;
    const QString path = dir.filePath(u"gallery.lvkep"_s);
    QVERIFY(KxTest::writeScheduleFile(path, galleryRows()));
    {
        KxTest::WeekCalendarWindow window(path, QSize(1100, 720), shown);
        QVERIFY(window.view());
        window.view()->setProperty("darkTheme", dark);
        QVERIFY(QTest::qWaitForWindowExposed(window.window()));
        KxCalendarModel *model = window.model();
        QTRY_COMPARE(model->focusedDate(), Today);
        model->selectRange(Today.addDays(1));
        if (dayView)
            window.manager()->setViewType(KxDefs::View_Day);
        window.manager()->moveToVerticalCenter(QTime(9, 0));
        // The re-alignment after the view type, the slides and the scroll
        // take about half a second; the first frames of a software OpenGL
        // driver are slow.
        QTest::qWait(1500);
        const QImage shot = window.window()->grabWindow();

        const QString output = qEnvironmentVariable("KX_GALLERY_OUTPUT");
        if (!output.isEmpty()) {
            QDir().mkpath(output);
            shot.save(output + u"/weekcalendar-%1.png"_s.arg(QString::fromLatin1(QTest::currentDataTag())));
        }

        // The fill of the view below the columns' header: white in the
        // light theme, a dark grey in the dark one.
        const QPoint timeAxis(20, 400);
        if (dark)
            QVERIFY2(qGray(shot.pixel(timeAxis)) < 80, qPrintable(shot.pixelColor(timeAxis).name()));
        else
            QVERIFY2(qGray(shot.pixel(timeAxis)) > 230, qPrintable(shot.pixelColor(timeAxis).name()));
    }
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(TestWeekCalendarGallery)
#include "tst_weekcalendargallery.moc"
