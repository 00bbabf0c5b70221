#pragma once

#include <QList>

#include "KxExecutableInfo.h"
#include "KxListModel.h"

// The trigger programs of the entry being edited, one row a program, in the
// entry's order. The base keeps the selection and does the moves; this
// class stores the records and answers their roles.
//
// Every row carries a key that stays with its record through moves and is
// never reused, so that an editor that took a copy of a row can find that
// row again after the list was reordered, or learn that it is gone.
class KxExecutableInfoModel : public QuilvaneControl::KxListModel
{
    Q_OBJECT

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        SelectedRole,
        LocalizedNameRole,
        PathRole,
        ArgsRole,
        DescriptionRole,
        InnerFunctionRole,
        MultipleRole,
    };

    explicit KxExecutableInfoModel(QObject *parent = nullptr);
    ~KxExecutableInfoModel() override;

    Q_INVOKABLE int rowCount(const QModelIndex &parent) const override;
    Q_INVOKABLE int rowCount() const { return rowCount(QModelIndex()); }
    Q_INVOKABLE QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Q_INVOKABLE QHash<int, QByteArray> roleNames() const override;

    // Inserts copies of `data` at `index` and makes them the selection.
    Q_INVOKABLE bool insertNew(int index, const QList<KxExecutableInfo> &data);
    // Overwrites the record at `index`; the selection stays.
    Q_INVOKABLE bool replace(int index, const KxExecutableInfo &data);

    QList<KxExecutableInfo> executableInfoList() const { return m_records; }
    // Replaces every record, unless `list` equals them record by record.
    void setExecutableInfoList(const QList<KxExecutableInfo> &list);
    void clearExecutableInfoList();
    // The stored record of `index`, valid until the list next changes.
    KxExecutableInfo *getInfo(int index);

    // The key of the record at `row`, 0 for a row that does not exist.
    quint64 rowKey(int row) const;
    // The row whose record has `key`, -1 when none has.
    int rowOfKey(quint64 key) const;

signals:
    void executableInfoListChanged();

protected:
    void rawDataMove(qint64 from, qint64 to) override;
    void rawDataRemove(qint64 row, qint64 count) override;
    void rawDataInsert(qint64 row, qint64 count) override;

private:
    bool isRow(qint64 row) const { return row >= 0 && row < m_records.size(); }
    void replaceAll(const QList<KxExecutableInfo> &list);
    quint64 newKey() { return ++m_lastKey; }

    QList<KxExecutableInfo> m_records;
    QList<quint64> m_keys;
    QList<KxExecutableInfo> m_staged;
    quint64 m_lastKey = 0;
};
