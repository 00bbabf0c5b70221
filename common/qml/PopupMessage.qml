import QtQuick
import QtQuick.Controls
import Quilvane.Control

// A short message with an information or caution sign that closes itself
// 10 seconds after it opened, on a click anywhere on it, on Escape and on a
// press outside it. The host sets the text, calls setType(), places the popup
// and opens it.
Popup {
    id: root

    property string text: ""
    property int imageIndex: 0
    property var images: ["qrc:/images/info.svg", "qrc:/images/caution2.svg"]
    property var palette: KxPalette {}

    // 0 or "info": information sign; 1, "warning" or "caution": caution
    // sign. Compared strictly ("1" is neither); anything else keeps the
    // sign shown before.
    function setType(type) {
        if (type === 0 || type === "info")
            root.imageIndex = 0
        else if (type === 1 || type === "warning" || type === "caution")
            root.imageIndex = 1
    }

    modal: false

    contentItem: Row {
        spacing: 8

        Image {
            width: 24
            height: 24
            sourceSize: Qt.size(24, 24)
            source: root.images[root.imageIndex] ?? ""
        }

        KxLabel {
            text: root.text
        }
    }

    background: Rectangle {
        color: root.palette.isDarkTheme ? Qt.rgba(0.3, 0.3, 0.3, 0.8) : Qt.rgba(0.9, 0.9, 0.9, 0.8)
        border.width: 1
        border.color: root.palette.isDarkTheme ? Qt.rgba(1, 1, 1, 0.8) : Qt.rgba(0, 0, 0, 0.8)

        // Under the content, which takes no clicks: a click anywhere closes.
        MouseArea {
            anchors.fill: parent
            onClicked: root.close()
        }
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 120 }
    }

    onOpened: closeTimer.restart()
    onClosed: closeTimer.stop()

    Timer {
        id: closeTimer
        objectName: "closeTimer"
        interval: 10000
        onTriggered: root.close()
    }
}
