import QtQuick

// The calendar-look button that takes a view to today. It only announces
// the click: every user replaces moveToToday() with its own.
KxCalendarButton {
    id: root

    readonly property var manager: typeof kxcmgr !== "undefined" ? kxcmgr : null

    function moveToToday() {
        console.debug(todayLog, "Implement moveToToday() function.")
    }

    text: root.manager ? root.manager.toTodayString : qsTr("to Today")
    toolTipText: qsTr("Show Today in View")

    onClicked: root.moveToToday()

    // A developer's reminder, not for users (QT_LOGGING_RULES="kx.calendar.today.debug=true").
    LoggingCategory {
        id: todayLog

        name: "kx.calendar.today"
        defaultLogLevel: LoggingCategory.Info
    }
    onEntered: root.toolTipVisible = true
    onExited: root.toolTipVisible = false
}
