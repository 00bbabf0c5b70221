#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMap>
#include <QStringList>

class QMimeData;

namespace QuilvaneControl {

// A list model that keeps a per-row selection beside its rows and offers the
// selection and reordering operations of the library's list view. Storage
// is left to a subclass through the three raw operations; the base's own
// bodies act on a plain list of names that a subclass of names can call.
//
// The selection is held by row number: insertRows() and removeRows() do not
// renumber it, the operations that insert or remove on the user's behalf
// reset or trim it themselves. Every row and count that arrives from QML is
// checked, so no operation reaches the stored lists out of range.
class KxListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int selectionCount READ selectionCount NOTIFY selectionCountChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        SelectedRole,
    };

    static constexpr char MimeType[] = "application/x-kxlistmodel";

    explicit KxListModel(QObject *parent = nullptr);
    ~KxListModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent) const override;
    Q_INVOKABLE int rowCount() const { return rowCount(QModelIndex()); }
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role) const override;
    Q_INVOKABLE bool insertRows(int row, int count, const QModelIndex &parent) override;
    Q_INVOKABLE bool removeRows(int row, int count, const QModelIndex &parent) override;
    Q_INVOKABLE virtual bool moveRow(const QModelIndex &sourceParent, int sourceRow,
                                     const QModelIndex &destinationParent, int destinationChild);
    Q_INVOKABLE bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                              const QModelIndex &destinationParent, int destinationChild) override;
    Q_INVOKABLE QHash<int, QByteArray> roleNames() const override;
    Q_INVOKABLE Qt::ItemFlags flags(const QModelIndex &index) const override;
    Q_INVOKABLE Qt::DropActions supportedDropActions() const override;
    Q_INVOKABLE QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Q_INVOKABLE QStringList mimeTypes() const override;

    Q_INVOKABLE void changeCurrentIndex(int index);
    Q_INVOKABLE virtual void move(int source, int destination, int count);
    Q_INVOKABLE void move(int source, int destination) { move(source, destination, 1); }
    Q_INVOKABLE virtual int lastSelectedIndex() const;
    Q_INVOKABLE virtual void setSelection(int index);
    Q_INVOKABLE virtual void changeSelectionRange(int index);
    Q_INVOKABLE virtual QMap<int, bool> clearAllSelections(bool withoutEmit);
    Q_INVOKABLE QMap<int, bool> clearAllSelections() { return clearAllSelections(false); }
    Q_INVOKABLE virtual void addSelection(int index);
    Q_INVOKABLE virtual void removeSelection(int index);
    Q_INVOKABLE virtual bool isSelected(int index) const;
    Q_INVOKABLE virtual void selectAll();
    Q_INVOKABLE virtual bool removeSelectedItems();
    Q_INVOKABLE virtual bool insertNew(int index, const QStringList &data);
    Q_INVOKABLE virtual void moveUp(int num);
    Q_INVOKABLE void moveUp() { moveUp(1); }
    Q_INVOKABLE virtual void moveDown(int num);
    Q_INVOKABLE void moveDown() { moveDown(1); }
    Q_INVOKABLE virtual void moveToTop();
    Q_INVOKABLE virtual void moveToBottom();
    Q_INVOKABLE virtual int minimumSelectionIndex() const;
    Q_INVOKABLE virtual int maximumSelectionIndex() const;
    Q_INVOKABLE void forceEmitItemsMovedSignal();

    virtual QString dataName(int row) const;
    virtual bool dataSelected(int row) const;
    virtual int selectionCount() const;
    int count() const { return rowCount(); }

    // The rows in the order they became selected; the last is the anchor.
    QList<int> selectionOrder() const { return m_selectionOrder; }

signals:
    void countChanged(int count);
    void selectionCountChanged(int count);
    void currentIndexChangeRequested(int index);
    void itemsMoved();

protected:
    // Storage operations, called between the matching begin and end
    // notifications with rows already checked; they never touch the
    // selection. The bodies act on the base's name list.
    //
    // The row at `from` ends at `to`, the rows between shift toward `from`.
    virtual void rawDataMove(qint64 from, qint64 to) = 0;
    // Removes `count` rows starting at `index`.
    virtual void rawDataRemove(qint64 index, qint64 count) = 0;
    // Inserts exactly `count` rows at `index`, filled from the front of the
    // staging list as far as it reaches; the staging list ends empty.
    virtual void rawDataInsert(qint64 index, qint64 count) = 0;

    // Inserts `count` rows at `row` through insertRows() and selects them,
    // the first as anchor; `roles` are the roles announced as changed.
    virtual bool insertStagingItems(int row, int count, const QList<int> &roles);

    QStringList &names() { return m_names; }
    const QStringList &names() const { return m_names; }
    QStringList &stagingNames() { return m_staging; }

private:
    bool isRow(int row) const { return row >= 0 && row < rowCount(); }
    void emitSelectedChanged(int row);
    void beginMoveOne(int from, int to);

    QStringList m_names;
    QStringList m_staging;
    QList<int> m_selectionOrder;
    QMap<int, bool> m_selection;
};

} // namespace QuilvaneControl
