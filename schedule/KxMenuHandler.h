#pragma once

#include <QAction>
#include <QMap>
#include <QObject>
#include <QString>

#include "KxDefs.h"

// Hands a main window's menu actions to its QML side (context property
// "menuHandler"), so that QML menus and tool buttons mirror the texts,
// shortcuts and states of the native menu bar and trigger the same code, and
// relays the window's request to show the QML context menu.
class KxMenuHandler : public QObject
{
    Q_OBJECT

public:
    explicit KxMenuHandler(QObject *parent = nullptr);

    // The map belongs to the main window, which outlives this handler.
    void setMenuActions(QMap<KxDefs::Actions, QAction *> *actions);
    QMap<KxDefs::Actions, QAction *> *menuActions() const;

    // Null without a map, for an id without an action, or for a null entry.
    Q_INVOKABLE QAction *getAction(KxDefs::Actions actionType);
    Q_INVOKABLE void setChecked(bool checked);
    Q_INVOKABLE void showContextMenu();
    Q_INVOKABLE void printMessage(const QString &msg);

signals:
    void showContextMenuRequested();

private:
    QMap<KxDefs::Actions, QAction *> *m_actions = nullptr;
    QAction *m_checkableAction = nullptr;
};
