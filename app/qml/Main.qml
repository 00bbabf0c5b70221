import QtQuick
import QtQuick.Controls
import Quilvane.Control
import WoptCommon

// Root document of a main window. For now a plain pane in the window's
// theme that fills the view; the split view with its panes, the dialogs and
// the overlays grow here.
Rectangle {
    id: root

    readonly property bool darkMode: typeof config !== "undefined" && config !== null && config.isDarkTheme
    // The QML main menu where the platform has no native one; null until
    // addMainMenu() has made it.
    property var mainMenu: null
    // True while a dialog, the entry editor or the waiting screen shows:
    // the context menu stays shut then.
    property bool dialogVisibled: false

    function addMainMenu() {
        if (Qt.platform.os === "macos" || Qt.platform.os === "osx" || root.mainMenu)
            return
        root.mainMenu = mainMenuComponent.createObject(root)
    }

    // Pops up the context menu at the pointer, kept on the screen.
    function showContextMenu() {
        if (root.dialogVisibled)
            return
        const rect = kxcmgr.calcContextMenuPosition(kepContextMenu)
        if (rect.width > 0 && rect.height > 0) {
            const point = root.mapFromGlobal(rect.x, rect.y)
            kepContextMenu.width = rect.width
            kepContextMenu.height = rect.height
            kepContextMenu.popup(point)
        } else {
            kepContextMenu.popup()
        }
    }

    color: root.darkMode ? Qt.rgba(0.19, 0.19, 0.19, 1) : "white"

    Component.onCompleted: root.addMainMenu()

    Component {
        id: mainMenuComponent

        KepMainMenu {
            objectName: "mainMenu"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
        }
    }

    KepContextMenu {
        id: kepContextMenu

        objectName: "kepContextMenu"
        popupType: Popup.Window
    }

    Connections {
        target: typeof menuHandler === "undefined" ? null : menuHandler

        function onShowContextMenuRequested() {
            root.showContextMenu()
        }
    }
}
