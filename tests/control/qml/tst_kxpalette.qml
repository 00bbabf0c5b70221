import QtQuick
import QtTest
import Quilvane.Control

// The theme every control holds: the system palette role by role, the
// derived colours, and the switch between light and dark, all following a
// change of the application palette while the document stays loaded.
TestCase {
    id: testCase

    name: "KxPalette"
    when: windowShown

    Component {
        id: paletteComponent

        KxPalette {}
    }

    Component {
        id: labelComponent

        KxLabel {
            text: "Label"
        }
    }

    function cleanup() {
        applicationPalette.restore()
        KxColor.darkThreshold = 0.51
    }

    function near(actual, expected) {
        const e = Qt.color(expected)
        return Math.abs(actual.r - e.r) < 0.005 && Math.abs(actual.g - e.g) < 0.005
                && Math.abs(actual.b - e.b) < 0.005 && Math.abs(actual.a - e.a) < 0.005
    }

    function test_darkWhenTextIsLighterThanTheThreshold_data() {
        return [
            { tag: "lightness 0.50", text: Qt.hsla(0, 0, 0.50, 1), threshold: 0.51, dark: false },
            // Equal counts as light, also with the channels' rounding.
            { tag: "lightness 0.51", text: Qt.hsla(0, 0, 0.51, 1), threshold: 0.51, dark: false },
            { tag: "lightness 0.51 from rgb", text: Qt.rgba(0.51, 0.51, 0.51, 1), threshold: 0.51, dark: false },
            { tag: "lightness 0.52", text: Qt.hsla(0, 0, 0.52, 1), threshold: 0.51, dark: true },
            { tag: "8-bit grey 130", text: "#828282", threshold: 0.51, dark: false },
            { tag: "8-bit grey 131", text: "#838383", threshold: 0.51, dark: true },
            { tag: "coloured, lightness 0.6", text: Qt.hsla(0.6, 0.8, 0.6, 1), threshold: 0.51, dark: true },
            { tag: "threshold 0.6, lightness 0.55", text: Qt.hsla(0, 0, 0.55, 1), threshold: 0.6, dark: false },
            { tag: "threshold 0.6, lightness 0.61", text: Qt.hsla(0, 0, 0.61, 1), threshold: 0.6, dark: true },
        ]
    }

    function test_darkWhenTextIsLighterThanTheThreshold(data) {
        const palette = createTemporaryObject(paletteComponent, testCase)
        KxColor.darkThreshold = data.threshold
        applicationPalette.setColors({ "text": data.text })
        compare(palette.isDarkTheme, data.dark)
    }

    function test_flipsWithoutReloading() {
        const label = createTemporaryObject(labelComponent, testCase)
        const palette = label.palette
        applicationPalette.setColors({ "text": Qt.hsla(0, 0, 0.51, 1), "buttonText": "black" })
        compare(palette.isDarkTheme, false)
        verify(near(palette.symbol, Qt.rgba(0.51, 0.51, 0.51, 0.6)))
        verify(near(palette.pressed, Qt.rgba(0, 0, 0, 0.12)))

        applicationPalette.setColors({ "text": Qt.hsla(0, 0, 0.52, 1) })
        compare(label.palette, palette)
        compare(palette.isDarkTheme, true)
        verify(near(label.color, Qt.rgba(0.52, 0.52, 0.52, 1)))
        verify(near(palette.symbol, Qt.rgba(0.52, 0.52, 0.52, 0.7)))
        verify(near(palette.pressed, Qt.rgba(0, 0, 0, 0.20)))

        // A threshold moved past the text turns the theme back.
        KxColor.darkThreshold = 0.53
        compare(palette.isDarkTheme, false)
    }

    function test_derivedColours_data() {
        return [
            {
                tag: "light, black text",
                text: "black", buttonText: "black", dark: false,
                pressed: Qt.rgba(0, 0, 0, 0.12), hovered: Qt.rgba(0, 0, 0, 0.05),
                focused: Qt.rgba(0, 0, 0, 0.02), selected: Qt.rgba(0, 0, 0, 0.10),
                frame: Qt.hsla(0, 0, 0.65, 1), symbol: Qt.rgba(0, 0, 0, 0.6),
                symbolHovered: Qt.rgba(0, 0, 0, 0.06), symbolPressed: Qt.rgba(0, 0, 0, 0.1),
            },
            {
                tag: "dark, white text",
                text: "white", buttonText: "white", dark: true,
                pressed: Qt.rgba(1, 1, 1, 0.20), hovered: Qt.rgba(1, 1, 1, 0.10),
                focused: Qt.rgba(1, 1, 1, 0.07), selected: Qt.rgba(1, 1, 1, 0.10),
                frame: Qt.hsla(0, 0, 0.35, 1), symbol: Qt.rgba(1, 1, 1, 0.7),
                symbolHovered: Qt.rgba(1, 1, 1, 0.15), symbolPressed: Qt.rgba(1, 1, 1, 0.25),
            },
            {
                // The frame keeps the button text's hue and saturation.
                tag: "light, blue-grey button text",
                text: "black", buttonText: Qt.hsla(0.6, 0.5, 0.4, 1), dark: false,
                pressed: Qt.hsla(0.6, 0.5, 0.4, 0.12), hovered: Qt.hsla(0.6, 0.5, 0.4, 0.05),
                focused: Qt.hsla(0.6, 0.5, 0.4, 0.02), selected: Qt.hsla(0.6, 0.5, 0.4, 0.10),
                frame: Qt.hsla(0.6, 0.5, 0.66, 1), symbol: Qt.rgba(0, 0, 0, 0.6),
                symbolHovered: Qt.rgba(0, 0, 0, 0.06), symbolPressed: Qt.rgba(0, 0, 0, 0.1),
            },
            {
                // Overlays scale the button text's own alpha; symbols set
                // theirs outright; the frame keeps the source's alpha.
                tag: "light, translucent text",
                text: Qt.rgba(0, 0, 0, 0.5), buttonText: Qt.rgba(0, 0, 0, 0.5), dark: false,
                pressed: Qt.rgba(0, 0, 0, 0.06), hovered: Qt.rgba(0, 0, 0, 0.025),
                focused: Qt.rgba(0, 0, 0, 0.01), selected: Qt.rgba(0, 0, 0, 0.05),
                frame: Qt.hsla(0, 0, 0.65, 0.5), symbol: Qt.rgba(0, 0, 0, 0.6),
                symbolHovered: Qt.rgba(0, 0, 0, 0.06), symbolPressed: Qt.rgba(0, 0, 0, 0.1),
            },
            {
                // A light button text on a light theme cannot be lightened
                // past white.
                tag: "light, pale button text",
                text: "black", buttonText: Qt.hsla(0, 0, 0.8, 1), dark: false,
                pressed: Qt.hsla(0, 0, 0.8, 0.12), hovered: Qt.hsla(0, 0, 0.8, 0.05),
                focused: Qt.hsla(0, 0, 0.8, 0.02), selected: Qt.hsla(0, 0, 0.8, 0.10),
                frame: Qt.hsla(0, 0, 1, 1), symbol: Qt.rgba(0, 0, 0, 0.6),
                symbolHovered: Qt.rgba(0, 0, 0, 0.06), symbolPressed: Qt.rgba(0, 0, 0, 0.1),
            },
        ]
    }

    function test_derivedColours(data) {
        const palette = createTemporaryObject(paletteComponent, testCase)
        applicationPalette.setColors({ "text": data.text, "buttonText": data.buttonText })
        compare(palette.isDarkTheme, data.dark)
        for (const role of ["pressed", "hovered", "focused", "selected", "frame", "symbol",
                            "symbolHovered", "symbolPressed"]) {
            verify(near(palette[role], data[role]), role + " is " + palette[role] + ", " + Qt.color(data[role])
                   + " expected")
        }
    }

    function test_systemRoles_data() {
        const roles = ["alternateBase", "base", "brightText", "button", "buttonText", "dark", "highlight",
                       "highlightedText", "light", "link", "linkVisited", "mid", "midlight", "placeholderText",
                       "shadow", "text", "toolTipBase", "toolTipText", "window", "windowText"]
        const rows = roles.map(role => ({ tag: role, role: role, source: role }))
        // Qt 6.4 has no accent role; the highlight stands in for it, as in
        // later Qt versions by default.
        rows.push({ tag: "accent", role: "accent", source: "highlight" })
        rows.push({ tag: "menuBase", role: "menuBase", source: "window" })
        return rows
    }

    function test_systemRoles(data) {
        const palette = createTemporaryObject(paletteComponent, testCase)
        const colours = {}
        colours[data.source] = "#123456"
        applicationPalette.setColors(colours)
        verify(near(palette[data.role], "#123456"), data.role + " is " + palette[data.role])
        if (data.role !== "accent" && data.role !== "menuBase") {
            // Set on the palette as a whole: every colour group has it.
            verify(near(palette.disabled[data.role], "#123456"))
            verify(near(palette.inactive[data.role], "#123456"))
        }
    }
}
