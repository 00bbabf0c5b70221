#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "KxDefs.h"

class QCborStreamReader;
class QQuickItem;

// Helpers that the calendar controller, its models and the schedule model all
// need and none of them owns: calendar-grid date arithmetic, localized titles,
// the calendar role names, the clipboard's CBOR reader, dialog icon names, the
// look-up of QML items under a point and the splitting of argument lines.
// Static functions only; the shared tables are built once, on first use.
class KxUtils
{
public:
    struct ItemInfo
    {
        QString id;        // the item's QML id in its own context, empty without one
        QString className; // the class name of the item's meta-object
    };

    KxUtils() = delete;

    // Calendar arithmetic. Weekdays use Qt's numbering, 1 Monday to 7 Sunday.
    static QDate getDateForDayOfWeek(int dayOfWeek);
    static int weeksInMonth(const QDate &date);
    static QList<Qt::DayOfWeek> getDayOfWeekSequence(Qt::DayOfWeek firstDayOfWeek);
    static int getDayOfWeekSequenceNumber(const QDate &date, Qt::DayOfWeek firstDayOfWeek);
    static bool getFirstLastDatesForMonthGrid(const QDate &date, QDate *first, QDate *last,
                                              Qt::DayOfWeek firstDayOfWeek);
    static bool getStartAndEndDateForGridRange(const QDate &from, const QDate &to, QDate *start,
                                               QDate *end);
    static QDate matchDayOfWeekByStartDay(const QDate &date, Qt::DayOfWeek firstDayOfWeek);
    static QDate matchDayOfWeekByEndDay(const QDate &date, Qt::DayOfWeek firstDayOfWeek);

    // Localized titles.
    static QString getYearMonthDayWeekShortName(const QDate &date, const QLocale &locale);
    static QString getYearMonthDayFullName(const QDate &date, const QLocale &locale);
    static QString getYearMonthFullName(const QDate &date, const QLocale &locale);
    static QString getYearMonthRangeFullName(const QDate &from, const QDate &to,
                                             const QLocale &locale);
    static QString getDayOfWeekFullName(const QDate &date, const QLocale &locale);

    // Tables.
    static QHash<int, QByteArray> getCalendarModelRoleNames();
    static KxDefs::DateInfoTypes getDateInfoType(const KxDefs::ScheduleTypes &type);
    static QString getIconTypeString(KxDefs::IconType type);
    static KxDefs::IconType getIconType(const QString &name,
                                        Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

    // Reads the map or array at the reader (or, at any other item, the items
    // up to the end of the current level) into a QVariantMap or QVariantList.
    // Unsigned integers above 2^63 - 1 are left out like negative ones; with
    // more than MaxCborItems items the value is empty.
    static QVariant getValueFromCbor(QCborStreamReader &reader);

    // QML items (GUI thread).
    static ItemInfo getItemInfo(const QQuickItem *item);
    static QQuickItem *getItemFromPosAndId(const QQuickItem *root, const QPointF &pos,
                                           const QStringList &ids);
    static QQuickItem *getItemFromPosAndType(const QQuickItem *root, const QPointF &pos,
                                             const QStringList &types);
    static void setParentWindow(quint64 parentWinId, quint64 childWinId);

    // Processes.
    // The words of `line` (MacUtils::parseCommandLineArgs); `ok`, when given,
    // is false for a line that cannot be split.
    static QStringList parseCommandLineArguments(const QString &line, bool *ok = nullptr);
    // The line with every command substitution ($(...) and `...`, outside
    // single quotes) taken out, as if each command had printed nothing;
    // arithmetic $((...)) stays. An unterminated substitution is left as it
    // is, for the splitter to refuse.
    static QString removeCommandSubstitutions(const QString &line);
    static QString expandEnvironmentVariables(const QString &text);

    // Containers nested deeper than this in clipboard CBOR are skipped as
    // unusable; the clipboard formats of this program need five levels.
    static constexpr int MaxCborNesting = 32;
    // Items one read may take in, kept or skipped: several times a copy of
    // every day of a two-year schedule with 20,000 entries (about 270,000
    // items). A value with more reads as empty.
    static constexpr qsizetype MaxCborItems = 1000000;
};
