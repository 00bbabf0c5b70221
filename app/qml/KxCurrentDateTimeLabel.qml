import QtQuick
import Quilvane.Control

// Today's date and the current time in a small frame, refreshed every
// second from the first tick on.
Rectangle {
    id: root

    property var palette: KxPalette {}

    implicitWidth: label.implicitWidth + 2
    implicitHeight: label.implicitHeight + 2
    color: "transparent"
    radius: 3
    border.width: 1
    border.color: root.palette.frame

    Component.onCompleted: refreshTimer.start()

    KxLabel {
        id: label

        objectName: "label"
        anchors.centerIn: parent
        font.pixelSize: 10
        opacity: 0.7
        padding: 3
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
    }

    Timer {
        id: refreshTimer

        interval: 1000
        repeat: true
        onTriggered: {
            if (typeof kxcmgr !== "undefined" && kxcmgr)
                label.text = kxcmgr.todayString() + " " + kxcmgr.currentTimeString()
        }
    }

    HoverHandler {
        id: hover
    }

    KxToolTip {
        visible: hover.hovered
        text: qsTr("Now (System Date & Time)")
    }
}
