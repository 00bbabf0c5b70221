import QtQuick
import Quilvane.Control

// The framed tool button labelled with the controller's today text. It only
// announces the click: every user replaces moveToToday() with its own.
KxToolButton {
    id: root

    readonly property var manager: typeof kxcmgr !== "undefined" ? kxcmgr : null

    function moveToToday() {
        console.log("Implement moveToToday() function.")
    }

    text: root.manager ? root.manager.toTodayString : qsTr("Today")
    topPadding: 3
    cornerRadius: 3
    frameEnabled: true
    toolTipText: qsTr("Jump to Today ")

    onClicked: root.moveToToday()
}
