#include "KxWeekLayout.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

int KxWeekLayout::weekStartRow(int row, int dayOfWeek, int firstDayOfWeek)
{
    if (dayOfWeek < Qt::Monday || dayOfWeek > Qt::Sunday)
        return row;
    const int first = firstDayOfWeek >= Qt::Monday && firstDayOfWeek <= Qt::Saturday ? firstDayOfWeek : Qt::Sunday;
    return row - (dayOfWeek - first + 7) % 7;
}

double KxWeekLayout::verticalCenterY(double minutes, double viewHeight, double contentHeight)
{
    const double largest = std::max(0.0, contentHeight - viewHeight);
    return std::clamp(minutes - viewHeight / 4, 0.0, largest);
}

double KxWeekLayout::switchRowOffset(double headerWidth, double switchWidth, double toolWidth, double titleWidth)
{
    constexpr double titleGap = 6;
    const double free = (headerWidth - switchWidth) / 2;
    if (free >= toolWidth)
        return 0;
    if (headerWidth >= titleWidth + titleGap + switchWidth + toolWidth)
        return free - toolWidth;
    return free < titleWidth + titleGap ? titleWidth + titleGap - free : 0;
}

int KxWeekLayout::overScrollDelay(double velocity, double deceleration)
{
    constexpr double shortest = 300;
    const double longest = std::max(shortest, deceleration + 200);
    return int(std::lround(std::clamp(std::abs(velocity) + 200, shortest, longest)));
}

double KxWeekLayout::columnWidth(double listWidth, int dataCount, bool dayView)
{
    if (dayView)
        return listWidth;
    return listWidth / std::clamp(dataCount, 1, 7);
}

double KxWeekLayout::pressedMinute(double y, double timeStartY)
{
    return std::clamp(y - timeStartY, 0.0, MinutesPerDay - 1);
}
