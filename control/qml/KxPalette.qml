import QtQuick
import Quilvane.Control

// The library's theme: the system palette role by role, plus the overlay,
// frame and symbol colours the controls derive from it and whether the
// system theme is dark. Roles are set on the palette as a whole, so they
// apply to the active, inactive and disabled groups alike. Qt 6.4's
// SystemPalette lacks some roles (accent among them): KxSystemColors reads
// those from the application palette and follows its changes.
Palette {
    id: root

    property var sPalette: SystemPalette {
        colorGroup: SystemPalette.Active
    }

    // Dark when the system text is light: its lightness above the threshold.
    property bool isDarkTheme: KxSystemColors.isDarkText(root.sPalette.text, KxColor.darkThreshold)
    property color accent: KxSystemColors.accent
    property color menuBase: root.sPalette.window
    property color pressed: root.scaledAlpha(root.buttonText, root.isDarkTheme ? 0.20 : 0.12)
    property color hovered: root.scaledAlpha(root.buttonText, root.isDarkTheme ? 0.10 : 0.05)
    property color focused: root.scaledAlpha(root.buttonText, root.isDarkTheme ? 0.07 : 0.02)
    property color selected: root.scaledAlpha(root.buttonText, 0.10)
    property color frame: root.frameOf(root.buttonText, root.isDarkTheme)
    property color symbol: KxColor.setAlpha(root.text, root.isDarkTheme ? 0.7 : 0.6)
    property color symbolHovered: KxColor.setAlpha(root.text, root.isDarkTheme ? 0.15 : 0.06)
    property color symbolPressed: KxColor.setAlpha(root.text, root.isDarkTheme ? 0.25 : 0.1)

    function scaledAlpha(color: color, factor: real): color {
        return Qt.rgba(color.r, color.g, color.b, color.a * factor)
    }

    // A frame line: the button text darkened to 35 % of its lightness on a
    // dark theme, lightened by 65 % on a light one (black becomes a mid grey
    // of lightness 0.65).
    function frameOf(color: color, dark: bool): color {
        const lightness = KxColor.lightnessFromColor(color)
        const framed = dark ? lightness * 0.35 : (lightness > 0 ? lightness * 1.65 : 0.65)
        return Qt.hsla(color.hslHue, color.hslSaturation, Math.min(framed, 1), color.a)
    }

    alternateBase: root.sPalette.alternateBase
    base: root.sPalette.base
    brightText: KxSystemColors.brightText
    button: root.sPalette.button
    buttonText: root.sPalette.buttonText
    dark: root.sPalette.dark
    highlight: root.sPalette.highlight
    highlightedText: root.sPalette.highlightedText
    light: root.sPalette.light
    link: KxSystemColors.link
    linkVisited: KxSystemColors.linkVisited
    mid: root.sPalette.mid
    midlight: root.sPalette.midlight
    placeholderText: root.sPalette.placeholderText
    shadow: root.sPalette.shadow
    text: root.sPalette.text
    toolTipBase: KxSystemColors.toolTipBase
    toolTipText: KxSystemColors.toolTipText
    window: root.sPalette.window
    windowText: root.sPalette.windowText
}
