#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace QuilvaneControl {

// Clicks a Qt Quick Controls button from QML the way the keyboard does
// (QML singleton KxButtonClicker). Qt 6.4's AbstractButton has no click():
// the buttons' Return key goes through here so that the button runs its own
// press, release, check-state, action and click handling in full.
class KxButtonClicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KxButtonClicker(QObject *parent = nullptr);

    // False, and nothing happens, when `button` is no AbstractButton or is disabled.
    Q_INVOKABLE bool click(QQuickItem *button) const;
};

} // namespace QuilvaneControl
