/*
 * Finds the next or previous schedule entry that fits the chosen kinds and the search text, and
 * brings it into view with a message whose matching stretches are marked. findNext() and
 * findPrevious() go through start(), takeSnapshot() and find(); the static functions search(),
 * findInDateInfo(), searchText() and describe() work on copied data alone, so they can run off the
 * GUI thread. The outcome returns through the queued signals found and notFound to onFound() or
 * onNotFound(). No search position is stored: a walk begins at the focused date and uses the
 * selected entries there to tell where the last one stopped, and bringIntoView() sets both for the
 * next search.
 */
#include "KxSearcher.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QThreadPool>
#include <QTimer>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>

#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"

using namespace Qt::StringLiterals;

// One line per tested entry: only when asked for
// (QT_LOGGING_RULES="kx.searcher.debug=true").
Q_LOGGING_CATEGORY(lcSearcher, "kx.searcher", QtInfoMsg)

namespace {

constexpr int MoveDelayMilliseconds = 100;
const QString TimeFormat = u"H:mm"_s;

Qt::CaseSensitivity caseOf(const KxSearcher::Options &options)
{
    return options.caseSensitiveEnabled ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// Reuses options.regex when its pattern equals the search text, and compiles a new one otherwise.
// The comparison looks at the text alone, not at the case option, so a caller must not leave a
// regex in the options that was built under another case setting.
QRegularExpression regexOf(const KxSearcher::Options &options)
{
    // A pattern compiled for every entry tested would cost far more than the
    // walk itself.
    if (options.regex.pattern() == options.textForSearch && !options.textForSearch.isEmpty())
        return options.regex;
    return QRegularExpression(options.textForSearch, options.caseSensitiveEnabled
                                                         ? QRegularExpression::NoPatternOption
                                                         : QRegularExpression::CaseInsensitiveOption);
}

// The options of one walk, with its pattern compiled once.
KxSearcher::Options prepared(const KxSearcher::Options &options)
{
    KxSearcher::Options walk = options;
    // The regex is emptied first so that regexOf() has to compile it from the current text and
    // case option. A search for empty strings never consults a pattern, so none is built for it.
    walk.regex = QRegularExpression();
    if (walk.regexEnabled && !walk.searchForEmptyString) {
        walk.regex = regexOf(walk);
        walk.regex.optimize();
    }
    return walk;
}

// The one test for a single text. The empty-string search comes first and overrides both the text
// and the regex option. Otherwise an empty search text matches every text, with or without regex,
// and an invalid pattern matches none, so that such a walk ends as not found.
bool textMatches(const QString &text, const KxSearcher::Options &options)
{
    if (options.searchForEmptyString)
        return text.isEmpty();
    if (options.regexEnabled) {
        const QRegularExpression regex = regexOf(options);
        if (!regex.isValid())
            return false;
        const QRegularExpressionMatch match = regex.match(text);
        qCDebug(lcSearcher).noquote() << u"reg: "_s + match.capturedTexts().join(u", "_s);
        return match.hasMatch();
    }
    return text.contains(options.textForSearch, caseOf(options));
}

// Fills %1..%9 of a (translated) pattern in one pass, and tells where each
// argument landed, so that highlights can point into the filled text.
QString fill(const QString &pattern, const QStringList &args, QList<qsizetype> *positions = nullptr)
{
    QString out;
    // Every position starts at -1, which stays for an argument the pattern does not mention, for
    // instance when a translation drops it.
    if (positions)
        *positions = QList<qsizetype>(args.size(), -1);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'%' && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
            // Only one digit is read, so %10 is argument 1 followed by a 0. A number without an
            // argument, or %0, is copied as it stands. Arguments go straight to the output and are
            // not scanned again, so an entry name such as "50%1" comes through unchanged.
            const int n = pattern.at(i + 1).digitValue();
            if (n >= 1 && n <= args.size()) {
                if (positions)
                    (*positions)[n - 1] = out.size();
                out += args.at(n - 1);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

void appendOccurrences(QList<KxSearcher::HighLightInfo> *list, const QString &text, qsizetype offset,
                       const QString &sought, Qt::CaseSensitivity cs)
{
    // An empty string is found at every position and would move the loop on by 0, so it would
    // never end.
    if (sought.isEmpty())
        return;
    // The search resumes behind each hit, so stretches never overlap: "aa" in "aaaa" gives the
    // offsets 0 and 2, not 1.
    for (qsizetype at = text.indexOf(sought, 0, cs); at >= 0; at = text.indexOf(sought, at + sought.size(), cs))
        list->append({offset + at, sought.size()});
}

} // namespace

KxSearcher::KxSearcher(QObject *parent)
    : QObject(parent)
{
    init();
}

KxSearcher::KxSearcher(KxCalendarManager *manager)
    : QObject(manager)
    , m_manager(manager)
{
    init();
}

KxSearcher::~KxSearcher()
{
    // The lambda given to the pool holds this object's bare pointer, so the members and the
    // signals must outlive each task.
    for (QFuture<void> &task : m_tasks)
        task.waitForFinished();
}

// Called once, by each constructor. A second call would double the connections, and each result
// would then be handled twice.
void KxSearcher::init()
{
    // A queued connection stores copies of the arguments in an event, which needs the list type to
    // be known to the meta-type system by name.
    qRegisterMetaType<QList<KxSearcher::HighLightInfo>>("QList<KxSearcher::HighLightInfo>");
    // find() emits from a pool thread, while the handlers touch the model and the view. The queued
    // type is named outright so that they run in this object's thread whichever thread emits.
    connect(this, &KxSearcher::found, this, &KxSearcher::onFound, Qt::QueuedConnection);
    connect(this, &KxSearcher::notFound, this, &KxSearcher::onNotFound, Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------
// Options

template <typename T>
void KxSearcher::setOption(T &member, const T &value, void (KxSearcher::*notify)())
{
    // Sent before the comparison: even setting an option to the value it already has takes old
    // messages off the display.
    emit clearMessageRequested();
    emit clearNotFoundMessageRequested();
    if (member == value)
        return;
    member = value;
    emit(this->*notify)();
}

void KxSearcher::setIncludeAllDaySchedule(bool value)
{
    setOption(m_options.includeAllDaySchedule, value, &KxSearcher::includeAllDayScheduleChanged);
}

void KxSearcher::setIncludeTimeSchedule(bool value)
{
    setOption(m_options.includeTimeSchedule, value, &KxSearcher::includeTimeScheduleChanged);
}

void KxSearcher::setIncludeTrigger(bool value)
{
    setOption(m_options.includeTrigger, value, &KxSearcher::includeTriggerChanged);
}

void KxSearcher::setSearchTextEnabled(bool value)
{
    setOption(m_options.searchTextEnabled, value, &KxSearcher::searchTextEnabledChanged);
}

void KxSearcher::setSearchInName(bool value)
{
    setOption(m_options.searchInName, value, &KxSearcher::searchInNameChanged);
}

void KxSearcher::setSearchInPath(bool value)
{
    setOption(m_options.searchInPath, value, &KxSearcher::searchInPathChanged);
}

void KxSearcher::setRegexEnabled(bool value)
{
    setOption(m_options.regexEnabled, value, &KxSearcher::regexEnabledChanged);
}

void KxSearcher::setCaseSensitiveEnabled(bool value)
{
    setOption(m_options.caseSensitiveEnabled, value, &KxSearcher::caseSensitiveEnabledChanged);
}

void KxSearcher::setTextForSearch(const QString &value)
{
    setOption(m_options.textForSearch, value, &KxSearcher::textForSearchChanged);
}

// Does not go through setOption(), so that changing this option leaves the messages on display
// alone.
void KxSearcher::setSearchForEmptyString(bool value)
{
    if (m_options.searchForEmptyString == value)
        return;
    m_options.searchForEmptyString = value;
    emit searchForEmptyStringChanged();
}

KxCalendarManager *KxSearcher::manager() const
{
    // The QPointer turns null when the manager is destroyed, so callers have to check the result.
    // The cast holds because the constructor and setManager() store nothing but a
    // KxCalendarManager.
    return static_cast<KxCalendarManager *>(m_manager.data());
}

void KxSearcher::setManager(KxCalendarManager *manager)
{
    if (m_manager == manager)
        return;
    m_manager = manager;
    emit managerChanged();
}

// ---------------------------------------------------------------------------
// Starting a search (GUI thread)

void KxSearcher::findNext()
{
    start(Next);
}

void KxSearcher::findPrevious()
{
    start(Previous);
}

// Must run on the GUI thread, as takeSnapshot() reads the live model. Without a snapshot no walk
// starts, and neither found, notFound nor finished follows.
void KxSearcher::start(FindDirection direction)
{
    emit clearNotFoundMessageRequested();
    std::optional<SearchSnapshot> snapshot = takeSnapshot(direction);
    if (!snapshot)
        return;
    // Finished futures are dropped here so that the list does not grow with each search. Walks
    // still running stay in it for the destructor to wait on; a new search does not cancel them.
    m_tasks.removeIf([](const QFuture<void> &task) { return task.isFinished(); });
    // The snapshot is moved into the lambda, which makes the task its sole owner and lets it
    // outlive this call.
    m_tasks.append(QtConcurrent::run(QThreadPool::globalInstance(),
                                     [this, snapshot = std::move(*snapshot)] { find(snapshot); }));
}

std::optional<KxSearcher::SearchSnapshot> KxSearcher::takeSnapshot(FindDirection direction) const
{
    KxCalendarManager *controller = manager();
    KxCalendarModel *model = controller ? controller->getCalendarModel() : nullptr;
    const KxDateInfoContainer *container = model ? model->currentContainer() : nullptr;
    if (!container)
        return std::nullopt;

    // Without a focused date the walk covers the whole range, from the first date forwards or from
    // the last one backwards.
    QDate start = model->currentFocusedDate();
    if (!start.isValid())
        start = direction == Next ? model->firstDate() : model->lastDate();

    SearchSnapshot snapshot;
    snapshot.direction = direction;
    snapshot.options = m_options;
    snapshot.locale = controller->locale();
    // A date the container does not hold gives -1. Going forwards the walk then starts at slot 0;
    // going backwards it has nothing to test and ends at once.
    snapshot.startIndex = container->indexOf(start);

    // Takes every value that the tests and the message need, so that the task never follows a
    // pointer into the schedule.
    const auto copy = [](const KxTimeInfo *entry) {
        EntrySnapshot e;
        e.uuid = entry->uuid();
        e.type = entry->type();
        e.isDefault = entry->isDefault();
        e.date = entry->date();
        e.dateType = entry->dateType();
        e.name = entry->name();
        e.nativePath = entry->nativePath();
        e.from = entry->from();
        e.to = entry->to();
        e.execNamesString = entry->execNamesString();
        e.selected = entry->selected();
        return e;
    };

    const qsizetype count = container->count();
    // The list is as long as the container even though only part of it is filled, so an index
    // means the same slot in both.
    snapshot.dateSlots.resize(count);
    // Only the slots the walk can reach.
    const qsizetype first = direction == Next ? qMax<qsizetype>(snapshot.startIndex, 0) : 0;
    // With 10 slots and a start index of 3, a forward search copies the slots 3 to 9 and a
    // backward one 0 to 3. A backward search from -1 gives last = -1 and copies nothing.
    const qsizetype last = direction == Next ? count - 1 : qMin(snapshot.startIndex, count - 1);
    for (qsizetype index = first; index <= last; ++index) {
        const KxDateInfo *slot = container->dateInfo(index);
        if (!slot)
            continue;
        SlotSnapshot slotCopy;
        if (const KxTimeInfo *allDay = slot->defaultTimeInfo())
            slotCopy.allDay = copy(allDay);
        if (const KxTimeModel *rows = slot->timeModel()) {
            const int n = rows->rowCount();
            slotCopy.rows.reserve(n);
            for (int row = 0; row < n; ++row) {
                if (const KxTimeInfo *entry = rows->getTimeInfoByIndex(row))
                    slotCopy.rows.append(copy(entry));
            }
        }
        snapshot.dateSlots[index] = std::move(slotCopy);
    }
    return snapshot;
}

// ---------------------------------------------------------------------------
// The walk (task; reads only its snapshot)

void KxSearcher::find(const SearchSnapshot &snapshot)
{
    // Runs on a pool thread: it may read the snapshot and emit, but must not touch m_options, the
    // manager or the model.
    const Result result = search(snapshot);
    if (result.found) {
        emit found(result.uuid, result.dateType, result.message, KxDefs::MSG_Info, result.highLights);
    } else {
        emit notFound(snapshot.direction == Next ? tr("End of results.") : tr("Top of results."),
                      KxDefs::MessageTypes(KxDefs::MSG_Notice) | KxDefs::MSG_Strong);
    }
}

KxSearcher::Result KxSearcher::search(const SearchSnapshot &snapshot)
{
    const qsizetype step = snapshot.direction == Next ? 1 : -1;
    const qsizetype count = snapshot.dateSlots.size();
    const Options options = prepared(snapshot.options);
    // Gaps, index -1 (a start date the container lacks) included, are
    // passed over; the walk never wraps around.
    for (qsizetype i = snapshot.startIndex; step > 0 ? i < count : i >= 0; i += step) {
        if (i < 0 || i >= count || !snapshot.dateSlots.at(i))
            continue;
        // The match points into the snapshot, so describe() has to copy what it needs while the
        // snapshot is alive.
        const MatchInfo match = findInDateInfo(*snapshot.dateSlots.at(i), snapshot.direction, options);
        if (match.found)
            return describe(*match.entry, options, snapshot.locale);
    }
    return Result();
}

// Searches one slot in display order, with the all-day entry before the rows, and leaves out what
// lies on the near side of the selection. That is how a repeated search moves on from the last hit
// instead of finding it again.
KxSearcher::MatchInfo KxSearcher::findInDateInfo(const SlotSnapshot &slot, FindDirection direction,
                                                 const Options &options)
{
    MatchInfo match;
    if (!options.includeAllDaySchedule && !options.includeTimeSchedule && !options.includeTrigger)
        return match;

    // Remembers the entry before testing it, so that on success match.entry is the hit. With the
    // text search off, the kind alone decides and the first entry of a wanted kind is a hit.
    const auto test = [&](const EntrySnapshot &entry) {
        match.entry = &entry;
        match.found = !options.searchTextEnabled || searchText(entry, options);
        return match.found;
    };
    // Applies to rows only; the all-day entry has its own option. A row that is neither a trigger
    // nor of type TIT_Url is passed over whatever the options say.
    const auto eligible = [&](const EntrySnapshot &entry) {
        return (entry.type == KxDefs::TIT_Trigger && options.includeTrigger)
               || (entry.type == KxDefs::TIT_Url && options.includeTimeSchedule);
    };
    // Null both when the slot has no all-day entry and when that kind is switched off, so the
    // checks below need not tell the two apart.
    const EntrySnapshot *allDay =
        slot.allDay && options.includeAllDaySchedule ? &*slot.allDay : nullptr;
    const QList<EntrySnapshot> &rows = slot.rows;
    const qsizetype n = rows.size();
    // A forward search goes on below the first selected row, a backward one above the last. With
    // the rows 1 and 3 selected, both begin at row 2.
    qsizetype firstSelected = -1;
    qsizetype lastSelected = -1;
    for (qsizetype row = 0; row < n; ++row) {
        if (rows.at(row).selected) {
            if (firstSelected < 0)
                firstSelected = row;
            lastSelected = row;
        }
    }
    const auto rowsDownFrom = [&](qsizetype from) {
        for (qsizetype row = from; row >= 0; --row) {
            if (eligible(rows.at(row)) && test(rows.at(row)))
                return true;
        }
        return false;
    };

    if (direction == Next) {
        // A selected row means the walk has already passed the all-day entry, which stands above
        // all rows. If the all-day entry itself is selected, it is skipped and the rows start at
        // 0.
        if (firstSelected < 0 && allDay && !allDay->selected && test(*allDay))
            return match;
        for (qsizetype row = firstSelected < 0 ? 0 : firstSelected + 1; row < n; ++row) {
            if (eligible(rows.at(row)) && test(rows.at(row)))
                return match;
        }
        match.found = false;
        return match;
    }

    // No row is selected: the search enters the slot from its end, unless the all-day entry is the
    // selected one. Nothing stands before that, so the walk goes on to the slot of the previous
    // date.
    if (lastSelected < 0) {
        if (allDay && allDay->selected)
            return MatchInfo();
        if (n == 0) {
            if (allDay)
                test(*allDay);
            return match;
        }
        if (rowsDownFrom(n - 1))
            return match;
    } else {
        // Above row 0 only the all-day entry is left.
        if (lastSelected == 0) {
            if (allDay)
                test(*allDay);
            return match;
        }
        if (rowsDownFrom(lastSelected - 1))
            return match;
    }
    // All rows above the start have failed, so the all-day entry is the last candidate of the slot
    // when going backwards.
    if (allDay && !allDay->selected)
        test(*allDay);
    return match;
}

// One matching field is enough. The name of a default entry and the path of a trigger are not
// searched, whatever the options say.
bool KxSearcher::searchText(const EntrySnapshot &entry, const Options &options)
{
    if (!entry.isDefault && options.searchInName && textMatches(entry.name, options))
        return true;
    if (entry.type != KxDefs::TIT_Trigger && options.searchInPath && textMatches(entry.nativePath, options))
        return true;
    return false;
}

// Builds the message from a header line with kind, slot and time and a detail line with name and
// folder, noting where each value lands so that highlights can be given as offsets into the whole
// message.
KxSearcher::Result KxSearcher::describe(const EntrySnapshot &entry, const Options &options, const QLocale &locale)
{
    const QString none = tr("- None -");
    QString kindText;
    QString timeText;
    QString namePart;
    QString folderPart;
    QString folderLabel;
    // Tested before the type, so a default entry is described as an all-day one whatever its type
    // is. It leaves namePart empty, which drops the name from the detail line.
    if (entry.isDefault) {
        kindText = tr("All Day Schedule");
        timeText = tr("All Day");
        folderPart = entry.nativePath.isEmpty() ? none : entry.nativePath;
        folderLabel = tr("Data Folder");
    } else if (entry.type == KxDefs::TIT_Trigger) {
        kindText = tr("Trigger");
        timeText = entry.from.toString(TimeFormat);
        namePart = entry.name.isEmpty() ? none : entry.name;
        folderPart = entry.execNamesString;
        folderLabel = tr("Trigger Type");
    } else {
        kindText = tr("Timed Schedule");
        // An end at 24:00 is held as 23:59:59.999 and prints as 23:59.
        timeText = u"%1 - %2"_s.arg(entry.from.toString(TimeFormat), entry.to.toString(TimeFormat));
        namePart = entry.name.isEmpty() ? none : entry.name;
        folderPart = entry.nativePath.isEmpty() ? none : entry.nativePath;
        folderLabel = tr("Data Folder");
    }

    QString slotText;
    switch (entry.dateType) {
    case KxDefs::DIT_Date:
        slotText = locale.toString(entry.date, QLocale::LongFormat);
        break;
    case KxDefs::DIT_DayOfWeek:
        slotText = locale.dayName(entry.date.dayOfWeek(), QLocale::LongFormat);
        break;
    case KxDefs::DIT_Holiday:
        slotText = tr("Holiday");
        break;
    case KxDefs::DIT_Default:
        slotText = tr("Default");
        break;
    default:
        break;
    }

    // The pattern is filled by fill() rather than by chained arg() calls, so a percent sign in a
    // value cannot be taken for a placeholder.
    const QString header = fill(u"%1 | %2 | %3"_s, {kindText, slotText, timeText});
    QString detail;
    qsizetype namePosition = -1;
    qsizetype folderPosition = -1;
    if (!namePart.isEmpty()) {
        QList<qsizetype> positions;
        detail = fill(tr("\n《Name》 %1"), {namePart}, &positions);
        namePosition = positions.at(0);
    }
    if (!folderPart.isEmpty()) {
        QList<qsizetype> positions;
        // The separator depends on the name: without one the folder has to open the detail line
        // itself, with one it follows on the same line.
        const QString separator = namePart.isEmpty() ? u"\n"_s : u" | "_s;
        // fill() counts from the start of the folder text, so the length of the detail so far is
        // added. With the untranslated texts, a trigger named Backup has a detail of 14
        // characters, and its type begins 18 into the folder text, so folderPosition is 32.
        const QString folderText = fill(tr("%1《%2》 %3"), {separator, folderLabel, folderPart}, &positions);
        if (positions.at(2) >= 0)
            folderPosition = detail.size() + positions.at(2);
        detail += folderText;
    }

    Result result;
    result.found = true;
    result.uuid = entry.uuid;
    result.dateType = entry.dateType;
    result.message = header + detail;

    if (!options.searchTextEnabled || detail.isEmpty())
        return result;
    const qsizetype base = header.size();
    // There is no text to mark in these searches, so the placeholder that stands for an empty
    // value is marked instead. Both name and folder are marked when both are empty.
    if (options.searchForEmptyString || options.textForSearch.isEmpty()) {
        appendOccurrences(&result.highLights, detail, base, none, Qt::CaseSensitive);
        return result;
    }
    // Searches the value alone, so that labels and separators are never marked. Example with
    // untranslated texts: the header "Trigger | Holiday | 9:05" has 24 characters and the name
    // starts 8 into the detail, so searching "back" in the name Backup gives index 32, length 4.
    const auto highlightPart = [&](const QString &part, qsizetype position) {
        if (part.isEmpty() || position < 0)
            return;
        const qsizetype offset = base + position;
        if (options.regexEnabled) {
            // The options search() passes in already hold the compiled pattern. Options from
            // another caller may not, and then it is compiled here.
            const QRegularExpression regex = regexOf(options);
            if (!regex.isValid())
                return;
            for (auto it = regex.globalMatch(part); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                result.highLights.append({offset + match.capturedStart(), match.capturedLength()});
            }
        } else {
            appendOccurrences(&result.highLights, part, offset, options.textForSearch, caseOf(options));
        }
    };
    highlightPart(namePart, namePosition);
    highlightPart(folderPart, folderPosition);
    return result;
}

// The signal setMessageRequested carries a QVariantList, so each stretch becomes a map with the
// keys index and length.
QVariantList KxSearcher::toVariantList(const QList<HighLightInfo> &highLights)
{
    QVariantList list;
    list.reserve(highLights.size());
    for (const HighLightInfo &info : highLights)
        list.append(QVariantMap{{u"index"_s, info.index}, {u"length"_s, info.length}});
    return list;
}

// ---------------------------------------------------------------------------
// Results (GUI thread)

void KxSearcher::onFound(QString uuid, KxDefs::DateInfoTypes dateType, QString message,
                         KxDefs::MessageTypes msgTypes, QList<KxSearcher::HighLightInfo> highLights)
{
    setMessage(message, msgTypes, highLights);
    // The entry may have been removed since the snapshot was taken. The message still stands then,
    // but an empty uuid is reported so that nobody keeps hold of the missing entry.
    KxTimeInfo *entry = lookUp(uuid, dateType);
    if (!entry) {
        emit uuidChanged(QString(), int(dateType));
        emit finished();
        return;
    }
    // Needs no null check for the manager: lookUp() finds an entry only through it.
    KxCalendarModel *model = manager()->getCalendarModel();
    // The view may have switched to another kind of slot during the walk. The hit is then reported
    // by its uuid without moving the view.
    if (model->dateType() == dateType)
        bringIntoView(entry);
    emit uuidChanged(uuid, int(dateType));
    emit finished();
}

void KxSearcher::onNotFound(QString message, KxDefs::MessageTypes msgTypes)
{
    emit setNotFoundMessageRequested(message, msgTypes);
    emit finished();
}

void KxSearcher::moveToTimeItem(QString uuid, KxDefs::DateInfoTypes dateType)
{
    // The entry is looked up only when the timer fires, so one removed during the delay is
    // noticed. With this object as the context, the timer's call is dropped if the searcher is
    // destroyed first.
    QTimer::singleShot(MoveDelayMilliseconds, this, [this, uuid, dateType] {
        if (!manager())
            return;
        if (KxTimeInfo *entry = lookUp(uuid, dateType)) {
            if (manager()->getCalendarModel()->dateType() == dateType)
                bringIntoView(entry);
            return;
        }
        setMessage(tr("The item has been removed."), KxDefs::MSG_Notice, {});
        emit uuidChanged(QString(), int(dateType));
    });
}

// Gives null for a missing manager, a missing container and an empty uuid alike, so callers have
// one case to handle.
KxTimeInfo *KxSearcher::lookUp(const QString &uuid, KxDefs::DateInfoTypes dateType) const
{
    const KxCalendarManager *controller = manager();
    const KxDateInfoContainer *container = controller ? controller->getDateInfoContainer(dateType) : nullptr;
    return container && !uuid.isEmpty() ? container->getTimeInfo(uuid) : nullptr;
}

// Needs a manager, and a model that currently shows the entry's kind of slot; both callers check
// this first.
void KxSearcher::bringIntoView(KxTimeInfo *entry)
{
    KxCalendarManager *controller = manager();
    KxCalendarModel *model = controller->getCalendarModel();
    const QDate date = entry->date();
    model->focus(date);
    model->select(date);
    controller->onMoveToDate(date);
    KxDateInfo *slot = model->getDateInfo(date, nullptr, KxDefs::DIT_Unknown);
    // Old selections go before the new one is set. The other order could undo the new selection,
    // and a leftover one would mislead the next walk about where to go on.
    if (slot)
        slot->clearTimeInfoSelections(false, false);
    entry->setSelected(true);
    // A default entry is the slot's all-day entry and not a timed row, so there is no row to
    // refresh and no time to scroll to.
    if (entry->isDefault())
        return;
    // Without a slot object for the date, the model the entry itself names is used.
    KxTimeModel *rows = slot ? slot->timeModel() : entry->getModel();
    if (rows)
        rows->updateModelData(entry, KxTimeModel::SelectedRole);
    controller->moveToVerticalCenter(entry->from());
}

void KxSearcher::clearMessage()
{
    emit clearMessageRequested();
}

void KxSearcher::clearNotFoundMessage()
{
    emit clearNotFoundMessageRequested();
}

void KxSearcher::setMessage(const QString &message, KxDefs::MessageTypes types,
                            const QList<HighLightInfo> &highLights)
{
    emit setMessageRequested(message, types, toVariantList(highLights));
}

void KxSearcher::setNotFoundMessage(const QString &message, KxDefs::MessageTypes types)
{
    emit setNotFoundMessageRequested(message, types);
}
