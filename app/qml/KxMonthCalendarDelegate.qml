import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quilvane.Control

// The grid of one month in the early month view: a header with the month
// and the arrows, the weekday names, an optional week-number column and
// the days with their holiday names. Coloured by the calendar look
// `controlRoot` of its surroundings.
Item {
    id: root

    readonly property var look: typeof controlRoot !== "undefined" && controlRoot ? controlRoot : fallbackLook
    readonly property var manager: typeof kxcmgr !== "undefined" ? kxcmgr : null
    readonly property date today: new Date(KxUtils.timeStamp())
    property int shownYear: root.today.getFullYear()
    property int shownMonth: root.today.getMonth()
    property bool weekNumberEnabled: false
    readonly property var locale: root.manager ? root.manager.locale : Qt.locale("en_US")

    KxCalendarBase {
        id: fallbackLook

        visible: false
    }

    GridLayout {
        anchors.fill: parent
        anchors.leftMargin: root.look.leftMargin
        anchors.topMargin: root.look.topMargin
        anchors.rightMargin: root.look.rightMargin
        anchors.bottomMargin: root.look.bottomMargin
        columns: 4
        rows: 5
        columnSpacing: 0
        rowSpacing: 0

        Rectangle {
            id: header

            objectName: "header"
            Layout.row: 0
            Layout.column: 0
            Layout.columnSpan: 4
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            color: "transparent"
            border.width: 1
            border.color: root.look.borderColor

            KxCalendarMoveButton {
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: 24
                type: "left"
                targetView: typeof listview !== "undefined" ? listview : undefined
            }

            Text {
                objectName: "monthTitle"
                anchors.centerIn: parent
                font.pixelSize: 16
                color: root.look.textColor
                text: root.manager ? root.manager.getCalenderHeaderString(root.shownYear, root.shownMonth) : ""
            }

            KxCalendarTodayButton {
                objectName: "todayButton"
                anchors.right: rightButton.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                visible: root.shownYear !== root.today.getFullYear() || root.shownMonth !== root.today.getMonth()

                function moveToToday() {
                    if (typeof controlRoot !== "undefined" && controlRoot && controlRoot.showThisMonth)
                        controlRoot.showThisMonth()
                }
            }

            KxCalendarMoveButton {
                id: rightButton

                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: 24
                type: "right"
                targetView: typeof listview !== "undefined" ? listview : undefined
            }
        }

        DayOfWeekRow {
            Layout.row: 1
            Layout.column: 1
            Layout.columnSpan: 3
            Layout.fillWidth: true
            Layout.preferredHeight: 20
            locale: root.locale

            background: Rectangle {
                color: root.look.borderColor
            }

            delegate: Item {
                required property string shortName
                required property int day
                required property int index

                Text {
                    anchors.centerIn: parent
                    text: parent.shortName
                    font.bold: true
                    color: parent.day === Qt.Sunday ? root.look.holidayTextColor : root.look.textColor
                }

                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: root.look.backgroundColor
                    visible: parent.index < 6
                }
            }
        }

        WeekNumberColumn {
            Layout.row: 2
            Layout.column: 0
            Layout.rowSpan: 3
            Layout.fillHeight: true
            visible: root.weekNumberEnabled
            month: root.shownMonth
            year: root.shownYear
            locale: root.locale
        }

        MonthGrid {
            id: grid

            objectName: "monthGrid"
            Layout.row: 2
            Layout.column: 1
            Layout.columnSpan: 3
            Layout.rowSpan: 3
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            month: root.shownMonth
            year: root.shownYear
            locale: root.locale

            delegate: Rectangle {
                id: cell

                required property date date
                required property int day
                required property int month
                required property bool today
                readonly property bool inMonth: cell.month === grid.month
                readonly property string holidayName: root.manager && cell.inMonth
                                                      ? root.manager.getHolidayName(cell.date) : ""

                color: "transparent"
                border.width: 1
                border.color: root.look.borderColor

                TextMetrics {
                    id: dayMetrics

                    font: dayText.font
                    text: dayText.text
                }

                Rectangle {
                    id: circle

                    readonly property real size: 1.25 * Math.max(dayMetrics.width, dayMetrics.height)

                    anchors.centerIn: parent
                    width: circle.size
                    height: circle.size
                    radius: circle.size / 2
                    color: "transparent"
                    border.width: cell.today ? 1 : 0
                    border.color: root.look.holidayTextColor

                    Text {
                        id: dayText

                        anchors.centerIn: parent
                        text: cell.day
                        opacity: cell.inMonth ? 1 : 0.3
                        color: cell.date.getDay() === 0 || cell.holidayName !== "" ? root.look.holidayTextColor
                                                                                  : root.look.textColor
                    }
                }

                Text {
                    id: holidayText

                    anchors.left: circle.right
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: dayText.font.pixelSize > 0 ? dayText.font.pixelSize * 0.8
                                                               : dayText.font.pointSize * 0.8 * 4 / 3
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    color: root.look.holidayTextColor
                    text: cell.holidayName
                    visible: cell.inMonth

                    HoverHandler {
                        id: holidayHover
                    }

                    KxToolTip {
                        delay: 1000
                        visible: holidayHover.hovered && holidayText.text !== ""
                        text: holidayText.text
                    }
                }
            }

            onClicked: (date) => {
                if (root.manager)
                    root.manager.onMoveToDate(date)
            }
        }
    }
}
