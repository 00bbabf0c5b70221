#include "KxQmlEngine.h"

#include "KxImageManager.h"
#include "KxImageProvider.h"

#include <QQmlEngine>

namespace KxQmlEngine {

void prepare(QQmlEngine *engine)
{
    if (!engine)
        return;
    // Qt 6.4 engines do not search the compiled-in tree by themselves.
    const QString modules = QStringLiteral("qrc:/qt/qml");
    if (!engine->importPathList().contains(modules))
        engine->addImportPath(modules);
    const QString provider = QString::fromLatin1(QuilvaneControl::KxImageManager::ProviderId);
    if (!engine->imageProvider(provider))
        engine->addImageProvider(provider, new QuilvaneControl::KxImageProvider); // the engine owns it
}

} // namespace KxQmlEngine
