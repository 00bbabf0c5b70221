#include "KxWeekLayout.h"

#include <QtGlobal>

#include "KxClock.h"

#include <algorithm>
#include <cmath>

int KxWeekLayout::weekStartRow(int row, int dayOfWeek, int firstDayOfWeek)
{
    if (row < 0)
        return -1;
    if (dayOfWeek < Qt::Monday || dayOfWeek > Qt::Sunday)
        return row;
    const int first = firstDayOfWeek >= Qt::Monday && firstDayOfWeek <= Qt::Saturday ? firstDayOfWeek : Qt::Sunday;
    // Containers without a whole week before the date (the holiday and the
    // default slot, one each) start at their first row.
    return std::max(0, row - (dayOfWeek - first + 7) % 7);
}

int KxWeekLayout::weekStartRowOf(int row, QDate date, int firstDayOfWeek)
{
    return weekStartRow(row, date.isValid() ? date.dayOfWeek() : 0, firstDayOfWeek);
}

QDate KxWeekLayout::today()
{
    return KxClock::currentDate();
}

int KxWeekLayout::currentMinute()
{
    const QTime now = KxClock::currentDateTime().time();
    return now.hour() * 60 + now.minute();
}

double KxWeekLayout::minuteOfTime(QTime time)
{
    return time.isValid() ? time.hour() * 60 + time.minute() : 0;
}

double KxWeekLayout::verticalCenterY(double minutes, double viewHeight, double contentHeight)
{
    const double largest = std::max(0.0, contentHeight - viewHeight);
    return std::clamp(minutes - viewHeight / 4, 0.0, largest);
}

bool KxWeekLayout::headerWraps(double room, double titleWidth, double switchWidth, double toolWidth)
{
    return room < titleWidth + TitleGap + switchWidth + toolWidth;
}

double KxWeekLayout::titleRoom(double room, double titleWidth, double switchWidth, double toolWidth)
{
    if (!headerWraps(room, titleWidth, switchWidth, toolWidth))
        return titleWidth;
    return std::clamp(room - TitleGap - switchWidth, 0.0, titleWidth);
}

double KxWeekLayout::switchRowOffset(double headerWidth, double room, double titleWidth, double switchWidth,
                                     double toolWidth)
{
    const double centred = (headerWidth - switchWidth) / 2;
    const bool wraps = headerWraps(room, titleWidth, switchWidth, toolWidth);
    // The row's right end may reach the tool buttons on one line, the right
    // margin on a wrapped header; its left end stays clear of the title,
    // which wins where both cannot hold (narrower than the minimum).
    const double rightmost = room - switchWidth - (wraps ? 0.0 : toolWidth);
    const double leftmost = titleRoom(room, titleWidth, switchWidth, toolWidth) + TitleGap;
    return std::max(leftmost, std::min(centred, rightmost)) - centred;
}

double KxWeekLayout::headerMinimumWidth(double titlePadding, double switchWidth, double toolWidth)
{
    return std::max(titlePadding + TitleMinimumRoom + TitleGap + switchWidth, toolWidth);
}

int KxWeekLayout::overScrollDelay(double velocity, double deceleration)
{
    constexpr double shortest = 300;
    const double longest = std::max(shortest, deceleration + 200);
    return int(std::lround(std::clamp(std::abs(velocity) + 200, shortest, longest)));
}

namespace {

// The whole pixels from the axis's narrowest right edge to one past the
// area's right edge, and the week column's width in them.
double spanRightOfAxis(double areaWidth)
{
    return std::max(0.0, std::floor(areaWidth) + 1 - KxWeekLayout::TimeLabelsWidth);
}

double weekColumnWidth(double areaWidth)
{
    return std::floor(spanRightOfAxis(areaWidth) / KxWeekLayout::ColumnsPerWeek);
}

} // namespace

double KxWeekLayout::timeLabelsWidth(double areaWidth)
{
    return TimeLabelsWidth + spanRightOfAxis(areaWidth) - listWidth(areaWidth);
}

double KxWeekLayout::listWidth(double areaWidth)
{
    return weekColumnWidth(areaWidth) * ColumnsPerWeek;
}

double KxWeekLayout::columnWidth(double listWidth, int dataCount, bool dayView)
{
    const double list = std::floor(std::max(0.0, listWidth));
    if (dayView)
        return list;
    return std::floor(list / std::clamp(dataCount, 1, ColumnsPerWeek));
}

double KxWeekLayout::pressedMinute(double y, double timeStartY)
{
    return std::clamp(y - timeStartY, 0.0, MinutesPerDay - 1);
}
