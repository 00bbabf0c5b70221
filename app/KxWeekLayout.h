#pragma once

#include <QDate>
#include <QObject>
#include <QTime>
#include <QtQml/qqmlregistration.h>

// The arithmetic of the main view that decides something: which row starts
// a week, where the vertical scroller comes to rest, how the header shares
// its width, how long the over-scroll guard keeps flicking off, and which
// minute a press on a day column names. The documents only place what
// these give.
class KxWeekLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double timeStartY READ timeStartY CONSTANT FINAL)
    Q_PROPERTY(double contentHeight READ contentHeight CONSTANT FINAL)
    Q_PROPERTY(double titleGap READ titleGap CONSTANT FINAL)
    Q_PROPERTY(double titleMinimumRoom READ titleMinimumRoom CONSTANT FINAL)

public:
    explicit KxWeekLayout(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    // Height of the pinned date strip plus 40: the y of the 0:00 line in
    // the scrolling content; one pixel per minute from there.
    static constexpr double TimeStartY = 64;
    static constexpr double MinutesPerDay = 1440;
    // The content: the axis origin, 24 hours and 16 pixels below 24:00.
    static constexpr double ContentHeight = TimeStartY + MinutesPerDay + 16;
    static double timeStartY() { return TimeStartY; }
    static double contentHeight() { return ContentHeight; }

    // The row of the first day of the week that holds the date of `row`, a
    // date on `dayOfWeek` (Qt day number), in a week that begins on
    // `firstDayOfWeek` (a value that is no day from Monday to Saturday
    // counts as Sunday), never before the first row: the one-slot holiday
    // and default containers have no week before their slot. A row below 0
    // (a date the container lacks) gives -1, and a `dayOfWeek` that is no
    // day moves nothing.
    Q_INVOKABLE static int weekStartRow(int row, int dayOfWeek, int firstDayOfWeek);
    // The same for a date, so that the documents never take a weekday from
    // a script date (which can fall on the day before in a time zone west
    // of UTC); an invalid date moves nothing.
    Q_INVOKABLE static int weekStartRowOf(int row, QDate date, int firstDayOfWeek);

    // Today and the minute of the day now, from the one clock that tests pin.
    Q_INVOKABLE static QDate today();
    Q_INVOKABLE static int currentMinute();
    // Whole minutes since midnight of `time`; 0 for an invalid time.
    Q_INVOKABLE static double minuteOfTime(QTime time);

    // Where the vertical scroller rests to show `minutes` a quarter of the
    // view below the pinned strips: the minute less a quarter of the view's
    // height, held between 0 and the largest scroll position.
    Q_INVOKABLE static double verticalCenterY(double minutes, double viewHeight, double contentHeight);

    // The header's three groups, left to right: the title (`titleWidth`,
    // its padding included), the slot-kind row (`switchWidth`) and the tool
    // buttons (`toolWidth`, their leading gap included), in `room`, the
    // header's width less its right margin. The row keeps `TitleGap` from
    // the title.
    static constexpr double TitleGap = 6;
    static double titleGap() { return TitleGap; }
    // The title's least text width: narrower, the header would show little
    // more than its ellipsis.
    static constexpr double TitleMinimumRoom = 100;
    static double titleMinimumRoom() { return TitleMinimumRoom; }

    // Whether the tool buttons wrap to a second line: they do when the three
    // groups do not fit side by side.
    Q_INVOKABLE static bool headerWraps(double room, double titleWidth, double switchWidth, double toolWidth);
    // The width the title is given: its whole width on one line; on a
    // wrapped header what the slot-kind row leaves of the first line (never
    // below 0). Narrower than its text, the title elides.
    Q_INVOKABLE static double titleRoom(double room, double titleWidth, double switchWidth, double toolWidth);
    // Horizontal shift of the slot-kind row from the centre of a header
    // `headerWidth` wide: the row stays centred where it can, else it moves
    // as little as keeps it clear of the title and, on one line, of the
    // tool buttons, or on a wrapped header of the right margin.
    Q_INVOKABLE static double switchRowOffset(double headerWidth, double room, double titleWidth, double switchWidth,
                                              double toolWidth);
    // The narrowest header (its right margin excluded) that holds the title
    // padding and `TitleMinimumRoom` of title beside the slot-kind row,
    // and the tool buttons on the second line.
    Q_INVOKABLE static double headerMinimumWidth(double titlePadding, double switchWidth, double toolWidth);

    // How long, in milliseconds, flicking stays off after the over-scroll
    // guard has brought the last column back: the list's speed (pixels per
    // second) plus 200, at least 300 and at most its deceleration plus 200.
    Q_INVOKABLE static int overScrollDelay(double velocity, double deceleration);

    // The time axis column's width at its narrowest.
    static constexpr double TimeLabelsWidth = 80;
    static constexpr int ColumnsPerWeek = 7;

    // Widths of the time axis column and of the day list in a scrolling
    // area `areaWidth` wide, in which the list runs from the axis to one
    // pixel past the area's right edge (its last column's border, clipped
    // away). The list is a whole number of whole-pixel week columns wide,
    // and the axis takes the pixels left over: Qt's list estimates the
    // length of the rows it has not made from the rounded average width of
    // those it has, so columns a fraction of a pixel wide made its content
    // width change a little with every move, each change snapped the list
    // back to its current column at once, and the snap and the current
    // column could then set each other without end. The same in the Day
    // view, so that the axis does not shift when the view type changes.
    Q_INVOKABLE static double timeLabelsWidth(double areaWidth);
    Q_INVOKABLE static double listWidth(double areaWidth);

    // Width of one day column: seven to a list in the Week view (fewer when
    // the container has fewer slots), the whole list in the Day view; whole
    // pixels, for the reason above. An empty container counts as one slot
    // rather than dividing by zero.
    Q_INVOKABLE static double columnWidth(double listWidth, int dataCount, bool dayView);

    // The minute of the day named by a press at `y` in a day column whose
    // axis starts at `timeStartY`. Presses on the pinned strips above the
    // axis and below the 24:00 line name the first and the last minute, so
    // no entry is ever made or pasted outside the day.
    Q_INVOKABLE static double pressedMinute(double y, double timeStartY);
};
