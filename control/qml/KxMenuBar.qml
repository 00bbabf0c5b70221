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

        // Whether the bar is toggling the entry's menu on a click on the
        // entry: the bar's own closing leaves its open-menu mode.
        property bool toggling: false
        // Whether the entry's menu closed while the bar stayed in its
        // open-menu mode.
        property bool leftOpen: false

        function replaceText(txt: string): string {
            return Mnemonic.marked(txt)
        }

        // Qt 6.4's menu bar stays in its open-menu mode when a menu closes
        // other than by a click on its entry (Escape) while the pointer rests
        // on the entry. With no menu shown, merely passing over another entry
        // then opens that one's menu, which the click on it closes again, and
        // a click on this entry "closes" its menu and shows nothing. The
        // entry is triggered once more, as by a click on the title of an
        // open menu, which ends that mode (the bar keeps the keyboard focus
        // that the click which opened the menu gave it).
        function leaveOpenMenuMode() {
            if (!entry.leftOpen)
                return
            entry.leftOpen = false
            // Another entry's menu opened meanwhile, or this one's again:
            // the bar's mode is right.
            if (!entry.highlighted || !entry.menu || entry.menu.visible)
                return
            entry.triggered()
        }

        function endToggling() {
            entry.toggling = false
        }

        // Runs before the bar's own handler of the signal.
        onTriggered: {
            entry.toggling = true
            Qt.callLater(entry.endToggling)
        }

        Connections {
            target: entry.menu

            // The bar leaves its open-menu mode when a menu hides, except
            // while the pointer is on the menu's entry.
            function onAboutToHide() {
                entry.leftOpen = entry.hovered && entry.highlighted && !entry.toggling
            }

            function onClosed() {
                if (entry.leftOpen)
                    Qt.callLater(entry.leaveOpenMenuMode)
            }
        }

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
