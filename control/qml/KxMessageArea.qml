import QtQuick
import Quilvane.Control

// A one-message line that slides open and shut: while shown it is as high
// as its wrapped message, otherwise it takes no height at all. Warnings are
// red.
Rectangle {
    id: root

    property bool shown: false
    property alias text: message.text
    property var palette: KxSystemColors.palette
    // "warning" in any letter case colours the message as a warning.
    property string type: "warning"
    property alias wrapMode: message.wrapMode

    color: "transparent"
    clip: true
    implicitWidth: 240
    implicitHeight: 0

    KxLabel {
        id: message

        objectName: "message"
        anchors.bottom: parent.bottom
        width: root.width
        text: qsTr("Any Messages....")
        wrapMode: Text.WordWrap
        color: root.type.toLowerCase() === "warning"
               ? (root.palette.isDarkTheme ? Qt.rgba(1, 0.3, 0.3, 1) : "red")
               : root.palette.text
    }

    states: State {
        name: "shown"
        when: root.shown

        PropertyChanges {
            target: root
            implicitHeight: message.height
        }
    }

    // The message sits at the bottom of a clipping area: growing the area
    // slides it down into view.
    transitions: Transition {
        NumberAnimation {
            property: "implicitHeight"
            duration: 200
        }
    }
}
