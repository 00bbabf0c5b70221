import QtQuick
import QtQuick.Controls.Basic
import Quilvane.Control

// The themed tool tip: shows a second after it is asked to, hides five
// seconds later, fades in and out.
ToolTip {
    id: root

    property var palette: KxSystemColors.palette
    property int wrapMode: Text.NoWrap
    // Tool tips repeat paths and names from files: plain text, as KxLabel.
    property int textFormat: Text.PlainText

    // Whether the item the tip belongs to is in a window. A tip inside a
    // popup (the entry editor) that is still waiting out its delay when the
    // popup closes under the pointer would open after the popup's items
    // left the window: Qt then has nowhere to open it and warns. It gives
    // up with its item's window instead.
    readonly property bool inWindow: parent !== null && parent.Window.window !== null

    delay: 1000
    timeout: 5000

    onInWindowChanged: {
        if (!inWindow)
            close()
    }

    contentItem: Text {
        text: root.text
        textFormat: root.textFormat
        color: root.palette.buttonText
        wrapMode: root.wrapMode
        font.pixelSize: 12
    }

    background: Rectangle {
        radius: 3
        color: KxColor.setAlpha(root.palette.button, 0.8)
        border.width: 1
        border.color: KxColor.setAlpha(root.palette.frame, 0.8)
    }

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
        }
    }
}
