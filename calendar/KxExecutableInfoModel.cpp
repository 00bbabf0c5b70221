/*
 * Keeps the records and their keys in two parallel lists that must change together, since a row
 * number indexes both. Insertions, moves and removals are carried out by the rawData methods,
 * which only alter the lists and leave notifying views to the base. Records to insert wait in a
 * staging list between insertNew() and rawDataInsert(). Replacing the whole list does not use that
 * path and resets the model itself.
 */
#include "KxExecutableInfoModel.h"

#include <algorithm>

KxExecutableInfoModel::KxExecutableInfoModel(QObject *parent)
    : QuilvaneControl::KxListModel(parent)
{
}

KxExecutableInfoModel::~KxExecutableInfoModel()
{
    m_staged.clear();
    m_records.clear();
}

int KxExecutableInfoModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant KxExecutableInfoModel::data(const QModelIndex &index, int role) const
{
    if (index.column() != 0 || !isRow(index.row()))
        return {};
    const KxExecutableInfo &record = m_records.at(index.row());
    switch (role) {
    case NameRole:
        // Only the displayed name falls back to the type's default in angle brackets; the stored
        // name stays empty, as getInfo() will show.
        if (record.name().isEmpty())
            return QStringLiteral("<%1>").arg(KxExecutableInfo::getTirggerDefaultName(record.type()));
        return record.name();
    case SelectedRole:
        return dataSelected(index.row());
    case LocalizedNameRole:
        return record.localizedName();
    case PathRole:
        return record.path();
    case ArgsRole:
        return record.arguments();
    case DescriptionRole:
        return record.description();
    case InnerFunctionRole:
        return record.innerFunction();
    case MultipleRole:
        return record.multiple();
    default:
        return {};
    }
}

// Refuses every edit made through the view interface; replace() is the way to change a record.
bool KxExecutableInfoModel::setData(const QModelIndex &, const QVariant &, int)
{
    return false;
}

QHash<int, QByteArray> KxExecutableInfoModel::roleNames() const
{
    // Built once: the names do not depend on the instance.
    static const QHash<int, QByteArray> names = [this] {
        QHash<int, QByteArray> table = QAbstractListModel::roleNames();
        table.insert(NameRole, QByteArrayLiteral("name"));
        table.insert(SelectedRole, QByteArrayLiteral("selected"));
        table.insert(LocalizedNameRole, QByteArrayLiteral("localizedName"));
        table.insert(PathRole, QByteArrayLiteral("path"));
        table.insert(ArgsRole, QByteArrayLiteral("args"));
        table.insert(DescriptionRole, QByteArrayLiteral("description"));
        table.insert(InnerFunctionRole, QByteArrayLiteral("innerFunction"));
        table.insert(MultipleRole, QByteArrayLiteral("multiple"));
        return table;
    }();
    return names;
}

bool KxExecutableInfoModel::insertNew(int index, const QList<KxExecutableInfo> &data)
{
    m_staged = data;
    const bool inserted = insertStagingItems(index, int(data.size()),
                                             {NameRole, SelectedRole, LocalizedNameRole, PathRole, ArgsRole,
                                              DescriptionRole, InnerFunctionRole, MultipleRole});
    // A refused insertion must not leave records waiting for a later one.
    m_staged.clear();
    return inserted;
}

bool KxExecutableInfoModel::replace(int index, const KxExecutableInfo &data)
{
    if (!isRow(index))
        return false;
    // The key is left alone, so an editor that remembered it still finds this row afterwards.
    m_records[index] = data;
    const QModelIndex at = this->index(index, 0);
    emit dataChanged(at, at);
    return true;
}

void KxExecutableInfoModel::replaceAll(const QList<KxExecutableInfo> &list)
{
    // Read before the selection is cleared below, because afterwards there would be no telling
    // whether listeners need the signal.
    const bool hadSelection = selectionCount() > 0;
    beginResetModel();
    m_records = list;
    m_keys.clear();
    // The key counter is not restarted, so keys of the former list match nothing: after keys 1 to
    // 3, two new records get 4 and 5, and rowOfKey(2) answers -1.
    for (qsizetype i = 0; i < m_records.size(); ++i)
        m_keys.append(newKey());
    // A selection kept from the former list would name rows this list lacks
    // or that now hold other records, and the base's moves act on it.
    clearAllSelections(true);
    endResetModel();
    if (hadSelection)
        emit selectionCountChanged(0);
    emit executableInfoListChanged();
    emit countChanged(rowCount());
}

void KxExecutableInfoModel::setExecutableInfoList(const QList<KxExecutableInfo> &list)
{
    // An equal list causes no reset, so the selection and the row keys survive.
    if (list == m_records)
        return;
    replaceAll(list);
}

void KxExecutableInfoModel::clearExecutableInfoList()
{
    replaceAll({});
}

KxExecutableInfo *KxExecutableInfoModel::getInfo(int index)
{
    // Writing through this pointer emits no dataChanged.
    return isRow(index) ? &m_records[index] : nullptr;
}

quint64 KxExecutableInfoModel::rowKey(int row) const
{
    return isRow(row) ? m_keys.at(row) : 0;
}

int KxExecutableInfoModel::rowOfKey(quint64 key) const
{
    return key == 0 ? -1 : int(m_keys.indexOf(key));
}

void KxExecutableInfoModel::rawDataMove(qint64 from, qint64 to)
{
    if (from == to || !isRow(from) || !isRow(to))
        return;
    // `to` is the record's final row: moving 0 to 2 in A, B, C, D gives B, C, A, D.
    m_records.move(from, to);
    m_keys.move(from, to);
}

void KxExecutableInfoModel::rawDataRemove(qint64 row, qint64 count)
{
    if (count < 1 || !isRow(row))
        return;
    // Clamped to the rows that exist: with 5 records, row 3 and count 10 remove 2.
    const qint64 n = std::min<qint64>(count, m_records.size() - row);
    m_records.remove(row, n);
    m_keys.remove(row, n);
}

void KxExecutableInfoModel::rawDataInsert(qint64 row, qint64 count)
{
    // A row equal to the size is accepted and appends.
    if (row < 0 || row > m_records.size()) {
        m_staged.clear();
        return;
    }
    // The base has announced exactly `count` rows: rows asked for without
    // staged records (insertRows() from a view) become blank records, so the
    // views' row count and the stored one never part.
    for (qint64 i = 0; i < count; ++i) {
        // Staged records are taken from the front, so they keep their order: A and B inserted at 2
        // land at 2 and 3.
        m_records.insert(row + i, m_staged.isEmpty() ? KxExecutableInfo() : m_staged.takeFirst());
        m_keys.insert(row + i, newKey());
    }
    m_staged.clear();
}
