/*
 * Gathers small answers for QML from Qt's global services, such as the screens, the cursor, the
 * system locale and the file system. Two pieces of state outlive a call: the reason for the latest
 * failed path check, and a map from registered items to their windows. checkPath() rewrites the
 * reason on each call, so a caller reads it before the next check. The map is filled by
 * registerItemForWindow(), kept current by signal connections and read by focusedItemPosition().
 * Overloads without a locale pass the system locale to their fuller forms.
 */
#include "KxControlUtils.h"

#include "KxClock.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QUrl>

namespace QuilvaneControl {

namespace {

bool isJapanese(const QLocale &locale)
{
    return locale.language() == QLocale::Japanese;
}

} // namespace

KxUtils::KxUtils(QObject *parent)
    : QObject(parent)
{
}

KxUtils::~KxUtils() = default;

void KxUtils::clearLastError()
{
    if (!m_lastError.isEmpty())
        m_lastError.clear();
}

void KxUtils::setLastError(const QString &error)
{
    m_lastError = error;
}

QString KxUtils::toNativeSepalators(const QString &path) const
{
    return QDir::toNativeSeparators(path);
}

QString KxUtils::fromNativeSepalators(const QString &path) const
{
    return QDir::fromNativeSeparators(path);
}

bool KxUtils::checkPath(const QString &path, bool wantDirectory)
{
    // Cleared first, so a check that passes leaves an empty reason instead of the one from an
    // earlier failure.
    clearLastError();
    const QFileInfo info(path);
    if (!info.exists()) {
        setLastError(tr("The path specified does not exist."));
        return false;
    }
    // QFileInfo follows symbolic links, so a link to a folder passes as a folder. Something that
    // exists but is neither, such as a device node, fails both kinds of check.
    if (wantDirectory ? info.isDir() : info.isFile())
        return true;
    setLastError(wantDirectory ? tr("The path specified is not a directory.")
                               : tr("The path specified is not a file."));
    return false;
}

bool KxUtils::isDirectory(const QString &path)
{
    return checkPath(path, true);
}

bool KxUtils::isFile(const QString &path)
{
    return checkPath(path, false);
}

QRect KxUtils::windowGeometry(QQuickItem *item) const
{
    if (!item || !item->window())
        return {};
    return item->window()->geometry();
}

QRect KxUtils::desktopGeometry() const
{
    int left = 0;
    int top = 0;
    // QRect counts its corner points as inside, so right and bottom start at -1 to give an empty
    // rectangle when there is no screen. Two 1920x1080 screens at (-1920, 0) and (0, 0) end with
    // left -1920 and right 1919, a width of 3840.
    int right = -1;
    int bottom = -1;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        const QRect geometry = screen->geometry();
        left = qMin(left, geometry.left());
        top = qMin(top, geometry.top());
        right = qMax(right, geometry.right());
        bottom = qMax(bottom, geometry.bottom());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

KxWindowManipulator *KxUtils::createWindowManipulator() const
{
    return new KxWindowManipulator;
}

QString KxUtils::urlToLocalPath(const QString &url) const
{
    const QUrl parsed(url, QUrl::TolerantMode);
    if (parsed.isLocalFile())
        return parsed.toLocalFile();
    return url;
}

bool KxUtils::registerItemForWindow(QQuickItem *item)
{
    if (!item)
        return false;
    if (m_itemWindows.contains(item))
        return true;
    // The entry exists from now on, also while the item is in no window, so a
    // second registration adds no second set of connections and
    // unregistration always finds what to cut.
    m_itemWindows.insert(item, item->window());
    // The handler looks the item up again and only updates an entry that is still there, so it
    // cannot bring back an item that has been unregistered.
    connect(item, &QQuickItem::windowChanged, this, [this, item](QQuickWindow *window) {
        auto entry = m_itemWindows.find(item);
        if (entry == m_itemWindows.end())
            return;
        *entry = window;
        if (window) // leaving every window has no geometry to report
            emit itemWindowGeometryChanged(item, window->geometry());
    });
    // When destroyed is emitted only the QObject part of the item is left, so the pointer serves
    // as a key and is not dereferenced. If the entry stayed, a new item at the same address would
    // pass for a registered one.
    connect(item, &QObject::destroyed, this, [this, item] { m_itemWindows.remove(item); });
    return true;
}

void KxUtils::unregisterItermForWindow(QQuickItem *item)
{
    if (!item || !m_itemWindows.contains(item))
        return;
    m_itemWindows.remove(item);
    // Cuts the windowChanged and destroyed connections together. If they stayed, registering the
    // item again would add a second pair and report each window change twice.
    disconnect(item, nullptr, this, nullptr);
}

QPointF KxUtils::focusedItemPosition(QQuickItem *item) const
{
    // The result is null for an unregistered item, for one in no window, and for one whose window
    // has been destroyed, because the map holds QPointers. One test covers all three.
    const QQuickWindow *window = m_itemWindows.value(item);
    if (!window)
        return {};
    const QQuickItem *focusItem = window->activeFocusItem();
    if (!focusItem)
        return {};
    // The item's origin in the scene. Mapping its parent-relative position
    // through its own coordinates would count that offset twice: a field at
    // (10, 20) in a pane at (5, 5) would be reported at (25, 45), a point
    // where the field is not.
    return focusItem->mapToScene(QPointF(0, 0));
}

// The position is in global screen coordinates, unlike focusedItemPosition(), which answers in
// scene coordinates.
QPointF KxUtils::mousePos() const
{
    return QPointF(QCursor::pos());
}

QStringList KxUtils::monthFullNames(const QLocale &locale) const
{
    QStringList names;
    // QLocale counts months from 1 while the list starts at 0, so January is at index 0.
    for (int month = 1; month <= 12; ++month)
        names.append(locale.monthName(month, QLocale::LongFormat));
    return names;
}

QStringList KxUtils::monthFullNames() const
{
    return monthFullNames(QLocale::system());
}

QStringList KxUtils::monthShortNames(const QLocale &locale) const
{
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names.append(locale.monthName(month, QLocale::ShortFormat));
    return names;
}

QStringList KxUtils::monthShortNames() const
{
    return monthShortNames(QLocale::system());
}

QList<KxNameWithValue *> KxUtils::yearFullNames(const QDate &fromDate, const QDate &toDate,
                                                const QLocale &locale) const
{
    const QString suffix = isJapanese(locale) ? QStringLiteral("年") : QString();
    QList<KxNameWithValue *> names;
    // Only the years of the two dates count, and both ends are included: 2023-12-31 to 2025-01-01
    // gives 2023, 2024 and 2025. A range whose end year precedes its start year gives an empty
    // list.
    for (int year = fromDate.year(); year <= toDate.year(); ++year)
        names.append(new KxNameWithValue(QString::number(year) + suffix, year));
    return names;
}

QList<KxNameWithValue *> KxUtils::yearFullNames(const QDate &fromDate, const QDate &toDate) const
{
    return yearFullNames(fromDate, toDate, QLocale::system());
}

QList<KxNameWithValue *> KxUtils::dayOfMonthFullNames(const QDate &date, const QLocale &locale) const
{
    const QString suffix = isJapanese(locale) ? QStringLiteral("日") : QString();
    QList<KxNameWithValue *> names;
    // The month's length is found by trial: 31 April is an invalid date with month 0, which
    // differs from 4, so the loop stops after 30 entries.
    for (int day = 1; day <= 31; ++day) {
        // An invalid date has month 0, as has every date built from it, so it
        // yields all 31 days.
        if (QDate(date.year(), date.month(), day).month() != date.month())
            break;
        names.append(new KxNameWithValue(QString::number(day) + suffix, day));
    }
    return names;
}

QList<KxNameWithValue *> KxUtils::dayOfMonthFullNames(const QDate &date) const
{
    return dayOfMonthFullNames(date, QLocale::system());
}

void KxUtils::removeAll(const QList<KxNameWithValue *> &list) const
{
    // The caller's list still holds the pointers afterwards, so it must be dropped or cleared and
    // not passed here twice.
    for (KxNameWithValue *entry : list)
        delete entry;
}

QStringList KxUtils::datePartsOrder(const QLocale &locale) const
{
    return datePartsOrderOf(locale.dateFormat(QLocale::ShortFormat));
}

// "M/d/yy" gives "M", "D", "Y": the first letter of each part stands for the whole part.
QStringList KxUtils::datePartsOrderOf(const QString &shortDateFormat)
{
    const QStringList parts = shortDateFormat.split(QLatin1Char('/'));
    QStringList order;
    for (const QString &part : parts) {
        // Two slashes in a row or one at either end leave an empty part,
        // which names no date part.
        if (!part.isEmpty())
            order.append(part.left(1).toUpper());
    }
    return order;
}

QStringList KxUtils::datePartsOrder() const
{
    return datePartsOrder(QLocale::system());
}

qlonglong KxUtils::timeStamp() const
{
    return KxClock::currentDateTime().toMSecsSinceEpoch();
}

} // namespace QuilvaneControl
