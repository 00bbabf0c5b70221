/*
 * Reads single roles from the application palette's active group and builds one KxPalette object
 * that controls can share. The colour getters store nothing: each call asks the current palette
 * again, so a palette change needs only the relayed colorsChanged to make bindings re-read them.
 * The shared palette is made on demand and then kept by this object.
 */
#include "KxSystemColors.h"

#include "KxAppearance.h"
#include "KxColor.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace QuilvaneControl {

namespace {

QColor activeRole(QPalette::ColorRole role)
{
    // Without a QGuiApplication there is no palette to ask, so the result is an invalid colour.
    // The cast also covers a null instance.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    return QGuiApplication::palette().color(QPalette::Active, role);
}

} // namespace

KxSystemColors::KxSystemColors(QObject *parent)
    : QObject(parent)
{
    if (KxAppearance *appearance = KxAppearance::instance())
        connect(appearance, &KxAppearance::paletteChanged, this, &KxSystemColors::colorsChanged);
}

QColor KxSystemColors::accent() const
{
    return activeRole(QPalette::Highlight);
}

QColor KxSystemColors::brightText() const
{
    return activeRole(QPalette::BrightText);
}

QColor KxSystemColors::link() const
{
    return activeRole(QPalette::Link);
}

QColor KxSystemColors::linkVisited() const
{
    return activeRole(QPalette::LinkVisited);
}

QColor KxSystemColors::toolTipBase() const
{
    return activeRole(QPalette::ToolTipBase);
}

QColor KxSystemColors::toolTipText() const
{
    return activeRole(QPalette::ToolTipText);
}

// Each palette is a set of some thirty bindings over a SystemPalette; a
// window holds hundreds of controls, which share this one unless a document
// gives a control a theme of its own.
QObject *KxSystemColors::palette()
{
    if (m_paletteTried)
        return m_palette;
    // Set before anything can fail: the property is CONSTANT, so a first answer of null must stay
    // null. It also stops a nested read during create() from starting a second palette.
    m_paletteTried = true;
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return nullptr;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Quilvane/Control/qml/KxPalette.qml")));
    QObject *made = component.create(engine->rootContext());
    if (!made) {
        qWarning("KxSystemColors: no shared palette: %s", qPrintable(component.errorString()));
        return nullptr;
    }
    made->setParent(this);
    QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
    m_palette = made;
    return m_palette;
}

bool KxSystemColors::isDarkText(const QColor &text, double threshold) const
{
    return isDarkLightness(KxColor::lightnessOf(text), threshold);
}

bool KxSystemColors::isDarkLightness(double lightness, double threshold)
{
    // Half a channel step is about 0.0000076. With a threshold of 0.5, a lightness of 0.500005
    // still counts as equal and gives false, while 0.50001 gives true.
    constexpr double channelRounding = 0.5 / 65535.0;
    return lightness - threshold > channelRounding;
}

} // namespace QuilvaneControl
