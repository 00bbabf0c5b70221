import QtQuick
import QtQuick.Controls
import Main

// The window's side of the entry editor: the root item `rootItem` the
// editor's history list keeps to, and the one editor, made and opened as the
// root document makes and opens it (non-modal, in the overlay, closing on
// Escape and on a press outside).
Item {
    id: rootItem

    property alias editor: editor
    property var manager: kxcmgr
    property bool darkMode: false

    function openEditor(entry, withoutTimeMode) {
        editor.parent = Overlay.overlay
        editor.timeInfo = entry
        editor.withoutTimeMode = !!withoutTimeMode
        editor.open()
    }

    anchors.fill: parent

    KxTimeItemEditor {
        id: editor

        parent: Overlay.overlay
        manager: rootItem.manager
        modal: false
        darkTheme: rootItem.darkMode
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    }
}
