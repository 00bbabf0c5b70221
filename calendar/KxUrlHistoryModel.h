#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMetaType>
#include <QString>

// The data folders used recently in one main window, the most recent first.
// It starts with the default data folder and only grows: a folder used again
// moves to the front instead of being listed twice. It is kept in memory
// only, for the life of the window's controller.
class KxUrlHistoryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        SelectedRole,
        NativePathRole,
    };

    // One folder: its path with "/" separators and whether the list marks it.
    // Equality and order look at the path alone.
    struct Item
    {
        Item() = default;
        explicit Item(const QString &path, bool selected = false)
            : path(path)
            , selected(selected)
        {
        }

        QString nativePath() const;
        int compare(const Item &other) const;

        bool operator==(const Item &other) const { return compare(other) == 0; }
        bool operator!=(const Item &other) const { return compare(other) != 0; }
        bool operator<(const Item &other) const { return compare(other) < 0; }
        bool operator>(const Item &other) const { return compare(other) > 0; }
        bool operator<=(const Item &other) const { return compare(other) <= 0; }
        bool operator>=(const Item &other) const { return compare(other) >= 0; }

        QString path;
        bool selected = false;
    };

    explicit KxUrlHistoryModel(QObject *parent = nullptr);
    ~KxUrlHistoryModel() override;

    QModelIndex index(int row, int column = 0, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    using QObject::parent;
    Q_INVOKABLE int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Marks one row; the other marks stay.
    Q_INVOKABLE void select(qsizetype index);
    // Marks the first row whose path is exactly `url`, and no other.
    Q_INVOKABLE void selectItem(const QString &url);
    Q_INVOKABLE void clearSelections();
    // The first marked row, -1 without one.
    Q_INVOKABLE qsizetype selectedIndex() const;
    // Puts the folder `url` (native separators accepted) at the front, moving
    // it there when it is listed already, and makes it the only marked row.
    // An empty text changes nothing.
    Q_INVOKABLE void setAsFirstItem(const QString &url);

    // A copy of the first item; an empty item when the list is empty.
    Item first() const;
    void setUrlList(const QList<Item> &list);
    QList<Item> urlList() const { return m_items; }

private:
    bool isRow(qsizetype row) const { return row >= 0 && row < m_items.size(); }
    void reportSelected(qsizetype row);

    QList<Item> m_items;
};

Q_DECLARE_METATYPE(KxUrlHistoryModel::Item)
