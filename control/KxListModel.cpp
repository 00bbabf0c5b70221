/*
 * Moves, inserts, removes and selects rows of a name list and keeps attached views informed. Row
 * changes follow one path: check the numbers, send the begin notification, call the raw storage
 * operation, then send the end notification. Selection lives beside the names in two structures: a
 * sorted map whose keys are the selected rows, and a list recording the order of selection, whose
 * last entry is the anchor for ranges. Both hold plain row numbers, which do not follow a shifted
 * row by themselves. New names travel through a staging list that the raw insertion empties.
 */
#include "KxListModel.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include <algorithm>

namespace QuilvaneControl {

namespace {

// The row of `row` after the block of `count` rows at `first` moved in front
// of `destination` (the item-model convention of a row move).
int rowAfterBlockMove(int row, int first, int count, int destination)
{
    const int last = first + count - 1;
    // Downward move: with rows 1 and 2 going in front of 5, row 1 becomes 1 + 5 - 1 - 2 = 3 and
    // row 2 becomes 4, while rows 3 and 4 close the gap as 1 and 2.
    if (destination > last) {
        if (row >= first && row <= last)
            return row + destination - first - count;
        if (row > last && row < destination)
            return row - count;
    } else {
        // Upward move: with rows 3 and 4 going in front of 1, they become 1 and 2, and the passed
        // rows 1 and 2 become 3 and 4.
        if (row >= first && row <= last)
            return row - (first - destination);
        if (row >= destination && row < first)
            return row + count;
    }
    return row;
}

} // namespace

KxListModel::KxListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

KxListModel::~KxListModel() = default;

int KxListModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children: a row never has rows of its own.
    if (parent.isValid())
        return 0;
    return int(m_names.size());
}

QVariant KxListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (row < 0 || row >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return dataName(row);
    case SelectedRole:
        return dataSelected(row);
    default:
        return {};
    }
}

bool KxListModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row > rowCount())
        return false;
    // Staged names that do not match the count would either be dropped or
    // leave rows the views were never told about.
    if (!m_staging.isEmpty() && m_staging.size() != count)
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    rawDataInsert(row, count);
    endInsertRows();
    return true;
}

bool KxListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // Comparing count with the rows left, rather than adding it to row, cannot overflow on a huge
    // count.
    if (parent.isValid() || count < 1 || row < 0 || row >= rowCount() || count > rowCount() - row)
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    rawDataRemove(row, count);
    endRemoveRows();
    return true;
}

void KxListModel::beginMoveOne(int from, int to)
{
    // Qt wants the row to insert in front of, counted before the move, so a downward move needs
    // one more: row 1 ending at 3 is announced as going in front of 4.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
}

// Here destinationChild is the row where the moved one ends, unlike moveRows(), where the block
// goes in front of it. The moved row ends up selected and as the anchor, even if it was not
// selected before.
bool KxListModel::moveRow(const QModelIndex &sourceParent, int sourceRow,
                          const QModelIndex &destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid())
        return false;
    if (!isRow(sourceRow) || !isRow(destinationChild) || sourceRow == destinationChild)
        return false;
    beginMoveOne(sourceRow, destinationChild);
    m_selection.remove(sourceRow);
    m_selectionOrder.removeAll(sourceRow);
    rawDataMove(sourceRow, destinationChild);
    m_selection.insert(destinationChild, true);
    m_selectionOrder.append(destinationChild);
    endMoveRows();
    emitSelectedChanged(sourceRow);
    emitSelectedChanged(destinationChild);
    return true;
}

bool KxListModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                           const QModelIndex &destinationParent, int destinationChild)
{
    const int rows = rowCount();
    if (sourceParent.isValid() || destinationParent.isValid())
        return false;
    if (sourceRow < 0 || count < 1 || count > rows - sourceRow)
        return false;
    if (destinationChild < 0 || destinationChild > rows)
        return false;
    // In front of itself or of the row after the block: no move at all.
    if (destinationChild >= sourceRow && destinationChild <= sourceRow + count)
        return false;
    if (!beginMoveRows(QModelIndex(), sourceRow, sourceRow + count - 1, QModelIndex(), destinationChild))
        return false;
    if (destinationChild > sourceRow) {
        // Taking from sourceRow each time works because every removal brings the next block row up
        // to it: A B C D E with rows 1 and 2 going in front of 5 becomes A C D E B, then A D E B
        // C.
        for (int i = 0; i < count; ++i)
            rawDataMove(sourceRow, destinationChild - 1);
    } else {
        for (int i = 0; i < count; ++i)
            rawDataMove(sourceRow + i, destinationChild + i);
    }
    // The rows carry their selection with them, so no row changes its look.
    QMap<int, bool> moved;
    for (auto it = m_selection.cbegin(); it != m_selection.cend(); ++it)
        moved.insert(rowAfterBlockMove(it.key(), sourceRow, count, destinationChild), it.value());
    m_selection = moved;
    for (int &row : m_selectionOrder) {
        // selectAll() may have stored -1 for a missing anchor, which is no row to renumber.
        if (row >= 0)
            row = rowAfterBlockMove(row, sourceRow, count, destinationChild);
    }
    endMoveRows();
    return true;
}

QHash<int, QByteArray> KxListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(NameRole, QByteArrayLiteral("name"));
    names.insert(SelectedRole, QByteArrayLiteral("selected"));
    return names;
}

Qt::ItemFlags KxListModel::flags(const QModelIndex &index) const
{
    // The root takes the item-model default, no flags: Qt's item-model
    // contract allows the root no flags or drops only, and a root flagged
    // enabled fails QAbstractItemModelTester, which checks every model here.
    if (!index.isValid())
        return QAbstractListModel::flags(index);
    return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
}

Qt::DropActions KxListModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

QMimeData *KxListModel::mimeData(const QModelIndexList &indexes) const
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        for (const QModelIndex &index : indexes) {
            if (index.isValid())
                out << qint32(index.row());
        }
    }
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(MimeType), bytes);
    return mime;
}

QStringList KxListModel::mimeTypes() const
{
    return {QString::fromLatin1(MimeType)};
}

void KxListModel::changeCurrentIndex(int index)
{
    emit currentIndexChangeRequested(index);
}

void KxListModel::move(int source, int destination, int count)
{
    // One row moves whatever `count` says: the list view drags one row.
    Q_UNUSED(count)
    moveRow(QModelIndex(), source, QModelIndex(), destination);
}

int KxListModel::lastSelectedIndex() const
{
    return m_selectionOrder.isEmpty() ? -1 : m_selectionOrder.constLast();
}

void KxListModel::emitSelectedChanged(int row)
{
    // Rows selected before a subclass removed rows may lie past the end;
    // announcing them would hand views an invalid index.
    if (!isRow(row))
        return;
    const QModelIndex at = index(row, 0);
    emit dataChanged(at, at, {SelectedRole});
}

void KxListModel::setSelection(int index)
{
    if (!isRow(index))
        return;
    // Old and new rows are merged into one map, so each is announced once: with 2 and 5 selected,
    // choosing 3 announces 2, 3 and 5.
    QMap<int, bool> changed = clearAllSelections(true);
    m_selection.insert(index, true);
    m_selectionOrder.append(index);
    changed.insert(index, true);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        emitSelectedChanged(it.key());
    emit selectionCountChanged(selectionCount());
}

// Selects everything between the anchor and the given row, replacing the former selection. The
// anchor stays put, so with anchor 4 a call with 2 selects 2 to 4, and a following call with 6
// selects 4 to 6.
void KxListModel::changeSelectionRange(int index)
{
    const int rows = rowCount();
    if (rows < 1)
        return;
    const int target = std::clamp(index, 0, rows - 1);
    int anchor = lastSelectedIndex();
    if (anchor < 0) {
        setSelection(target);
        return;
    }
    anchor = std::min(anchor, rows - 1);
    QMap<int, bool> changed = clearAllSelections(true);
    m_selectionOrder.append(anchor);
    for (int row = std::min(anchor, target); row <= std::max(anchor, target); ++row) {
        m_selection.insert(row, true);
        changed.insert(row, true);
    }
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        emitSelectedChanged(it.key());
    emit selectionCountChanged(selectionCount());
}

// Returns the former selection so that a silent caller can announce those rows itself. The other
// form resets the model, which makes views read the rows again, and reports a count of 0.
QMap<int, bool> KxListModel::clearAllSelections(bool withoutEmit)
{
    const QMap<int, bool> old = m_selection;
    if (withoutEmit) {
        m_selectionOrder.clear();
        m_selection.clear();
        return old;
    }
    beginResetModel();
    m_selectionOrder.clear();
    m_selection.clear();
    endResetModel();
    emit selectionCountChanged(0);
    return old;
}

void KxListModel::addSelection(int index)
{
    if (!isRow(index))
        return;
    m_selection.insert(index, true);
    m_selectionOrder.append(index);
    emitSelectedChanged(index);
    emit selectionCountChanged(selectionCount());
}

void KxListModel::removeSelection(int index)
{
    if (!isRow(index))
        return;
    m_selection.remove(index);
    // All entries go, because adding a row twice records it twice; if the row was the anchor, that
    // role passes to the last entry left.
    m_selectionOrder.removeAll(index);
    emitSelectedChanged(index);
    emit selectionCountChanged(selectionCount());
}

bool KxListModel::isSelected(int index) const
{
    // Out of range, index() gives an invalid index, data() an empty value, and the result is
    // false.
    return data(this->index(index, 0), SelectedRole).toBool();
}

void KxListModel::selectAll()
{
    const int rows = rowCount();
    if (rows < 1)
        return;
    // Read before clearing so that a later range still extends from the same row; -1 is stored
    // when there was none.
    const int anchor = lastSelectedIndex();
    clearAllSelections(true);
    m_selectionOrder.append(anchor);
    for (int row = 0; row < rows; ++row)
        m_selection.insert(row, true);
    emit dataChanged(index(0, 0), index(rows - 1, 0), {SelectedRole});
    emit selectionCountChanged(selectionCount());
}

bool KxListModel::removeSelectedItems()
{
    const QList<int> rows = m_selection.keys();
    int removed = 0;
    // From the bottom up, so the rows still to remove keep their numbers.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        if (!removeRows(*it, 1, QModelIndex()))
            continue;
        m_selection.remove(*it);
        // Every occurrence: an anchor left on a removed row would later
        // extend a range from a row that no longer exists.
        m_selectionOrder.removeAll(*it);
        ++removed;
    }
    if (removed == 0)
        return false;
    emit countChanged(rowCount());
    return true;
}

bool KxListModel::insertNew(int index, const QStringList &data)
{
    m_staging = data;
    const bool inserted = insertStagingItems(index, int(data.size()), {NameRole, SelectedRole, Qt::DisplayRole});
    // A refused insertion must not leave names waiting for a later one.
    m_staging.clear();
    return inserted;
}

bool KxListModel::insertStagingItems(int row, int count, const QList<int> &roles)
{
    if (!insertRows(row, count, QModelIndex()))
        return false;
    // Cleared only after the insertion succeeded, so a refusal leaves the selection alone; the old
    // numbers need not match the shifted rows.
    clearAllSelections(false);
    m_selectionOrder.append(row);
    for (int r = row; r < row + count; ++r)
        m_selection.insert(r, true);
    emit dataChanged(index(row, 0), index(row + count - 1, 0), roles);
    emit countChanged(rowCount());
    return true;
}

void KxListModel::moveUp(int num)
{
    if (num < 1 || m_selection.isEmpty())
        return;
    const int minimum = minimumSelectionIndex();
    // A selection left past the end by a removal is not moved at all.
    if (minimum <= 0 || maximumSelectionIndex() >= rowCount())
        return;
    // One step for all rows keeps the gaps between them: rows 2 and 5 asked to go up 3 move by 2,
    // to 0 and 3.
    const int step = std::min(minimum, num);
    const QList<int> rows = m_selection.keys();
    // Top row first, so that a moved row does not pass a selected one and upset its number.
    for (const int row : rows) {
        const int destination = row - step;
        beginMoveOne(row, destination);
        rawDataMove(row, destination);
        m_selection.remove(row);
        m_selection.insert(destination, true);
        const qsizetype at = m_selectionOrder.indexOf(row);
        if (at >= 0)
            m_selectionOrder[at] = destination;
        endMoveRows();
    }
    emit itemsMoved();
}

void KxListModel::moveDown(int num)
{
    if (num < 1 || m_selection.isEmpty())
        return;
    const int last = rowCount() - 1;
    const int maximum = maximumSelectionIndex();
    // Covers a selection left past the end too, where the step below would turn negative.
    if (maximum >= last)
        return;
    // With 10 rows, selected rows 4 and 7 asked to go down 5 move by 9 - 7 = 2, to 6 and 9.
    const int step = std::min(last - maximum, num);
    const QList<int> rows = m_selection.keys();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const int row = *it;
        const int destination = row + step;
        beginMoveOne(row, destination);
        rawDataMove(row, destination);
        m_selection.remove(row);
        m_selection.insert(destination, true);
        const qsizetype at = m_selectionOrder.indexOf(row);
        if (at >= 0)
            m_selectionOrder[at] = destination;
        endMoveRows();
    }
    emit itemsMoved();
}

void KxListModel::moveToTop()
{
    if (m_selection.isEmpty() || minimumSelectionIndex() <= 0)
        return;
    // The distance of the topmost selected row, so rows 3 and 5 end at 0 and 2 and are not packed
    // together.
    moveUp(minimumSelectionIndex());
}

void KxListModel::moveToBottom()
{
    if (m_selection.isEmpty() || maximumSelectionIndex() >= rowCount() - 1)
        return;
    moveDown(rowCount() - 1 - maximumSelectionIndex());
}

int KxListModel::minimumSelectionIndex() const
{
    // The map is sorted by row, so its first key is the smallest; -1 stands for no selection.
    return m_selection.isEmpty() ? -1 : m_selection.firstKey();
}

int KxListModel::maximumSelectionIndex() const
{
    return m_selection.isEmpty() ? -1 : m_selection.lastKey();
}

void KxListModel::forceEmitItemsMovedSignal()
{
    emit itemsMoved();
}

QString KxListModel::dataName(int row) const
{
    return m_names.value(row);
}

bool KxListModel::dataSelected(int row) const
{
    return m_selection.value(row, false);
}

int KxListModel::selectionCount() const
{
    return int(m_selection.size());
}

void KxListModel::rawDataMove(qint64 from, qint64 to)
{
    const qint64 size = m_names.size();
    if (from == to || from < 0 || to < 0 || from >= size || to >= size)
        return;
    m_names.move(from, to);
}

void KxListModel::rawDataRemove(qint64 index, qint64 count)
{
    if (index < 0 || count < 1 || index >= m_names.size())
        return;
    // Trims a count that reaches past the end: of 5 names, removing 4 from index 3 takes 2.
    m_names.remove(index, std::min(count, m_names.size() - index));
}

void KxListModel::rawDataInsert(qint64 index, qint64 count)
{
    if (index >= 0 && index <= m_names.size()) {
        // Rows beyond the staged names get empty ones, so the list grows by the announced count.
        for (qint64 i = 0; i < count; ++i)
            m_names.insert(index + i, i < m_staging.size() ? m_staging.at(i) : QString());
    }
    m_staging.clear();
}

} // namespace QuilvaneControl
