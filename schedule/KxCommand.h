#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QUndoCommand>

#include "KxCalendarManagerBase.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxDefs.h"
#include "KxExecutableInfo.h"
#include "KxTimeInfo.h"
#include "KxTimeInfoManipurator.h"

class KxCalendarModelBase;
class KxTimeModel;

// The undo commands of a window. A command never keeps a pointer to an
// entry or a slot: it keeps the date and kind of the slot, positions and
// value copies, and finds the live objects through the controller each time
// it runs, so that it still works after undo and redo have replaced the
// objects. Slots are found by date, never by their row in a container: a
// change of the first day of the week renumbers the rows of the date and
// weekday containers while the commands stay on the stack.
//
// Every command records the controller's view when it is made and returns
// the main view to it after each undo and redo, so the user sees the change.
//
// Commands pushed after their creator made the change skip their first
// redo(), which QUndoStack runs on every push.
namespace KxCommand {

enum Id {
    Id_MoveTimeInfo = 0,
    Id_CreateDefaultTimeInfo = 1,
    Id_CreateTimeInfo = 1,
    Id_RemoveTimeInfo = 2,
    Id_RenameTimeInfo = 3,
    Id_ChangeFromTimeTimeInfo = 4,
    Id_ChangeToTimeTimeInfo = 5,
    Id_ChangeUrlTimeInfo = 6,
    Id_PasteTimeInfo = 7,
    Id_ReplaceTimeInfo = 8,
    Id_ChangeUrlTimeInfoWithoutModel = 10,
    Id_ChangeExecutableInfo = 11,
    Id_ReplaceDateInfo = 12,
    Id_RemoveDateInfo = 13,
    Id_ChangeTriggerTime = 14,
};

using TimeInfoMap = QMap<long long, KxTimeInfo>;
using DateInfoMap = QMap<long long, KxDateInfo>;

// What every command records when it is made: the slot's date and kind, the
// controller and the controller's view at that moment.
class Record
{
public:
    Record() = default;
    Record(KxCalendarManagerBase *manager, const QDate &date, KxDefs::DateInfoTypes type);

    KxCalendarManagerBase *manager() const { return m_manager; }
    QDate date() const { return m_date; }
    KxDefs::DateInfoTypes type() const { return m_type; }
    const KxCalendarManagerBase::ViewSet &viewSet() const { return m_viewSet; }
    bool isSameSlot(const Record &other) const { return m_date == other.m_date && m_type == other.m_type; }

    KxDateInfo *dateInfo() const;
    KxTimeModel *timeModel() const;
    void restoreView() const;

private:
    QPointer<KxCalendarManagerBase> m_manager;
    QDate m_date;
    KxDefs::DateInfoTypes m_type = KxDefs::DIT_Unknown;
    KxCalendarManagerBase::ViewSet m_viewSet;
};

class MoveTimeInfo : public QUndoCommand
{
public:
    MoveTimeInfo(KxTimeModel *model, TimeInfoMap before, TimeInfoMap after, QUndoCommand *parent = nullptr);
    ~MoveTimeInfo() override;
    void undo() override;
    void redo() override;
    int id() const override { return Id_MoveTimeInfo; }

private:
    Record m_record;
    TimeInfoMap m_before;
    TimeInfoMap m_after;
};

class CreateDefaultTimeInfo : public QUndoCommand
{
public:
    CreateDefaultTimeInfo(KxCalendarModelBase *model, long long row, const KxTimeInfo &entry,
                          QUndoCommand *parent = nullptr);
    ~CreateDefaultTimeInfo() override;
    void undo() override;
    void redo() override;
    int id() const override { return Id_CreateDefaultTimeInfo; }

private:
    long long currentRow() const;

    Record m_record;
    QPointer<KxCalendarModelBase> m_model;
    long long m_row = -1;
    KxTimeInfo m_entry;
    bool m_skipRedo = true;
};

class CreateTimeInfo : public QUndoCommand
{
public:
    CreateTimeInfo(KxTimeModel *model, const QDateTime &dateTime, long long index, KxDefs::TimeInfoTypes type,
                   const QString &name, const QString &url, const QList<KxExecutableInfo> &programs,
                   QUndoCommand *parent = nullptr);
    ~CreateTimeInfo() override;
    void undo() override;
    void redo() override;
    int id() const override { return Id_CreateTimeInfo; }
    long long index() const { return m_index; }

private:
    Record m_record;
    QDateTime m_dateTime;
    long long m_index = -1;
    KxDefs::TimeInfoTypes m_type = KxDefs::TIT_Url;
    QString m_name;
    QString m_url;
    QList<KxExecutableInfo> m_programs;
    bool m_skipRedo = true;
};

class RemoveTimeInfo : public QUndoCommand
{
public:
    RemoveTimeInfo(KxTimeModel *model, const TimeInfoMap &removed, const KxTimeInfo &defaultTimeInfo,
                   bool withDefault, QUndoCommand *parent = nullptr);
    ~RemoveTimeInfo() override;
    void undo() override;
    void redo() override;
    int id() const override { return Id_RemoveTimeInfo; }

private:
    Record m_record;
    TimeInfoMap m_removed;
    KxTimeInfo m_defaultTimeInfo;
    bool m_withDefault = false;
    bool m_skipRedo = true;
};

// A change of one value of one entry: undo puts the old value back, redo
// the new one, and a run of changes to the same entry of the same slot
// merges into one step that keeps the first old value. The same id means
// the same command class, so a merge partner is always of the same kind.
template<typename Value>
class ValueChange : public QUndoCommand
{
public:
    void undo() override { apply(m_oldValue); }
    void redo() override { apply(m_newValue); }
    bool mergeWith(const QUndoCommand *other) override
    {
        if (other->id() != id())
            return false;
        const auto *next = static_cast<const ValueChange *>(other);
        if (!m_record.isSameSlot(next->m_record) || m_index != next->m_index)
            return false;
        m_newValue = next->m_newValue;
        return true;
    }

protected:
    ValueChange(const Record &record, long long index, const Value &oldValue, const Value &newValue,
                QUndoCommand *parent)
        : QUndoCommand(parent)
        , m_record(record)
        , m_index(index)
        , m_oldValue(oldValue)
        , m_newValue(newValue)
    {
    }

    virtual void apply(const Value &value) = 0;

    const Record &record() const { return m_record; }
    long long index() const { return m_index; }

private:
    Record m_record;
    long long m_index = -1;
    Value m_oldValue;
    Value m_newValue;
};

class RenameTimeInfo : public ValueChange<QString>
{
public:
    RenameTimeInfo(KxTimeModel *model, long long index, const QString &oldName, const QString &newName,
                   QUndoCommand *parent = nullptr);
    int id() const override { return Id_RenameTimeInfo; }

private:
    void apply(const QString &name) override;
};

class ChangeFromTimeTimeInfo : public ValueChange<double>
{
public:
    ChangeFromTimeTimeInfo(KxTimeModel *model, long long index, double oldMinutes, double newMinutes,
                           QUndoCommand *parent = nullptr);
    int id() const override { return Id_ChangeFromTimeTimeInfo; }

private:
    void apply(const double &minutes) override;
};

class ChangeToTimeTimeInfo : public ValueChange<double>
{
public:
    ChangeToTimeTimeInfo(KxTimeModel *model, long long index, double oldMinutes, double newMinutes,
                         QUndoCommand *parent = nullptr);
    int id() const override { return Id_ChangeToTimeTimeInfo; }

private:
    void apply(const double &minutes) override;
};

// A trigger's minute, start and end alike. The trigger's row then moves to
// where its new start sorts it; the command keeps the order it made, so that
// undo puts every row back where it stood and the steps below it, which name
// rows, find their entries again.
class ChangeTriggerTime : public QUndoCommand
{
public:
    ChangeTriggerTime(KxTimeModel *model, long long index, double oldFrom, double oldTo, double newMinutes,
                      QUndoCommand *parent = nullptr);
    ~ChangeTriggerTime() override;
    void undo() override;
    void redo() override;
    int id() const override { return Id_ChangeTriggerTime; }
    bool mergeWith(const QUndoCommand *other) override;
    // The trigger's row once the command is done.
    long long rowAfter() const;

private:
    Record m_record;
    long long m_index = -1;
    double m_oldFrom = 0;
    double m_oldTo = 0;
    double m_newMinutes = 0;
    // Row i after the command holds the entry of row m_order[i] before it;
    // empty while the order is unchanged.
    QList<qsizetype> m_order;
    bool m_ordered = false;
};

class ChangeUrlTimeInfo : public ValueChange<QString>
{
public:
    ChangeUrlTimeInfo(KxTimeModel *model, long long index, const QString &oldUrl, const QString &newUrl,
                      QUndoCommand *parent = nullptr);
    int id() const override { return Id_ChangeUrlTimeInfo; }

private:
    void apply(const QString &url) override;
};

class PasteTimeInfo : public QUndoCommand
{
public:
    explicit PasteTimeInfo(const KxTimeInfoManipurator &manipurator, QUndoCommand *parent = nullptr);
    ~PasteTimeInfo() override;
    void undo() override;
    void redo() override;
    int id() const override { return Id_PasteTimeInfo; }
    long long lastInsertedIndex() const;

private:
    Record m_record;
    KxTimeInfoManipurator m_paste;
};

class ReplaceTimeInfo : public QUndoCommand
{
public:
    ReplaceTimeInfo(KxTimeModel *model, TimeInfoMap before, TimeInfoMap after, QUndoCommand *parent = nullptr);
    ~ReplaceTimeInfo() override;
    void undo() override;
    void redo() override;
    int id() const override { return Id_ReplaceTimeInfo; }

private:
    Record m_record;
    TimeInfoMap m_before;
    TimeInfoMap m_after;
    bool m_skipRedo = true;
};

// The data folder of a slot's all-day entry. The entry has no row: every
// command of a slot carries the same index, so the slot alone decides a merge.
class ChangeUrlTimeInfoWithoutModel : public ValueChange<QString>
{
public:
    ChangeUrlTimeInfoWithoutModel(KxDateInfo *dateInfo, const QString &oldUrl, const QString &newUrl,
                                  QUndoCommand *parent = nullptr);
    int id() const override { return Id_ChangeUrlTimeInfoWithoutModel; }

private:
    void apply(const QString &url) override;
};

class ChangeExecutableInfo : public QUndoCommand
{
public:
    ChangeExecutableInfo(KxTimeModel *model, long long index, const QList<KxExecutableInfo> &programs,
                         QUndoCommand *parent = nullptr);
    ~ChangeExecutableInfo() override;
    void undo() override;
    void redo() override;
    int id() const override { return Id_ChangeExecutableInfo; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    Record m_record;
    long long m_index = -1;
    QList<KxExecutableInfo> m_programs;
    QList<KxExecutableInfo> m_previous;
};

class ReplaceDateInfo : public QUndoCommand
{
public:
    ReplaceDateInfo(KxDateInfoContainer *container, const DateInfoMap &before, const DateInfoMap &after,
                    QUndoCommand *parent = nullptr);
    ~ReplaceDateInfo() override;
    void undo() override;
    void redo() override;
    int id() const override { return Id_ReplaceDateInfo; }

private:
    Record m_record;
    QPointer<KxDateInfoContainer> m_container;
    DateInfoMap m_before;
    DateInfoMap m_after;
    KxDateInfoContainer::SelectionInfo m_selection;
};

class RemoveDateInfo : public QUndoCommand
{
public:
    RemoveDateInfo(KxDateInfoContainer *container, const DateInfoMap &removed,
                   const KxDateInfoContainer::SelectionInfo &selection, QUndoCommand *parent = nullptr);
    ~RemoveDateInfo() override;
    void undo() override;
    void redo() override;
    int id() const override { return Id_RemoveDateInfo; }

private:
    Record m_record;
    QPointer<KxDateInfoContainer> m_container;
    DateInfoMap m_removed;
    KxDateInfoContainer::SelectionInfo m_selection;
};

} // namespace KxCommand
