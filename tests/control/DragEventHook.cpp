// Lets Quick Tests drag data from outside the program over an item and drop
// it there: the context property `dragSender` in every engine of the run.
// The events go to the item's window, as the platform's drag and drop would
// send them, so they take the window's own way to the drop areas.

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QVariantMap>

#include <memory>

#include "KxQuickTest.h"

namespace {

class DragSender : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // `data` holds "urls" (URL texts), "text" and "formats" (MIME type to
    // text) in any mix. Answers whether the window accepted the drag.
    Q_INVOKABLE bool enter(QQuickItem *item, qreal x, qreal y, const QVariantMap &data)
    {
        if (!item || !item->window())
            return false;
        m_mimeData = std::make_unique<QMimeData>();
        if (data.contains(QStringLiteral("urls"))) {
            QList<QUrl> urls;
            const QStringList texts = data.value(QStringLiteral("urls")).toStringList();
            for (const QString &text : texts)
                urls.append(QUrl(text));
            m_mimeData->setUrls(urls);
        }
        if (data.contains(QStringLiteral("text")))
            m_mimeData->setText(data.value(QStringLiteral("text")).toString());
        const QVariantMap formats = data.value(QStringLiteral("formats")).toMap();
        for (auto it = formats.cbegin(); it != formats.cend(); ++it)
            m_mimeData->setData(it.key(), it.value().toString().toUtf8());
        QDragEnterEvent event(scenePoint(item, x, y), Qt::CopyAction | Qt::MoveAction, m_mimeData.get(),
                              Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(item->window(), &event);
        return event.isAccepted();
    }

    Q_INVOKABLE bool move(QQuickItem *item, qreal x, qreal y)
    {
        if (!item || !item->window() || !m_mimeData)
            return false;
        QDragMoveEvent event(scenePoint(item, x, y), Qt::CopyAction | Qt::MoveAction, m_mimeData.get(),
                             Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(item->window(), &event);
        return event.isAccepted();
    }

    Q_INVOKABLE void leave(QQuickItem *item)
    {
        if (!item || !item->window())
            return;
        QDragLeaveEvent event;
        QCoreApplication::sendEvent(item->window(), &event);
        m_mimeData.reset();
    }

    Q_INVOKABLE bool drop(QQuickItem *item, qreal x, qreal y)
    {
        if (!item || !item->window() || !m_mimeData)
            return false;
        QDropEvent event(QPointF(scenePoint(item, x, y)), Qt::CopyAction | Qt::MoveAction, m_mimeData.get(),
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(item->window(), &event);
        m_mimeData.reset();
        return event.isAccepted();
    }

private:
    static QPoint scenePoint(QQuickItem *item, qreal x, qreal y)
    {
        return item->mapToScene(QPointF(x, y)).toPoint();
    }

    std::unique_ptr<QMimeData> m_mimeData;
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("dragSender"), new DragSender(engine));
});

} // namespace

#include "DragEventHook.moc"
