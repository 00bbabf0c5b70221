/*
 * Edits the list of executable records of one schedule entry through a list model. Changes
 * reported by the model are written to the entry straight away without undo, and
 * applyExecutableInfo(true) later turns them into one undo step that starts from m_snapshot. The
 * same model signals, passed on by this class, switch the menu actions on and off. Records for a
 * property editor are handed out as copies and come back through setModifiedInfo(), which uses a
 * row key and a list generation to find where they belong, even if rows have moved meanwhile.
 */
#include "KxTriggerEditorManager.h"

#include <QAction>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

#include "KxTimeInfo.h"

namespace {

// The QML engine may claim and garbage-collect an object handed to it without a parent. Explicit
// C++ ownership rules that out.
void keepNative(QObject *object)
{
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
}

// True when the object or an item inside it has the keyboard focus. An object without an
// activeFocus property reads as false and goes on to the second test.
bool holdsActiveFocus(const QObject *object)
{
    if (object->property("activeFocus").toBool())
        return true;
    const auto *item = qobject_cast<const QQuickItem *>(object);
    if (!item || !item->window())
        return false;
    // Climbs from the focused item towards the root, so focus in a nested control counts for the
    // item around it.
    for (const QQuickItem *focus = item->window()->activeFocusItem(); focus; focus = focus->parentItem()) {
        if (focus == item)
            return true;
    }
    return false;
}

} // namespace

KxTriggerEditorManager::KxTriggerEditorManager(QObject *parent)
    : QObject(parent)
{
    init();
}

KxTriggerEditorManager::~KxTriggerEditorManager() = default;

void KxTriggerEditorManager::init()
{
    // The actions come first: bindActions() looks them up, and bindModel() emits countChanged,
    // which leads to updateActions(), where they are used without a null check.
    createActions();
    bindActions();
    auto *model = new KxExecutableInfoModel(this);
    keepNative(model);
    m_model = model;
    bindModel();
    emit modelChanged();
}

void KxTriggerEditorManager::createActions()
{
    const QList<QPair<KxDefs::Actions, QString>> actions = {
        {KxDefs::Act_SelectAll, tr("Select All")},     {KxDefs::Act_DeselectAll, tr("Deselect All")},
        {KxDefs::Act_Edit, tr("Edit...")},             {KxDefs::Act_Add, tr("Add")},
        {KxDefs::Act_Remove, tr("Delete")},            {KxDefs::Act_MoveUp, tr("Move Up")},
        {KxDefs::Act_MoveDown, tr("Move Down")},       {KxDefs::Act_MoveToTop, tr("Move To Top")},
        {KxDefs::Act_MoveToBottom, tr("Move To Bottom")},
    };
    for (const auto &[id, text] : actions)
        m_actions.insert(id, new QAction(text, this));
}

void KxTriggerEditorManager::bindActions()
{
    const auto on = [this](KxDefs::Actions id, auto slot) {
        connect(m_actions.value(id), &QAction::triggered, this, slot);
    };
    on(KxDefs::Act_SelectAll, [this] { selectAll(); });
    on(KxDefs::Act_DeselectAll, [this] { deselectAll(); });
    on(KxDefs::Act_Edit, [this] { openTriggerInfoEditor(false); });
    on(KxDefs::Act_Add, [this] { openTriggerInfoEditor(true); });
    on(KxDefs::Act_Remove, [this] { remove(); });
    on(KxDefs::Act_MoveUp, [this] { moveUp(); });
    on(KxDefs::Act_MoveDown, [this] { moveDown(); });
    on(KxDefs::Act_MoveToTop, [this] { moveToTop(); });
    on(KxDefs::Act_MoveToBottom, [this] { moveToBottom(); });

    // The quantity a signal carries is taken from it, the others from the
    // model as it stands.
    connect(this, &KxTriggerEditorManager::countChanged, this, [this](int count) {
        updateActions(count, m_model ? m_model->selectionCount() : 0, false);
    });
    connect(this, &KxTriggerEditorManager::selectionCountChanged, this, [this](int selected) {
        updateActions(m_model ? m_model->rowCount() : 0, selected, false);
    });
    connect(this, &KxTriggerEditorManager::itemsMoved, this, [this] {
        updateActions(m_model ? m_model->rowCount() : 0, m_model ? m_model->selectionCount() : 0, true);
    });
}

void KxTriggerEditorManager::updateActions(int count, int selectionCount, bool movesOnly)
{
    // Moves depend on the outermost selected rows. With 5 rows and 0 and 2 selected, up is off
    // since 0 is already the top, and down is on since 2 < 4. With nothing selected both are -1,
    // which turns off both directions.
    const int smallest = m_model ? m_model->minimumSelectionIndex() : -1;
    const int largest = m_model ? m_model->maximumSelectionIndex() : -1;
    const bool up = smallest > 0;
    const bool down = largest >= 0 && largest < count - 1;
    m_actions.value(KxDefs::Act_MoveUp)->setEnabled(up);
    m_actions.value(KxDefs::Act_MoveToTop)->setEnabled(up);
    m_actions.value(KxDefs::Act_MoveDown)->setEnabled(down);
    m_actions.value(KxDefs::Act_MoveToBottom)->setEnabled(down);
    // A move changes neither the row count nor the number of selected rows, so the other actions
    // keep their state.
    if (movesOnly)
        return;
    m_actions.value(KxDefs::Act_SelectAll)->setEnabled(count > 0 && selectionCount < count);
    m_actions.value(KxDefs::Act_DeselectAll)->setEnabled(count > 0 && selectionCount > 0);
    m_actions.value(KxDefs::Act_Edit)->setEnabled(selectionCount == 1);
    m_actions.value(KxDefs::Act_Remove)->setEnabled(selectionCount > 0);
}

// ---------------------------------------------------------------------------
// The model and the edited entry

void KxTriggerEditorManager::setModel(KxExecutableInfoModel *model)
{
    if (model == m_model)
        return;
    // Cuts every connection from the old model, or its later changes would still be written to the
    // entry. The old model is not deleted here.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        keepNative(m_model);
    bindModel();
    emit modelChanged();
}

void KxTriggerEditorManager::bindModel()
{
    // A record handed out as new for the former list must not be inserted into this one; the
    // raised number makes takeBackHandedOut() refuse it.
    ++m_listGeneration;
    if (!m_model) {
        applyExecutableInfo(false);
        emit countChanged(0);
        return;
    }
    connect(m_model, &KxExecutableInfoModel::countChanged, this, &KxTriggerEditorManager::onCountChanged);
    connect(m_model, &KxExecutableInfoModel::selectionCountChanged, this,
            &KxTriggerEditorManager::onSelectionCountChanged);
    connect(m_model, &KxExecutableInfoModel::itemsMoved, this, &KxTriggerEditorManager::onItemsMoved);
    connect(m_model, &KxExecutableInfoModel::executableInfoListChanged, this, [this] { ++m_listGeneration; });
    // If an entry is set, the list the model brings replaces the entry's own at once, without
    // undo.
    applyExecutableInfo(false);
    emit countChanged(m_model->rowCount());
}

// Changing the entry makes no undo step for the one being left; a caller who wants one has to call
// applyExecutableInfo(true) first.
void KxTriggerEditorManager::setTimeInfo(KxTimeInfo *timeInfo)
{
    if (timeInfo == m_timeInfo)
        return;
    if (timeInfo) {
        // The snapshot and the entry are set before the model is filled. Filling can make the
        // model report a new count, and onCountChanged() would then write the new list into the
        // previous entry.
        m_snapshot = timeInfo->executableInfo();
        m_timeInfo = timeInfo;
        if (m_model)
            m_model->setExecutableInfoList(m_snapshot);
    } else {
        m_snapshot.clear();
        // Cleared before the model for the same reason: the emptied list must not reach the entry
        // being left.
        m_timeInfo = nullptr;
        if (m_model)
            m_model->clearExecutableInfoList();
    }
    emit timeInfoChanged();
}

// Fills the model from another entry while m_timeInfo and m_snapshot stay, so a later undo step
// still leads back to the edited entry's own list.
void KxTriggerEditorManager::setExecutableInfoListFromTimeInfo(const KxTimeInfo *info)
{
    if (!m_model)
        return;
    if (info)
        m_model->setExecutableInfoList(info->executableInfo());
    else
        m_model->clearExecutableInfoList();
}

void KxTriggerEditorManager::takeCurrentAsSnapshot()
{
    // A save (a test run saves first) empties the undo stack and writes the
    // live edits: a step from the list of before the save, made when the
    // editor closes, would mark the window changed with nothing to save.
    if (m_timeInfo)
        m_snapshot = m_timeInfo->executableInfo();
}

void KxTriggerEditorManager::setExecutableInfoList(const QList<KxExecutableInfo> &list)
{
    if (m_model)
        m_model->setExecutableInfoList(list);
}

// With a snapshot of A and live edits that led to A, B, C, the undoable call puts the entry back
// to A and then changes it to A, B, C as one step, so a single undo returns to A.
void KxTriggerEditorManager::applyExecutableInfo(bool undoable)
{
    if (!m_timeInfo || !m_model)
        return;
    const QList<KxExecutableInfo> list = m_model->executableInfoList();
    if (!undoable) {
        m_timeInfo->changeExecutableInfo(list, false);
        return;
    }
    // The live edits went in without undo; the one undo step has to start
    // from the list the entry had before them.
    m_timeInfo->setExecutableInfo(m_snapshot);
    m_timeInfo->changeExecutableInfo(list, true);
    // What the undo stack now holds is the new starting point: a second
    // application of the same session adds no further step.
    m_snapshot = m_timeInfo->executableInfo();
}

void KxTriggerEditorManager::onCountChanged(int count)
{
    // The entry is written before the signal is passed on, so that listeners already find the new
    // list in it.
    applyExecutableInfo(false);
    emit countChanged(count);
}

void KxTriggerEditorManager::onItemsMoved()
{
    applyExecutableInfo(false);
    emit itemsMoved();
}

void KxTriggerEditorManager::onSelectionCountChanged(int count)
{
    // Selecting rows does not change the list, so nothing is written to the entry.
    emit selectionCountChanged(count);
}

// ---------------------------------------------------------------------------
// Rows

void KxTriggerEditorManager::selectAndShow(int row)
{
    // Has no null check of its own; callers make sure that there is a model.
    m_model->setSelection(row);
    m_model->changeCurrentIndex(row);
}

bool KxTriggerEditorManager::insertInfo(const KxExecutableInfo &info, int index)
{
    if (!m_model)
        return false;
    if (!m_model->insertNew(index, {info}))
        return false;
    selectAndShow(index);
    // Sent after the row has been selected, so updateActions() works with the new count and the
    // new selection together.
    emit countChanged(m_model->rowCount());
    return true;
}

bool KxTriggerEditorManager::insertNew(int index)
{
    if (!m_model)
        return false;
    KxExecutableInfo record;
    // Not translated: the name is stored in the schedule file as it is.
    record.setName(QStringLiteral("New Data: %1").arg(m_model->rowCount()));
    return insertInfo(record, index);
}

// The row count is the index just behind the last row, so this appends.
bool KxTriggerEditorManager::addInfo(const KxExecutableInfo &info)
{
    return m_model && insertInfo(info, m_model->rowCount());
}

bool KxTriggerEditorManager::addNew()
{
    return m_model && insertNew(m_model->rowCount());
}

bool KxTriggerEditorManager::replaceInfo(const KxExecutableInfo &info, int index)
{
    if (!m_model || !m_model->replace(index, info))
        return false;
    selectAndShow(index);
    // Replacing a record leaves the row count as it is, so onCountChanged() cannot be relied on to
    // write the change to the entry.
    applyExecutableInfo(false);
    return true;
}

bool KxTriggerEditorManager::remove()
{
    if (!m_model || !m_model->removeSelectedItems())
        return false;
    emit countChanged(m_model->rowCount());
    return true;
}

// The model does the move and answers with itemsMoved; onItemsMoved() then writes the new order to
// the entry.
void KxTriggerEditorManager::moveUp()
{
    if (m_model)
        m_model->moveUp(1);
}

void KxTriggerEditorManager::moveDown()
{
    if (m_model)
        m_model->moveDown(1);
}

void KxTriggerEditorManager::moveToTop()
{
    if (m_model)
        m_model->moveToTop();
}

void KxTriggerEditorManager::moveToBottom()
{
    if (m_model)
        m_model->moveToBottom();
}

void KxTriggerEditorManager::selectAll()
{
    // Works only while a registered item has the focus, so that the command does not act on this
    // list while the user is elsewhere.
    if (m_model && isMenuAvailable())
        m_model->selectAll();
}

void KxTriggerEditorManager::deselectAll()
{
    if (m_model)
        m_model->clearAllSelections(false);
}

// ---------------------------------------------------------------------------
// The trigger property editor's records

void KxTriggerEditorManager::handOut(KxExecutableInfo *record, quint64 rowKey)
{
    keepNative(record);
    // Notes which entry, which list and which row the record was made for. A row key of 0 marks a
    // new record that has no row yet.
    m_handedOut.insert(record, {m_timeInfo, m_listGeneration, rowKey});
    // The address is only a key here. Forgetting it on destruction keeps a later object at the
    // same address from being taken for this record.
    connect(record, &QObject::destroyed, this, [this](QObject *object) { m_handedOut.remove(object); });
}

void KxTriggerEditorManager::openTriggerInfoEditor(bool blank)
{
    if (!m_model)
        return;
    if (blank) {
        auto *record = new KxExecutableInfo(this);
        handOut(record, 0);
        emit triggerInfoEditorOpenRequested(record, -1);
        return;
    }
    const int row = m_model->lastSelectedIndex();
    const KxExecutableInfo *stored = m_model->getInfo(row);
    if (!stored)
        return;
    auto *record = new KxExecutableInfo(this);
    // The editor gets a copy, so the list stays unchanged until the record comes back through
    // setModifiedInfo().
    record->copyFrom(*stored);
    handOut(record, m_model->rowKey(row));
    emit triggerInfoEditorOpenRequested(record, row);
}

// Puts a returned record into the list and gives its row, or -1 if it no longer belongs there. A
// record copied from row 2 whose row has since moved up to 1 goes to row 1, as the key follows the
// row.
int KxTriggerEditorManager::takeBackHandedOut(KxExecutableInfo *info, HandedOut &handedOut)
{
    // Another entry's list may look the same; it still holds other triggers.
    if (handedOut.entry != m_timeInfo)
        return -1;
    if (handedOut.rowKey != 0) {
        // The row the record was copied from, wherever it stands now; gone
        // when it was removed or the list was replaced by another entry's.
        const int row = m_model->rowOfKey(handedOut.rowKey);
        if (row < 0 || !m_model->replace(row, *info))
            return -1;
        selectAndShow(row);
        applyExecutableInfo(false);
        return row;
    }
    // A new record belongs to the list it was made for, never to a list
    // that has replaced it since.
    if (handedOut.listGeneration != m_listGeneration)
        return -1;
    if (!insertInfo(*info, m_model->rowCount()))
        return -1;
    const int row = m_model->rowCount() - 1;
    // From now on the record counts as a copy of that row. Applying the same editor a second time
    // then replaces the row instead of adding another.
    handedOut.rowKey = m_model->rowKey(row);
    return row;
}

// Returns the row the record ended up in. A handed-out record that is refused gives -1; for an
// undefined type or a failed insert or replace, the index comes back as it was passed.
int KxTriggerEditorManager::setModifiedInfo(KxExecutableInfo *info, int index, bool deleteAfter)
{
    if (!info)
        return index;
    int result = index;
    if (m_model && info->type() != KxDefs::TRG_Undefined) {
        const auto handedOut = m_handedOut.find(info);
        // For a handed-out record the stored key decides and the index is ignored, since rows may
        // have shifted while the editor was open. Other records go by the index, and a negative
        // one appends.
        if (handedOut != m_handedOut.end()) {
            result = takeBackHandedOut(info, *handedOut);
        } else if (index < 0) {
            if (insertInfo(*info, m_model->rowCount()))
                result = m_model->rowCount() - 1;
        } else if (m_model->replace(index, *info)) {
            selectAndShow(index);
            applyExecutableInfo(false);
        }
    }
    if (deleteAfter)
        info->deleteLater();
    return result;
}

// ---------------------------------------------------------------------------
// Actions and focus

QAction *KxTriggerEditorManager::getAction(KxDefs::Actions act) const
{
    return m_actions.value(act, nullptr);
}

void KxTriggerEditorManager::registerItem(QObject *obj)
{
    // A second registration is ignored, so each object has one connection.
    if (!obj || m_registered.contains(obj))
        return;
    connect(obj, &QObject::destroyed, this, &KxTriggerEditorManager::unregisterItem);
    m_registered.insert(obj);
}

// Also runs while the object is being destroyed, so the pointer serves only as a key and for the
// disconnect. This keeps dead pointers out of the set that isMenuAvailable() walks.
void KxTriggerEditorManager::unregisterItem(QObject *obj)
{
    if (!m_registered.remove(obj))
        return;
    disconnect(obj, &QObject::destroyed, this, &KxTriggerEditorManager::unregisterItem);
}

bool KxTriggerEditorManager::isMenuAvailable() const
{
    for (const QObject *object : m_registered) {
        if (holdsActiveFocus(object))
            return true;
    }
    return false;
}
