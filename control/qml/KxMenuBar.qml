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

    // The bar's own turns beside its menus' (KxMenu.qml).
    readonly property LoggingCategory menuLog: LoggingCategory {
        name: "kx.control.menu"
        defaultLogLevel: LoggingCategory.Info
    }

    // Each entry follows the bar's handler of its trigger once the bar has
    // taken it.
    function followEntries() {
        for (let i = 0; i < control.count; ++i) {
            const entry = control.itemAt(i)
            if (entry && typeof entry.followBar === "function")
                entry.followBar()
        }
    }

    onMenusChanged: {
        control.adjustMenuPos()
        control.followEntries()
    }
    Component.onCompleted: {
        control.adjustMenuPos()
        control.followEntries()
    }

    delegate: MenuBarItem {
        id: entry

        // Whether the bar is toggling the entry's menu on a click on the
        // entry: the bar's own closing leaves its open-menu mode. It holds
        // only while the bar handles the click (see followBar()): a key
        // that closes the menu in the same pass of the event loop is not
        // the bar's doing.
        property bool toggling: false
        property bool followsBar: false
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
            console.debug(control.menuLog, "bar leaves its open-menu mode after", JSON.stringify(entry.text))
        }

        function endToggling() {
            entry.toggling = false
        }

        // Ends the toggling right after the bar's own handler of the entry's
        // trigger, which the bar connects when it takes the entry; it then
        // reports its menus changed, and this connection comes after its.
        function followBar() {
            if (entry.followsBar)
                return
            entry.followsBar = true
            entry.triggered.connect(entry.endToggling)
        }

        // Runs before the bar's own handler of the signal.
        onTriggered: entry.toggling = true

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
