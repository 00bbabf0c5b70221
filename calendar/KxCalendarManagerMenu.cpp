// The window's menu actions: binding them to the controller, the record of
// the last activated QML item, the enabled state of every edit action and
// the placement of the context menus.

#include <QCursor>
#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>
#include <QTimer>

#include "KxCalendarGridModel.h"
#include "KxCalendarManager.h"
#include "KxCalendarMonthModel.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxStrDefs.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"
#include "KxUndo.h"

using namespace Qt::StringLiterals;

namespace {

// These texts are compared with the itemControlType and itemType properties that QML items report
// in onItemActivated. A changed spelling on one side compiles but makes the comparison fail, and
// with it the choice of branch in checkMenuEnabled and in the undo and redo setters.
const QString EditorControlType = u"TimeItemEditor"_s;
const QString TimeItem = u"TimeItem"_s;
const QString WeekCalendarItem = u"WeekCalendarItem"_s;
const QString DefaultTimeItem = u"DefaultTimeItem"_s;
const QString MonthCellItem = u"MonthCellItem"_s;
const QString TimeInput = u"TimeInput"_s;

QString pane(const char *id)
{
    return QString::fromLatin1(id);
}

// A property the item may lack or hold in another type reads as the empty
// value of its kind.
int intProperty(const QObject *object, const char *name, bool *ok = nullptr)
{
    // A missing property gives an invalid variant and a text such as "wide" fails in toInt; both
    // end as 0. A caller that must tell a real 0 from such a failure passes ok, as
    // calcContextMenuPosition does for the menu's size.
    const QVariant value = object->property(name);
    bool converted = false;
    const int result = value.isValid() ? value.toInt(&converted) : 0;
    if (ok)
        *ok = converted;
    return converted ? result : 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Binding

void KxCalendarManager::setMenuActions(QMap<KxDefs::Actions, QAction *> *actions)
{
    // The pointer is kept, not the map's contents, so the map has to outlive its use by
    // setActionEnabled, setMenuActionsDisabledAll and restoreMenuActionsEnabled. Passing null
    // detaches those three, but connections made earlier stay. Bind a set of actions once: a
    // second call would connect them again and a trigger would run its target twice.
    m_menuActions = actions;
    if (!actions)
        return;

    using Signal = void (KxCalendarManager::*)(bool);
    // One row ties an action to the signal that sets its enabled state and the method it runs.
    // Emitting, say, canCopyChanged(false) elsewhere in this code is therefore what greys out
    // Copy.
    struct Driven
    {
        KxDefs::Actions id;
        Signal enabledBy;
        void (KxCalendarManager::*target)();
    };
    const Driven driven[] = {
        {KxDefs::Act_Remove, &KxCalendarManager::canRemoveChanged, &KxCalendarManager::remove},
        {KxDefs::Act_Undo, &KxCalendarManager::canUndoChanged, &KxCalendarManager::undo},
        {KxDefs::Act_Redo, &KxCalendarManager::canRedoChanged, &KxCalendarManager::redo},
        {KxDefs::Act_Copy, &KxCalendarManager::canCopyChanged, &KxCalendarManager::copy},
        {KxDefs::Act_Cut, &KxCalendarManager::canCutChanged, &KxCalendarManager::cut},
        {KxDefs::Act_Paste, &KxCalendarManager::canPasteChanged, &KxCalendarManager::paste},
        {KxDefs::Act_PasteAsIs, &KxCalendarManager::canPasteAsIsChanged, &KxCalendarManager::pasteAsIs},
        {KxDefs::Act_EditTimeSchedule, &KxCalendarManager::canEditSchdueleChanged,
         &KxCalendarManager::showTimeItemEditorForActivatedItem},
        {KxDefs::Act_SelectAll, &KxCalendarManager::canSelectAllChanged, &KxCalendarManager::selectAll},
        {KxDefs::Act_DeselectAll, &KxCalendarManager::canDeselectAllChanged, &KxCalendarManager::deselectAll},
        {KxDefs::Act_MoveToSelectedTime, &KxCalendarManager::canMoveToSelectedTimeChanged,
         &KxCalendarManager::moveToSelectedTime},
    };
    for (const Driven &each : driven) {
        // The lookup gives null for an id the map does not hold, so a window may offer only some
        // of these actions.
        QAction *action = actions->value(each.id);
        if (!action)
            continue;
        connect(this, each.enabledBy, action, &QAction::setEnabled);
        connect(action, &QAction::triggered, this, each.target);
    }

    // These three open windows or switch the whole view: they start a moment
    // after the menu has closed, each trigger starting the wait anew.
    struct Delayed
    {
        KxDefs::Actions id;
        Signal enabledBy;
        void (KxCalendarManager::*target)();
    };
    const Delayed delayed[] = {
        {KxDefs::Act_Find, nullptr, &KxCalendarManager::openFindDialog},
        {KxDefs::Act_ShowEffectiveSchedule, &KxCalendarManager::canShowEffectiveSchedule,
         &KxCalendarManager::changeMainViewModelByCurrentTarget},
        {KxDefs::Act_ReturnToOriginalSchedule, &KxCalendarManager::canReturnToOriginalScheduleView,
         &KxCalendarManager::changeMainViewModelByStackBack},
    };
    for (const Delayed &each : delayed) {
        QAction *action = actions->value(each.id);
        if (!action)
            continue;
        // Find has no such signal in its row, so its enabled state is not driven from here.
        if (each.enabledBy)
            connect(this, each.enabledBy, action, &QAction::setEnabled);
        // The timer is a child of the action and goes with it. Starting a running timer restarts
        // it: triggers at 0 ms and 150 ms run the target once, at about 350 ms.
        auto *timer = new QTimer(action);
        timer->setSingleShot(true);
        timer->setInterval(200);
        connect(action, &QAction::triggered, timer, qOverload<>(&QTimer::start));
        connect(timer, &QTimer::timeout, this, each.target);
        // Nothing has been emitted for this action yet, so it is switched off by hand until
        // canReturnToOriginalScheduleView reports true.
        if (each.id == KxDefs::Act_ReturnToOriginalSchedule)
            action->setEnabled(false);
    }

    // The bulk deletions are posted, so that their question opens only once
    // the menu has finished its own work.
    const std::pair<KxDefs::Actions, KxDefs::DateInfoTypes> removals[] = {
        {KxDefs::Act_RemoveAllSchedules, KxDefs::DIT_All},
        {KxDefs::Act_RemoveDateSpecificSchedules, KxDefs::DIT_Date},
        {KxDefs::Act_RemoveWeeklySchedules, KxDefs::DIT_DayOfWeek},
        {KxDefs::Act_RemoveHolidaySchedules, KxDefs::DIT_Holiday},
        {KxDefs::Act_RemoveDefaultSchedules, KxDefs::DIT_Default},
    };
    for (const auto &[id, mask] : removals) {
        QAction *action = actions->value(id);
        if (!action)
            continue;
        // The type is copied into the lambda because id and mask refer to the local array, which
        // is gone by the time the action is triggered.
        connect(
            action, &QAction::triggered, this, [this, type = mask] { removeAllScheduleByType(type); },
            Qt::QueuedConnection);
    }
}

// Sets an action directly, past the signals. A later emission of the signal bound to the same
// action overrides it.
void KxCalendarManager::setActionEnabled(KxDefs::Actions id, bool enabled)
{
    if (!m_menuActions)
        return;
    if (QAction *action = m_menuActions->value(id))
        action->setEnabled(enabled);
}

// ---------------------------------------------------------------------------
// The activated item

void KxCalendarManager::onItemActivated(QQuickItem *item)
{
    // The old record goes first, so a null item means that nothing is active. The record must be
    // complete before checkMenuEnabled runs, as that method chooses its branch from it.
    m_activatedItem.reset();
    if (item) {
        ActivatedItem record;
        record.controlType = item->property("itemControlType").toString();
        record.type = item->property("itemType").toString();
        record.date = item->property("dateProp").toDate();
        // An item without indexProp is recorded with index 0, the same value as a first entry has.
        record.index = intProperty(item, "indexProp");
        bool ok = false;
        const double minutes = item->property("minutesAtLastPressed").toDouble(&ok);
        record.minutesAtPressed = ok ? minutes : 0.0;
        record.object = item;
        m_activatedItem = record;
    }
    checkMenuEnabled();
}

// Builds the record from the model instead of from a QML item. Control type and object are not
// filled in, so checkMenuEnabled treats it as a schedule entry and not as an editor field. A
// negative index, one past the end (3 of 3 rows) or a date without a model leaves the previous
// record in place.
void KxCalendarManager::setActivatedItemByIndex(const QDate &date, qsizetype index)
{
    if (index < 0)
        return;
    const KxTimeModel *model = m_calendarModel.timeModel(date);
    if (!model || index >= model->rowCount())
        return;
    const KxTimeInfo *entry = model->getTimeInfo(index);
    if (!entry)
        return;
    ActivatedItem record;
    record.type = TimeItem;
    record.date = date;
    record.index = index;
    record.minutesAtPressed = entry->toTimeToMinutes();
    m_activatedItem = record;
    checkMenuEnabled();
}

// Clears the record whichever item reports. Undo and Redo fall back to the window's own stack,
// since they do not need an active item. The edit and move actions are not touched here, which is
// why onTimeInfoEditorOpened switches the edit action off itself.
void KxCalendarManager::onItemInactivated(QQuickItem * /*item*/)
{
    m_activatedItem.reset();
    emit canUndoChanged(m_undo->canUndo());
    emit canRedoChanged(m_undo->canRedo());
    emit canRemoveChanged(false);
    emit canCopyChanged(false);
    emit canCutChanged(false);
    emit canPasteChanged(false);
    emit canPasteAsIsChanged(false);
    emit canSelectAllChanged(false);
    emit canDeselectAllChanged(false);
}

// Decided by the control type alone; the item type then tells the editor's time fields from its
// other fields.
bool KxCalendarManager::isLastActivatedItemTimeInfoEditor() const
{
    return m_activatedItem && m_activatedItem->controlType == EditorControlType;
}

QVariantMap KxCalendarManager::lastActivatedItemRecord() const
{
    // An empty map tells the caller that no item is active.
    if (!m_activatedItem)
        return {};
    return {{u"controlType"_s, m_activatedItem->controlType},
            {u"type"_s, m_activatedItem->type},
            {u"date"_s, m_activatedItem->date},
            {u"index"_s, m_activatedItem->index},
            {u"minutesAtPressed"_s, m_activatedItem->minutesAtPressed},
            {u"object"_s, QVariant::fromValue(m_activatedItem->object.data())}};
}

// ---------------------------------------------------------------------------
// Enabled states

void KxCalendarManager::emitEditStates(bool copy, bool cut, bool remove, bool selectAll, bool deselectAll,
                                       bool moveToSelected, bool edit)
{
    emit canCopyChanged(copy);
    emit canCutChanged(cut);
    emit canRemoveChanged(remove);
    emit canSelectAllChanged(selectAll);
    emit canDeselectAllChanged(deselectAll);
    emit canMoveToSelectedTimeChanged(moveToSelected);
    emit canEditSchdueleChanged(edit);
    // None of the seven flags covers pasting, so the clipboard handler runs at the end of each
    // such refresh.
    onClipboardDataChanged();
}

// Takes the first case that applies: an active editor field answers for itself, then the month
// view counts whole days, and otherwise the focused date's entries decide. The editor must be
// tested first, or the selection behind it would set Copy and Cut while the user is typing.
void KxCalendarManager::checkMenuEnabled()
{
    if (isLastActivatedItemTimeInfoEditor()) {
        const QObject *field = m_activatedItem->object;
        // With the field gone there is nothing to ask, and the actions keep their last states.
        if (!field)
            return;
        bool undo = field->property("canUndo").toBool();
        bool redo = field->property("canRedo").toBool();
        // The time fields edit the entry through the window's undo stack.
        if (m_activatedItem->type == TimeInput) {
            undo = m_undo->canUndo();
            redo = m_undo->canRedo();
        }
        emit canEditSchdueleChanged(false);
        emit canUndoChanged(undo);
        emit canRedoChanged(redo);
        emit canPasteChanged(field->property("canPaste").toBool());
        emit canPasteAsIsChanged(false);
        emit canCopyChanged(field->property("canCopy").toBool());
        emit canCutChanged(field->property("canCut").toBool());
        emit canRemoveChanged(false);
        emit canMoveToSelectedTimeChanged(false);
        return;
    }

    if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_MonthView)) {
        const KxDateInfoContainer *dates = getDateInfoContainer(KxDefs::DIT_Date);
        const bool withContent = dates && dates->selectedDateInfosExcludingEmptyCount() > 0;
        // The grid is that of the focused date's month. Without date container, month model or
        // grid, the select and deselect actions are both off.
        const KxCalendarGridModel *grid =
            (dates && m_monthModel) ? m_monthModel->getModel(dates->focusedDate()) : nullptr;
        qint64 days = 0;
        // The call also fills days, the total to compare with. With 30 days, 1 selected allows
        // only Select All, 3 allow both Select All and Deselect All, and 30 allow only Deselect
        // All.
        const qint64 selected = grid ? grid->selectedCount(&days) : 0;
        emitEditStates(withContent, withContent, withContent, grid && selected < days, grid && selected >= 2, false,
                       false);
        return;
    }

    // Without a focused date no entry can be acted on, so all seven states go off.
    const KxDateInfo *slot = m_calendarModel.focusedDateInfo();
    if (!slot) {
        emitEditStates(false, false, false, false, false, false, false);
        return;
    }
    const qsizetype entries = slot->timeInfoCount();
    const qsizetype selected = slot->timeInfoSelectionCount();
    // The all-day entry is counted apart from the timed ones, and its selection matters only where
    // it exists.
    const bool allDaySelected = slot->defaultTimeInfo() && slot->defaultTimeInfoSelected();
    const bool any = allDaySelected || selected > 0;
    // Kept apart from any because selected days widen only copy, cut and remove; deselecting and
    // editing still need a selected entry in the focused date.
    bool onDays = any;
    // In the main pane whole days with content can be copied, cut and deleted.
    if (m_lastPressedViewId == pane(KxStrDefs::Str_ItemId_MainView)) {
        if (const KxDateInfoContainer *current = m_calendarModel.currentContainer())
            onDays = any || current->selectedDateInfosExcludingEmptyCount() > 0;
    }
    const bool selectAll = (entries > 0 && selected < entries) || (slot->defaultTimeInfo() && !allDaySelected);
    // Editing needs exactly one selected entry, timed or all-day. One timed entry alone allows it;
    // two timed entries, or one together with the all-day entry, do not.
    const bool edit = (selected == 1 && !allDaySelected) || (selected == 0 && allDaySelected);
    emitEditStates(onDays, onDays, onDays, selectAll, any, selected > 0, edit);
}

void KxCalendarManager::onTimeInfoSelectionCountChanged(const KxDateInfo *dateInfo, qsizetype count)
{
    // While an editor field is active its own states hold, and a selection change behind it must
    // not overwrite them.
    if (isLastActivatedItemTimeInfoEditor() || !dateInfo)
        return;
    const qsizetype entries = dateInfo->timeInfoCount();
    const bool allDaySelected = dateInfo->defaultTimeInfo() && dateInfo->defaultTimeInfoSelected();
    const bool any = count > 0 || allDaySelected;
    emit canCopyChanged(any);
    emit canCutChanged(any);
    emit canRemoveChanged(any);
    // The same rule as in checkMenuEnabled, worked out from the count passed in: 1 needs the
    // all-day entry unselected, 0 needs it selected, and 2 or more gives false.
    emit canEditSchdueleChanged(count == 1 ? !allDaySelected : (count == 0 ? allDaySelected : false));
    emit canSelectAllChanged((entries > 0 && count < entries) || !allDaySelected);
    emit canDeselectAllChanged((count > 0 && entries > 0) || allDaySelected);
}

// The setters that take an item pass on only what the activated item reports, so a field that has
// lost its place cannot change the menu. The null test on item matters as well: a record made by
// setActivatedItemByIndex has no object, and a null item must not count as a match for it.
void KxCalendarManager::setCanUndo(QQuickItem *item, bool enabled)
{
    if (m_activatedItem && item && m_activatedItem->object == item)
        emit canUndoChanged(enabled);
}

void KxCalendarManager::setCanRedo(QQuickItem *item, bool enabled)
{
    if (m_activatedItem && item && m_activatedItem->object == item)
        emit canRedoChanged(enabled);
}

void KxCalendarManager::setCanCopy(QQuickItem *item, bool enabled)
{
    if (m_activatedItem && item && m_activatedItem->object == item)
        emit canCopyChanged(enabled);
}

void KxCalendarManager::setCanCut(QQuickItem *item, bool enabled)
{
    if (m_activatedItem && item && m_activatedItem->object == item)
        emit canCutChanged(enabled);
}

void KxCalendarManager::setCanPaste(QQuickItem *item, bool enabled)
{
    if (m_activatedItem && item && m_activatedItem->object == item)
        emit canPasteChanged(enabled);
}

// Unlike the overload with an item, this one takes a state that belongs to no item. It gets
// through when nothing is active or the active type is in the list, which includes the editor's
// time fields.
void KxCalendarManager::setCanUndo(bool enabled)
{
    static const QStringList followers = {TimeItem, WeekCalendarItem, TimeInput, DefaultTimeItem, MonthCellItem};
    // While a text field of the entry editor is active, Undo follows that field.
    if (!m_activatedItem || followers.contains(m_activatedItem->type))
        emit canUndoChanged(enabled);
}

void KxCalendarManager::setCanRedo(bool enabled)
{
    // The list has to stay equal to the one for Undo, or the two actions would follow different
    // sources for the same item.
    static const QStringList followers = {TimeItem, WeekCalendarItem, TimeInput, DefaultTimeItem, MonthCellItem};
    if (!m_activatedItem || followers.contains(m_activatedItem->type))
        emit canRedoChanged(enabled);
}

// ---------------------------------------------------------------------------
// The menu while the entry editor is open

void KxCalendarManager::setMenuActionsDisabledAll(const QList<KxDefs::Actions> &keep)
{
    if (!m_menuActions)
        return;
    for (auto it = m_menuActions->cbegin(); it != m_menuActions->cend(); ++it) {
        if (!it.value())
            continue;
        // The state is read before the action is disabled; the other way round each saved state
        // would be false. Actions in keep are recorded too, though they stay as they are.
        m_savedEnabledStates.insert(it.key(), it.value()->isEnabled());
        if (!keep.contains(it.key()))
            it.value()->setEnabled(false);
    }
}

void KxCalendarManager::restoreMenuActionsEnabled()
{
    if (!m_menuActions)
        return;
    for (auto it = m_menuActions->cbegin(); it != m_menuActions->cend(); ++it) {
        const auto saved = m_savedEnabledStates.constFind(it.key());
        // Actions without a saved state are left alone. A restored action gets the state it had
        // when saved, whatever was signalled for it in between.
        if (it.value() && saved != m_savedEnabledStates.cend())
            it.value()->setEnabled(saved.value());
    }
}

void KxCalendarManager::setTimeItemEditorIsShown(bool shown)
{
    if (shown) {
        setMenuActionsDisabledAll({KxDefs::Act_Quit, KxDefs::Act_About, KxDefs::Act_FullScreen,
                                   KxDefs::Act_MaxWindow, KxDefs::Act_MinWindow});
    } else {
        restoreMenuActionsEnabled();
    }
}

// Dropping the record comes before the explicit call for the edit action, which onItemInactivated
// does not cover.
void KxCalendarManager::onTimeInfoEditorOpened()
{
    setTimeInfoEditorShowing(true);
    onItemInactivated();
    setActionEnabled(KxDefs::Act_EditTimeSchedule, false);
}

void KxCalendarManager::onTimeInfoEditorClosed()
{
    // The record is dropped first; if it still named an editor field, checkMenuEnabled would ask
    // that field instead of the selection.
    onItemInactivated();
    checkMenuEnabled();
    setTimeInfoEditorShowing(false);
}

// The effective schedule is offered only where the date's schedule type does not match; for no
// date or a blank schedule there is nothing to switch to.
void KxCalendarManager::onCurrentDateChanged(const KxDateInfo *dateInfo)
{
    if (!dateInfo || dateInfo->scheduleType() == KxDefs::SCT_Blank) {
        emit canShowEffectiveSchedule(false);
        return;
    }
    emit canShowEffectiveSchedule(!dateInfo->isDateScheduleTypeMatch());
}

// ---------------------------------------------------------------------------
// Context menus

void KxCalendarManager::openContextMenu(const QPoint & /*pos*/)
{
    // Only raises the request. The position passed in is not used, because calcContextMenuPosition
    // reads the cursor itself.
    setContextMenuRequesting(true);
}

// Works on plain values, without asking for cursor or screen. On a 1920 x 1080 screen at the
// origin, with a 200 x 300 menu and paddings of 8 left, 6 right and 4 top, a cursor at (100, 100)
// gives (96, 96). At (1800, 900) the menu flips to the cursor's left, x = 1800 - 200 + 6 = 1606,
// and is pushed up from the bottom edge, y = 1080 - 300 - 4 = 776.
QRectF KxCalendarManager::contextMenuRect(const QPoint &cursor, const QRect &screen, const QSize &menuSize,
                                          int leftPadding, int rightPadding, int topPadding)
{
    const int width = qMin(menuSize.width(), screen.width());
    const int height = qMin(menuSize.height(), screen.height());
    const int right = screen.left() + screen.width() - 1;
    const int bottom = screen.top() + screen.height() - 1;
    // A menu that ends exactly at the screen's edge still counts as fitting: with the width of 200
    // above, a cursor at x = 1720 does not flip it. Adding screen.left() keeps this right for
    // monitors that do not start at 0.
    const int x = cursor.x() + width > right + 1 ? cursor.x() - width + rightPadding : cursor.x() - leftPadding / 2;
    const int y = (cursor.y() + height > bottom + 1 ? bottom + 1 - height : cursor.y()) - topPadding;
    return QRectF(x, y, width, height);
}

QRectF KxCalendarManager::calcContextMenuPosition(QObject *menu) const
{
    if (!menu)
        return {};
    bool widthOk = false;
    bool heightOk = false;
    const int width = intProperty(menu, "width", &widthOk);
    const int height = intProperty(menu, "height", &heightOk);
    // Without a readable width and height no place can be worked out, so the caller gets an empty
    // rectangle. Missing paddings, in contrast, simply count as 0.
    if (!widthOk || !heightOk)
        return {};
    // Cursor position and screen geometry are both in global desktop coordinates, and so is the
    // resulting rectangle.
    const QPoint cursor = QCursor::pos();
    // Off every screen (a cursor between monitors) the primary screen holds.
    const QScreen *screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect geometry = screen ? screen->geometry() : QRect();
    return contextMenuRect(cursor, geometry, QSize(width, height), intProperty(menu, "leftPadding"),
                           intProperty(menu, "rightPadding"), intProperty(menu, "topPadding"));
}
