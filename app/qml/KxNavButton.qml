import QtQuick
import QtQuick.Controls
import Quilvane.Control

// A framed "Next" button with an arrow on the side of its direction
// ("right" or "left").
ToolButton {
    id: root

    property string direction: "right"
    readonly property string colorWord: typeof config !== "undefined" && config && config.isDarkTheme
                                        ? "white" : "black"

    width: 120
    text: qsTr("Next")

    background: Rectangle {
        radius: 3
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(0.5, 0.5, 0.5, 0.5)
    }

    contentItem: Row {
        spacing: 5
        leftPadding: 5
        rightPadding: 5

        Image {
            objectName: "leftImage"
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            sourceSize: Qt.size(16, 16)
            visible: root.direction === "left"
            source: root.direction === "left" ? "qrc:/images/less_than_" + root.colorWord + ".svg" : ""
        }

        KxLabel {
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - 2 * 16 - 20
            horizontalAlignment: Text.AlignHCenter
            text: root.text
        }

        Image {
            objectName: "rightImage"
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            sourceSize: Qt.size(16, 16)
            visible: root.direction === "right"
            source: root.direction === "right" ? "qrc:/images/grater_than_" + root.colorWord + ".svg" : ""
        }
    }
}
