import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quilvane.Control

// The library's multi-line text field: a Basic-style text area in the
// library's scroll view, inside a rounded frame whose border answers hover
// and focus, with a blinking accent cursor of its own that stays solid
// while a key is held down.
Item {
    id: control

    // Declared rather than assigned to the item's own palette: an item
    // copies an assigned palette once and would stop following the system.
    property var palette: KxSystemColors.palette
    property alias text: edit.text
    property alias wrapMode: edit.wrapMode
    property alias realOnly: edit.readOnly
    property alias placeholderText: edit.placeholderText
    property alias placeholderColor: edit.placeholderTextColor

    implicitWidth: 200
    implicitHeight: 64
    opacity: control.enabled ? 1.0 : 0.3

    Item {
        id: clipItem

        anchors.fill: parent
        clip: true

        HoverHandler {
            id: hoverHandler
        }

        KxScrollView {
            id: scrollView

            objectName: "scrollView"
            anchors.fill: parent
            anchors.rightMargin: 2
            anchors.bottomMargin: 2
            // No content size is set here: a text area in a scroll view
            // sizes the view's content itself, its text plus its padding,
            // and wraps at the view's width. Binding the size to the bare
            // text as well fights that and loops.
            verticalScrollBarTopMargin: 1
            verticalScrollBarBottomMargin: 1
            horizontalScrollBarLeftMargin: 1

            // Reaches over the strip the scroll view leaves free at the
            // right and the bottom, so the frame surrounds the whole field.
            background: Item {
                id: bkRoot

                Rectangle {
                    id: bkg

                    objectName: "frame"
                    anchors.fill: parent
                    anchors.rightMargin: -2
                    anchors.bottomMargin: -2
                    color: control.palette.base
                    radius: 5
                    border.width: 1
                    border.color: control.palette.frame

                    states: [
                        State {
                            name: "hovered"
                            when: hoverHandler.hovered && !edit.activeFocus && control.enabled

                            PropertyChanges {
                                target: bkg
                                border.color: control.palette.buttonText
                            }
                        },
                        State {
                            name: "focus"
                            when: edit.activeFocus

                            PropertyChanges {
                                target: bkg
                                border.color: control.palette.accent
                                border.width: 2
                            }
                        }
                    ]

                    transitions: Transition {
                        ParallelAnimation {
                            ColorAnimation {
                                target: bkg
                                property: "border.color"
                                duration: 100
                            }
                            NumberAnimation {
                                target: bkg
                                property: "border.width"
                                duration: 100
                            }
                        }
                    }
                }
            }

            TextArea {
                id: edit

                // From a key press to the next release: the cursor stays
                // solid while the user types or holds a key down.
                property bool isKeyPressed: false
                property bool cursorShown: edit.activeFocus

                objectName: "edit"
                palette: control.palette
                padding: 7
                focus: true
                readOnly: false
                // Descriptions come from schedule files: never markup.
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                color: control.palette.text

                Keys.onPressed: (event) => {
                    edit.isKeyPressed = true
                    event.accepted = false
                }
                Keys.onReleased: (event) => {
                    edit.isKeyPressed = false
                    event.accepted = false
                }
                onFocusChanged: edit.cursorShown = edit.activeFocus
                onActiveFocusChanged: edit.cursorShown = edit.activeFocus

                // The text edit stretches its cursor delegate to the line's
                // height; the drawn cursor inside keeps its own 16 px,
                // centred on the line.
                cursorDelegate: Item {
                    width: 2

                    Rectangle {
                        id: cursorRect

                        objectName: "cursor"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 2
                        height: 16
                        color: control.palette.accent
                        visible: edit.cursorShown

                        Timer {
                            id: cursorTimer

                            interval: 500
                            repeat: true
                            running: true
                            onTriggered: {
                                if (edit.activeFocus)
                                    edit.cursorShown = edit.isKeyPressed ? true : !edit.cursorShown
                                else
                                    edit.cursorShown = false
                            }
                        }
                    }
                }
            }
        }
    }
}
