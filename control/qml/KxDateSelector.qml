import QtQuick
import QtQuick.Layouts
import Quilvane.Control

// Picks one date inside a range with a year, a month and a day box, laid out
// in the order in which the system locale writes a short date. A change of
// year rebuilds the month list and a change of month the day list, one
// event-loop turn after the other; each rebuild keeps the chosen value when
// it is still offered and otherwise moves to the nearer end. Names and order
// follow the operating system's region settings, the captions the installed
// translations.
Item {
    id: control

    property date fromDate: control.creationTimeShifted(-1)
    property date toDate: control.creationTimeShifted(1)
    property date defaultDate: new Date(internal.createdAt)
    property var datePartsOrder: KxDateSelectorRules.datePartsOrder()
    property var yearModel: [{ name: "2006", value: 2006 }]
    property var monthModel: [{ name: "7", value: 7 }]
    property var dayModel: [{ name: "10", value: 10 }]
    property int currentYearIndex: -1
    property int currentMonthIndex: -1
    property int currentDayIndex: -1
    // Local midnight of the chosen day; a day past the month's end rolls
    // into the next month until the day list has caught up, and a box
    // without a value makes the date invalid.
    readonly property date selectedDate: {
        const year = yearItemComboBox.currentValue
        const month = monthItemComboBox.currentValue
        const day = dayItemComboBox.currentValue
        if (year === undefined || month === undefined || day === undefined)
            return new Date(NaN)
        return new Date(year, month, day)
    }

    // The moment of creation moved by whole years; 29 February becomes
    // 1 March in a year without it.
    function creationTimeShifted(years) {
        const shifted = new Date(internal.createdAt)
        shifted.setFullYear(shifted.getFullYear() + years)
        return shifted
    }

    function getIndexFromModel(model, value) {
        if (!model)
            return -1
        for (let i = 0; i < model.length; ++i) {
            if (model[i].value === value)
                return i
        }
        return -1
    }

    function getWidth(metrics, model) {
        let widest = 0
        for (let i = 0; i < model.length; ++i) {
            metrics.text = model[i].name
            widest = Math.max(widest, metrics.advanceWidth)
        }
        return widest + 42
    }

    // Plain records of a list of native name-and-value objects, which are
    // released at once so that none outlives the call.
    function takeRecords(list) {
        const records = []
        for (let i = 0; i < list.length; ++i)
            records.push({ name: list[i].name, value: list[i].value })
        KxUtils.removeAll(list)
        return records
    }

    // Runs `step` one event-loop turn from now, after every step deferred
    // before it; a step deferred while deferred steps run waits for the
    // next turn. Each call gets a closure of its own: Qt.callLater merges
    // calls of one function into the place of the first, which would let a
    // day-list build overtake the month-list build it depends on. A control
    // destroyed in the meantime (its id then reads null) runs nothing.
    function defer(step) {
        Qt.callLater(() => {
            if (control)
                step()
        })
    }

    function assignYearModel() {
        control.yearModel = control.takeRecords(KxUtils.yearFullNames(control.fromDate, control.toDate))
        control.defer(control.assignMonthModel)
    }

    function assignMonthModel() {
        const previous = monthItemComboBox.currentValue
        const names = KxUtils.monthFullNames()
        const year = yearItemComboBox.currentIndex >= 0 ? yearItemComboBox.currentValue : undefined
        const bounds = KxDateSelectorRules.monthBounds(year, control.fromDate, control.toDate)
        const model = []
        for (let month = bounds[0]; month <= bounds[1]; ++month)
            model.push({ name: names[month], value: month })
        control.monthModel = model
        monthItemComboBox.currentIndex = KxDateSelectorRules.reselectIndex(model, previous)
        control.defer(control.assignDayModel)
    }

    function assignDayModel() {
        if (control.currentYearIndex < 0 || control.currentMonthIndex < 0
                || control.currentYearIndex >= control.yearModel.length
                || control.currentMonthIndex >= control.monthModel.length)
            return
        const previous = dayItemComboBox.currentValue
        const year = control.yearModel[control.currentYearIndex].value
        const month = control.monthModel[control.currentMonthIndex].value
        const bounds = KxDateSelectorRules.dayBounds(year, month, control.fromDate, control.toDate)
        const model = control.takeRecords(KxUtils.dayOfMonthFullNames(new Date(year, month, 1)))
                .filter((entry) => entry.value >= bounds[0] && entry.value <= bounds[1])
        control.dayModel = model
        dayItemComboBox.currentIndex = KxDateSelectorRules.reselectIndex(model, previous)
    }

    // The default date is selected one part at a time, each once the lists
    // it picks from have been built for the parts selected before: looked
    // up in the first year's month list, a default month before the range's
    // first month would not be found. A year outside the range leaves the
    // year box empty, and the date invalid until the user picks a year; a
    // month or day outside the range moves to the nearer end.
    function selectDefaultYear() {
        yearItemComboBox.currentIndex = control.getIndexFromModel(control.yearModel,
                                                                  internal.startDate.getFullYear())
        control.defer(control.selectDefaultMonth)
    }

    function selectDefaultMonth() {
        monthItemComboBox.currentIndex = control.nearestIndex(control.monthModel, internal.startDate.getMonth())
        control.defer(control.selectDefaultDay)
    }

    function selectDefaultDay() {
        dayItemComboBox.currentIndex = control.nearestIndex(control.dayModel, internal.startDate.getDate())
    }

    function nearestIndex(model, value) {
        const index = control.getIndexFromModel(model, value)
        return index >= 0 ? index : KxDateSelectorRules.reselectIndex(model, value)
    }

    implicitWidth: dateArea.width
    implicitHeight: control.childrenRect.height

    onCurrentYearIndexChanged: control.defer(control.assignMonthModel)
    onCurrentMonthIndexChanged: control.defer(control.assignDayModel)

    Component.onCompleted: {
        internal.startDate = control.defaultDate
        control.assignYearModel()
        control.defer(control.selectDefaultYear)
    }

    QtObject {
        id: internal

        // One moment for all three defaults, from the program's clock.
        readonly property real createdAt: KxUtils.timeStamp()
        // The default date as it stood at completion: a later change has
        // no effect.
        property date startDate
    }

    GridLayout {
        id: dateArea

        anchors.horizontalCenter: parent.horizontalCenter
        columnSpacing: 8

        ColumnLayout {
            id: yearItem

            objectName: "yearItem"
            Layout.row: 0
            Layout.column: KxDateSelectorRules.columnOf(control.datePartsOrder, "Y")
            spacing: 5

            KxLabel {
                id: yearItemLabel

                text: qsTr("Year")
            }

            KxComboBox {
                id: yearItemComboBox

                objectName: "yearItemComboBox"
                model: control.yearModel
                textRole: "name"
                valueRole: "value"
                onCurrentIndexChanged: control.currentYearIndex = yearItemComboBox.currentIndex
                onModelChanged: yearItemComboBox.implicitWidth
                                = control.getWidth(yearItemComboBox.textMetrics, control.yearModel)
            }
        }

        ColumnLayout {
            id: monthItem

            objectName: "monthItem"
            Layout.row: 0
            Layout.column: KxDateSelectorRules.columnOf(control.datePartsOrder, "M")
            spacing: 5

            KxLabel {
                id: monthItemLabel

                text: qsTr("Month")
            }

            KxComboBox {
                id: monthItemComboBox

                objectName: "monthItemComboBox"
                model: control.monthModel
                textRole: "name"
                valueRole: "value"
                onCurrentIndexChanged: control.currentMonthIndex = monthItemComboBox.currentIndex
                onModelChanged: monthItemComboBox.implicitWidth
                                = control.getWidth(monthItemComboBox.textMetrics, control.monthModel)
            }
        }

        ColumnLayout {
            id: dayItem

            objectName: "dayItem"
            Layout.row: 0
            Layout.column: KxDateSelectorRules.columnOf(control.datePartsOrder, "D")
            spacing: 5

            KxLabel {
                id: dayItemLabel

                text: qsTr("Day")
            }

            KxComboBox {
                id: dayItemComboBox

                objectName: "dayItemComboBox"
                model: control.dayModel
                textRole: "name"
                valueRole: "value"
                onCurrentIndexChanged: control.currentDayIndex = dayItemComboBox.currentIndex
                onModelChanged: dayItemComboBox.implicitWidth
                                = control.getWidth(dayItemComboBox.textMetrics, control.dayModel)
            }
        }
    }
}
