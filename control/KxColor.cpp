#include "KxColor.h"

#include "KxAppearance.h"

#include <QtMath>

namespace QuilvaneControl {

KxColor::KxColor(QObject *parent)
    : QObject(parent)
{
    if (KxAppearance *appearance = KxAppearance::instance())
        connect(appearance, &KxAppearance::colorSchemeChanged, this, &KxColor::colorSchemeChanged);
}

int KxColor::colorScheme() const
{
    return KxAppearance::colorScheme();
}

void KxColor::setDarkThreshold(double threshold)
{
    if (qFuzzyCompare(threshold, m_darkThreshold))
        return;
    m_darkThreshold = threshold;
    emit darkThresholdChanged();
}

double KxColor::lightnessOf(const QColor &color)
{
    // From the red, green and blue fractions rather than QColor's HSL form,
    // which rounds to 1/65535 and would put pure red a hair above 0.5.
    const QColor rgb = color.toRgb();
    const double red = rgb.redF();
    const double green = rgb.greenF();
    const double blue = rgb.blueF();
    return (qMax(red, qMax(green, blue)) + qMin(red, qMin(green, blue))) / 2.0;
}

double KxColor::lightnessFromColor(const QColor &color) const
{
    return lightnessOf(color);
}

QColor KxColor::setAlpha(const QColor &color, double alpha) const
{
    QColor result = color;
    result.setAlphaF(float(alpha));
    return result;
}

QColor KxColor::darker(const QColor &color) const
{
    return color.darker(200);
}

} // namespace QuilvaneControl
