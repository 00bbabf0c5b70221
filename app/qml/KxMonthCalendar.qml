import QtQuick
import QtQuick.Controls
import Quilvane.Control

// An early month view: a square calendar that flicks one month at a time,
// from a year before today to a year after.
KxCalendarBase {
    id: controlRoot

    readonly property date today: new Date(KxUtils.timeStamp())

    function showThisMonth() {
        listview.currentIndex = controlRoot.getIndexByDate(controlRoot.today)
    }

    function getIndexByDate(date) {
        return calendarModel.indexOf(date)
    }

    function getIndexByYearMonth(year, month) {
        return calendarModel.indexOf(year, month)
    }

    height: controlRoot.width

    CalendarModel {
        id: calendarModel

        from: new Date(controlRoot.today.getFullYear() - 1, controlRoot.today.getMonth(), controlRoot.today.getDate())
        to: new Date(controlRoot.today.getFullYear() + 1, controlRoot.today.getMonth(), controlRoot.today.getDate())
    }

    ListView {
        id: listview

        objectName: "listview"
        anchors.fill: parent
        clip: true
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 500
        model: calendarModel

        delegate: KxMonthCalendarDelegate {
            required property int year
            required property int month

            width: listview.width
            height: listview.height
            shownYear: year
            shownMonth: month
        }
    }

    // Declared for a fade between months; nothing starts them.
    SequentialAnimation {
        id: fadeAnimation

        property int targetIndex: -1

        NumberAnimation {
            target: listview
            property: "opacity"
            from: 1
            to: 0
            duration: 200
            easing.type: Easing.OutQuad
        }
        ScriptAction {
            script: listview.currentIndex = fadeAnimation.targetIndex
        }
        NumberAnimation {
            target: listview
            property: "opacity"
            from: 0
            to: 1
            duration: 200
            easing.type: Easing.InQuad
        }
    }

    Timer {
        id: showTodayTimer

        interval: 100
        onTriggered: {
            controlRoot.showThisMonth()
            if (typeof kxcmgr !== "undefined" && kxcmgr)
                kxcmgr.setCurrentDate(controlRoot.today)
        }
    }
}
