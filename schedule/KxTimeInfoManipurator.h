#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include "KxDefs.h"
#include "KxTimeInfo.h"

class KxCalendarManagerBase;
class KxDateInfo;
class KxTimeModel;

// One paste of copied entries into one slot: reads the entries from the
// decoded time-entry clipboard value, moves them to the minute the user
// pasted at, tells whether they collide with what the slot holds, and later
// performs the paste and takes it back as often as the undo stack asks.
//
// The target slot is never held: every operation finds it again through the
// controller by date and kind, so the paste survives the slot's entries
// being replaced between undo and redo.
//
// Copyable: a copy takes the prepared paste, not the record of a performed
// one (paste() rebuilds that record every time).
class KxTimeInfoManipurator : public QObject
{
    Q_OBJECT

public:
    explicit KxTimeInfoManipurator(QObject *parent = nullptr);
    explicit KxTimeInfoManipurator(KxTimeModel *model, QObject *parent = nullptr);
    KxTimeInfoManipurator(const KxTimeInfoManipurator &other);
    KxTimeInfoManipurator &operator=(const KxTimeInfoManipurator &other);
    ~KxTimeInfoManipurator() override;

    // Prepares the paste of a decoded clipboard value at `minutes` (limited
    // to 0..1439): the first copied timed entry or trigger lands there and the
    // others keep their distance to it; with `asIs` every entry keeps its
    // copied times. Entries that would leave the day are dropped. `overlapped`
    // tells whether the paste will replace something. True when there is
    // anything to paste.
    bool setPastingValues(const QVariant &value, double minutes, bool *overlapped, bool asIs);
    bool checkOverlapping(const KxTimeInfo &entry) const;
    // Same kind and sharing more than a touching end, or the same range.
    static bool isOverlapping(const KxTimeInfo &a, const KxTimeInfo &b);

    void paste();
    void restore();
    qint64 lastInsertedIndex() const;

    KxDateInfo *dateInfo() const;
    KxCalendarManagerBase *manager() const;
    QDate targetDate() const { return m_targetDate; }
    KxDefs::DateInfoTypes targetType() const { return m_targetType; }
    const QList<KxTimeInfo> &preparedTimeInfos() const { return m_prepared; }
    bool hasDefaultTimeInfo() const { return m_hasDefault; }
    const KxTimeInfo &defaultTimeInfo() const { return m_defaultTimeInfo; }

private:
    void copyPrepared(const KxTimeInfoManipurator &other);

    QPointer<KxCalendarManagerBase> m_manager;
    QDate m_targetDate;
    KxDefs::DateInfoTypes m_targetType = KxDefs::DIT_Unknown;
    QList<KxTimeInfo> m_prepared;
    bool m_hasDefault = false;
    KxTimeInfo m_defaultTimeInfo;
    // The record of the paste performed last.
    bool m_targetHadDefault = false;
    KxTimeInfo m_savedDefaultTimeInfo;
    QMap<qint64, KxTimeInfo> m_removed;
    QList<qint64> m_inserted;
};

Q_DECLARE_METATYPE(KxTimeInfoManipurator)
