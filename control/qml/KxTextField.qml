import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quilvane.Control

// The library's one-line text field: a rounded frame that follows hover and
// focus, a thick blinking cursor in the accent colour, and a context menu
// with the editing actions to which the field's user may append items.
TextField {
    id: control

    property var palette: KxSystemColors.palette
    property bool isDarkTheme: control.palette.isDarkTheme
    property bool isKeyPressed: false
    property var additionalMenuItems: []
    property var addedMenuItems: []
    property real menuHeightExtend: 8
    property bool textOverFlow: textMetrics.advanceWidth > control.width - (control.leftPadding + control.rightPadding)

    function clearAdditionalMenuItems() {
        const items = control.addedMenuItems
        for (let i = 0; i < items.length; ++i)
            menu.removeItem(items[i])
        control.addedMenuItems = []
        sepalator.visible = false
    }

    implicitWidth: 128
    implicitHeight: 32
    leftPadding: 12
    rightPadding: 12
    color: control.palette.buttonText
    placeholderTextColor: control.palette.placeholderText
    opacity: control.enabled ? 1.0 : 0.3

    onAdditionalMenuItemsChanged: {
        control.clearAdditionalMenuItems()
        const items = control.additionalMenuItems
        if (items && items.length > 0) {
            sepalator.visible = true
            const added = []
            for (let i = 0; i < items.length; ++i) {
                menu.addItem(items[i])
                added.push(items[i])
            }
            control.addedMenuItems = added
        }
        let height = 0
        for (let i = 0; i < menu.count; ++i)
            height += menu.itemAt(i).implicitHeight
        menu.menuHeight = height
    }

    // Neither handler accepts the key: typing and editing go on as usual.
    Keys.onPressed: event => {
        control.isKeyPressed = true
        event.accepted = false
    }
    Keys.onReleased: event => {
        control.isKeyPressed = false
        event.accepted = false
    }

    TextMetrics {
        id: textMetrics

        font: control.font
        text: control.text
    }

    cursorDelegate: Rectangle {
        id: cursor

        objectName: "cursor"
        width: 2
        height: 16
        color: control.palette.accent
        visible: control.activeFocus

        Connections {
            target: control

            function onFocusChanged() {
                cursor.visible = control.activeFocus
            }
        }

        // Lit for as long as a key is held, blinking otherwise.
        Timer {
            interval: 500
            repeat: true
            running: true
            onTriggered: {
                if (control.activeFocus)
                    cursor.visible = control.isKeyPressed ? true : !cursor.visible
                else
                    cursor.visible = false
            }
        }
    }

    background: Item {
        Rectangle {
            id: frame

            objectName: "frame"
            width: parent.width
            height: parent.height
            border.width: 1
            border.color: control.palette.frame
            radius: 5
            color: control.palette.base
        }
    }

    states: [
        State {
            name: "hovered"
            when: control.hovered && !control.activeFocus && control.enabled
            PropertyChanges {
                frame.border.color: control.palette.buttonText
                frame.border.width: 1
            }
        },
        State {
            name: "focus"
            when: control.activeFocus
            PropertyChanges {
                frame.border.color: control.palette.accent
                frame.border.width: 2
            }
        }
    ]

    transitions: Transition {
        ColorAnimation {
            target: frame
            property: "border.color"
            duration: 100
            easing.type: Easing.Linear
        }
        NumberAnimation {
            target: frame
            property: "border.width"
            duration: 100
            easing.type: Easing.Linear
        }
    }

    // Right clicks only; the left button reaches the field untouched.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.IBeamCursor
        onClicked: mouse => menu.popup(mouse.x, mouse.y)
    }

    // The actions hold their keys only while the menu is open: a key typed
    // in another item must never edit this field. The field's own keys
    // serve it while it has the focus.
    KxMenu {
        id: menu

        objectName: "contextMenu"
        labelWidthExtendHasShortCut: 64
        onVisibleChanged: {
            if (menu.visible)
                menu.implicitHeight = menu.menuHeight + control.menuHeightExtend
        }

        Action {
            text: qsTr("Undo")
            enabled: menu.visible && control.canUndo
            shortcut: StandardKey.Undo
            onTriggered: control.undo()
        }
        Action {
            text: qsTr("Redo")
            enabled: menu.visible && control.canRedo
            shortcut: StandardKey.Redo
            onTriggered: control.redo()
        }
        Action {
            text: qsTr("Cut")
            enabled: menu.visible && control.selectedText !== ""
            shortcut: StandardKey.Cut
            onTriggered: control.cut()
        }
        Action {
            text: qsTr("Copy")
            enabled: menu.visible && control.selectedText !== ""
            shortcut: StandardKey.Copy
            onTriggered: control.copy()
        }
        Action {
            text: qsTr("Paste")
            enabled: menu.visible && control.canPaste
            shortcut: StandardKey.Paste
            onTriggered: control.paste()
        }
        KxMenuSepalator {
            id: sepalator

            visible: false
        }
    }
}
