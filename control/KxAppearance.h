#pragma once

#include <QObject>
#include <QPalette>

namespace QuilvaneControl {

// Whether the application looks light or dark. Qt 6.4 has no colour-scheme
// API (QStyleHints::colorScheme arrives in 6.5), so the scheme is derived from
// the application palette: text lighter than the window background means a
// dark appearance. The process-wide instance re-checks it whenever the
// application palette changes and reports real changes only; it also
// announces every change of the application palette, for readers of roles
// that QML's SystemPalette does not carry.
class KxAppearance : public QObject
{
    Q_OBJECT

public:
    // Same numbers as the platform's colour-scheme enumeration.
    enum ColorScheme { Unknown = 0, Light = 1, Dark = 2 };

    // The scheme of the current application palette; Unknown without a GUI application.
    static int colorScheme();
    static int colorSchemeOf(const QPalette &palette);

    // The shared watcher, created on first use as a child of the application;
    // null without a GUI application.
    static KxAppearance *instance();

signals:
    void colorSchemeChanged(int scheme);
    void paletteChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KxAppearance(QObject *parent);

    int m_scheme = Unknown;
};

} // namespace QuilvaneControl
