import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quilvane.Control

// Every palette-driven control of the library on one page, in the window
// colour of the current palette, for looking at in a light and a dark theme.
Rectangle {
    id: root

    property var palette: KxPalette {}

    width: 800
    height: 560
    color: root.palette.window

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        KxLabel {
            text: root.palette.isDarkTheme ? "Dark theme" : "Light theme"
            font.bold: true
        }
        KxSepalator {}

        RowLayout {
            spacing: 12

            KxButton {
                text: "Push"
            }
            KxButton {
                text: "Browse"
                icon.source: "qrc:/Quilvane/Control/images/folder.svg"
            }
            KxButton {
                text: "Right"
                iconRight: true
                icon.source: "qrc:/Quilvane/Control/images/select_file.svg"
            }
            KxButton {
                text: "Under"
                display: AbstractButton.TextUnderIcon
                implicitHeight: 52
                icon.source: "qrc:/Quilvane/Control/images/folder.svg"
            }
            KxButton {
                text: "Flat"
                flat: true
            }
            KxButton {
                // The pressed colour is translucent: a shadow would show
                // through it.
                text: "Pressed"
                pressedColorOverNormal: true
                shadowEnabled: false
            }
            KxButton {
                text: "Disabled"
                enabled: false
            }
        }

        RowLayout {
            spacing: 8

            KxToolButton {
                icon.source: "qrc:/Quilvane/Control/images/cross.svg"
            }
            KxToolButton {
                icon.source: "qrc:/Quilvane/Control/images/semi-transparent.svg"
                frameEnabled: true
            }
            KxToolButton {
                text: "Tool"
                frameEnabled: true
            }
            Row {
                spacing: 2

                KxToolButton {
                    text: "Day"
                    radioType: true
                }
                KxToolButton {
                    text: "Week"
                    radioType: true
                    checked: true
                }
                KxToolButton {
                    text: "Month"
                    radioType: true
                }
            }
            ExButton {}
        }

        RowLayout {
            spacing: 12

            KxCheckBox {
                text: "Unchecked"
            }
            KxCheckBox {
                text: "Checked"
                checked: true
            }
            KxCheckBox {
                text: "Disabled"
                checked: true
                enabled: false
            }
            KxRadioButton {
                text: "Light"
                // The halo of the focus within the page.
                focus: true
            }
            KxRadioButton {
                text: "Dark"
                checked: true
            }
            KxRadioButton {
                text: "System"
            }
        }

        RowLayout {
            spacing: 12

            Repeater {
                model: [45, 135, 225, 315]

                KxArrowIcon {
                    required property real modelData

                    direction: modelData
                    lineWidth: 2
                }
            }
            KxArrowIcon {
                width: 9
                height: 12
                direction: toLower
            }
            KxCheckMark {
                checked: true
            }
            KxCheckMark {
                width: 18
                height: 18
                strokeWidth: 2
                checked: true
            }
            KxSpinner {}
            KxSpinner {
                Layout.preferredWidth: 200
                Layout.preferredHeight: 100
                strokeWidth: 5
                topText: "Top line"
                centerText: "Importing..."
                bottomText: "Bottom line"
                backgroundBorderWidth: 1
            }
            Item {
                Layout.preferredWidth: 120
                Layout.preferredHeight: 80

                KxShadow {
                    anchors.fill: face
                    anchors.margins: -10
                    cornerRadius: 2
                }
                Rectangle {
                    id: face

                    anchors.centerIn: parent
                    width: 90
                    height: 50
                    radius: 4
                    color: root.palette.button
                }
            }
        }

        RowLayout {
            spacing: 12

            // A handle placed on its own, in the theme of the system.
            KxScrollBarHandle {
                active: true
                implicitHeight: 24
            }
            // A row held for dragging, with its arrows up and down.
            KxListViewDelegate {
                name: "Held row"
                index: 1
                selected: false
                held: true
                view: QtObject {
                    property real width: 240
                    property var model: QtObject {
                        property int count: 3
                    }
                }
            }
        }

        KxMessageArea {
            Layout.fillWidth: true
            shown: true
            text: "A warning message in the warning colour."
        }
        KxMessageArea {
            Layout.fillWidth: true
            shown: true
            type: "info"
            text: "An information message in the text colour."
        }

        KxPane {
            Layout.fillWidth: true
            Layout.fillHeight: true

            KxLabel {
                text: "A pane in the window colour; a tool tip stays open beside the button above."
            }
        }

        KxButton {
            id: tipped

            text: "With tool tip"

            KxToolTip {
                x: tipped.width + 8
                y: 4
                delay: 0
                timeout: -1
                visible: true
                text: "Tool tip text"
            }
        }
    }
}
