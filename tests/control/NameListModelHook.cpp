// A concrete selectable list model of plain names for the Quick Tests of the
// list view: QML type NameListModel in module KxTest 1.0, filled by its
// `names` property. Its notifications are counted for the tests.

#include <QQmlEngine>
#include <QtQml/qqml.h>

#include "KxListModel.h"
#include "KxQuickTest.h"

namespace {

// Keeps two records side by side: the moves asked of the model and the itemsMoved signals the base
// class sent, so a test can tell a request from its effect.
class NameListModel : public QuilvaneControl::KxListModel
{
    Q_OBJECT
    Q_PROPERTY(QStringList names READ allNames WRITE setNames)
    Q_PROPERTY(int itemsMovedCount MEMBER m_itemsMoved NOTIFY itemsMovedCountChanged)
    Q_PROPERTY(QStringList moves MEMBER m_moves NOTIFY movesChanged)

public:
    explicit NameListModel(QObject *parent = nullptr)
        : KxListModel(parent)
    {
        connect(this, &KxListModel::itemsMoved, this, [this] {
            ++m_itemsMoved;
            emit itemsMovedCountChanged();
        });
    }

    QStringList allNames() const { return names(); }
    void setNames(const QStringList &rows)
    {
        // The list is exchanged between the two reset calls, so that attached views discard what
        // they knew of the old rows.
        beginResetModel();
        names() = rows;
        endResetModel();
        // Sent after the reset, when rowCount() already gives the new number, and on each
        // assignment, even if the number is unchanged.
        emit countChanged(rowCount());
    }

    void move(int source, int destination, int count) override
    {
        // Recorded before the base class acts, whatever it then does; move(2, 0, 1) adds "2>0",
        // without the count.
        m_moves.append(QStringLiteral("%1>%2").arg(source).arg(destination));
        emit movesChanged();
        KxListModel::move(source, destination, count);
    }

signals:
    void itemsMovedCountChanged();
    void movesChanged();

protected:
    void rawDataMove(qint64 from, qint64 to) override { KxListModel::rawDataMove(from, to); }
    void rawDataRemove(qint64 index, qint64 count) override { KxListModel::rawDataRemove(index, count); }
    void rawDataInsert(qint64 index, qint64 count) override { KxListModel::rawDataInsert(index, count); }

private:
    int m_itemsMoved = 0;
    QStringList m_moves;
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *) {
    // The hook may run for several engines but QML types are registered per process, so the static
    // local registers once.
    static const int type = qmlRegisterType<NameListModel>("KxTest", 1, 0, "NameListModel");
    Q_UNUSED(type)
});

} // namespace

#include "NameListModelHook.moc"
