import QtQuick
import QtQuick.Controls.Basic
import Quilvane.Control
import KxHoliday

// The module's own stand-alone frame: the Edit page in a stack, following a
// facade given as the context property `manager` (its theme and its view's
// size). No window of the program shows it.
Rectangle {
    id: root

    readonly property var hostManager: typeof manager !== "undefined" ? manager : null
    property bool isDark: root.hostManager ? root.hostManager.isDarkTheme : false
    property var palette: KxPalette {}

    width: 640
    height: 480
    color: root.palette.window

    Connections {
        target: root.hostManager

        function onViewWidthChanged(width) {
            root.width = width
        }

        function onViewHeightChanged(height) {
            root.height = height
        }
    }

    StackView {
        id: stack

        anchors.fill: parent
        initialItem: KxEditHoliday {
            headerEnabled: true
        }
    }
}
