#pragma once

#include <QDate>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include "KxDateInfoContainer.h"
#include "KxDefs.h"

class KxCalendarModelBase;
class KxDateInfo;
class KxTimeModel;
class QUndoCommand;

Q_MOC_INCLUDE(<QUndoCommand>)

// The window's controller as the schedule model sees it. The controller
// itself (KxCalendarManager) lives in a library above this one; slots,
// containers, entry models and undo commands reach it through this base, so
// the schedule model needs nothing of the calendar library to build or test.
class KxCalendarManagerBase : public QObject
{
    Q_OBJECT
    // Declared here, beside its notify signal, because moc cannot take a
    // notify signal with arguments from a base class.
    Q_PROPERTY(Qt::DayOfWeek firstDayOfWeek READ firstDayOfWeek NOTIFY firstDayOfWeekChanged FINAL)

public:
    // What the main view shows: kept on the controller's view stack and
    // recorded by every undo command, which returns to it after undo and redo.
    // A default view set (all zeros, no selection) stands for no view, as an
    // empty view stack gives when popped.
    struct ViewSet
    {
        KxDefs::ViewTypes viewType = KxDefs::View_Day;
        KxDefs::DateInfoTypes dateType = KxDefs::DIT_Unknown;
        KxDateInfoContainer::SelectionInfo selectionInfo;

        bool operator==(const ViewSet &other) const
        {
            return viewType == other.viewType && dateType == other.dateType
                   && selectionInfo == other.selectionInfo;
        }
        bool operator!=(const ViewSet &other) const { return !(*this == other); }
    };

    // Marks the controller busy for the lifetime of the scope. Code that lets
    // the event loop run half-way through its work holds one, so that the
    // window refuses to close and deferred requests wait until it is done.
    class BusyScope
    {
    public:
        explicit BusyScope(KxCalendarManagerBase *manager);
        ~BusyScope();
        BusyScope(const BusyScope &) = delete;
        BusyScope &operator=(const BusyScope &) = delete;

    private:
        QPointer<KxCalendarManagerBase> m_manager;
    };

    explicit KxCalendarManagerBase(QObject *parent = nullptr);
    ~KxCalendarManagerBase() override;

    // The slot of `date` in the first container, in ascending kind order,
    // whose kind is among `kinds`; null when that container has none.
    virtual KxDateInfo *getDateInfo(const QDate &date, KxDefs::DateInfoTypes kinds) = 0;
    // The entry model of getDateInfo(date, kinds), null without a slot.
    KxTimeModel *getTimeModel(const QDate &date, KxDefs::DateInfoTypes kinds);
    virtual ViewSet getCurrentViewSet() const = 0;
    virtual void changeView(const ViewSet &viewSet) = 0;
    // Works out which slot kind governs the slot's date and stores it in the slot.
    virtual void updateScheduleTypeOfDateInfo(KxDateInfo *dateInfo) = 0;
    // Every holiday of the years from `from` to `to`, whole years.
    virtual QMap<QDate, QString> getHolidayNames(const QDate &from, const QDate &to) = 0;
    // The slot's row in the main view, -1 when the main view does not show it.
    virtual qsizetype calendarModelIndexOf(const KxDateInfo *dateInfo) const = 0;
    virtual KxCalendarModelBase *calendarModel() const = 0;

    bool isBusy() const { return m_busy > 0; }
    // The first day of the week the window's views use.
    virtual Qt::DayOfWeek firstDayOfWeek() const { return Qt::Sunday; }

public slots:
    // Takes the command onto the window's undo stack, which runs its redo().
    virtual void pushUndoCommand(QUndoCommand *command) = 0;
    // Recomputes which editing actions are possible.
    virtual void checkMenuEnabled();

signals:
    void scheduleUrlChanged(QString url);
    void firstDayOfWeekChanged(Qt::DayOfWeek day);
    void holidayNamesUpdated();
    void busyChanged(bool busy);

private:
    int m_busy = 0;
};

Q_DECLARE_METATYPE(KxCalendarManagerBase::ViewSet)
