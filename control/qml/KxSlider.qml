import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quilvane.Control

// The themed horizontal slider: a thin track filled in the accent colour up
// to the handle, and a handle drawn as a disc with a ring, an accent dot and
// a halo that shows while hovered or pressed. Every colour is bound to the
// palette, so a change of the system theme recolours it at once. The
// drawing stays horizontal whatever the orientation.
Slider {
    id: control

    // Declared rather than assigned to the control's own palette: a control
    // copies an assigned palette once and would stop following the system.
    property var palette: KxSystemColors.palette
    // Light text means a dark theme, where the grey parts need more
    // opacity to stand out as much. Only the red channel is looked at.
    readonly property bool lightText: control.palette.text.r > 0.5

    value: 0.25

    background: Rectangle {
        objectName: "track"
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        implicitWidth: 200
        implicitHeight: 4
        width: control.availableWidth
        height: implicitHeight
        radius: 2
        color: KxColor.setAlpha(control.palette.text, control.lightText ? 0.6 : 0.5)

        // Starts at the track's left end also when mirrored, and so always
        // ends under the handle's disc.
        Rectangle {
            objectName: "fill"
            width: control.visualPosition * parent.width - x
            height: parent.height
            radius: 2
            color: control.palette.accent
        }
    }

    handle: Item {
        id: handleRoot

        objectName: "handleRoot"
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        implicitWidth: 20
        implicitHeight: 20

        Rectangle {
            id: circleBase

            objectName: "circleBase"
            anchors.centerIn: parent
            width: handleRoot.width
            height: handleRoot.height
            radius: width / 2
            color: control.palette.base
        }

        Rectangle {
            id: circleBlur

            objectName: "circleBlur"
            anchors.centerIn: parent
            width: 26
            height: 26
            radius: width / 2
            color: KxColor.setAlpha(control.palette.text, control.lightText ? 0.2 : 0.1)
            opacity: 0
        }

        Rectangle {
            id: circleBorder

            objectName: "circleBorder"
            property color borderColor: KxColor.setAlpha(control.palette.text, control.lightText ? 0.7 : 0.6)

            anchors.centerIn: parent
            width: circleBase.width
            height: circleBase.height
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: circleBorder.borderColor
        }

        Rectangle {
            id: circleInner

            objectName: "circleInner"
            anchors.centerIn: parent
            width: 12
            height: 12
            radius: width / 2
            color: control.palette.accent
        }
    }

    states: [
        State {
            name: "hovered"
            // Qt 6.4 reports hovering over a disabled control as well,
            // which takes no input and so shows no halo.
            when: control.hovered && !control.pressed && control.enabled

            PropertyChanges {
                target: circleBlur
                opacity: 1
            }
        },
        State {
            name: "pressed"
            when: control.pressed

            PropertyChanges {
                target: circleBlur
                opacity: 1
            }
            PropertyChanges {
                target: circleBorder
                borderColor: control.palette.accent
            }
            PropertyChanges {
                target: circleInner
                width: 10
                height: 10
            }
        }
    ]

    // The state group takes the best match and, of equal matches, the
    // earlier one: leaving "pressed" for "hovered" takes the first, which
    // lets the ring and the dot snap back while the halo stays.
    transitions: [
        Transition {
            from: "*"
            to: "hovered"

            NumberAnimation {
                target: circleBlur
                property: "opacity"
                duration: 100
            }
        },
        Transition {
            from: "*"
            to: "pressed"

            ParallelAnimation {
                ColorAnimation {
                    target: circleBorder
                    property: "borderColor"
                    duration: 50
                }
                NumberAnimation {
                    target: circleInner
                    properties: "width,height"
                    duration: 100
                }
            }
        },
        Transition {
            from: "pressed"
            to: "*"

            ParallelAnimation {
                NumberAnimation {
                    target: circleInner
                    properties: "width,height"
                    duration: 100
                }
                ColorAnimation {
                    target: circleBorder
                    property: "borderColor"
                    duration: 200
                }
            }
        },
        Transition {
            from: "hovered"
            to: "*"

            NumberAnimation {
                target: circleBlur
                property: "opacity"
                duration: 50
            }
        }
    ]
}
