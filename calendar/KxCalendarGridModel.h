#pragma once

#include <QAbstractListModel>
#include <QCalendar>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QPointer>

#include "KxDefs.h"

class KxDateInfoContainer;

// The day cells of one month grid of the month side view: whole weeks from
// the week that holds the 1st to the week that holds the last day, each cell
// showing the slot of its day in the date container. Selection and focus are
// the container's; the grid forwards them and reports the rows they change.
class KxCalendarGridModel : public QAbstractListModel
{
    Q_OBJECT

public:
    KxCalendarGridModel(const QDate &originDate, QObject *parent = nullptr);
    ~KxCalendarGridModel() override;

    QDate originDate() const { return m_originDate; }
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale &locale);
    // Takes only the date container; other kinds and null are ignored.
    void setContainer(KxDateInfoContainer *container);
    KxDateInfoContainer *container() const;
    // Maps every grid row to its slot for the container's first day of the week.
    void assignIndexMap();
    // The grid row of `date`, -1 when the grid does not show it.
    int rowOf(const QDate &date) const;
    // The rows of a weekday (1 Monday to 7 Sunday).
    QList<int> weekdayRows(int dayOfWeek) const { return m_weekdayRows.value(dayOfWeek); }

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void focus(QDate date);
    Q_INVOKABLE void select(QDate date);
    Q_INVOKABLE void toggleSelection(QDate date);
    Q_INVOKABLE void selectRange(QDate date);
    Q_INVOKABLE void selectAllDaysInMonth();
    Q_INVOKABLE void deselectAllDaysInMonth();
    Q_INVOKABLE bool areAllDaysSelectedInMonth() const;
    // The selected days of the grid's own month; `daysInMonth` receives the
    // month's length.
    qint64 selectedCount(qint64 *daysInMonth = nullptr) const;

public slots:
    void onFocusedChanged(QDate date, bool focused, KxDefs::DateInfoTypes type);
    void onSelectedChanged(QDate date, KxDefs::DateInfoTypes type);
    void onUrlsCountChanged(QDate date, qsizetype count);
    void onActionsCountChanged(QDate date, qsizetype count);
    void onTimeInfoCountChanged(QDate date, qsizetype count);
    void onDefaultTimeInfoChanged(QDate date);
    void onScheduleTypeChanged(QDate date, KxDefs::ScheduleTypes scheduleType, KxDefs::DateInfoTypes dateType);
    void onHolidayNameUpdated(QDate date, KxDefs::DateInfoTypes dateType);
    void onWeekDefaultTimeInfoChanged(QDate date);
    void onWeekTimeInfoCountChanged(QDate date, qsizetype count);

private:
    void reportDate(const QDate &date, const QList<int> &roles);
    void reportWeekday(const QDate &date, int firstRole, int lastRole);
    QDate monthFirst() const;
    QDate monthLast() const;

    QDate m_originDate;
    QMap<KxDefs::DateInfoTypes, QPointer<KxDateInfoContainer>> m_containers;
    QMap<int, qsizetype> m_rowMap;
    QMap<int, QList<int>> m_weekdayRows;
    QLocale m_locale = QLocale::system();
    QCalendar m_calendar{QCalendar::System::Gregorian};
};
