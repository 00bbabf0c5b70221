#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace QuilvaneControl {

// Announces every Tab and Backtab key press in the windows of the items
// registered with it (singleton KxTabKeyHandler), before the window hands
// the key to its focused item, so that a control whose inner item would
// keep the key can move the focus on first.
class KxTabKeyHandler : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KxTabKeyHandler(QObject *parent = nullptr);
    ~KxTabKeyHandler() override;

    Q_INVOKABLE void registerItem(QQuickItem *item);
    Q_INVOKABLE void unregisterItem(QQuickItem *item);
    Q_INVOKABLE QObject *getWindow(QQuickItem *item) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // How many registrations watch `window` now.
    int watchCount(const QQuickWindow *window) const;

signals:
    void tabKeyPressed(QObject *sourceWindow);
    void backtabKeyPressed(QObject *sourceWindow);

private slots:
    void registerWindow(QQuickWindow *window);
    void unregisterWindow(QQuickWindow *window);
    void purgeWindows();

private:
    struct Record
    {
        // The window recorded for the item: its first, followed no further.
        QPointer<QQuickWindow> window;
        // Whether the item holds one entry of the watched windows.
        bool watching = false;
    };

    void watch(QQuickWindow *window);
    void forgetItem(QQuickItem *item);

    // One entry per registration; neither windows nor items are owned, and a
    // destroyed window's entries are purged.
    QList<QPointer<QQuickWindow>> m_watchedWindows;
    QHash<QQuickItem *, Record> m_items;
};

} // namespace QuilvaneControl
