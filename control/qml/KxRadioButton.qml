import QtQuick
import QtQuick.Controls.Basic
import Quilvane.Control

// The library's radio button: a ring whose accent dot grows when checked
// and shrinks when cleared, on a round halo that shows hover, keyboard
// focus and press. Sister of KxCheckBox.
RadioButton {
    id: control

    property var palette: KxSystemColors.palette
    property color textColor: control.palette.text

    implicitHeight: 26
    focusPolicy: Qt.StrongFocus
    opacity: control.enabled ? 1.0 : 0.3

    // As in the check box: a hover that ends drops the halo at the next turn
    // of the event loop, even while the button keeps the focus.
    onHoveredChanged: {
        if (!control.hovered)
            Qt.callLater(circleOuter.resetState)
    }

    indicator: Rectangle {
        id: circleOuter

        // The ring is the label's colour at alpha 0.6; on Windows a light
        // label gets 0.7.
        readonly property color ringColor: Qt.rgba(control.textColor.r, control.textColor.g, control.textColor.b,
                                                   Qt.platform.os === "windows" && control.textColor.r > 0.5 ? 0.7 : 0.6)

        function resetState() {
            circleOuter.state = ""
        }

        objectName: "halo"
        implicitWidth: 26
        implicitHeight: 26
        // Never mirrored; unlike the check box, not rounded to whole pixels.
        x: control.leftPadding
        y: control.height / 2 - circleOuter.height / 2
        radius: 13
        color: "transparent"
        border.width: 2
        border.color: "transparent"

        Rectangle {
            id: circleMain

            objectName: "ring"
            implicitWidth: 20
            implicitHeight: 20
            x: (circleOuter.width - circleMain.width) / 2
            y: (circleOuter.height - circleMain.height) / 2
            radius: 10
            color: "transparent"
            border.width: 2
            border.color: circleOuter.ringColor

            Rectangle {
                id: circleInner

                objectName: "dot"
                x: (circleMain.width - circleInner.width) / 2
                y: (circleMain.height - circleInner.height) / 2
                width: 0
                height: 0
                radius: circleInner.width / 2
                color: control.palette.accent

                states: State {
                    name: "checked"
                    when: control.checked

                    PropertyChanges {
                        target: circleInner
                        width: circleMain.width * 0.6
                        height: circleMain.height * 0.6
                    }
                }

                transitions: Transition {
                    NumberAnimation {
                        properties: "width,height"
                        duration: 100
                    }
                }
            }
        }

        states: [
            State {
                name: "hovered"
                // The focus within the control's scope, not the active
                // focus: the halo keeps marking the control that the scope's
                // keys will reach while another scope holds the keyboard.
                when: (control.hovered || control.focus) && control.enabled && !control.down

                PropertyChanges {
                    target: circleOuter
                    color: control.palette.symbolHovered
                }
            },
            State {
                name: "down"
                when: control.down

                PropertyChanges {
                    target: circleOuter
                    color: control.palette.symbolPressed
                }
                PropertyChanges {
                    target: circleMain
                    border.color: control.palette.accent
                }
            }
        ]

        transitions: Transition {
            ColorAnimation {
                properties: "color,border.color"
                duration: 50
            }
        }
    }

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.textColor
        verticalAlignment: Text.AlignVCenter
        leftPadding: control.indicator.width + control.spacing
        elide: Text.ElideNone
        wrapMode: Text.NoWrap
    }
}
