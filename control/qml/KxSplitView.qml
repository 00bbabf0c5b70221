import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Quilvane.Control

// The themed split view: a thin, nearly invisible handle that shows the
// split cursor of the view's orientation while hovered.
SplitView {
    id: control

    property var palette: KxSystemColors.palette

    orientation: Qt.Horizontal

    handle: Rectangle {
        id: handle

        readonly property bool horizontal: control.orientation === Qt.Horizontal
        readonly property bool hovered: T.SplitHandle.hovered

        objectName: "splitHandle"
        color: "transparent"
        implicitWidth: handle.horizontal ? 6 : control.width
        implicitHeight: handle.horizontal ? control.height : 6

        onHoveredChanged: {
            if (handle.hovered)
                KxCursorShape.setShape(handle.horizontal ? Qt.SplitHCursor : Qt.SplitVCursor)
            else
                KxCursorShape.restoreShape()
        }
        // A handle that goes while hovered takes its cursor with it.
        Component.onDestruction: {
            if (handle.hovered)
                KxCursorShape.restoreShape()
        }

        Rectangle {
            anchors.centerIn: parent
            width: handle.horizontal ? 1 : parent.width
            height: handle.horizontal ? parent.height : 1
            color: control.palette.frame
        }
    }
}
