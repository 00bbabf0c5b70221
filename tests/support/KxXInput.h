#pragma once

// Real X input for tests on a virtual display: the X server's own pointer and
// keyboard, driven through xdotool.

#include "KxXdotool.h"

#include <QPoint>
#include <QPointF>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QTest>

namespace KxTest {

inline QPoint screenPoint(const QQuickItem *item, qreal x, qreal y)
{
    return item->mapToGlobal(QPointF(x, y)).toPoint();
}

inline bool moveTo(const QPoint &point)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
}

// Holds the left button from `from` to `to` in small steps.
inline bool drag(const QPoint &from, const QPoint &to)
{
    if (!moveTo(from) || !xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    for (int step = 1; step <= 10; ++step) {
        if (!moveTo(from + (to - from) * step / 10))
            return false;
        QTest::qWait(30);
    }
    return xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

// A left click in the middle of `item`.
inline bool clickAt(const QQuickItem *item)
{
    return moveTo(screenPoint(item, item->width() / 2, item->height() / 2))
           && xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

} // namespace KxTest
