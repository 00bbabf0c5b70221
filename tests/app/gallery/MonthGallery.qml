import QtQuick
import Main
import Quilvane.Control

// The month side view as a main window shows it, and beside it a month grid
// list with its own headers (buttons and frames on, pages side by side), for
// screenshots in each theme. The root stands in for the root document: its
// dark mode follows the system's appearance here, as the root document's
// follows the settings.
Rectangle {
    id: rootItem

    property var palette: KxPalette {}
    property bool darkMode: rootItem.palette.isDarkTheme

    width: 760
    height: 880
    color: rootItem.darkMode ? "#202020" : "#e8e8e8"

    KxCalendarArea {
        objectName: "area"
        x: 10
        y: 10
        width: 300
        height: 860
    }

    // The list does not clip its pages; its host does.
    Item {
        x: 330
        y: 10
        width: 420
        height: 420
        clip: true

        KxMonthCalendar2 {
            objectName: "grid"
            anchors.fill: parent
            darkTheme: rootItem.darkMode
        }
    }
}
