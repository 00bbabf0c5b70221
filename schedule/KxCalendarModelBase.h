#pragma once

#include <QAbstractListModel>
#include <QDate>

#include "KxDefs.h"

class KxCalendarManagerBase;
class KxDateInfo;
class KxTimeInfo;

Q_MOC_INCLUDE("KxCalendarManagerBase.h")

// The window's main-view model as the schedule model sees it. The model
// itself (KxCalendarModel) lives in the calendar library with its
// controller; the undo command of an all-day entry acts on it through this
// base, so that the commands build and run in the schedule library.
//
// Rows are the virtual indexes of the shown container; a mask of slot kinds
// picks the first container (in ascending kind order) that has the row.
class KxCalendarModelBase : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit KxCalendarModelBase(QObject *parent = nullptr);
    ~KxCalendarModelBase() override;

    // The QObject parent as a controller, null when it is none.
    KxCalendarManagerBase *controller() const;

    // The kind of the container the main view shows.
    virtual KxDefs::DateInfoTypes dateType() const = 0;
    // The slot at `row`: of the shown container with mask 0, else of the
    // first container of a kind in `mask` that has the row.
    virtual KxDateInfo *dateInfoByRow(qsizetype row, KxDefs::DateInfoTypes mask) const = 0;
    // The row of `date` in the container of `kind`, -1 without one.
    virtual qsizetype rowOfDate(const QDate &date, KxDefs::DateInfoTypes kind) const = 0;

    virtual KxTimeInfo *createDefaultTimeInfo(qsizetype index, const KxTimeInfo &defaultTimeInfo,
                                              KxDefs::DateInfoTypes dateType, bool selected) = 0;
    virtual void removeDefaultTimeInfo(qsizetype index, KxDefs::DateInfoTypes mask) = 0;

public slots:
    // Asks the controller to recompute which editing actions are possible.
    virtual void checkMenuenabled() = 0;
};
