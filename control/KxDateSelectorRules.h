#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace QuilvaneControl {

// The decisions behind the date selector (QML singleton KxDateSelectorRules):
// the order of its year, month and day columns, which months and days a
// date range leaves in each list, and which entry a rebuilt list selects.
// Months are counted 0 to 11 as in the selector's lists.
class KxDateSelectorRules : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(KxDateSelectorRules)
    QML_SINGLETON

public:
    explicit KxDateSelectorRules(QObject *parent = nullptr);

    // "Y", "M" and "D" in the order in which the short date format of the
    // system locale (or of `locale`) first writes the year, month and day.
    Q_INVOKABLE QStringList datePartsOrder() const;
    Q_INVOKABLE QStringList datePartsOrder(const QLocale &locale) const;
    static QStringList datePartsOrderOf(const QString &dateFormat);

    // The grid column of `part` ("Y", "M" or "D") for a parts order that a
    // user may have given: letters it lacks take the places after the
    // others, in the order year, month, day; null or junk gives 0, 1, 2.
    Q_INVOKABLE int columnOf(const QVariant &order, const QString &part) const;
    static QStringList completedOrder(const QStringList &order);

    // First and last month index offered for `year` (a number, or nothing
    // while no year is selected, which offers all twelve).
    Q_INVOKABLE QList<int> monthBounds(const QVariant &year, const QDate &fromDate, const QDate &toDate) const;
    // First and last day offered for the month `monthIndex` of `year`.
    Q_INVOKABLE QList<int> dayBounds(int year, int monthIndex, const QDate &fromDate, const QDate &toDate) const;

    // The index a rebuilt list of {name, value} records selects for the
    // value selected before: the entry of that value; failing that the last
    // entry when the value lies beyond it, else the first; -1 for an empty
    // list.
    Q_INVOKABLE int reselectIndex(const QVariantList &model, const QVariant &value) const;
};

} // namespace QuilvaneControl
