import QtQuick
import Quilvane.Control

// A one-pixel line across its parent with room below it.
Item {
    id: root

    property var palette: KxSystemColors.palette
    property real leftPadding: 0
    property real rightPadding: 0
    property real topPadding: 0
    property real bottomPadding: 9

    width: root.parent ? root.parent.width : 0
    height: root.topPadding + root.bottomPadding

    Rectangle {
        objectName: "line"
        x: root.leftPadding
        y: root.topPadding
        width: root.width - root.leftPadding - root.rightPadding
        height: 1
        color: root.palette.frame
    }
}
