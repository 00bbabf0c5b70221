/*
 * Walks from a QML item through its context to the engine and adds the image provider there unless
 * one is already registered under that identifier.
 */
#include "KxImageManager.h"

#include "KxImageProvider.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

namespace QuilvaneControl {

KxImageManager::KxImageManager(QObject *parent)
    : QObject(parent)
{
}

bool KxImageManager::init(QQuickItem *item)
{
    QQmlContext *context = item ? qmlContext(item) : nullptr;
    QQmlEngine *engine = context ? context->engine() : nullptr;
    if (!engine)
        return false;
    const QString id = QString::fromLatin1(ProviderId);
    // Keeps repeated calls from replacing it.
    if (!engine->imageProvider(id))
        engine->addImageProvider(id, new KxImageProvider); // the engine owns it
    return true;
}

} // namespace QuilvaneControl
