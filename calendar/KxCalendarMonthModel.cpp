#include "KxCalendarMonthModel.h"

#include <QCoreApplication>

#include <array>

#include "KxCalendarGridModel.h"
#include "KxCalendarManager.h"
#include "KxDateInfoContainer.h"
#include "KxEventLoopSlicer.h"
#include "KxNativeOwned.h"

namespace {

// Attachment order of the containers to a new grid.
constexpr std::array<KxDefs::DateInfoTypes, 4> AttachOrder = {KxDefs::DIT_Default, KxDefs::DIT_DayOfWeek,
                                                              KxDefs::DIT_Holiday, KxDefs::DIT_Date};

} // namespace

KxCalendarMonthModel::KxCalendarMonthModel(QObject *parent)
    : KxCalendarModel(parent)
{
}

KxCalendarMonthModel::~KxCalendarMonthModel() = default;

int KxCalendarMonthModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_months.size());
}

int KxCalendarMonthModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant KxCalendarMonthModel::data(const QModelIndex &index, int role) const
{
    if (role == IsLanguageJapaneseRole)
        return isLanguageJapanese();
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.row() >= m_months.size())
        return {};
    const Month &month = m_months.at(index.row());
    if (!month.origin.isValid())
        return {};
    switch (role) {
    case DateModelRole:
        return QVariant::fromValue(nativeOwned(month.grid.data()));
    case YearRole:
        return month.origin.year();
    case MonthRole:
        return month.origin.month();
    case MonthHeaderRole:
        return getMohthHeaderString(month.origin, locale());
    default:
        return {};
    }
}

qsizetype KxCalendarMonthModel::indexOf(const QDate &date) const
{
    if (!date.isValid())
        return -1;
    const QDate origin(date.year(), date.month(), 1);
    for (qsizetype row = 0; row < m_months.size(); ++row) {
        if (m_months.at(row).origin == origin)
            return row;
    }
    return -1;
}

KxCalendarGridModel *KxCalendarMonthModel::getModel(const QDate &date) const
{
    const qsizetype row = indexOf(date);
    return row >= 0 ? m_months.at(row).grid.data() : nullptr;
}

int KxCalendarMonthModel::getDayOfWeekBySequence(int seq) const
{
    static constexpr int Sequence[] = {7, 1, 2, 3, 4, 5, 6};
    return (seq < 0 || seq > 6) ? -1 : Sequence[seq];
}

bool KxCalendarMonthModel::holdsMonths(const QDate &first, const QDate &last) const
{
    if (!first.isValid() || last < first || m_months.isEmpty())
        return false;
    QDate origin = first;
    for (const Month &month : m_months) {
        if (month.origin != origin || !month.grid)
            return false;
        origin = origin.addMonths(1);
    }
    return origin == last.addMonths(1);
}

void KxCalendarMonthModel::initData()
{
    // The event loop runs between months; a request from it (another change
    // of the first day of the week, another file) rebuilds once this build
    // has ended instead of tearing down the list being built.
    if (m_building) {
        m_rebuildRequested = true;
        return;
    }
    KxDateInfoContainer *dates = container(KxDefs::DIT_Date);
    if (!dates)
        return;

    const QPointer<KxCalendarMonthModel> self(this);
    const KxCalendarManagerBase::BusyScope busy(manager());
    m_building = true;
    const QDate first = dates->firstMonthOriginDate();
    const QDate last = dates->lastMonthOriginDate();

    // The range runs a year either side of today, so another file or another
    // first day of the week usually leaves the same months: their grids are
    // then refreshed where they are. The month view keeps its pages and their
    // cells and only rebinds them, where a reset would have it build every
    // page near the start of the list and then again around the month it
    // goes to, each page a few hundred items.
    const bool inPlace = holdsMonths(first, last);
    if (!inPlace) {
        beginResetModel();
        for (const Month &month : std::as_const(m_months)) {
            if (month.grid)
                month.grid->deleteLater();
        }
        m_months.clear();
    }

    if (first.isValid() && last >= first) {
        // At most once a frame, as the slots' load (see KxEventLoopSlicer).
        qsizetype row = 0;
        for (QDate origin = first; origin <= last; origin = origin.addMonths(1), ++row) {
            KxEventLoopSlicer::runIfDue();
            if (!self)
                return;
            KxCalendarGridModel *grid = inPlace ? m_months.at(row).grid.data() : new KxCalendarGridModel(origin, this);
            if (!grid)
                continue;
            grid->setLocale(locale());
            for (const KxDefs::DateInfoTypes kind : AttachOrder) {
                KxEventLoopSlicer::runIfDue();
                if (!self)
                    return;
                if (KxDateInfoContainer *each = container(kind))
                    grid->setContainer(each);
            }
            grid->assignIndexMap();
            if (!inPlace)
                m_months.append({origin, grid});
        }
    }
    if (inPlace)
        emit dataChanged(index(0, 0), index(int(m_months.size()) - 1, 0), {MonthHeaderRole});
    else
        endResetModel();
    m_building = false;
    if (m_rebuildRequested) {
        m_rebuildRequested = false;
        initData();
    }
}

void KxCalendarMonthModel::onDateInfoChanged(const KxDateInfo *, const QList<int> &, const KxCalendarModel *)
{
}

void KxCalendarMonthModel::onDateInfoRangeChanged(const KxDateInfo *, const KxDateInfo *, const QList<int> &,
                                                  const KxCalendarModel *)
{
}

void KxCalendarMonthModel::setFocusedDate(const QDate &)
{
}

void KxCalendarMonthModel::clearFocusedDate()
{
}

void KxCalendarMonthModel::reportRowChanged(qsizetype, const QList<int> &)
{
}
