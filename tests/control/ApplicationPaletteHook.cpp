// Lets Quick Tests change the application palette the way a switch of the
// system's appearance does, and put it back: the context property
// `applicationPalette` in every engine of the run.

#include <QColor>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QPalette>
#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantMap>

#include "KxQuickTest.h"

namespace {

class ApplicationPalette : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Sets roles named as in QML ("text", "buttonText", ...) on every
    // colour group, in one change of the application palette.
    Q_INVOKABLE bool setColors(const QVariantMap &roles)
    {
        const QMetaEnum names = QMetaEnum::fromType<QPalette::ColorRole>();
        QPalette palette = QGuiApplication::palette();
        for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
            QString key = it.key();
            key[0] = key.at(0).toUpper();
            bool known = false;
            const int role = names.keyToValue(key.toLatin1().constData(), &known);
            if (!known) {
                qWarning("no palette role %s", qPrintable(it.key()));
                return false;
            }
            palette.setColor(QPalette::ColorRole(role), it.value().value<QColor>());
        }
        QGuiApplication::setPalette(palette);
        return true;
    }

    Q_INVOKABLE void restore() { QGuiApplication::setPalette(original()); }

    static const QPalette &original()
    {
        static const QPalette palette = QGuiApplication::palette();
        return palette;
    }
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) {
    ApplicationPalette::original();
    engine->rootContext()->setContextProperty(QStringLiteral("applicationPalette"),
                                              new ApplicationPalette(engine));
});

} // namespace

#include "ApplicationPaletteHook.moc"
