#include <QDate>
#include <QTest>

#include "KxWeekLayout.h"

// The main view's arithmetic, checked against dates and the view's own
// figures rather than against its formulas.
class TestKxWeekLayout : public QObject
{
    Q_OBJECT

private slots:
    void weekStartRow_data();
    void weekStartRow();
    void weekStartRowOfUnknownDays_data();
    void weekStartRowOfUnknownDays();
    void verticalCenterY_data();
    void verticalCenterY();
    void headerLayout_data();
    void headerLayout();
    void overScrollDelay_data();
    void overScrollDelay();
    void columnWidth_data();
    void columnWidth();
    void weekWidths_data();
    void weekWidths();
    void pressedMinute_data();
    void pressedMinute();
};

// Every date of three weeks against every first day of the week: the row
// found is the row of the latest date on or before it that is a first day.
void TestKxWeekLayout::weekStartRow_data()
{
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<QDate>("date");
    const QDate firstRow(2025, 12, 29);
    for (int firstDay = Qt::Monday; firstDay <= Qt::Sunday; ++firstDay) {
        for (int day = 7; day < 21; ++day) {
            const QDate date = firstRow.addDays(day);
            QTest::addRow("first %d, %s", firstDay, qPrintable(date.toString(Qt::ISODate))) << firstDay << date;
        }
    }
}

void TestKxWeekLayout::weekStartRow()
{
    QFETCH(int, firstDay);
    QFETCH(QDate, date);
    const QDate firstRow(2025, 12, 29);
    QDate start = date;
    while (start.dayOfWeek() != firstDay)
        start = start.addDays(-1);
    const int row = int(firstRow.daysTo(date));
    QCOMPARE(KxWeekLayout::weekStartRow(row, date.dayOfWeek(), firstDay), int(firstRow.daysTo(start)));
}

void TestKxWeekLayout::weekStartRowOfUnknownDays_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("dayOfWeek");
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<int>("expected");
    // A first day that is no day counts as Sunday, as the controller's
    // weekday sequence does.
    QTest::newRow("first day 0 is Sunday") << 10 << 3 << 0 << 7;
    QTest::newRow("first day 8 is Sunday") << 10 << 7 << 8 << 10;
    // A date the container lacks stays without a row, and a row that no
    // weekday is known for stays where it is.
    QTest::newRow("no weekday keeps the row") << 12 << 0 << 1 << 12;
    QTest::newRow("unknown row stays unknown") << -1 << 3 << 7 << -1;
    // One-slot containers: the holiday slot is a Sunday, the default slot
    // a Saturday; neither has a week before it.
    QTest::newRow("holiday slot, Monday first") << 0 << 7 << 1 << 0;
    QTest::newRow("default slot, Sunday first") << 0 << 6 << 7 << 0;
}

void TestKxWeekLayout::weekStartRowOfUnknownDays()
{
    QFETCH(int, row);
    QFETCH(int, dayOfWeek);
    QFETCH(int, firstDay);
    QFETCH(int, expected);
    QCOMPARE(KxWeekLayout::weekStartRow(row, dayOfWeek, firstDay), expected);
}

void TestKxWeekLayout::verticalCenterY_data()
{
    QTest::addColumn<double>("minutes");
    QTest::addColumn<double>("viewHeight");
    QTest::addColumn<double>("expected");
    QTest::newRow("23:00 clamped to the end") << 1380.0 << 600.0 << 1520.0 - 600;
    QTest::newRow("0:30 clamped to the top") << 30.0 << 600.0 << 0.0;
    QTest::newRow("10:00 a quarter down") << 600.0 << 600.0 << 450.0;
    QTest::newRow("view taller than the content") << 720.0 << 1600.0 << 0.0;
}

void TestKxWeekLayout::verticalCenterY()
{
    QFETCH(double, minutes);
    QFETCH(double, viewHeight);
    QFETCH(double, expected);
    QCOMPARE(KxWeekLayout::verticalCenterY(minutes, viewHeight, KxWeekLayout::ContentHeight), expected);
}

// The title at the left, the slot-kind row centred where it can be, the
// tool buttons at the right, or on a second line when the three do not fit.
void TestKxWeekLayout::headerLayout_data()
{
    QTest::addColumn<double>("header");
    QTest::addColumn<double>("margin");
    QTest::addColumn<double>("title");
    QTest::addColumn<double>("row");
    QTest::addColumn<double>("tools");
    QTest::addColumn<bool>("wraps");
    QTest::addColumn<double>("titleRoom");
    QTest::addColumn<double>("offset");
    // One line needs title + 6 + row + tools: 100 + 6 + 300 + 250 = 656.
    QTest::newRow("centred") << 1000.0 << 0.0 << 100.0 << 300.0 << 250.0 << false << 100.0 << 0.0;
    // Centred, the row would run 50 into the tool buttons.
    QTest::newRow("one line: left to the tool buttons") << 700.0 << 0.0 << 100.0 << 300.0 << 250.0 << false << 100.0
                                                        << -50.0;
    QTest::newRow("one line: left of the right margin too") << 700.0 << 12.0 << 100.0 << 300.0 << 250.0 << false
                                                            << 100.0 << -62.0;
    QTest::newRow("one line: just fits") << 656.0 << 0.0 << 100.0 << 300.0 << 250.0 << false << 100.0 << -72.0;
    // Centred, the row would start 56 inside a long title.
    QTest::newRow("one line: right of a long title") << 1000.0 << 0.0 << 400.0 << 300.0 << 100.0 << false << 400.0
                                                     << 56.0;
    QTest::newRow("wrapped: centred") << 655.0 << 0.0 << 100.0 << 300.0 << 250.0 << true << 100.0 << 0.0;
    QTest::newRow("wrapped: right of the title") << 500.0 << 0.0 << 150.0 << 300.0 << 250.0 << true << 150.0 << 56.0;
    // 438 of room leave the title 438 - 6 - 300 = 132 of its 200, and the
    // row ends at the right margin.
    QTest::newRow("wrapped: the title elides") << 450.0 << 12.0 << 200.0 << 300.0 << 250.0 << true << 132.0 << 63.0;
    QTest::newRow("narrower than the row") << 250.0 << 0.0 << 100.0 << 300.0 << 250.0 << true << 0.0 << 31.0;
}

void TestKxWeekLayout::headerLayout()
{
    QFETCH(double, header);
    QFETCH(double, margin);
    QFETCH(double, title);
    QFETCH(double, row);
    QFETCH(double, tools);
    QFETCH(bool, wraps);
    QFETCH(double, titleRoom);
    QFETCH(double, offset);
    const double room = header - margin;
    QCOMPARE(KxWeekLayout::headerWraps(room, title, row, tools), wraps);
    QCOMPARE(KxWeekLayout::titleRoom(room, title, row, tools), titleRoom);
    QCOMPARE(KxWeekLayout::switchRowOffset(header, room, title, row, tools), offset);
}

void TestKxWeekLayout::overScrollDelay_data()
{
    QTest::addColumn<double>("velocity");
    QTest::addColumn<double>("deceleration");
    QTest::addColumn<int>("expected");
    QTest::newRow("at rest: the shortest") << 0.0 << 1500.0 << 300;
    QTest::newRow("speed plus 200") << 500.0 << 1500.0 << 700;
    QTest::newRow("leftwards counts as fast") << -500.0 << 1500.0 << 700;
    QTest::newRow("capped by the deceleration") << 4000.0 << 1500.0 << 1700;
    QTest::newRow("tiny deceleration keeps the shortest") << 4000.0 << 10.0 << 300;
}

void TestKxWeekLayout::overScrollDelay()
{
    QFETCH(double, velocity);
    QFETCH(double, deceleration);
    QFETCH(int, expected);
    QCOMPARE(KxWeekLayout::overScrollDelay(velocity, deceleration), expected);
}

void TestKxWeekLayout::columnWidth_data()
{
    QTest::addColumn<double>("listWidth");
    QTest::addColumn<int>("dataCount");
    QTest::addColumn<bool>("dayView");
    QTest::addColumn<double>("expected");
    QTest::newRow("dates, week") << 700.0 << 730 << false << 100.0;
    QTest::newRow("days of the week, week") << 700.0 << 7 << false << 100.0;
    QTest::newRow("holiday, week") << 700.0 << 1 << false << 700.0;
    QTest::newRow("empty container") << 700.0 << 0 << false << 700.0;
    QTest::newRow("dates, day") << 700.0 << 730 << true << 700.0;
    // Whole pixels only: see weekWidths.
    QTest::newRow("dates, week, a list not of whole columns") << 704.5 << 730 << false << 100.0;
    QTest::newRow("dates, day, a fraction of a pixel") << 700.75 << 730 << true << 700.0;
    QTest::newRow("no list yet") << 0.0 << 730 << false << 0.0;
}

void TestKxWeekLayout::columnWidth()
{
    QFETCH(double, listWidth);
    QFETCH(int, dataCount);
    QFETCH(bool, dayView);
    QFETCH(double, expected);
    QCOMPARE(KxWeekLayout::columnWidth(listWidth, dataCount, dayView), expected);
}

// The time axis and the day list in scrolling areas of several widths: the
// list holds seven whole-pixel columns and ends one pixel past the area's
// right edge, and the axis is 80 wide and takes the pixels left over.
void TestKxWeekLayout::weekWidths_data()
{
    QTest::addColumn<double>("areaWidth");
    QTest::addColumn<double>("axis");
    QTest::addColumn<double>("list");
    // 1000 - 80 + 1 = 921 pixels: seven columns of 131 and 4 over.
    QTest::newRow("four over") << 1000.0 << 84.0 << 917.0;
    QTest::newRow("none over") << 996.0 << 80.0 << 917.0;
    QTest::newRow("six over") << 1002.0 << 86.0 << 917.0;
    QTest::newRow("seven over is one more column") << 1003.0 << 80.0 << 924.0;
    // A split view can leave a fraction of a pixel, which goes past the
    // edge with the clipped border.
    QTest::newRow("a fraction over") << 1000.6 << 84.0 << 917.0;
    // A program of 1600 x 1000 with both side views open, where the
    // columns were 159.43 pixels wide.
    QTest::newRow("real window") << 1195.0 << 83.0 << 1113.0;
    QTest::newRow("too narrow for a column") << 85.0 << 86.0 << 0.0;
    QTest::newRow("not laid out yet") << 0.0 << 80.0 << 0.0;
}

void TestKxWeekLayout::weekWidths()
{
    QFETCH(double, areaWidth);
    QFETCH(double, axis);
    QFETCH(double, list);
    QCOMPARE(KxWeekLayout::timeLabelsWidth(areaWidth), axis);
    QCOMPARE(KxWeekLayout::listWidth(areaWidth), list);
    QCOMPARE(KxWeekLayout::columnWidth(list, 730, false) * 7, list);
}

void TestKxWeekLayout::pressedMinute_data()
{
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("expected");
    QTest::newRow("pinned date strip") << 10.0 << 0.0;
    QTest::newRow("just above 0:00") << 63.0 << 0.0;
    QTest::newRow("0:00") << 64.0 << 0.0;
    QTest::newRow("10:00") << 664.0 << 600.0;
    QTest::newRow("24:00 line") << 1504.0 << 1439.0;
    QTest::newRow("below 24:00") << 1519.0 << 1439.0;
}

void TestKxWeekLayout::pressedMinute()
{
    QFETCH(double, y);
    QFETCH(double, expected);
    QCOMPARE(KxWeekLayout::pressedMinute(y, KxWeekLayout::TimeStartY), expected);
}

QTEST_APPLESS_MAIN(TestKxWeekLayout)
#include "tst_kxweeklayout.moc"
