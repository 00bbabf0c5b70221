import QtQuick
import QtQuick.Controls.Basic
import Quilvane.Control

// The library's check box: a rounded box that fills with the accent colour
// and carries an animated tick, on a halo that shows hover, keyboard focus
// and press.
CheckBox {
    id: control

    property var palette: KxSystemColors.palette
    property color textColor: control.palette.text

    implicitHeight: 26
    focusPolicy: Qt.StrongFocus
    opacity: control.enabled ? 1.0 : 0.3

    // A hover that ends drops the halo at the next turn of the event loop,
    // even while the box keeps the focus; it returns with the next change.
    onHoveredChanged: {
        if (!control.hovered)
            Qt.callLater(circleOuter.resetState)
    }

    indicator: Rectangle {
        id: circleOuter

        function resetState() {
            circleOuter.state = ""
        }

        objectName: "halo"
        implicitWidth: 26
        implicitHeight: 26
        // On whole pixels, and never mirrored.
        x: control.leftPadding
        y: Math.floor(control.height / 2) - Math.floor(circleOuter.height / 2)
        radius: 5
        color: "transparent"
        border.width: 2
        border.color: "transparent"

        Rectangle {
            id: circleMain

            objectName: "box"
            implicitWidth: 20
            implicitHeight: 20
            anchors.centerIn: parent
            radius: 4
            color: "transparent"
            border.width: 2
            border.color: control.palette.symbol

            // Drawn over the box's border: a checked box is a solid square.
            Rectangle {
                id: checkedSquare

                objectName: "fill"
                anchors.fill: parent
                radius: 4
                color: "transparent"

                states: State {
                    name: "checked"
                    when: control.checked

                    PropertyChanges {
                        target: checkedSquare
                        color: control.palette.accent
                    }
                }

                transitions: Transition {
                    from: "checked"

                    ColorAnimation {
                        duration: 100
                        easing.type: Easing.InExpo
                    }
                }
            }

            KxCheckMark {
                objectName: "tick"
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: -0.5
                width: circleMain.width - 2
                height: circleMain.height - 2
                strokeWidth: 2
                checked: control.checked
                // Outside Windows the tick follows the theme; on Windows it
                // contrasts with the fill it stands on.
                color: Qt.platform.os === "windows"
                       ? (KxColor.lightnessFromColor(checkedSquare.color) >= 0.5 ? Qt.rgba(0, 0, 0, 1) : Qt.rgba(1, 1, 1, 1))
                       : (control.palette.isDarkTheme ? Qt.rgba(1, 1, 1, 1) : Qt.rgba(0, 0, 0, 1))
            }
        }

        states: [
            State {
                name: "hovered"
                // The focus within the control's scope, not the active
                // focus: the halo keeps marking the control that the scope's
                // keys will reach while another scope holds the keyboard.
                when: (control.hovered || control.focus) && !control.down && control.enabled

                PropertyChanges {
                    target: circleOuter
                    color: control.palette.symbolHovered
                }
            },
            State {
                name: "down"
                when: control.down && control.enabled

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
