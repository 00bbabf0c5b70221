/*
 * Turns a decoded clipboard value into entries ready for one date slot, then inserts them there
 * and can undo that insertion. setPastingValues() fills the prepared list, paste() works from that
 * list and records which rows it removed and inserted, and restore() plays that record backwards.
 * The record is in row numbers, so restore() needs the slot's list in the state the last paste()
 * left it. Both operations look the slot up again by date and kind, and do nothing without a
 * manager or slot.
 */
#include "KxTimeInfoManipurator.h"

#include <QVariantMap>

#include <algorithm>

#include "KxCalendarManagerBase.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxExecutableInfo.h"
#include "KxStrDefs.h"
#include "KxTimeModel.h"

namespace {

constexpr double LastStartMinute = 1439.0;
constexpr double EndOfDayMinutes = 1440.0;

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// A number read from the clipboard, or `fallback` when the key is missing or
// holds something that is not a number.
double numberOf(const QVariantMap &map, const char *name, double fallback)
{
    const QVariant value = map.value(key(name));
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : fallback;
}

// The entry kinds the program knows; any other number in foreign clipboard
// data names nothing this program can show, and the element is dropped.
bool isKnownKind(qlonglong kind)
{
    return kind == KxDefs::TIT_Unknown || kind == KxDefs::TIT_Url || kind == KxDefs::TIT_Trigger
           || kind == KxDefs::TIT_Info;
}

} // namespace

KxTimeInfoManipurator::KxTimeInfoManipurator(QObject *parent)
    : QObject(parent)
{
}

KxTimeInfoManipurator::KxTimeInfoManipurator(KxTimeModel *model, QObject *parent)
    : QObject(parent)
{
    // Without a model the manager stays null, so paste() and restore() return at once and
    // checkOverlapping() finds nothing.
    if (model) {
        m_manager = model->manager();
        m_targetDate = model->date();
        m_targetType = model->dateType();
    }
}

// QObject itself cannot be copied, so the base is built fresh and without a parent: whoever makes
// the copy has to manage its lifetime.
KxTimeInfoManipurator::KxTimeInfoManipurator(const KxTimeInfoManipurator &other)
    : QObject(nullptr)
{
    copyPrepared(other);
}

KxTimeInfoManipurator &KxTimeInfoManipurator::operator=(const KxTimeInfoManipurator &other)
{
    if (this != &other)
        copyPrepared(other);
    return *this;
}

KxTimeInfoManipurator::~KxTimeInfoManipurator() = default;

void KxTimeInfoManipurator::copyPrepared(const KxTimeInfoManipurator &other)
{
    m_manager = other.m_manager;
    m_targetDate = other.m_targetDate;
    m_targetType = other.m_targetType;
    m_prepared = other.m_prepared;
    m_hasDefault = other.m_hasDefault;
    m_defaultTimeInfo = other.m_defaultTimeInfo;
    m_savedDefaultTimeInfo = other.m_savedDefaultTimeInfo;
}

KxCalendarManagerBase *KxTimeInfoManipurator::manager() const
{
    return m_manager;
}

KxDateInfo *KxTimeInfoManipurator::dateInfo() const
{
    // The manager is held by a QPointer, which turns null when the manager is destroyed, so
    // callers have to expect a null slot.
    return m_manager ? m_manager->getDateInfo(m_targetDate, m_targetType) : nullptr;
}

// ---------------------------------------------------------------------------
// Preparing

bool KxTimeInfoManipurator::setPastingValues(const QVariant &value, double minutes, bool *overlapped, bool asIs)
{
    if (overlapped)
        *overlapped = false;
    m_prepared.clear();

    const QVariantMap map = value.toMap();
    if (map.isEmpty())
        return false;
    const QDate clipboardDate =
        QDate::fromString(map.value(key(KxStrDefs::Str_Param_Date)).toString(), Qt::ISODate);
    const QVariantList list = map.value(key(KxStrDefs::Str_Param_TimeInfo)).toList();
    if (list.isEmpty())
        return false;

    const double target = std::clamp(minutes, 0.0, LastStartMinute);
    double shift = target;
    bool anchored = false;
    const auto report = [overlapped] {
        if (overlapped)
            *overlapped = true;
    };

    for (const QVariant &element : list) {
        const QVariantMap item = element.toMap();

        // An entry without a numeric kind counts as a timed one. A numeric kind is checked at full
        // width before the cast, so a huge number cannot be cut down to a known kind.
        KxDefs::TimeInfoTypes kind = KxDefs::TIT_Url;
        bool isNumber = false;
        const qlonglong kindValue = item.value(key(KxStrDefs::Str_Param_Type)).toLongLong(&isNumber);
        if (isNumber) {
            if (!isKnownKind(kindValue))
                continue;
            kind = static_cast<KxDefs::TimeInfoTypes>(kindValue);
        }

        // The all-day entry has no place on the time axis: its times are set to -1, it never
        // anchors the block, and if several are present the last one wins.
        if (item.value(key(KxStrDefs::Str_Param_IsDefault), false).toBool()) {
            m_hasDefault = true;
            m_defaultTimeInfo.setFromTimeFromMinutesNotCorrect(-1.0);
            m_defaultTimeInfo.setToTimeFromMinutesNotCorrect(-1.0);
            m_defaultTimeInfo.setName(QString());
            m_defaultTimeInfo.setUrl(item.value(key(KxStrDefs::Str_Param_Url)).toString());
            m_defaultTimeInfo.setIsDefault(true);
            const KxDateInfo *slot = dateInfo();
            if (slot && slot->defaultTimeInfo()) {
                m_targetHadDefault = true;
                report();
            }
            continue;
        }

        const double from = numberOf(item, KxStrDefs::Str_Param_FromMinutes, -1.0);
        // Written as a negation so that NaN is refused along with negative numbers and the -1
        // fallback for a missing start.
        if (!(from >= 0.0))
            continue;
        if (!anchored) {
            // The first timed entry or trigger with a start places the block,
            // also when it is dropped below.
            shift = target - from;
            anchored = true;
        }
        const double applied = asIs ? 0.0 : shift;
        const double start = from + applied;
        // A start before minute 0 cannot be held (it reads back as an all-day
        // entry): such an entry leaves the day like one ending after 1440.
        if (start > LastStartMinute || start < 0.0)
            continue;
        const double to = numberOf(item, KxStrDefs::Str_Param_ToMinutes, -1.0);
        if (!(to >= 0.0))
            continue;
        const double end = to + applied;
        // An end of exactly 1440 is kept. A copied 1380 to 1440 moved by 10 would end at 1450 and
        // is dropped whole, not shortened.
        if (end > EndOfDayMinutes || end < 0.0)
            continue;

        // The clipboard's date is only provisional: paste() gives each created entry the target
        // date.
        KxTimeInfo entry(clipboardDate, start, end, kind, KxDefs::DIT_Date);
        entry.setName(item.value(key(KxStrDefs::Str_Param_Name)).toString());
        entry.setUrl(item.value(key(KxStrDefs::Str_Param_Url)).toString());
        entry.setExecutableInfoFromVariant(item.value(KxExecutableInfo::Json_ExecutableInfo).toList());
        // Compares with what the slot holds now, not with the other prepared entries. Those meet
        // each other in paste(), where a later one replaces an earlier one it overlaps.
        if (checkOverlapping(entry))
            report();
        m_prepared.append(entry);
    }
    return !m_prepared.isEmpty() || m_hasDefault;
}

bool KxTimeInfoManipurator::checkOverlapping(const KxTimeInfo &entry) const
{
    if (!m_manager)
        return false;
    const KxTimeModel *model = m_manager->getTimeModel(m_targetDate, m_targetType);
    if (!model)
        return false;
    const QList<KxTimeInfo *> &list = model->timeList();
    return std::any_of(list.cbegin(), list.cend(),
                       [&entry](const KxTimeInfo *existing) { return existing && isOverlapping(entry, *existing); });
}

// The comparisons are strict, so 60 to 120 and 120 to 180 only touch and do not overlap, while 60
// to 120 and 90 to 150 do, as 120 lies inside the second. The equality test is needed because
// identical ranges have no end strictly inside each other; it also catches two triggers at the
// same minute. Different kinds never collide, so a trigger may lie within a timed entry.
bool KxTimeInfoManipurator::isOverlapping(const KxTimeInfo &a, const KxTimeInfo &b)
{
    if (a.type() != b.type())
        return false;
    const double aFrom = a.fromTimeToMinutes();
    const double aTo = a.toTimeToMinutes();
    const double bFrom = b.fromTimeToMinutes();
    const double bTo = b.toTimeToMinutes();
    const auto inside = [](double value, double from, double to) { return from < value && value < to; };
    return inside(aFrom, bFrom, bTo) || inside(aTo, bFrom, bTo) || inside(bFrom, aFrom, aTo)
           || inside(bTo, aFrom, aTo) || (aFrom == bFrom && aTo == bTo);
}

// ---------------------------------------------------------------------------
// Pasting and taking it back

void KxTimeInfoManipurator::paste()
{
    if (!m_manager)
        return;
    // Each run starts a new record, because a redo may meet other rows than the first paste did.
    m_removed.clear();
    m_inserted.clear();
    m_targetHadDefault = false;

    KxDateInfo *slot = dateInfo();
    if (!slot)
        return;
    // Through the container when there is one, so that it keeps one focus.
    if (auto *container = qobject_cast<KxDateInfoContainer *>(slot->parent()))
        container->focus(slot->date());
    else
        slot->setFocused(true);
    KxTimeModel *model = slot->timeModel();
    if (!model)
        return;

    // Rows are deselected before the insertion, so that the pasted entries end up as the only
    // selected rows.
    if (!m_prepared.isEmpty() || m_hasDefault)
        model->clearTimeInfoSelections(-1, false);

    if (m_hasDefault) {
        if (const KxTimeInfo *current = slot->defaultTimeInfo()) {
            // The copy has to be taken before the next lines overwrite the folder and selection,
            // the two values restore() puts back.
            m_savedDefaultTimeInfo = *current;
            m_targetHadDefault = true;
            slot->setDefaultTimeInfoUrl(m_defaultTimeInfo.url());
            slot->setDefaultTimeInfoSelected(true);
        } else {
            slot->createDefaultTimeInfo(m_defaultTimeInfo, true);
        }
    }

    // Where each row of the list came from: its position before the paste,
    // or -(k + 1) for the k-th pasted entry. Removals and insertions keep it
    // in step with the list, so that restore() knows what to put back where.
    QList<qint64> origin;
    for (qint64 row = 0; row < model->timeList().size(); ++row)
        origin.append(row);

    for (qsizetype k = 0; k < m_prepared.size(); ++k) {
        const KxTimeInfo &pasted = m_prepared.at(k);
        const bool trigger = pasted.type() == KxDefs::TIT_Trigger;
        qsizetype row = 0;
        // Finds the insertion row and clears collisions in one walk. It stops at the first entry
        // starting at or after the pasted end, and so relies on the list being ordered by start.
        while (row < model->timeList().size()) {
            const KxTimeInfo *existing = model->timeList().at(row);
            const bool before = existing->from() < pasted.to();
            // A trigger at the pasted trigger's own minute starts at its end,
            // not before it, and is replaced all the same.
            const bool sameMinuteTrigger = trigger && existing->from() == pasted.to();
            if (!before && !sameMinuteTrigger)
                break;
            if (isOverlapping(pasted, *existing)) {
                // With rows 60 to 120 and 180 to 240, pasting 100 to 200 removes both and records
                // them under 0 and 1, although the second sits at row 0 by then. A negative origin
                // marks an entry of this same paste, which is not recorded since it was not there
                // before. The row is not advanced, as the next entry has moved into it.
                const qint64 from = origin.takeAt(row);
                if (from >= 0)
                    m_removed.insert(from, KxTimeInfo(*existing));
                (void)model->removeTimeInfoAt(row);
                continue;
            }
            if (!before)
                break;
            ++row;
        }
        KxTimeInfo *created = model->createTimeInfo(pasted);
        created->setParent(model);
        created->setDate(m_targetDate);
        created->setSelected(true);
        model->insertTimeInfo(row, created);
        origin.insert(row, -(qint64(k) + 1));
    }

    // Rows are read only after the last insertion, since each insertion or removal can shift
    // earlier ones. A pasted entry replaced by a later one is no longer found and is left out.
    for (qsizetype k = 0; k < m_prepared.size(); ++k) {
        const qsizetype row = origin.indexOf(-(qint64(k) + 1));
        if (row >= 0)
            m_inserted.append(row);
    }
}

void KxTimeInfoManipurator::restore()
{
    if (!m_manager)
        return;
    KxDateInfo *slot = dateInfo();
    if (!slot)
        return;

    if (m_hasDefault) {
        // An all-day entry that existed before gets its old values back; one that the paste
        // created is removed.
        if (m_targetHadDefault) {
            slot->setDefaultTimeInfoUrl(m_savedDefaultTimeInfo.url());
            slot->setDefaultTimeInfoSelected(m_savedDefaultTimeInfo.selected());
        } else {
            slot->removeDefaultTimeInfo();
        }
    }

    KxTimeModel *model = slot->timeModel();
    if (!model)
        return;
    QList<qsizetype> rows(m_inserted.cbegin(), m_inserted.cend());
    // removeTimeInfo() walks the rows from the back, so they must be ascending: the highest goes
    // first and the lower numbers stay valid.
    std::sort(rows.begin(), rows.end());
    if (!rows.isEmpty())
        (void)model->removeTimeInfo(rows);
    // The map runs through its keys in ascending order, and the pasted rows are already gone. Each
    // entry therefore returns to its old row: with only B left of A, B, C, inserting A at 0 and
    // then C at 2 rebuilds the list.
    for (auto it = m_removed.cbegin(); it != m_removed.cend(); ++it) {
        KxTimeInfo *created = model->createTimeInfo(it.value());
        created->setParent(model);
        model->insertTimeInfo(it.key(), created);
    }
}

qint64 KxTimeInfoManipurator::lastInsertedIndex() const
{
    // The row of the last prepared entry still in the list when paste() ended, or -1 if none was
    // inserted. It is not necessarily the highest row.
    return m_inserted.isEmpty() ? -1 : m_inserted.last();
}
