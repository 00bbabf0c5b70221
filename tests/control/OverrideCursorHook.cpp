// Lets Quick Tests read the application's override cursor: the context
// property `overrideCursor` in every engine of the run.

#include <QCursor>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>

#include "KxQuickTest.h"

namespace {

class OverrideCursor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The shape on top of the stack, -1 without an override cursor.
    Q_INVOKABLE int shape() const
    {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        return cursor ? int(cursor->shape()) : -1;
    }

    Q_INVOKABLE void clear() const
    {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("overrideCursor"), new OverrideCursor(engine));
});

} // namespace

#include "OverrideCursorHook.moc"
