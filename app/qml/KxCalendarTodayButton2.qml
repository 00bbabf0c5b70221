import QtQuick
import Quilvane.Control

// The framed tool button labelled with the controller's today text. It only
// announces the click: every user replaces moveToToday() with its own.
KxToolButton {
    id: root

    readonly property var manager: typeof kxcmgr !== "undefined" ? kxcmgr : null

    function moveToToday() {
        console.debug(todayLog, "Implement moveToToday() function.")
    }

    text: root.manager ? root.manager.toTodayString : qsTr("Today")
    topPadding: 3
    cornerRadius: 3
    frameEnabled: true
    toolTipText: qsTr("Jump to Today ")

    onClicked: root.moveToToday()

    // A developer's reminder, not for users (QT_LOGGING_RULES="kx.calendar.today.debug=true").
    LoggingCategory {
        id: todayLog

        name: "kx.calendar.today"
        defaultLogLevel: LoggingCategory.Info
    }
}
