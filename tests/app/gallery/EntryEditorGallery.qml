import QtQuick
import QtQuick.Controls
import Quilvane.Control
import Main

// The side panel (tool bar and the list of the focused date) beside the
// entry editor, as a main window shows them, in the calendar look of the
// system's theme, for screenshots. openEditor(entry, allDay) opens the one
// editor on an entry next to the panel.
KxCalendarBase {
    id: rootItem

    property alias editor: editor
    property alias panel: panel

    function openEditor(entry, allDay) {
        editor.timeInfo = entry
        editor.withoutTimeMode = allDay
        editor.open()
    }

    width: 760
    height: 560
    darkTheme: themePalette.isDarkTheme

    KxPalette {
        id: themePalette
    }

    Rectangle {
        id: sideItem

        width: 260
        height: rootItem.height
        color: rootItem.darkTheme ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.1)

        KxToolBar {
            id: toolBar

            darkTheme: rootItem.darkTheme
            timeInfoCount: panel.timeInfoCount + (panel.defaultTimeInfo ? 1 : 0)
        }

        KxCurrentSchedule {
            id: panel

            anchors.top: toolBar.bottom
            anchors.topMargin: 1
            anchors.bottom: parent.bottom
            darkTheme: rootItem.darkTheme
        }
    }

    KxTimeItemEditor {
        id: editor

        parent: Overlay.overlay
        x: 290
        y: 20
        manager: kxcmgr
        modal: false
        darkTheme: rootItem.darkTheme
        closePolicy: Popup.CloseOnEscape
    }
}
