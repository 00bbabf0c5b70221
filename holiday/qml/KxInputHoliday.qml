import QtQuick
import QtQuick.Layouts
import Quilvane.Control

// The face of the "New Holiday" dialog: a year, a month and a day box in the
// order in which the locale writes a short date, the weekday of the chosen
// date, a note when that date already has a holiday, and the holiday's
// name. It stores nothing: the host tells it whether the date is registered
// and hands the date and the name to the facade.
Item {
    id: control

    property var palette: KxPalette {}
    property alias holidayName: textFieldName.text
    property real rowSpacing: 5
    property real columnSpacing: 5
    property date defaultDate: new Date(KxUtils.timeStamp())
    property bool dateRegistered: false
    property var locale: Qt.locale()
    property int yearIndex: control.getIndexInDateFormat("y")
    property int monthIndex: control.getIndexInDateFormat("m")
    property int dayIndex: control.getIndexInDateFormat("d")
    property int initedCount: 0
    property date currentDate: new Date(KxUtils.timeStamp())
    property string currentDateISOString: ""
    // The facade of the page that made the dialog, when there is one.
    readonly property var facade: typeof manager !== "undefined" ? manager : null
    readonly property string dayOfWeekName: control.facade && control.currentDateISOString !== ""
                                            ? control.facade.dayOfWeekName(control.currentDateISOString) : ""
    property var years: control.makeYears()
    property var months: control.makeMonths()
    property var days: []

    function makeYears() {
        const thisYear = new Date(KxUtils.timeStamp()).getFullYear()
        const list = []
        for (let year = thisYear - 10; year <= thisYear + 10; ++year)
            list.push({ displayName: control.facade ? control.facade.yearName(year) : String(year), name: year })
        return list
    }

    function makeMonths() {
        const list = []
        for (let month = 0; month < 12; ++month)
            list.push({ displayName: control.locale.monthName(month, Locale.LongFormat), name: month })
        return list
    }

    // Counted on the calendar alone, so that no time zone can shift a day.
    function daysInMonth(year, month) {
        if (month === 1)
            return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0 ? 29 : 28
        return [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month]
    }

    function makeDays(year, month) {
        const list = []
        const count = control.daysInMonth(year, month)
        for (let day = 1; day <= count; ++day)
            list.push({ displayName: control.facade ? control.facade.dateName(day) : String(day), name: day })
        return list
    }

    // The grid column of "y", "m" or "d". Formats separate their fields
    // with "/", "." or "-" ("yyyy/MM/dd", "M/d/yy", "dd.MM.yy"), so the
    // fields are told apart by their letters, not by one separator.
    function getIndexInDateFormat(ymd) {
        const part = String(ymd).toUpperCase()
        return KxDateSelectorRules.columnOf(KxDateSelectorRules.datePartsOrder(control.locale), part)
    }

    function indexOfName(list, name) {
        for (let i = 0; i < list.length; ++i) {
            if (list[i].name === name)
                return i
        }
        return -1
    }

    function boxValue(box) {
        // The boxes report values while the others are still being made.
        if (!box)
            return undefined
        const value = box.currentValue
        return typeof value === "number" ? value : undefined
    }

    // The day list of the chosen month; the chosen day stays, or becomes
    // the month's last when the new month is shorter.
    function rebuildDays() {
        const year = control.boxValue(comboYear)
        const month = control.boxValue(comboMonth)
        if (year === undefined || month === undefined)
            return
        const day = control.boxValue(comboDay)
        control.days = control.makeDays(year, month)
        if (day !== undefined)
            comboDay.currentIndex = Math.min(day, control.days.length) - 1
    }

    function updateCurrentDate() {
        const year = control.boxValue(comboYear)
        const month = control.boxValue(comboMonth)
        const day = control.boxValue(comboDay)
        if (year === undefined || month === undefined || day === undefined || day < 1
                || day > control.daysInMonth(year, month)) {
            control.currentDate = new Date(NaN)
            control.currentDateISOString = ""
            return
        }
        control.currentDate = new Date(year, month, day)
        // Written from the chosen numbers: a Date read back through
        // toISOString() would give the day before east of UTC.
        control.currentDateISOString = String(year).padStart(4, "0") + "-" + String(month + 1).padStart(2, "0")
                + "-" + String(day).padStart(2, "0")
    }

    function selectDefaultDate() {
        const date = control.defaultDate
        const yearRow = control.indexOfName(control.years, date.getFullYear())
        comboYear.currentIndex = Math.max(yearRow, 0)
        const monthRow = control.indexOfName(control.months, date.getMonth())
        comboMonth.currentIndex = Math.max(monthRow, 0)
        control.rebuildDays()
        const dayRow = control.indexOfName(control.days, date.getDate())
        comboDay.currentIndex = Math.max(dayRow, 0)
        control.updateCurrentDate()
    }

    function boxCompleted() {
        control.initedCount += 1
        if (control.initedCount === 3)
            control.selectDefaultDate()
    }

    implicitWidth: comboYear.width + comboMonth.width + comboDay.width + 2 * control.rowSpacing
    implicitHeight: yearLabel.implicitHeight + comboMonth.height + nameLabel.implicitHeight
                    + weekdayLabel.implicitHeight + textFieldName.implicitHeight + warningLabel.implicitHeight
                    + 4 * control.columnSpacing + 10

    GridLayout {
        id: grid

        anchors.fill: parent
        columns: 3
        columnSpacing: control.rowSpacing
        rowSpacing: 0

        // The boxes keep the widths they give themselves: columns place
        // them without resizing them.
        Column {
            objectName: "yearColumn"
            Layout.row: 0
            Layout.column: control.yearIndex
            Layout.alignment: Qt.AlignTop
            spacing: control.columnSpacing

            KxLabel {
                id: yearLabel

                text: qsTr("Year")
            }

            KxComboBox {
                id: comboYear

                objectName: "comboYear"
                autoResize: true
                palette: control.palette
                model: control.years
                textRole: "displayName"
                valueRole: "name"
                onCurrentValueChanged: {
                    control.rebuildDays()
                    control.updateCurrentDate()
                }
                Component.onCompleted: control.boxCompleted()
            }
        }

        Column {
            objectName: "monthColumn"
            Layout.row: 0
            Layout.column: control.monthIndex
            Layout.alignment: Qt.AlignTop
            spacing: control.columnSpacing

            KxLabel {
                text: qsTr("Month")
            }

            KxComboBox {
                id: comboMonth

                objectName: "comboMonth"
                autoResize: true
                palette: control.palette
                model: control.months
                textRole: "displayName"
                valueRole: "name"
                onCurrentValueChanged: {
                    control.rebuildDays()
                    control.updateCurrentDate()
                }
                Component.onCompleted: control.boxCompleted()
            }
        }

        Column {
            id: dayColumn

            objectName: "dayColumn"
            Layout.row: 0
            Layout.column: control.dayIndex
            Layout.alignment: Qt.AlignTop
            spacing: control.columnSpacing

            KxLabel {
                text: qsTr("Day")
            }

            KxComboBox {
                id: comboDay

                objectName: "comboDay"
                autoResize: true
                palette: control.palette
                model: control.days
                textRole: "displayName"
                valueRole: "name"
                onCurrentValueChanged: control.updateCurrentDate()
                Component.onCompleted: control.boxCompleted()
            }

            KxLabel {
                id: weekdayLabel

                objectName: "weekdayLabel"
                anchors.right: parent.right
                text: control.dayOfWeekName
            }
        }

        Item {
            id: warningArea

            objectName: "warningArea"
            Layout.row: 1
            Layout.column: 0
            Layout.columnSpan: 3
            Layout.fillWidth: true
            implicitHeight: control.dateRegistered ? warningLabel.implicitHeight : 0
            clip: true

            Behavior on implicitHeight {
                NumberAnimation {
                    duration: 200
                }
            }

            KxLabel {
                id: warningLabel

                objectName: "warningLabel"
                anchors.bottom: parent.bottom
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("The specified date has been registered.")
                color: control.palette.isDarkTheme ? Qt.rgba(1, 0.3, 0.3, 1) : "red"
            }
        }

        ColumnLayout {
            objectName: "nameColumn"
            Layout.row: 2
            Layout.column: 0
            Layout.columnSpan: 3
            Layout.fillWidth: true
            Layout.topMargin: 5
            spacing: control.columnSpacing
            enabled: !control.dateRegistered

            KxLabel {
                id: nameLabel

                text: qsTr("Holiday Name")
            }

            KxTextField {
                id: textFieldName

                objectName: "textFieldName"
                Layout.fillWidth: true
                implicitWidth: control.implicitWidth
                placeholderText: qsTr("Enter Holiday Name")
            }
        }
    }
}
