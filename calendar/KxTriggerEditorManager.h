#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>

#include "KxDefs.h"
#include "KxExecutableInfo.h"
#include "KxExecutableInfoModel.h"

class QAction;
class KxTimeInfo;

Q_MOC_INCLUDE("KxTimeInfo.h")
Q_MOC_INCLUDE(<QAction>)

// Edits the trigger list of the one entry that a window's entry editor
// shows. The list lives in the manager's model while the editor is open;
// every change of its rows is written into the entry at once, without undo,
// so the views follow the editing. When the editor lets go, the manager puts
// back the list the entry had when it was taken and applies the final list
// as one undoable change: one editing session, one undo step (none when the
// list ends as it began).
//
// The trigger property editor works on records the manager hands out
// (openTriggerInfoEditor) and gives back (setModifiedInfo). The manager
// remembers which row each record was copied from by the row's key, not by
// its number, so a record comes back to its own trigger even when rows were
// reordered meanwhile, and never overwrites another one when its row is gone.
class KxTriggerEditorManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(KxExecutableInfoModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(KxTimeInfo *timeInfo READ timeInfo WRITE setTimeInfo NOTIFY timeInfoChanged)

public:
    explicit KxTriggerEditorManager(QObject *parent = nullptr);
    ~KxTriggerEditorManager() override;

    KxExecutableInfoModel *model() const { return m_model; }
    void setModel(KxExecutableInfoModel *model);
    KxTimeInfo *timeInfo() const { return m_timeInfo; }
    void setTimeInfo(KxTimeInfo *timeInfo);
    // The entry's list as it was when the manager took the entry.
    QList<KxExecutableInfo> snapshot() const { return m_snapshot; }
    // The entry's list as it stands becomes the starting point of the
    // session's undo step: called once it is in the file.
    void takeCurrentAsSnapshot();
    // Whether one of the registered objects holds the keyboard focus.
    bool isMenuAvailable() const;

public slots:
    void selectAll();
    void deselectAll();
    bool insertNew(int index = 0);
    bool insertInfo(const KxExecutableInfo &info, int index = 0);
    bool replaceInfo(const KxExecutableInfo &info, int index = 0);
    bool addInfo(const KxExecutableInfo &info);
    bool addNew();
    bool remove();
    void moveUp();
    void moveDown();
    void moveToTop();
    void moveToBottom();
    void openTriggerInfoEditor(bool blank = false);
    void setExecutableInfoList(const QList<KxExecutableInfo> &list);
    void onSelectionCountChanged(int count);
    void onCountChanged(int count);
    void onItemsMoved();
    QAction *getAction(KxDefs::Actions act) const;
    void registerItem(QObject *obj);
    void unregisterItem(QObject *obj);
    int setModifiedInfo(KxExecutableInfo *info, int index = -1, bool deleteAfter = true);
    void setExecutableInfoListFromTimeInfo(const KxTimeInfo *info);
    void applyExecutableInfo(bool undoable = true);

signals:
    void modelChanged();
    void timeInfoChanged();
    void countChanged(int count);
    void selectionCountChanged(int count);
    void itemsMoved();
    void triggerInfoEditorOpenRequested(KxExecutableInfo *info, int index = -1);

private:
    // Which row a handed-out record belongs to: the entry and list it was
    // made for, and the key of the row it was copied from (none for a new
    // record until it is first added).
    struct HandedOut
    {
        QPointer<KxTimeInfo> entry;
        quint64 listGeneration = 0;
        quint64 rowKey = 0;
    };

    void init();
    void createActions();
    void bindActions();
    void bindModel();
    void updateActions(int count, int selectionCount, bool movesOnly);
    void selectAndShow(int row);
    void handOut(KxExecutableInfo *record, quint64 rowKey);
    int takeBackHandedOut(KxExecutableInfo *info, HandedOut &handedOut);

    QPointer<KxExecutableInfoModel> m_model;
    QMap<KxDefs::Actions, QAction *> m_actions;
    QSet<QObject *> m_registered;
    QPointer<KxTimeInfo> m_timeInfo;
    QList<KxExecutableInfo> m_snapshot;
    QHash<const QObject *, HandedOut> m_handedOut;
    // Counts the replacements of the model's whole list (another entry, or
    // another model): a new record is only ever added to the list it was
    // made for.
    quint64 m_listGeneration = 0;
};
