#pragma once

#include <QDate>
#include <QList>
#include <QPointer>

#include "KxCalendarModel.h"

class KxCalendarGridModel;

Q_MOC_INCLUDE("KxCalendarGridModel.h")

// The month side view's list: one row per month of the date container's
// range, each carrying the grid model of that month. It takes the containers
// and the locale of the main-view model it derives from, but none of its
// focus and selection handling: the grids follow the date container itself.
class KxCalendarMonthModel : public KxCalendarModel
{
    Q_OBJECT

public:
    explicit KxCalendarMonthModel(QObject *parent = nullptr);
    ~KxCalendarMonthModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The row of the month that holds `date`, -1 when none.
    Q_INVOKABLE qsizetype indexOf(const QDate &date) const override;
    KxCalendarGridModel *getModel(const QDate &date) const;
    // Rebuilds the month list from the date container's range. When the list
    // already holds exactly the range's months, their grids stay and are
    // refreshed in place; otherwise the model is reset with new grids.
    void initData();
    bool isBuilding() const { return m_building; }
    // Weekday number at `seq` of a week that starts on Sunday; -1 outside 0..6.
    Q_INVOKABLE int getDayOfWeekBySequence(int seq) const;

public slots:
    void onMoveToDate(QDate date) { emit moveToDate(date); }
    void onMoveToToday() { emit moveToToday(); }
    void onModelAboutToBeReset() {}
    void onModelReset() {}
    void onDateInfoChanged(const KxDateInfo *info, const QList<int> &roles,
                           const KxCalendarModel *origin = nullptr) override;
    void onDateInfoRangeChanged(const KxDateInfo *fromInfo, const KxDateInfo *toInfo, const QList<int> &roles,
                                const KxCalendarModel *origin = nullptr) override;
    void setFocusedDate(const QDate &date) override;
    void clearFocusedDate() override;

signals:
    void moveToDate(QDate date);
    void moveToToday();

protected:
    // The rows of this model are months, not slots: what the base reports
    // for a slot's row does not concern them.
    void reportRowChanged(qsizetype row, const QList<int> &roles) override;

private:
    // Whether the list holds every month from `first` to `last`, in order,
    // each with its grid.
    bool holdsMonths(const QDate &first, const QDate &last) const;

    struct Month
    {
        QDate origin;
        QPointer<KxCalendarGridModel> grid;
    };
    QList<Month> m_months;
    bool m_building = false;
    bool m_rebuildRequested = false;
};
