#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace QuilvaneControl {

// The roles of the application palette that Qt 6.4's SystemPalette leaves
// out (accent, link, visited link, bright text, the tool-tip colours), read
// from the palette's active group and announced again whenever the
// application palette changes (QML singleton KxSystemColors, one instance per
// engine). KxPalette takes these roles from here and the others from its
// SystemPalette.
class KxSystemColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor accent READ accent NOTIFY colorsChanged)
    Q_PROPERTY(QColor brightText READ brightText NOTIFY colorsChanged)
    Q_PROPERTY(QColor link READ link NOTIFY colorsChanged)
    Q_PROPERTY(QColor linkVisited READ linkVisited NOTIFY colorsChanged)
    Q_PROPERTY(QColor toolTipBase READ toolTipBase NOTIFY colorsChanged)
    Q_PROPERTY(QColor toolTipText READ toolTipText NOTIFY colorsChanged)
    // One KxPalette for every control of the engine that follows the system
    // rather than a theme of its own; made on first use. Null outside an
    // engine.
    Q_PROPERTY(QObject *palette READ palette CONSTANT)

public:
    explicit KxSystemColors(QObject *parent = nullptr);

    // QPalette has no accent role before Qt 6.6, whose accent defaults to
    // the highlight colour: the highlight stands in for it.
    QColor accent() const;
    QColor brightText() const;
    QColor link() const;
    QColor linkVisited() const;
    QColor toolTipBase() const;
    QColor toolTipText() const;
    QObject *palette();

    // Whether text of this colour marks a dark theme: its HSL lightness lies
    // above the threshold. A colour keeps its channels to 1/65535, which can
    // move a lightness meant to equal the threshold by up to half a step
    // either way; such a colour counts as equal, and equal is light.
    Q_INVOKABLE bool isDarkText(const QColor &text, double threshold) const;
    static bool isDarkLightness(double lightness, double threshold);

signals:
    void colorsChanged();

private:
    QObject *m_palette = nullptr;
    bool m_paletteTried = false;
};

} // namespace QuilvaneControl
