#pragma once

#include <QObject>
#include <QPointer>

class KxCalendarManager;

// The find engine of one window: it searches the slot container the main
// view shows. The controller makes one the first time its find window opens
// and keeps it, so the options outlive the window.
class KxSearcher : public QObject
{
    Q_OBJECT

public:
    explicit KxSearcher(QObject *parent = nullptr);
    // The controller becomes both parent and the manager searched.
    explicit KxSearcher(KxCalendarManager *manager);

    KxCalendarManager *manager() const;

private:
    QPointer<QObject> m_manager;
};
