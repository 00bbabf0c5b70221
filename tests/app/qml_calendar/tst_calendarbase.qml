import QtQuick
import QtTest
import Main

// The colour table of the calendars: the themed colours in both variants,
// the pale text colour derived from the text colour, and the switch's
// default. The table is independent of the document's own bindings.
TestCase {
    id: testCase

    name: "CalendarBase"

    KxCalendarBase {
        id: unbound
    }

    KxCalendarBase {
        id: themed

        width: 100
        height: 100
        darkTheme: false

        // A colour holder as the popups keep one: no size, nothing drawn.
        KxCalendarBase {
            id: holder

            objectName: "holder"
        }
    }

    function test_colours_data() {
        return [
            { tag: "border", name: "borderColor", light: "#d3d3d3", dark: Qt.rgba(0.3, 0.3, 0.3, 1) },
            { tag: "text", name: "textColor", light: "#000000", dark: "#ffffff" },
            { tag: "background", name: "backgroundColor", light: "#ffffff", dark: Qt.rgba(0.19, 0.19, 0.19, 1) },
            { tag: "holiday background", name: "holidayBackgroundColor",
              light: Qt.rgba(0.97, 0.97, 0.97, 1), dark: Qt.rgba(0.21, 0.21, 0.21, 1) },
            { tag: "holiday text", name: "holidayTextColor", light: "#ff0000", dark: Qt.rgba(1.0, 0.5, 0.4, 1) },
            { tag: "saturday text", name: "saturdayTextColor", light: "#0000ff", dark: Qt.rgba(0.4, 0.5, 1.0, 1) },
            { tag: "selected", name: "selectedColor",
              light: Qt.rgba(0.0, 0.6, 1.0, 0.2), dark: Qt.rgba(0.0, 0.6, 1.0, 0.1) },
            { tag: "focused mark", name: "focusedMarkColor",
              light: Qt.rgba(0, 0, 1, 0.5), dark: Qt.rgba(0.5, 0.5, 1, 0.8) },
            { tag: "pale text", name: "paleTextColor", light: Qt.rgba(0, 0, 0, 0.5), dark: Qt.rgba(1, 1, 1, 0.5) }
        ]
    }

    function test_colours(data) {
        themed.darkTheme = false
        verify(Qt.colorEqual(themed[data.name], data.light), "light " + themed[data.name])
        verify(Qt.colorEqual(unbound[data.name], data.light), "unbound " + unbound[data.name])
        themed.darkTheme = true
        verify(Qt.colorEqual(themed[data.name], data.dark), "dark " + themed[data.name])
        themed.darkTheme = false
        verify(Qt.colorEqual(themed[data.name], data.light))
    }

    function test_fillAndMargins() {
        themed.darkTheme = true
        verify(Qt.colorEqual(themed.color, Qt.rgba(0.19, 0.19, 0.19, 1)))
        themed.darkTheme = false
        verify(Qt.colorEqual(themed.color, "white"))
        compare([themed.leftMargin, themed.topMargin, themed.rightMargin, themed.bottomMargin], [5, 5, 5, 5])
        compare(holder.width, 0)
        compare(holder.height, 0)
    }

    // The pale colour keeps whatever text colour is in force, at half alpha.
    function test_paleTextFollowsTheTextColour() {
        themed.textColorLight = "#336699"
        verify(Qt.colorEqual(themed.paleTextColor, Qt.rgba(0x33 / 255, 0x66 / 255, 0x99 / 255, 0.5)))
        themed.textColorLight = "black"
    }
}
