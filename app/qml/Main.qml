import QtQuick
import Quilvane.Control
import WoptCommon

// Root document of a main window. For now a plain pane in the window's
// theme that fills the view; the split view with its panes, the dialogs and
// the overlays grow here.
Rectangle {
    id: root

    readonly property bool darkMode: typeof config !== "undefined" && config !== null && config.isDarkTheme

    color: darkMode ? Qt.rgba(0.19, 0.19, 0.19, 1) : "white"
}
