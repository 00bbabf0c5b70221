#pragma once

#include <QAnyStringView>
#include <QQuickView>

#include "IKxWindowHandler.h"

namespace QuilvaneControl {

// A QML view window that tells other parts of the program when the user
// presses in its native title bar, when it moves, when it loses the keyboard
// focus and when it closes (the combo-box manager closes or carries open
// list windows on the first three).
class KxQuickView : public QQuickView, public IKxWindowHandler
{
    Q_OBJECT
    Q_INTERFACES(QuilvaneControl::IKxWindowHandler)

public:
    explicit KxQuickView(QWindow *parent = nullptr);
    KxQuickView(QQmlEngine *engine, QWindow *parent);
    KxQuickView(const QUrl &source, QWindow *parent = nullptr);
    // Qt 6.4's view cannot load by module and type name: the document is
    // loaded from where every module of the program compiles its documents
    // in, "qrc:/qt/qml/<uri, dots as slashes>/qml/<type>.qml".
    KxQuickView(QAnyStringView uri, QAnyStringView typeName, QWindow *parent = nullptr);
    ~KxQuickView() override;

    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
    void moveEvent(QMoveEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

signals:
    void titleBarPressed() override;
    void moved(const QPoint &oldPos, const QPoint &pos) override;
    void focusOut() override;
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    static QUrl moduleTypeUrl(QAnyStringView uri, QAnyStringView typeName);
};

} // namespace QuilvaneControl
