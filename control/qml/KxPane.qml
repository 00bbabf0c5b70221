import QtQuick
import QtQuick.Controls.Basic
import Quilvane.Control

// A pane in the window colour that takes the focus on click and on Tab.
Pane {
    id: root

    property var palette: KxSystemColors.palette

    focusPolicy: Qt.StrongFocus

    background: Rectangle {
        color: root.palette.window
    }
}
