pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quilvane.Control
import "KxMnemonic.js" as Mnemonic

// The in-window menu bar: entries with their mnemonic letter underlined over
// the window's colour, a frame line along the bottom. Its menus open a
// little higher and with more room at the top than on their own.
MenuBar {
    id: control

    property var palette: KxSystemColors.palette
    property var handler: null

    function adjustMenuPos() {
        for (let i = 0; i < control.menus.length; ++i) {
            const menu = control.menus[i]
            if (!menu)
                continue
            menu.topInset = -3
            menu.topPadding = 5
        }
    }

    contentHeight: 25

    onMenusChanged: control.adjustMenuPos()
    Component.onCompleted: control.adjustMenuPos()

    delegate: MenuBarItem {
        id: entry

        // Whether the entry's menu showed when the last press on the entry
        // came.
        property bool menuShownAtPress: true

        function replaceText(txt: string): string {
            return Mnemonic.marked(txt)
        }

        // A menu closed by Escape while the pointer rests on its entry leaves
        // Qt 6.4's menu bar believing the menu is open: the next click on the
        // entry "closes" it and shows nothing. Such a click, which found the
        // menu closed, is handed to the bar once more, which then opens it.
        function openIfIgnored() {
            const ignored = !entry.menuShownAtPress && !!entry.menu && !entry.menu.visible && entry.enabled
            // Only the click of a fresh press counts, and only once: a menu
            // that cannot open is not asked for again.
            entry.menuShownAtPress = true
            if (ignored)
                entry.triggered()
        }

        onPressedChanged: {
            if (entry.pressed)
                entry.menuShownAtPress = !!entry.menu && entry.menu.visible
        }
        onTriggered: Qt.callLater(entry.openIfIgnored)

        padding: 0
        implicitWidth: entryMetrics.advanceWidth + 24

        TextMetrics {
            id: entryMetrics

            font: entry.font
            text: Mnemonic.stripped(entry.text)
        }

        contentItem: KxLabel {
            objectName: "entryLabel"
            text: entry.replaceText(entry.text)
            textFormat: Text.StyledText
            font: entry.font
            color: control.palette.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            opacity: entry.enabled ? 1 : 0.3
        }

        background: Rectangle {
            id: entryBackground

            objectName: "entryBackground"
            implicitHeight: control.height - 1
            color: "transparent"
            radius: 3

            states: State {
                name: "highlighted"
                when: entry.highlighted || entry.down

                PropertyChanges {
                    target: entryBackground
                    color: control.palette.selected
                }
            }

            transitions: Transition {
                ColorAnimation {
                    duration: 50
                }
            }
        }
    }

    background: Rectangle {
        color: control.palette.window

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: control.palette.frame
        }
    }
}
