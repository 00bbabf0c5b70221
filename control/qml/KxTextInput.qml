import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quilvane.Control

// A bare one-line input: no background, only a thin border that fades to
// `focusedBorderColor` while the input has the focus. Its text takes the
// pixel size of the library's labels.
TextInput {
    id: root

    property var palette: KxSystemColors.palette
    property color borderColor: "transparent"
    property color focusedBorderColor: "gray"
    property bool hovered: false

    color: root.palette.text
    selectionColor: root.palette.highlight
    selectedTextColor: root.palette.highlightedText
    verticalAlignment: TextInput.AlignVCenter
    padding: 3
    font.pixelSize: fontSource.font.pixelSize

    states: State {
        name: "focused"
        when: root.focus
        PropertyChanges {
            root.borderColor: root.focusedBorderColor
        }
    }

    transitions: Transition {
        ColorAnimation {
            property: "borderColor"
            duration: 200
        }
    }

    // Never shown: it only lends its font size, the size of a label.
    Label {
        id: fontSource

        visible: false
        height: 0
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        hoverEnabled: true
        // Presses and releases go on to the input for the cursor and the
        // selection; this area only follows the pointer.
        onPressed: mouse => {
            mouseArea.cursorShape = Qt.IBeamCursor
            mouse.accepted = false
        }
        onReleased: mouse => mouse.accepted = false
        onEntered: {
            root.hovered = true
            if (root.focus)
                mouseArea.cursorShape = Qt.IBeamCursor
        }
        onExited: {
            root.hovered = false
            mouseArea.cursorShape = Qt.ArrowCursor
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: root.borderColor
        radius: 2
    }
}
