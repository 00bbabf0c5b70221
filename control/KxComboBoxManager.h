#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace QuilvaneControl {

// Collects, for every combo box of a QML engine (singleton CbManager), the
// events of other windows that must close or move an open list window: the
// title-bar presses, moves and focus losses of the quick views that hold
// combo boxes, and the focus loss of the list window shown now. It decides
// nothing: each combo box reacts to the signals.
class KxComboBoxManager : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CbManager)
    QML_SINGLETON
    Q_PROPERTY(QQuickWindow *popupWindow READ popupWindow WRITE setPopupWindow NOTIFY popupWindowChanged FINAL)

public:
    explicit KxComboBoxManager(QObject *parent = nullptr);
    ~KxComboBoxManager() override;

    QQuickWindow *popupWindow() const { return m_popupWindow; }
    void setPopupWindow(QQuickWindow *window);

    Q_INVOKABLE void registerWindowForItem(const QQuickItem *item);

    bool eventFilter(QObject *watched, QEvent *event) override;

    QList<QObject *> connectedWindows() const { return m_connectedWindows; }
    QList<const QQuickItem *> pendingItems() const { return m_pendingItems; }

signals:
    void popupWindowChanged();
    void popupWindowLostFocus(QQuickWindow *win);
    void windowTitleBarPressed();
    void windowMoved(QPoint oldPos, QPoint pos);
    void windowFocusOut();

public slots:
    void registerWindow(QQuickWindow *window);

private:
    QPointer<QQuickWindow> m_popupWindow;
    QList<QObject *> m_connectedWindows;
    QList<const QQuickItem *> m_pendingItems;
};

} // namespace QuilvaneControl
