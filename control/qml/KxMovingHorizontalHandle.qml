import QtQuick
import Quilvane.Control

// A 3 px grip under (or over) controlItem. Until the mouse first hovers it,
// it follows the item; from then on the item follows the grip, which can be
// dragged away from the item to make it taller, never smaller than it was
// when the grip attached.
Item {
    id: root

    readonly property int placeTop: 1
    readonly property int placeBottom: 2
    readonly property int placeLeft: 4
    readonly property int placeRight: 8
    property int place: root.placeBottom
    property var controlItem: null
    property bool isAttached: false
    property real initialY: 0
    property real initialContentHeight: 32

    readonly property color lineColor: KxColor.setAlpha(root.palette.text, 0.8)

    function attach() {
        if (root.isAttached || !root.controlItem)
            return
        root.isAttached = true
        root.anchors.top = undefined
        root.anchors.bottom = undefined
        root.initialY = root.y
        if (root.place === root.placeBottom) {
            root.controlItem.anchors.bottom = root.top
            root.controlItem.anchors.bottomMargin = 1
        } else if (root.place === root.placeTop) {
            root.initialContentHeight = root.controlItem.height
            root.controlItem.anchors.top = root.bottom
            root.controlItem.anchors.topMargin = 1
        }
    }

    implicitHeight: 3
    height: 3
    anchors.left: root.controlItem ? root.controlItem.left : undefined
    anchors.right: root.controlItem ? root.controlItem.right : undefined
    anchors.top: root.controlItem && root.place === root.placeBottom ? root.controlItem.bottom : undefined
    anchors.topMargin: 1
    anchors.bottom: root.controlItem && root.place === root.placeTop ? root.controlItem.top : undefined
    anchors.bottomMargin: 1

    onYChanged: {
        if (root.isAttached && root.controlItem)
            root.controlItem.height = root.initialContentHeight + (root.initialY - root.y)
    }

    Rectangle {
        objectName: "bar"
        anchors.fill: parent
        anchors.leftMargin: 5
        anchors.rightMargin: 5
        color: root.palette.base
        radius: 1.5

        Rectangle {
            id: centreLine

            anchors.centerIn: parent
            width: 2
            height: 1
            radius: 0.5
            color: root.lineColor
        }

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: centreLine.left
            anchors.rightMargin: 5
            width: 24
            height: 1
            radius: 0.5
            color: root.lineColor
        }

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: centreLine.right
            anchors.leftMargin: 5
            width: 24
            height: 1
            radius: 0.5
            color: root.lineColor
        }
    }

    HoverHandler {
        id: hoverHandler

        cursorShape: Qt.SplitVCursor
        onHoveredChanged: {
            if (hoverHandler.hovered)
                root.attach()
        }
    }

    DragHandler {
        objectName: "dragHandler"
        target: root
        xAxis.enabled: false
        yAxis.minimum: root.place === root.placeTop ? -32000 : root.initialY
        yAxis.maximum: root.place === root.placeTop ? root.initialY : 32000
        enabled: root.isAttached
    }
}
