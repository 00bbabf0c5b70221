#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class KxMainWindow;

// The open main windows of the process, in the order they joined. Each main
// window builds its Window menu from it; the list owns none of them.
class KxWindowList : public QObject
{
    Q_OBJECT

public:
    static KxWindowList *instance();

    QList<KxMainWindow *> list() const { return m_windows; }
    int count() const { return int(m_windows.size()); }
    bool contains(const KxMainWindow *window) const;
    // The listed window that was active last, the one the user worked in;
    // the one listed last when none of them has been active. Null when none
    // is listed.
    KxMainWindow *frontWindow() const;

    // A window's name in Window menus: its title without " - " and the
    // product name, the unsaved-changes marker included.
    static QString getName(const KxMainWindow *window);

public slots:
    void append(const KxMainWindow *window);
    void remove(const KxMainWindow *window);

signals:
    void appended(const KxMainWindow *window);
    void removed(const KxMainWindow *window);
    void titleChanged(const KxMainWindow *window);
    void activationChanged(const KxMainWindow *window);

private:
    KxWindowList() = default;

    QList<KxMainWindow *> m_windows;
    QHash<const KxMainWindow *, QList<QMetaObject::Connection>> m_connections;
    // The listed windows that have been active, the one active last at the
    // end.
    QList<const KxMainWindow *> m_activated;
};
