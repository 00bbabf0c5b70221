#include "KxAppearance.h"

#include "KxColor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>

namespace QuilvaneControl {

int KxAppearance::colorSchemeOf(const QPalette &palette)
{
    const double text = KxColor::lightnessOf(palette.color(QPalette::Active, QPalette::WindowText));
    const double window = KxColor::lightnessOf(palette.color(QPalette::Active, QPalette::Window));
    return text > window ? Dark : Light;
}

int KxAppearance::colorScheme()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return Unknown;
    return colorSchemeOf(QGuiApplication::palette());
}

KxAppearance *KxAppearance::instance()
{
    static QPointer<KxAppearance> watcher;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!watcher && app)
        watcher = new KxAppearance(app);
    return watcher;
}

KxAppearance::KxAppearance(QObject *parent)
    : QObject(parent)
    , m_scheme(colorScheme())
{
    // The application object is the one receiver of ApplicationPaletteChange
    // that exists whether or not any window is open.
    parent->installEventFilter(this);
}

bool KxAppearance::eventFilter(QObject *watched, QEvent *event)
{
    // Filters on the application object see every event of the program:
    // test the cheap event type first.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == parent()) {
        emit paletteChanged();
        const int scheme = colorScheme();
        if (scheme != m_scheme) {
            m_scheme = scheme;
            emit colorSchemeChanged(scheme);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace QuilvaneControl
