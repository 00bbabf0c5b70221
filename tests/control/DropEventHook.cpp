// Drags from outside the program for the Quick Tests: the singleton
// DropEvents in module KxTest 1.0 sends the window the drag-enter, move,
// leave and drop events a drag from the platform's file browser brings,
// carrying the given MIME data. Qt Quick's own Drag attached type cannot:
// its internal drags carry no data.

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqml.h>

#include <memory>

#include "KxQuickTest.h"

namespace {

class DropEvents : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Enters `item` at (x, y) with `formats` (MIME type to text); true when
    // the item accepted the drag.
    Q_INVOKABLE bool enter(QQuickItem *item, qreal x, qreal y, const QVariantMap &formats)
    {
        if (!item || !item->window())
            return false;
        m_window = item->window();
        m_mime = std::make_unique<QMimeData>();
        for (auto it = formats.cbegin(); it != formats.cend(); ++it)
            m_mime->setData(it.key(), it.value().toString().toUtf8());
        m_position = item->mapToScene(QPointF(x, y)).toPoint();
        QDragEnterEvent enterEvent(m_position, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, m_mime.get(),
                                   Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &enterEvent);
        QDragMoveEvent moveEvent(m_position, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, m_mime.get(),
                                 Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &moveEvent);
        return moveEvent.isAccepted();
    }

    Q_INVOKABLE void leave()
    {
        if (!m_window)
            return;
        QDragLeaveEvent event;
        QCoreApplication::sendEvent(m_window, &event);
    }

    Q_INVOKABLE bool drop()
    {
        if (!m_window || !m_mime)
            return false;
        QDropEvent event(m_position, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, m_mime.get(),
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &event);
        return event.isAccepted();
    }

private:
    QPointer<QQuickWindow> m_window;
    std::unique_ptr<QMimeData> m_mime;
    QPoint m_position;
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *) {
    static const int type = qmlRegisterSingletonType<DropEvents>(
        "KxTest", 1, 0, "DropEvents", [](QQmlEngine *, QJSEngine *) -> QObject * { return new DropEvents; });
    Q_UNUSED(type)
});

} // namespace

#include "DropEventHook.moc"
