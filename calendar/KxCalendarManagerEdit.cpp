// The Edit menu's operations of a window's controller and the time-entry
// clipboard ("application/yelk-timeinfo").

#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMimeData>

#include <algorithm>
#include <limits>

#include "KxCalendarGridModel.h"
#include "KxCalendarManager.h"
#include "KxCalendarMonthModel.h"
#include "KxClock.h"
#include "KxCommand.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxExecutableInfo.h"
#include "KxStrDefs.h"
#include "KxTimeInfo.h"
#include "KxTimeInfoManipurator.h"
#include "KxTimeModel.h"
#include "KxUndo.h"

using namespace Qt::StringLiterals;

namespace {

// The QtInfoMsg threshold keeps this category's qCDebug output off until a logging rule turns it
// on, so the decoded clipboard contents are not printed by default.
Q_LOGGING_CATEGORY(lcEdit, "kx.calendar.edit", QtInfoMsg)

const QString TimeInput = u"TimeInput"_s;

// Turns one of the KxStrDefs pane ids into a QString, so that it can be compared with
// m_lastPressedViewId.
QString pane(const char *id)
{
    return QString::fromLatin1(id);
}

// Returns null when the application object is not a QGuiApplication, so every caller tests the
// result before using it.
QClipboard *systemClipboard()
{
    // Command-line tools and tests without a GUI application have none.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Null stands both for "no clipboard" and "nothing on it". The object belongs to the clipboard and
// may go away when the contents change, so don't keep the pointer across an event loop.
const QMimeData *clipboardData()
{
    const QClipboard *clipboard = systemClipboard();
    return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

// Writes the key as a CBOR text string, the one kind of key that readItem accepts in a map.
void appendKey(QCborStreamWriter &writer, const char *name)
{
    writer.append(QLatin1StringView(name));
}

// Together with the overload above, this lets the writers pass key constants of either type
// without converting them.
void appendKey(QCborStreamWriter &writer, const QString &name)
{
    writer.append(name);
}

// The map is started without a count and closed by endMap, so a key can be added here without
// keeping a number in step. Each key must be followed by exactly one value, or the decoder takes
// later values for keys.
void writeProgram(QCborStreamWriter &writer, const KxExecutableInfo &program)
{
    writer.startMap();
    appendKey(writer, KxExecutableInfo::Json_Type);
    // The cast picks one integer overload for the enum. The value has to stay non-negative:
    // readItem drops negative integers, and the key would then be absent after decoding.
    writer.append(qint64(program.type()));
    appendKey(writer, KxExecutableInfo::Json_InnerFunction);
    writer.append(program.innerFunction());
    appendKey(writer, KxExecutableInfo::Json_Multiple);
    writer.append(program.multiple());
    appendKey(writer, KxExecutableInfo::Json_Name);
    writer.append(program.name());
    appendKey(writer, KxExecutableInfo::Json_Path);
    writer.append(program.path());
    appendKey(writer, KxExecutableInfo::Json_Arguments);
    writer.append(program.arguments());
    appendKey(writer, KxExecutableInfo::Json_WorkingDirectory);
    writer.append(program.workingDirectory());
    appendKey(writer, KxExecutableInfo::Json_Description);
    writer.append(program.description());
    writer.endMap();
}

// An entry's map sits two containers deep (root map, entry array), and its programs add an array
// and a map below it. Before adding another level, check MaxTimeClipboardNesting, because one
// container too deep makes the whole copy undecodable.
void writeEntry(QCborStreamWriter &writer, const KxTimeInfo &entry)
{
    writer.startMap();
    appendKey(writer, KxStrDefs::Str_Param_IsDefault);
    writer.append(entry.isDefault());
    appendKey(writer, KxStrDefs::Str_Param_FromMinutes);
    writer.append(entry.fromTimeToMinutes());
    appendKey(writer, KxStrDefs::Str_Param_ToMinutes);
    writer.append(entry.toTimeToMinutes());
    appendKey(writer, KxStrDefs::Str_Param_Name);
    writer.append(entry.name());
    appendKey(writer, KxStrDefs::Str_Param_Url);
    writer.append(entry.url());
    appendKey(writer, KxStrDefs::Str_Param_Type);
    writer.append(qint64(entry.type()));
    appendKey(writer, KxExecutableInfo::Json_ExecutableInfo);
    // The array is written even for an entry without programs, so the decoded entry then has this
    // key with an empty list instead of no key at all.
    writer.startArray();
    for (const KxExecutableInfo &program : entry.executableInfo())
        writeProgram(writer, program);
    writer.endArray();
    writer.endMap();
}

// What one decode may still spend. Clipboard data comes from any program:
// it may nest containers as deep as its size allows or hold millions of tiny
// items, and the decoder must neither run out of stack nor of memory.
struct CborBudget
{
    // Counts down over all levels of one decode, since the same budget is handed by reference
    // through every recursive call.
    qsizetype items = KxCalendarManager::MaxTimeClipboardItems;
    // Once set it stays set. It is raised by spend() or by nesting that is too deep, makes every
    // enclosing container loop stop, and tells getValueFromCbor to throw the partial value away.
    bool exhausted = false;

    // Charges one item. With a limit of 3, three calls succeed and take the count to 0, and the
    // fourth sets exhausted; using the budget up exactly is not a failure.
    bool spend()
    {
        if (items <= 0) {
            exhausted = true;
            return false;
        }
        --items;
        return true;
    }
};

// A CBOR text string may arrive in several chunks, which are joined here until the reader reports
// the end of the string. An error in any chunk gives nullopt, so a cut-off text is never used,
// whereas an empty text is a valid result.
std::optional<QString> readText(QCborStreamReader &reader)
{
    QString text;
    auto chunk = reader.readString();
    while (chunk.status == QCborStreamReader::Ok) {
        text += chunk.data;
        chunk = reader.readString();
    }
    if (chunk.status == QCborStreamReader::Error)
        return std::nullopt;
    return text;
}

// Reads the item at the reader. Kinds the format never writes (negative
// integers, byte strings, null, undefined, other floats) are passed over and
// give an invalid value; a tag is read as the item it tags.
QVariant readItem(QCborStreamReader &reader, int depth, CborBudget &budget)
{
    // Tags can be stacked, so each one is charged to the budget. Passing over them in a loop
    // instead of by recursion keeps a long chain of them from using up the stack.
    while (reader.isTag()) {
        if (!budget.spend() || !reader.next())
            return {};
    }
    // Keys, values and containers all cost one item and are charged before they are read: {"a":
    // [1, 2]} costs five, for the map, the key, the array and the two numbers.
    if (!budget.spend())
        return {};
    switch (reader.type()) {
    case QCborStreamReader::UnsignedInteger: {
        const quint64 number = reader.toUnsignedInteger();
        // toUnsignedInteger() only looks at the item, and next() moves past it. Moving on before
        // the range check keeps the following pairs aligned even when the number is rejected.
        reader.next();
        // Above 2^63 - 1 no qlonglong holds it: unusable, not a wrapped
        // negative number.
        if (number > quint64(std::numeric_limits<qlonglong>::max()))
            return {};
        return qlonglong(number);
    }
    case QCborStreamReader::String: {
        // readText has already moved past the string, so there is no next() here; calling it would
        // skip the following item. After a failure the error stays in the reader and ends the
        // enclosing loop.
        const std::optional<QString> text = readText(reader);
        return text ? QVariant(*text) : QVariant();
    }
    case QCborStreamReader::SimpleType:
        if (reader.isFalse() || reader.isTrue()) {
            // The value has to be taken before next(), because isTrue() speaks of the item the
            // reader stands on.
            const bool value = reader.isTrue();
            reader.next();
            return value;
        }
        reader.next();
        return {};
    case QCborStreamReader::Double: {
        const double value = reader.toDouble();
        reader.next();
        return value;
    }
    case QCborStreamReader::Array:
    case QCborStreamReader::Map: {
        // The outermost container has depth 0, so a limit of N allows depths 0 to N - 1. Testing
        // before entering bounds the recursion by that limit.
        if (depth >= KxCalendarManager::MaxTimeClipboardNesting) {
            // Deeper than the format ever nests: the whole value is unusable.
            budget.exhausted = true;
            return {};
        }
        // Must be asked before enterContainer(), after which the reader stands on the first inner
        // item and describes that one instead.
        const bool isMap = reader.isMap();
        if (!reader.enterContainer())
            return {};
        QVariantMap map;
        QVariantList list;
        // Keys and values alternate; a key that is not text makes its value
        // unusable without shifting the following pairs.
        bool atKey = true;
        QString key;
        bool keyUsable = false;
        // hasNext() turns false at the end of this container, not of the whole input. The other
        // two conditions stop the loop when the budget runs out or the input is broken or cut
        // short.
        while (!budget.exhausted && reader.lastError() == QCborError::NoError && reader.hasNext()) {
            // Noted before readItem moves the reader on. A tagged text is no usable key, because
            // at this point the reader stands on the tag and isString() is false.
            const bool textKey = isMap && atKey && reader.isString();
            const QVariant value = readItem(reader, depth + 1, budget);
            if (budget.exhausted)
                break;
            // Unusable elements are left out of the list, so positions may shift: [null, 5]
            // decodes to a list holding only 5.
            if (!isMap) {
                if (value.isValid())
                    list.append(value);
                continue;
            }
            // For {1: "x", "b": 2} the key 1 is not text, so keyUsable is false and "x" is
            // dropped; then "b" is accepted and 2 stored, which gives {"b": 2}.
            if (atKey) {
                keyUsable = textKey && value.isValid();
                key = keyUsable ? value.toString() : QString();
            } else if (keyUsable && value.isValid()) {
                // When a key occurs twice the later usable value wins; a later unusable one leaves
                // the earlier value in place.
                map.insert(key, value);
            }
            atKey = !atKey;
        }
        // leaveContainer() may be called only when everything inside has been read. After an error
        // or an exhausted budget the reader still stands somewhere within, so the container is
        // left open.
        if (!budget.exhausted && reader.lastError() == QCborError::NoError)
            reader.leaveContainer();
        // After a read error this holds just the part decoded so far; the reader's lastError() is
        // what tells the caller that it is incomplete.
        return isMap ? QVariant(map) : QVariant(list);
    }
    default:
        // next() passes over the item as a whole, including all chunks of a byte string, so the
        // reader ends up on the following item.
        reader.next();
        return {};
    }
}

// Leaves the reader in an error that stays until it is given new data. A
// value abandoned half-way leaves the reader somewhere inside it, where the
// next read would take inner items for outer ones; so its remaining input is
// replaced by a text string longer than any reader holds, which it refuses
// with QCborError::DataTooLarge.
void abandonReading(QCborStreamReader &reader)
{
    // clear() has to come first, since data added without it would only be queued behind the
    // unread rest of the abandoned value.
    reader.clear();
    reader.addData(QByteArray::fromHex("7bffffffffffffffff"));
    (void)reader.readString();
}

} // namespace

// ---------------------------------------------------------------------------
// The clipboard format

QByteArray KxCalendarManager::timeInfosToCbor(const QDate &date, const QList<const KxTimeInfo *> &entries)
{
    QByteArray bytes;
    // The writer keeps a pointer to bytes and appends to it directly, so bytes is declared first
    // and is complete only after the final endMap().
    QCborStreamWriter writer(&bytes);
    writer.startMap();
    appendKey(writer, KxStrDefs::Str_Param_Date);
    // The fixed pattern keeps the text the same in every locale. An invalid date is written as an
    // empty text.
    writer.append(date.toString(u"yyyy-MM-dd"_s));
    appendKey(writer, KxStrDefs::Str_Param_TimeInfo);
    writer.startArray();
    for (const KxTimeInfo *entry : entries) {
        // Null pointers are skipped; the array was started without a count, so leaving one out
        // does not spoil it.
        if (entry)
            writeEntry(writer, *entry);
    }
    writer.endArray();
    writer.endMap();
    return bytes;
}

// Reads one value with a fresh budget, so the limits apply per call. An exceeded budget gives an
// invalid value and a reader in error, but a plain decoding error may come with a partly filled
// value; callers must therefore check lastError() as well.
QVariant KxCalendarManager::getValueFromCbor(QCborStreamReader &reader)
{
    CborBudget budget;
    const QVariant value = readItem(reader, 0, budget);
    if (!budget.exhausted)
        return value;
    abandonReading(reader);
    return {};
}

QVariant KxCalendarManager::decodeTimeInfoClipboard(const QByteArray &bytes)
{
    // The size is tested before any decoding, so oversized data costs no parsing at all.
    if (bytes.isEmpty() || bytes.size() > MaxTimeClipboardBytes)
        return {};
    QCborStreamReader reader(bytes);
    // The outermost item itself must be a map. A tag in front of it is refused here, although
    // readItem would look through one.
    if (!reader.isMap())
        return {};
    const QVariant value = getValueFromCbor(reader);
    // A value that broke off, ran over its bounds or has anything after it
    // is not a copy of ours: nothing of it is pasted.
    if (reader.lastError() != QCborError::NoError || reader.hasNext() || reader.currentOffset() != bytes.size())
        return {};
    return value;
}

// ---------------------------------------------------------------------------
// Copy and paste of entries

void KxCalendarManager::copyTimeInfo()
{
    const QDate date = m_calendarModel.currentFocusedDate();
    if (!date.isValid())
        return;
    // The slot may be null here; then there is no all-day entry to copy, but selected entries
    // still count.
    const KxDateInfo *slot = m_calendarModel.getDateInfo(date, nullptr, KxDefs::DIT_Unknown);
    QList<KxTimeInfo *> selected = m_calendarModel.selectedTimeInfoList(date);
    // Sorted by start so that the clipboard order does not depend on the order of selection;
    // entries with the same start keep their order in the model's list.
    std::stable_sort(selected.begin(), selected.end(),
                     [](const KxTimeInfo *a, const KxTimeInfo *b) { return a->from() < b->from(); });
    // The slot's default entry is selected through a flag of its own and is not looked for in the
    // selected list, so it is fetched separately.
    const KxTimeInfo *allDay = slot && slot->defaultTimeInfoSelected() ? slot->defaultTimeInfo() : nullptr;
    if (!allDay && selected.isEmpty())
        return;

    // The default entry goes first and the timed ones follow by start time.
    QList<const KxTimeInfo *> entries;
    if (allDay)
        entries.append(allDay);
    for (const KxTimeInfo *entry : std::as_const(selected))
        entries.append(entry);

    // Checked before the QMimeData is created, because setMimeData() below takes ownership of it
    // and an early return in between would leak it.
    QClipboard *clipboard = systemClipboard();
    if (!clipboard)
        return;
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(KxStrDefs::Str_Format_Mime_TimeInfo), timeInfosToCbor(date, entries));
    clipboard->setMimeData(mime, QClipboard::Clipboard);
    emit canPasteChanged(true);
    emit canPasteAsIsChanged(true);
}

// Decodes the clipboard, prepares the paste on the slot of the activated item, asks if it would
// overlap, and only then hands it to an undo command. Each failure on the way returns without
// pushing a command.
void KxCalendarManager::pasteTimeInfo(bool asIs)
{
    const QMimeData *mime = clipboardData();
    const QString format = QString::fromLatin1(KxStrDefs::Str_Format_Mime_TimeInfo);
    if (!mime || !mime->hasFormat(format))
        return;
    // The bytes are copied out at once, since the question further down runs an event loop in
    // which the clipboard may change and take mime with it.
    const QByteArray bytes = mime->data(format);
    const QVariant value = decodeTimeInfoClipboard(bytes);
    qCDebug(lcEdit) << "time-entry clipboard:" << bytes.size() << "bytes" << value;
    if (!value.isValid() || !m_activatedItem)
        return;

    // Minute and date are copied too, because the activated item may be replaced while the
    // question is open; the paste still goes to the place it was started from.
    const double minutes = m_activatedItem->minutesAtPressed;
    const QDate date = m_activatedItem->date;
    KxDateInfo *slot = m_calendarModel.getDateInfo(date, nullptr, KxDefs::DIT_Unknown);
    if (!slot || !slot->timeModel())
        return;
    KxTimeInfoManipurator paste(slot->timeModel());
    bool overlapped = false;
    if (!paste.setPastingValues(value, minutes, &overlapped, asIs))
        return;

    if (overlapped) {
        const QPointer<KxCalendarManager> self(this);
        // openMessageDialog also returns 0 when it cannot show the question or another one is
        // already open, so the paste goes on only after an explicit 1. The controller itself may
        // be gone by then, hence the test of self first.
        const int answer = openMessageDialog(
            tr("Paste"), tr("The destination schedules overlap. \nIf you continue pasting, the overlapping "
                            "schedules will be deleted.\nAre you sure?"));
        if (!self || answer != 1)
            return;
        // The window kept running while the question was open: the slot may
        // have changed or gone, so the paste is prepared again on what is
        // there now.
        KxDateInfo *now = m_calendarModel.getDateInfo(date, nullptr, KxDefs::DIT_Unknown);
        if (!now || !now->timeModel())
            return;
        // The first preparation refers to the time model found before the question and is replaced
        // as a whole. The answer given also covers overlaps found now; there is no second
        // question.
        paste = KxTimeInfoManipurator(now->timeModel());
        if (!paste.setPastingValues(value, minutes, &overlapped, asIs))
            return;
    }

    auto *command = new KxCommand::PasteTimeInfo(paste);
    pushUndoCommand(command);
    // Read after the push, when the command has been handed to the undo stack. A negative index
    // means there is no inserted entry to activate.
    const qint64 last = command->lastInsertedIndex();
    if (last >= 0)
        setActivatedItemByIndex(date, last);
}

bool KxCalendarManager::clipboardHasFormat(const char *format) const
{
    const QMimeData *mime = clipboardData();
    return mime && mime->hasFormat(QString::fromLatin1(format));
}

void KxCalendarManager::onClipboardDataChanged()
{
    // While the entry editor has the last activated item, plain text decides, and pasting as is
    // does not apply.
    if (isLastActivatedItemTimeInfoEditor()) {
        emit canPasteChanged(clipboardHasFormat("text/plain"));
        emit canPasteAsIsChanged(false);
        return;
    }
    static const QStringList pasteTargets = {u"TimeItem"_s, u"WeekCalendarItem"_s, u"DefaultTimeItem"_s,
                                             u"MonthCellItem"_s};
    // An activated item counts only if its type can receive a paste. Without one, a valid focused
    // day is enough to go on to the pane rules.
    if ((m_activatedItem && !pasteTargets.contains(m_activatedItem->type))
        || (!m_activatedItem && !m_calendarModel.focusedDate().isValid())) {
        emit canPasteChanged(false);
        emit canPasteAsIsChanged(false);
        return;
    }
    // With both formats present, only the main pane offers Paste, and Paste As Is is off
    // everywhere. With entries alone, the main and side panes offer both and the month pane
    // neither. An unknown pane leaves both off.
    const bool entries = clipboardHasFormat(KxStrDefs::Str_Format_Mime_TimeInfo);
    const bool days = clipboardHasFormat(KxStrDefs::Str_Format_Mime_DateInfo);
    bool canPaste = false;
    bool canPasteAsIs = false;
    if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_MonthView)) {
        canPaste = days && !entries;
    } else if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_MainView)) {
        canPaste = entries || days;
        canPasteAsIs = entries && !days;
    } else if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_SideView)) {
        canPaste = entries && !days;
        canPasteAsIs = canPaste;
    }
    emit canPasteChanged(canPaste);
    emit canPasteAsIsChanged(canPasteAsIs);
}

// ---------------------------------------------------------------------------
// Whole days

namespace {

// Chooses the container that whole-day operations work on. For the side pane or an unknown id it
// is null, and the four operations below then do nothing.
KxDateInfoContainer *dayTarget(const KxCalendarManager *manager, const QString &paneId)
{
    if (paneId == pane(KxStrDefs::Str_ItemId_MonthView))
        return manager->getDateInfoContainer(KxDefs::DIT_Date);
    if (paneId == pane(KxStrDefs::Str_ItemId_MainView))
        return manager->calendarModel()->currentContainer();
    return nullptr;
}

} // namespace

void KxCalendarManager::copyDateInfo()
{
    if (KxDateInfoContainer *container = dayTarget(this, m_lastPressedViewId))
        container->copySelectedDateInfosToClipboard();
}

void KxCalendarManager::cutDateInfo()
{
    if (KxDateInfoContainer *container = dayTarget(this, m_lastPressedViewId)) {
        // The copy must come first: it works on the selected days, which the next call removes.
        container->copySelectedDateInfosToClipboard();
        container->removeSelectedDateInfos(true);
    }
}

void KxCalendarManager::pasteDateInfo()
{
    if (KxDateInfoContainer *container = dayTarget(this, m_lastPressedViewId))
        container->pasteDateInfosFromClipboard(true);
}

void KxCalendarManager::removeDateInfo()
{
    if (KxDateInfoContainer *container = dayTarget(this, m_lastPressedViewId))
        container->removeSelectedDateInfos(true);
}

// ---------------------------------------------------------------------------
// The Edit menu

void KxCalendarManager::removeSelectedEntries(bool emitRemoveState)
{
    KxTimeModel *model = m_calendarModel.timeModel(m_calendarModel.focusedDate());
    if (!model)
        return;
    // The removal goes through the model's undoable call, so it is not repeated as a command here.
    model->removeTimeInfoWithUndo();
    // cut() passes false and so leaves the Remove state as it is; the other callers report that
    // nothing is left to remove.
    if (emitRemoveState)
        emit canRemoveChanged(false);
}

void KxCalendarManager::remove()
{
    // Remove is ignored while the entry editor has the last activated item, so the entries behind
    // it are not deleted by mistake.
    if (isLastActivatedItemTimeInfoEditor())
        return;
    if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_MonthView)) {
        removeDateInfo();
    } else if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_MainView)) {
        const KxDateInfoContainer *current = m_calendarModel.currentContainer();
        if (!current)
            return;
        // Selected entries win over selected days: with two entries and one day selected, only the
        // entries go. copy() and cut() use the same order, and it has to stay the same for all
        // three.
        if (current->selectedTimeInfoAndDefaultTimeInfoCount() >= 1)
            removeSelectedEntries(true);
        else if (current->selectedDateInfosExcludingEmptyCount() >= 1)
            removeDateInfo();
    } else if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_SideView)) {
        removeSelectedEntries(true);
    }
}

void KxCalendarManager::undo()
{
    // The type is read only after the first test has held, which relies on that test being true
    // only with an activated item. A TimeInput item is the exception that uses the window's undo
    // stack rather than the editor's own.
    if (isLastActivatedItemTimeInfoEditor() && m_activatedItem->type != TimeInput) {
        emit undoOnItemInTimeItemEditor();
        return;
    }
    // Undoing counts as a change in its own right, so the window is marked modified even when the
    // step leads back to an earlier state. With nothing to undo the flag is left alone.
    if (m_undo->canUndo()) {
        m_undo->undo();
        setModified(true);
    }
}

void KxCalendarManager::redo()
{
    if (isLastActivatedItemTimeInfoEditor() && m_activatedItem->type != TimeInput) {
        emit redoOnItemInTimeItemEditor();
        return;
    }
    if (m_undo->canRedo()) {
        m_undo->redo();
        setModified(true);
    }
}

void KxCalendarManager::copy()
{
    if (isLastActivatedItemTimeInfoEditor()) {
        emit copyOnItemInTimeItemEditor();
    } else if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_MonthView)) {
        copyDateInfo();
    } else if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_MainView)) {
        const KxDateInfoContainer *current = m_calendarModel.currentContainer();
        if (!current)
            return;
        if (current->selectedTimeInfoAndDefaultTimeInfoCount() >= 1)
            copyTimeInfo();
        else if (current->selectedDateInfosExcludingEmptyCount() >= 1)
            copyDateInfo();
    } else if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_SideView)) {
        copyTimeInfo();
    }
}

void KxCalendarManager::cut()
{
    // Copies before removing, as the removal takes away the very entries the copy reads.
    const auto cutEntries = [this] {
        copyTimeInfo();
        if (m_calendarModel.focusedDate().isValid())
            removeSelectedEntries(false);
    };
    if (isLastActivatedItemTimeInfoEditor()) {
        emit cutOnItemInTimeItemEditor();
    } else if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_MonthView)) {
        cutDateInfo();
    } else if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_MainView)) {
        const KxDateInfoContainer *current = m_calendarModel.currentContainer();
        if (!current)
            return;
        if (current->selectedTimeInfoAndDefaultTimeInfoCount() >= 1)
            cutEntries();
        else if (current->selectedDateInfosExcludingEmptyCount() >= 1)
            cutDateInfo();
    } else if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_SideView)) {
        cutEntries();
    }
}

void KxCalendarManager::paste()
{
    if (isLastActivatedItemTimeInfoEditor()) {
        emit pasteOnItemInTimeItemEditor();
        return;
    }
    const bool days = clipboardHasFormat(KxStrDefs::Str_Format_Mime_DateInfo);
    const bool entries = clipboardHasFormat(KxStrDefs::Str_Format_Mime_TimeInfo);
    if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_MonthView)) {
        if (days)
            pasteDateInfo();
    } else if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_MainView)) {
        // Days are tried before entries, so a clipboard holding both formats pastes days in this
        // pane.
        if (days)
            pasteDateInfo();
        else if (entries)
            pasteTimeInfo(false);
    } else if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_SideView)) {
        if (entries)
            pasteTimeInfo(false);
    }
}

void KxCalendarManager::pasteAsIs()
{
    if (isLastActivatedItemTimeInfoEditor()) {
        emit pasteOnItemInTimeItemEditor();
        return;
    }
    // The month pane has no paste as is. No format test is needed here, since pasteTimeInfo
    // returns when the clipboard holds no entries.
    if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_MainView)
        || m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_SideView))
        pasteTimeInfo(true);
}

void KxCalendarManager::selectAll()
{
    if (isLastActivatedItemTimeInfoEditor()) {
        emit selectAllOnItemInTimeItemEditor();
        return;
    }
    if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_MonthView)) {
        const KxDateInfoContainer *dates = getDateInfoContainer(KxDefs::DIT_Date);
        // The focused day of the date container decides which month's grid is used, even if
        // another container is current.
        KxCalendarGridModel *grid = dates && m_monthModel ? m_monthModel->getModel(dates->focusedDate()) : nullptr;
        if (!grid)
            return;
        grid->selectAllDaysInMonth();
        emit canSelectAllChanged(false);
        emit canDeselectAllChanged(true);
        return;
    }
    const KxDateInfoContainer *current = m_calendarModel.currentContainer();
    if (KxDateInfo *slot = current ? current->focusedDateInfo() : nullptr)
        slot->selectAllTimeItem();
}

void KxCalendarManager::deselectAll()
{
    if (isLastActivatedItemTimeInfoEditor())
        return;
    if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_MonthView)) {
        const KxDateInfoContainer *dates = getDateInfoContainer(KxDefs::DIT_Date);
        // Kept before the grid is cleared, because it is needed afterwards to focus and select
        // that day again.
        const QDate focused = dates ? dates->focusedDate() : QDate();
        KxCalendarGridModel *grid = dates && m_monthModel ? m_monthModel->getModel(focused) : nullptr;
        if (!grid)
            return;
        grid->deselectAllDaysInMonth();
        emit canSelectAllChanged(true);
        emit canDeselectAllChanged(false);
        // The focused day always stays selected.
        grid->focus(focused);
        grid->select(focused);
        return;
    }
    const KxDateInfoContainer *current = m_calendarModel.currentContainer();
    if (KxDateInfo *slot = current ? current->focusedDateInfo() : nullptr)
        slot->deselectAllTimeItem();
}

void KxCalendarManager::moveToSelectedTime()
{
    const KxDateInfoContainer *current = m_calendarModel.currentContainer();
    const KxDateInfo *slot = current ? current->focusedDateInfo() : nullptr;
    if (!slot)
        return;
    QList<KxTimeInfo *> selected = slot->selectedTimeInfos();
    if (selected.isEmpty())
        return;
    // The list is searched rather than taken as sorted. The test for an empty list above is what
    // makes the result safe to dereference.
    const auto first = std::min_element(selected.cbegin(), selected.cend(),
                                        [](const KxTimeInfo *a, const KxTimeInfo *b) { return a->from() < b->from(); });
    emit requestMoveToVerticalCenter((*first)->from());
}

void KxCalendarManager::showTimeItemEditorForActivatedItem()
{
    const QDate date = m_calendarModel.focusedDate();
    const KxDateInfo *slot = m_calendarModel.getDateInfo(date, nullptr, KxDefs::DIT_Unknown);
    // A selected default entry takes precedence over selected timed ones and is opened in the mode
    // without times.
    if (slot && slot->defaultTimeInfo() && slot->defaultTimeInfoSelected()) {
        emit showTimeItemEditorRequested(slot->defaultTimeInfo(), QCursor::pos(), true);
        return;
    }
    const QList<KxTimeInfo *> selected = m_calendarModel.selectedTimeInfoList(date);
    // The editor handles one entry, so nothing opens when none or several are selected.
    if (selected.size() == 1)
        emit showTimeItemEditorRequested(selected.constFirst(), QCursor::pos(), false);
}

void KxCalendarManager::onDeleteKeyPressed()
{
    qCDebug(lcEdit, "Delete Key Pressed");
    // Unlike remove(), this looks at the activated item and not at the pane last pressed, so the
    // key never deletes whole days.
    if (m_activatedItem && m_activatedItem->type == u"TimeItem"_s)
        removeSelectedEntries(true);
}

void KxCalendarManager::createNewTimeItem(KxDefs::TimeInfoTypes type)
{
    QDate date = m_calendarModel.focusedDate();
    if (!date.isValid())
        date = KxClock::currentDate();
    KxDateInfo *slot = m_calendarModel.getDateInfo(date, nullptr, KxDefs::DIT_Unknown);
    if (!slot || !slot->timeModel())
        return;
    // Entries are made on the whole minute: the player looks up a trigger by
    // the minute it starts at, so one started at 10:00:45 would never run, and
    // the editor shows and edits whole minutes only.
    const QTime now = KxClock::currentDateTime().time();
    QTime time(now.hour(), now.minute());
    if (m_activatedItem && m_activatedItem->type == u"WeekCalendarItem"_s) {
        // Rounded to a whole minute and kept within the day: 605.4 becomes 605, which is 10:05,
        // and 1439.6 would round to 1440 but is held at 1439, since adding 24 hours to a QTime
        // wraps to 00:00.
        const int minute = qBound(0, qRound(m_activatedItem->minutesAtPressed), 1439);
        time = QTime(0, 0).addSecs(minute * 60);
    }
    QTime from;
    if (type == KxDefs::TIT_Trigger) {
        from = time;
    } else if (type == KxDefs::TIT_Url) {
        QTime to;
        // The range found may start elsewhere than at the wanted time, so from is used from here
        // on. If none is found, the method ends before any selection is touched.
        if (!slot->timeModel()->getCreatableTimeRange(time, &from, &to))
            return;
    } else {
        return;
    }
    slot->timeModel()->clearTimeInfoSelections(-1, false);
    KxTimeInfo *created = m_calendarModel.createNewTimeInfo(QDateTime(slot->date(), from), type, QString(),
                                                           QString(), {}, -1);
    if (!created)
        return;
    emit requestMoveToVerticalCenter(from);
    emit showTimeItemEditorRequested(created, QCursor::pos(), false);
}

bool KxCalendarManager::addTimeInfo(QDate date, QTime from, QTime to, QString name, QString url)
{
    // The latest start is 23:59:00 exactly; 23:59:30 is refused.
    if (!date.isValid() || !from.isValid() || from > QTime(23, 59))
        return false;
    // The division is done in floating point and keeps seconds: 10:00:30 becomes 600.5.
    const double fromMinutes = from.msecsSinceStartOfDay() / 60000.0;
    // A default hour that would run past midnight ends at midnight instead of
    // wrapping round to the small hours before its own start.
    const double toMinutes = to.isValid() ? to.msecsSinceStartOfDay() / 60000.0 : qMin(fromMinutes + 60.0, 1440.0);
    // Built from minutes because midnight at the end of the day is 1440, which no QTime can hold.
    // A start at 23:30 without an end gives 1410 to 1440.
    KxTimeInfo entry(date, fromMinutes, toMinutes, KxDefs::TIT_Url, KxDefs::DIT_Date);
    entry.setName(name);
    entry.setUrl(url);
    return m_calendarModel.addTimeInfo(entry);
}

void KxCalendarManager::showTimeItemEditor(KxTimeInfo *timeInfo, QPoint mousePos, bool withoutTimeMode)
{
    emit showTimeItemEditorRequested(timeInfo, mousePos, withoutTimeMode);
}

// Only passes the time on to the model, whereas the overload above asks for the editor directly
// with an entry already at hand.
void KxCalendarManager::showTimeItemEditor(QDateTime dateTime)
{
    m_calendarModel.showTimeItemEditor(dateTime);
}
