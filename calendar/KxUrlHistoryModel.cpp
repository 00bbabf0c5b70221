/*
 * Keeps a flat, one-column list of folder paths, each with a mark, and serves it to views.
 * setAsFirstItem() brings a folder in or forward and turns separators into "/"; nativePath() turns
 * them back for display. Marks are changed in place and announced row by row through
 * reportSelected(), while setUrlList() swaps the whole list in one reset.
 */
#include "KxUrlHistoryModel.h"

#include <QDir>

#include "KxPaths.h"

QString KxUrlHistoryModel::Item::nativePath() const
{
    return QDir::toNativeSeparators(path);
}

int KxUrlHistoryModel::Item::compare(const Item &other) const
{
    return path.compare(other.path, Qt::CaseSensitive);
}

KxUrlHistoryModel::KxUrlHistoryModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // The list travels through a queued-capable slot of the controller.
    qRegisterMetaType<QList<KxUrlHistoryModel::Item>>();
    // A new model therefore has one row, unmarked, before any view can attach, so no insert
    // signals are needed.
    m_items.append(Item(QDir::fromNativeSeparators(KxPaths::defaultDataFolder())));
}

KxUrlHistoryModel::~KxUrlHistoryModel() = default;

QModelIndex KxUrlHistoryModel::index(int row, int column, const QModelIndex &parent) const
{
    // An index of a row that does not exist would reach data() and views as
    // if it were valid.
    if (parent.isValid() || column != 0 || !isRow(row))
        return {};
    return createIndex(row, column);
}

QModelIndex KxUrlHistoryModel::parent(const QModelIndex &) const
{
    return {};
}

int KxUrlHistoryModel::rowCount(const QModelIndex &parent) const
{
    // The rows have no children of their own; a model that claims them
    // sends views and proxies into endless trees.
    return parent.isValid() ? 0 : int(m_items.size());
}

int KxUrlHistoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant KxUrlHistoryModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row and column -1 and ends here too.
    if (index.column() != 0 || !isRow(index.row()))
        return {};
    const Item &item = m_items.at(index.row());
    switch (role) {
    case NameRole:
        return item.path;
    case SelectedRole:
        return item.selected;
    case NativePathRole:
        return item.nativePath();
    default:
        return {};
    }
}

QHash<int, QByteArray> KxUrlHistoryModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(NameRole, QByteArrayLiteral("name"));
    names.insert(SelectedRole, QByteArrayLiteral("selected"));
    names.insert(NativePathRole, QByteArrayLiteral("nativePath"));
    return names;
}

void KxUrlHistoryModel::reportSelected(qsizetype row)
{
    const QModelIndex at = index(int(row), 0);
    // Naming the role tells views that only the mark changed, not the path.
    emit dataChanged(at, at, {SelectedRole});
}

void KxUrlHistoryModel::select(qsizetype index)
{
    if (!isRow(index) || m_items.at(index).selected)
        return;
    m_items[index].selected = true;
    reportSelected(index);
}

void KxUrlHistoryModel::selectItem(const QString &url)
{
    // Clearing comes before the search, so a path that is not listed leaves no row marked.
    clearSelections();
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        // The text is compared as given, without converting separators as setAsFirstItem() does.
        if (m_items.at(row).path == url) {
            m_items[row].selected = true;
            reportSelected(row);
            return;
        }
    }
}

void KxUrlHistoryModel::clearSelections()
{
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        if (!m_items.at(row).selected)
            continue;
        m_items[row].selected = false;
        reportSelected(row);
    }
}

qsizetype KxUrlHistoryModel::selectedIndex() const
{
    for (qsizetype row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).selected)
            return row;
    }
    return -1;
}

void KxUrlHistoryModel::setAsFirstItem(const QString &url)
{
    if (url.isEmpty())
        return;
    clearSelections();
    const Item item(QDir::fromNativeSeparators(url), true);
    // Equality ignores the mark, so the marked item finds its unmarked twin. With rows A, B, C and
    // `url` C, found is 2 and the move gives C, A, B; an unlisted D gives D, A, B, C.
    const qsizetype found = m_items.indexOf(item);
    if (found > 0) {
        // Row 0 must not get here: beginMoveRows() refuses to move a row onto itself.
        beginMoveRows(QModelIndex(), int(found), int(found), QModelIndex(), 0);
        m_items.move(found, 0);
        endMoveRows();
    } else if (found < 0) {
        beginInsertRows(QModelIndex(), 0, 0);
        m_items.prepend(item);
        endInsertRows();
    }
    // A row that was moved, or was already first, lost its mark in clearSelections(); this sets it
    // again.
    m_items[0] = item;
    reportSelected(0);
}

KxUrlHistoryModel::Item KxUrlHistoryModel::first() const
{
    return m_items.isEmpty() ? Item() : m_items.constFirst();
}

void KxUrlHistoryModel::setUrlList(const QList<Item> &list)
{
    beginResetModel();
    m_items = list;
    endResetModel();
}
