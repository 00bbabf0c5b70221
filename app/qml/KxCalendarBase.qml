import QtQuick

// The look of every calendar document: one switch, `darkTheme`, and a table
// of colours in a light and a dark variant. Calendar documents derive from
// it; popups that cannot derive from a rectangle hold an unsized instance
// as their colour holder. Everything is a binding, so a theme switch
// recolours whatever reads the table in the same pass.
Rectangle {
    id: base

    property bool darkTheme: false

    // Reserved around their content by the documents that choose to.
    property real leftMargin: 5
    property real topMargin: 5
    property real rightMargin: 5
    property real bottomMargin: 5

    property color borderColorLight: "lightgray"
    property color borderColorDark: Qt.rgba(0.3, 0.3, 0.3, 1)
    property color borderColor: base.darkTheme ? base.borderColorDark : base.borderColorLight

    property color textColorLight: "black"
    property color textColorDark: "white"
    property color textColor: base.darkTheme ? base.textColorDark : base.textColorLight

    property color backgroundColorLight: "white"
    property color backgroundColorDark: Qt.rgba(0.19, 0.19, 0.19, 1)
    property color backgroundColor: base.darkTheme ? base.backgroundColorDark : base.backgroundColorLight

    property color holidayBackgroundColorLight: Qt.rgba(0.97, 0.97, 0.97, 1)
    property color holidayBackgroundColorDark: Qt.rgba(0.21, 0.21, 0.21, 1)
    property color holidayBackgroundColor: base.darkTheme ? base.holidayBackgroundColorDark
                                                          : base.holidayBackgroundColorLight

    property color holidayTextColorLight: "red"
    property color holidayTextColorDark: Qt.rgba(1.0, 0.5, 0.4, 1)
    property color holidayTextColor: base.darkTheme ? base.holidayTextColorDark : base.holidayTextColorLight

    property color saturdayTextColorLight: "blue"
    property color saturdayTextColorDark: Qt.rgba(0.4, 0.5, 1.0, 1)
    property color saturdayTextColor: base.darkTheme ? base.saturdayTextColorDark : base.saturdayTextColorLight

    // The selection tint is weaker on the dark background, the focus mark
    // stronger.
    property color selectedColorLight: Qt.rgba(0.0, 0.6, 1.0, 0.2)
    property color selectedColorDark: Qt.rgba(0.0, 0.6, 1.0, 0.1)
    property color selectedColor: base.darkTheme ? base.selectedColorDark : base.selectedColorLight

    property color focusedMarkColorLight: Qt.rgba(0, 0, 1, 0.5)
    property color focusedMarkColorDark: Qt.rgba(0.5, 0.5, 1, 0.8)
    property color focusedMarkColor: base.darkTheme ? base.focusedMarkColorDark : base.focusedMarkColorLight

    property color paleTextColor: Qt.rgba(base.textColor.r, base.textColor.g, base.textColor.b, 0.5)

    color: base.backgroundColor
}
