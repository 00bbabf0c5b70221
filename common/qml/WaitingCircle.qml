import QtQuick
import QtQuick.Controls.Material

// A busy indicator: a ring with two arcs that turns while `running` is true
// and fades out, then hides and stops, when it turns false. Hidden, it costs
// no frames; shown again, it turns from 0 degrees.
Item {
    id: root

    property bool running: true

    width: 32
    height: 32
    visible: root.opacity > 0
    state: root.running ? "shown" : "hidden"

    states: [
        State {
            name: "shown"
            PropertyChanges { target: root; opacity: 1 }
        },
        State {
            name: "hidden"
            PropertyChanges { target: root; opacity: 0 }
        }
    ]

    transitions: Transition {
        NumberAnimation { property: "opacity"; duration: 200; easing.type: Easing.InOutQuad }
    }

    Image {
        id: circle
        objectName: "circle"
        anchors.fill: parent
        sourceSize: Qt.size(root.width, root.height)
        mipmap: true
        source: root.Material.theme === Material.Dark ? "qrc:/images/waiting_circle2_white.svg"
                                                      : "qrc:/images/waiting_circle2_black.svg"

        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.visible
        }
    }
}
