#include "KxQuickView.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QMoveEvent>
#include <QQmlEngine>

#include "KxFreedMemory.h"
#include "MacEvent.h"

namespace QuilvaneControl {

KxQuickView::KxQuickView(QWindow *parent)
    : QQuickView(parent)
{
}

KxQuickView::KxQuickView(QQmlEngine *engine, QWindow *parent)
    : QQuickView(engine, parent)
{
}

KxQuickView::KxQuickView(const QUrl &source, QWindow *parent)
    : QQuickView(source, parent)
{
}

KxQuickView::KxQuickView(QAnyStringView uri, QAnyStringView typeName, QWindow *parent)
    : QQuickView(parent)
{
    // The module's own imports resolve from the compiled-in tree as well.
    engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    setSource(moduleTypeUrl(uri, typeName));
}

KxQuickView::~KxQuickView()
{
    KxFreedMemory::releaseSoon();
}

QUrl KxQuickView::moduleTypeUrl(QAnyStringView uri, QAnyStringView typeName)
{
    QString path = uri.toString();
    path.replace(QLatin1Char('.'), QLatin1Char('/'));
    return QUrl(QStringLiteral("qrc:/qt/qml/") + path + QStringLiteral("/qml/") + typeName.toString()
                + QStringLiteral(".qml"));
}

bool KxQuickView::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(eventType);
    Q_UNUSED(result);
    const int type = MacEvent::eventType(message);
    if (type != MacEvent::EventTypeLeftMouseDown && type != MacEvent::EventTypeRightMouseDown)
        return false;
    if (MacEvent::isTitleBarPress(type, MacEvent::locationInWindow(message).y(), geometry().height()))
        emit titleBarPressed();
    // The press still goes through Qt's own handling.
    return false;
}

void KxQuickView::moveEvent(QMoveEvent *event)
{
    emit moved(event->oldPos(), event->pos());
}

void KxQuickView::focusOutEvent(QFocusEvent *event)
{
    emit focusOut();
    // The view's own handling takes the active focus from the focused item;
    // without it a text field of an inactive window keeps its cursor and
    // its active-focus look.
    QQuickView::focusOutEvent(event);
}

void KxQuickView::closeEvent(QCloseEvent *event)
{
    emit closed();
    event->accept();
}

} // namespace QuilvaneControl
