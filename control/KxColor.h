/*
 * Offers QML colour helpers beside the current scheme, which is not stored here: each read asks
 * KxAppearance, whose change signal the constructor passes on so that bindings read again. The
 * dark threshold is the only state.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace QuilvaneControl {

// Colour arithmetic for QML and the application's colour scheme
// (QML singleton KxColor, one instance per engine).
class KxColor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int colorScheme READ colorScheme NOTIFY colorSchemeChanged)
    Q_PROPERTY(double darkThreshold READ darkThreshold WRITE setDarkThreshold
                   NOTIFY darkThresholdChanged)
    Q_PROPERTY(int ColorScheme_Unknown READ colorSchemeUnknown CONSTANT)
    Q_PROPERTY(int ColorScheme_Light READ colorSchemeLight CONSTANT)
    Q_PROPERTY(int ColorScheme_Dark READ colorSchemeDark CONSTANT)

public:
    // Just above the lightness of pure red, (1 + 0) / 2 = 0.5, which therefore falls below it.
    static constexpr double DefaultDarkThreshold = 0.51;

    explicit KxColor(QObject *parent = nullptr);

    int colorScheme() const;
    double darkThreshold() const { return m_darkThreshold; }
    void setDarkThreshold(double threshold);

    // These three numbers repeat KxAppearance::ColorScheme, whose values colorScheme() returns;
    // change both together.
    int colorSchemeUnknown() const { return 0; }
    int colorSchemeLight() const { return 1; }
    int colorSchemeDark() const { return 2; }

    // HSL lightness, 0 to 1.
    static double lightnessOf(const QColor &color);
    Q_INVOKABLE double lightnessFromColor(const QColor &color) const;
    Q_INVOKABLE QColor setAlpha(const QColor &color, double alpha) const;
    // Halves the HSV value: 200 is a percentage divisor.
    Q_INVOKABLE QColor darker(const QColor &color) const;

signals:
    void darkThresholdChanged();
    void colorSchemeChanged(int cs);

private:
    double m_darkThreshold = DefaultDarkThreshold;
};

} // namespace QuilvaneControl
