import QtQuick
import Main

// The side pane's content item as the root document lays it out: the list
// of the focused date below a 24 px tool bar's place, down to the bottom.
Item {
    id: sideItem

    property alias panel: panel

    width: 260
    height: 480

    KxCurrentSchedule {
        id: panel

        anchors.top: parent.top
        anchors.topMargin: 25
        anchors.bottom: parent.bottom
    }
}
