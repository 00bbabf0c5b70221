#include "KxCommand.h"

#include <utility>

#include "KxCalendarModelBase.h"
#include "KxTimeModel.h"

namespace KxCommand {

namespace {

KxCalendarManagerBase::ViewSet currentView(KxCalendarManagerBase *manager)
{
    return manager ? manager->getCurrentViewSet() : KxCalendarManagerBase::ViewSet();
}

// The slot copies under the rows their dates have now. Rows were recorded
// when the command was made; a change of the first day of the week since
// then has renumbered them, but a slot's date still names the same day.
DateInfoMap atCurrentRows(const KxDateInfoContainer *container, const DateInfoMap &copies)
{
    bool unchanged = true;
    for (auto it = copies.cbegin(); it != copies.cend() && unchanged; ++it)
        unchanged = container->indexOf(it.value().date()) == it.key();
    if (unchanged)
        return copies;
    DateInfoMap moved;
    for (auto it = copies.cbegin(); it != copies.cend(); ++it) {
        const qint64 row = container->indexOf(it.value().date());
        if (row >= 0)
            moved.insert(row, it.value());
    }
    return moved;
}

QList<qsizetype> positionsOf(const TimeInfoMap &map)
{
    QList<qsizetype> rows;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        rows.append(qsizetype(it.key()));
    return rows;
}

} // namespace

// ---------------------------------------------------------------------------
// Record

Record::Record(KxCalendarManagerBase *manager, const QDate &date, KxDefs::DateInfoTypes type)
    : m_manager(manager)
    , m_date(date)
    , m_type(type)
    , m_viewSet(currentView(manager))
{
}

KxDateInfo *Record::dateInfo() const
{
    return m_manager ? m_manager->getDateInfo(m_date, m_type) : nullptr;
}

KxTimeModel *Record::timeModel() const
{
    return m_manager ? m_manager->getTimeModel(m_date, m_type) : nullptr;
}

void Record::restoreView() const
{
    if (m_manager)
        m_manager->changeView(m_viewSet);
}

namespace {

// Runs `change` on the record's entry model and brings back the view the
// step was made in; nothing once the window has gone.
template<typename Change>
void changeModel(const Record &record, Change &&change)
{
    if (!record.manager())
        return;
    if (KxTimeModel *model = record.timeModel())
        change(model);
    record.restoreView();
}

Record recordOf(KxTimeModel *model)
{
    return model ? Record(model->manager(), model->date(), model->dateType()) : Record();
}

// A container's commands are not about one slot: the record keeps only the
// controller, the kind and the view.
Record recordOf(KxDateInfoContainer *container)
{
    return container ? Record(container->manager(), QDate(), container->type()) : Record();
}

// Puts slot copies back and the selection that was on them.
void restoreDateInfo(KxDateInfoContainer *container, const DateInfoMap &copies,
                     const KxDateInfoContainer::SelectionInfo &selection)
{
    if (!container)
        return;
    container->replaceDateInfo(atCurrentRows(container, copies), true);
    container->setSelectionInfo(selection);
}

} // namespace

// ---------------------------------------------------------------------------
// MoveTimeInfo

MoveTimeInfo::MoveTimeInfo(KxTimeModel *model, TimeInfoMap before, TimeInfoMap after, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_record(recordOf(model))
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

MoveTimeInfo::~MoveTimeInfo() = default;

void MoveTimeInfo::undo()
{
    changeModel(m_record, [&](KxTimeModel *model) { model->setTimeInfoRange(m_before); });
}

void MoveTimeInfo::redo()
{
    changeModel(m_record, [&](KxTimeModel *model) { model->setTimeInfoRange(m_after); });
}

// ---------------------------------------------------------------------------
// CreateDefaultTimeInfo

CreateDefaultTimeInfo::CreateDefaultTimeInfo(KxCalendarModelBase *model, long long row, const KxTimeInfo &entry,
                                             QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_model(model)
    , m_row(row)
    , m_entry(entry)
{
    if (!model)
        return;
    // The entry carries the date and kind of the slot that made it; the
    // row is that slot's row only until the rows are renumbered.
    QDate date = entry.date();
    KxDefs::DateInfoTypes kind = entry.dateType();
    if (!date.isValid()) {
        kind = model->dateType();
        const KxDateInfo *slot = model->dateInfoByRow(row, kind);
        date = slot ? slot->date() : QDate();
    }
    m_record = Record(model->controller(), date, kind);
}

CreateDefaultTimeInfo::~CreateDefaultTimeInfo() = default;

long long CreateDefaultTimeInfo::currentRow() const
{
    return m_model ? m_model->rowOfDate(m_record.date(), m_record.type()) : -1;
}

void CreateDefaultTimeInfo::undo()
{
    if (m_model) {
        const long long row = currentRow();
        if (row >= 0)
            m_model->removeDefaultTimeInfo(row, m_record.type());
        m_model->checkMenuenabled();
    }
    m_record.restoreView();
}

void CreateDefaultTimeInfo::redo()
{
    if (std::exchange(m_skipRedo, false))
        return;
    if (m_model) {
        const long long row = currentRow();
        if (row >= 0) {
            if (const KxTimeInfo *created = m_model->createDefaultTimeInfo(row, m_entry, m_record.type(), true))
                m_entry = *created;
        }
    }
    m_record.restoreView();
}

// ---------------------------------------------------------------------------
// CreateTimeInfo

CreateTimeInfo::CreateTimeInfo(KxTimeModel *model, const QDateTime &dateTime, long long index,
                               KxDefs::TimeInfoTypes type, const QString &name, const QString &url,
                               const QList<KxExecutableInfo> &programs, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_record(recordOf(model))
    , m_dateTime(dateTime)
    , m_index(index)
    , m_type(type)
    , m_name(name)
    , m_url(url)
    , m_programs(programs)
{
}

CreateTimeInfo::~CreateTimeInfo() = default;

void CreateTimeInfo::undo()
{
    changeModel(m_record, [&](KxTimeModel *model) {
        (void)model->removeTimeInfoAt(m_index);
        model->checkMenuEnabled();
    });
}

void CreateTimeInfo::redo()
{
    if (std::exchange(m_skipRedo, false))
        return;
    if (!m_record.manager())
        return;
    if (KxTimeModel *model = m_record.timeModel()) {
        qsizetype index = -1;
        (void)model->createNewTimeInfo(m_dateTime, m_type, m_name, m_url, m_programs, &index);
        m_index = index;
        model->checkMenuEnabled();
    }
    m_record.restoreView();
}

// ---------------------------------------------------------------------------
// RemoveTimeInfo

RemoveTimeInfo::RemoveTimeInfo(KxTimeModel *model, const TimeInfoMap &removed, const KxTimeInfo &defaultTimeInfo,
                               bool withDefault, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_record(recordOf(model))
    , m_removed(removed)
    , m_defaultTimeInfo(defaultTimeInfo)
    , m_withDefault(withDefault)
{
}

RemoveTimeInfo::~RemoveTimeInfo() = default;

void RemoveTimeInfo::undo()
{
    if (!m_record.manager())
        return;
    // The view first: the entries come back into the view the user sees.
    m_record.restoreView();
    KxTimeModel *model = m_record.timeModel();
    if (!model)
        return;
    for (auto it = m_removed.cbegin(); it != m_removed.cend(); ++it) {
        KxTimeInfo *entry = model->createTimeInfo(it.value());
        if (!entry)
            break;
        model->insertTimeInfo(qsizetype(it.key()), entry);
    }
    if (m_withDefault) {
        if (KxDateInfo *slot = model->dateInfo())
            slot->createDefaultTimeInfo(m_defaultTimeInfo, true);
    }
    model->checkMenuEnabled();
}

void RemoveTimeInfo::redo()
{
    if (std::exchange(m_skipRedo, false))
        return;
    if (!m_record.manager())
        return;
    m_record.restoreView();
    KxTimeModel *model = m_record.timeModel();
    if (!model)
        return;
    if (!m_removed.isEmpty())
        (void)model->removeTimeInfo(positionsOf(m_removed));
    if (m_withDefault) {
        if (KxDateInfo *slot = model->dateInfo())
            slot->removeDefaultTimeInfo();
    }
    model->checkMenuEnabled();
}

// ---------------------------------------------------------------------------
// RenameTimeInfo

RenameTimeInfo::RenameTimeInfo(KxTimeModel *model, long long index, const QString &oldName, const QString &newName,
                               QUndoCommand *parent)
    : ValueChange(recordOf(model), index, oldName, newName, parent)
{
}

void RenameTimeInfo::apply(const QString &name)
{
    changeModel(record(), [&](KxTimeModel *model) { model->renameTimeInfo(index(), name); });
}

// ---------------------------------------------------------------------------
// ChangeFromTimeTimeInfo

ChangeFromTimeTimeInfo::ChangeFromTimeTimeInfo(KxTimeModel *model, long long index, double oldMinutes,
                                               double newMinutes, QUndoCommand *parent)
    : ValueChange(recordOf(model), index, oldMinutes, newMinutes, parent)
{
}

void ChangeFromTimeTimeInfo::apply(const double &minutes)
{
    changeModel(record(), [&](KxTimeModel *model) {
        model->changeFromTimeTimeInfo(qsizetype(index()), minutes, true);
    });
}

// ---------------------------------------------------------------------------
// ChangeTriggerTime

namespace {

// The order that undoes `order`; empty stays empty.
QList<qsizetype> inverseOrder(const QList<qsizetype> &order)
{
    QList<qsizetype> inverse(order.size());
    for (qsizetype row = 0; row < order.size(); ++row)
        inverse[order.at(row)] = row;
    return inverse;
}

// `first`, then `second`, as one order.
QList<qsizetype> chainedOrder(const QList<qsizetype> &first, const QList<qsizetype> &second)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    QList<qsizetype> chained(second.size());
    bool identity = true;
    for (qsizetype row = 0; row < second.size(); ++row) {
        chained[row] = first.at(second.at(row));
        identity = identity && chained.at(row) == row;
    }
    return identity ? QList<qsizetype>() : chained;
}

} // namespace

ChangeTriggerTime::ChangeTriggerTime(KxTimeModel *model, long long index, double oldFrom, double oldTo,
                                     double newMinutes, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_record(recordOf(model))
    , m_index(index)
    , m_oldFrom(oldFrom)
    , m_oldTo(oldTo)
    , m_newMinutes(newMinutes)
{
}

ChangeTriggerTime::~ChangeTriggerTime() = default;

long long ChangeTriggerTime::rowAfter() const
{
    return m_order.isEmpty() ? m_index : m_order.indexOf(qsizetype(m_index));
}

void ChangeTriggerTime::undo()
{
    changeModel(m_record, [&](KxTimeModel *model) {
        if (model->setTriggerTime(qsizetype(rowAfter()), m_oldFrom, m_oldTo))
            model->reorderTimeInfo(inverseOrder(m_order));
    });
}

void ChangeTriggerTime::redo()
{
    changeModel(m_record, [&](KxTimeModel *model) {
        if (!model->setTriggerTime(qsizetype(m_index), m_newMinutes, m_newMinutes))
            return;
        // The first run finds the order; every later one repeats it, so
        // rows of equal starts come out as they did.
        if (!m_ordered) {
            m_order = model->sortingOrder();
            m_ordered = true;
        }
        model->reorderTimeInfo(m_order);
    });
}

bool ChangeTriggerTime::mergeWith(const QUndoCommand *other)
{
    if (other->id() != id())
        return false;
    const auto *next = static_cast<const ChangeTriggerTime *>(other);
    if (!m_record.isSameSlot(next->m_record) || next->m_index != rowAfter())
        return false;
    m_order = chainedOrder(m_order, next->m_order);
    m_newMinutes = next->m_newMinutes;
    return true;
}

// ---------------------------------------------------------------------------
// ChangeToTimeTimeInfo

ChangeToTimeTimeInfo::ChangeToTimeTimeInfo(KxTimeModel *model, long long index, double oldMinutes,
                                           double newMinutes, QUndoCommand *parent)
    : ValueChange(recordOf(model), index, oldMinutes, newMinutes, parent)
{
}

void ChangeToTimeTimeInfo::apply(const double &minutes)
{
    changeModel(record(), [&](KxTimeModel *model) {
        model->changeToTimeTimeInfo(qsizetype(index()), minutes, true);
    });
}

// ---------------------------------------------------------------------------
// ChangeUrlTimeInfo

ChangeUrlTimeInfo::ChangeUrlTimeInfo(KxTimeModel *model, long long index, const QString &oldUrl,
                                     const QString &newUrl, QUndoCommand *parent)
    : ValueChange(recordOf(model), index, oldUrl, newUrl, parent)
{
}

void ChangeUrlTimeInfo::apply(const QString &url)
{
    changeModel(record(), [&](KxTimeModel *model) { model->changeUrlTimeInfo(qsizetype(index()), url); });
}

// ---------------------------------------------------------------------------
// PasteTimeInfo

PasteTimeInfo::PasteTimeInfo(const KxTimeInfoManipurator &manipurator, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_record(manipurator.manager(), QDate(), KxDefs::DIT_Unknown)
    , m_paste(manipurator)
{
}

PasteTimeInfo::~PasteTimeInfo() = default;

void PasteTimeInfo::undo()
{
    m_paste.restore();
    m_record.restoreView();
}

void PasteTimeInfo::redo()
{
    m_paste.paste();
    m_record.restoreView();
}

long long PasteTimeInfo::lastInsertedIndex() const
{
    return m_paste.lastInsertedIndex();
}

// ---------------------------------------------------------------------------
// ReplaceTimeInfo

ReplaceTimeInfo::ReplaceTimeInfo(KxTimeModel *model, TimeInfoMap before, TimeInfoMap after, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_record(recordOf(model))
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

ReplaceTimeInfo::~ReplaceTimeInfo() = default;

void ReplaceTimeInfo::undo()
{
    changeModel(m_record, [&](KxTimeModel *model) { model->replaceTimeInfo(m_before); });
}

void ReplaceTimeInfo::redo()
{
    if (std::exchange(m_skipRedo, false))
        return;
    changeModel(m_record, [&](KxTimeModel *model) { model->replaceTimeInfo(m_after); });
}

// ---------------------------------------------------------------------------
// ChangeUrlTimeInfoWithoutModel

ChangeUrlTimeInfoWithoutModel::ChangeUrlTimeInfoWithoutModel(KxDateInfo *dateInfo, const QString &oldUrl,
                                                             const QString &newUrl, QUndoCommand *parent)
    : ValueChange(dateInfo ? Record(dateInfo->manager(), dateInfo->date(), dateInfo->type()) : Record(), -1, oldUrl,
                  newUrl, parent)
{
}

void ChangeUrlTimeInfoWithoutModel::apply(const QString &url)
{
    if (!record().manager())
        return;
    if (KxDateInfo *slot = record().dateInfo())
        slot->setDefaultTimeInfoUrl(url);
    record().restoreView();
}

// ---------------------------------------------------------------------------
// ChangeExecutableInfo

ChangeExecutableInfo::ChangeExecutableInfo(KxTimeModel *model, long long index,
                                           const QList<KxExecutableInfo> &programs, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_record(recordOf(model))
    , m_index(index)
    , m_programs(programs)
{
}

ChangeExecutableInfo::~ChangeExecutableInfo() = default;

void ChangeExecutableInfo::undo()
{
    changeModel(m_record, [&](KxTimeModel *model) {
        model->changeExecutableInfoTimeInfo(qsizetype(m_index), m_previous, nullptr);
    });
}

void ChangeExecutableInfo::redo()
{
    // Every redo takes afresh what it replaces.
    changeModel(m_record, [&](KxTimeModel *model) {
        model->changeExecutableInfoTimeInfo(qsizetype(m_index), m_programs, &m_previous);
    });
}

bool ChangeExecutableInfo::mergeWith(const QUndoCommand *)
{
    return false;
}

// ---------------------------------------------------------------------------
// ReplaceDateInfo

ReplaceDateInfo::ReplaceDateInfo(KxDateInfoContainer *container, const DateInfoMap &before,
                                 const DateInfoMap &after, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_record(recordOf(container))
    , m_container(container)
    , m_before(before)
    , m_after(after)
    , m_selection(container ? container->selectionInfo() : KxDateInfoContainer::SelectionInfo())
{
}

ReplaceDateInfo::~ReplaceDateInfo() = default;

void ReplaceDateInfo::undo()
{
    restoreDateInfo(m_container, m_before, m_selection);
    m_record.restoreView();
}

void ReplaceDateInfo::redo()
{
    if (m_container)
        m_container->replaceDateInfo(atCurrentRows(m_container, m_after), true);
    m_record.restoreView();
}

// ---------------------------------------------------------------------------
// RemoveDateInfo

RemoveDateInfo::RemoveDateInfo(KxDateInfoContainer *container, const DateInfoMap &removed,
                               const KxDateInfoContainer::SelectionInfo &selection, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_record(recordOf(container))
    , m_container(container)
    , m_removed(removed)
    , m_selection(selection)
{
}

RemoveDateInfo::~RemoveDateInfo() = default;

void RemoveDateInfo::undo()
{
    restoreDateInfo(m_container, m_removed, m_selection);
    m_record.restoreView();
}

void RemoveDateInfo::redo()
{
    if (m_container) {
        m_container->setSelectionInfo(m_selection);
        (void)m_container->removeSelectedDateInfos(false);
    }
    m_record.restoreView();
}

} // namespace KxCommand
