import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quilvane.Control
import WoptCommon

// The dates of the schedule month by month: a snapping list of square month
// pages over the month model, each page a grid of day cells over that
// month's grid model. A cell marks today, holidays, the selection and the
// focus, tells whose schedule governs the date and carries a bar for each
// kind of entry the date slot holds. Here the user focuses and selects
// dates, opens the month context menu and, by a double click, has the main
// view show the dates. Everything a cell shows lives in the date container
// behind the grid models; the document only binds to it.
KxCalendarBase {
    id: controlRoot

    // Declared rather than assigned to the item's own palette: an item copies
    // an assigned palette once and would stop following the system.
    property var palette: KxPalette {}
    property alias orientation: listView.orientation
    // Square pages, whole pixels long along the list: Qt's list estimates
    // the length of the pages it has not made from the rounded average of
    // those it has, so pages a fraction of a pixel long (a split view can
    // leave the view such a width) made its content size change with the
    // moves, each change snapped the list back to its current page at once,
    // and the snap and the current page could set each other without end.
    property real calendarWidth: controlRoot.orientation === ListView.Vertical ? controlRoot.width
                                                                                : Math.floor(controlRoot.height)
    property real calendarHeight: controlRoot.orientation === ListView.Horizontal ? controlRoot.height
                                                                                   : Math.floor(controlRoot.width)
    property alias view: listView
    property bool navigationButtonsEnabled: true
    property bool topFrameVisible: true
    property bool leftFrameVisible: true
    property bool rightFrameVisible: true

    // The controller and the month model when the window has them.
    readonly property var manager: typeof kxcmgr !== "undefined" ? kxcmgr : null
    readonly property var monthModel: typeof kxcmonth !== "undefined" ? kxcmonth : null

    // The weekday row of each first day of the week (Qt day numbers); a value
    // that is no day from Monday to Saturday begins the week on Sunday.
    readonly property var weekOrders: [[7, 1, 2, 3, 4, 5, 6], [1, 2, 3, 4, 5, 6, 7], [2, 3, 4, 5, 6, 7, 1],
                                       [3, 4, 5, 6, 7, 1, 2], [4, 5, 6, 7, 1, 2, 3], [5, 6, 7, 1, 2, 3, 4],
                                       [6, 7, 1, 2, 3, 4, 5]]

    function weekOrder(firstDay) {
        return firstDay >= 1 && firstDay <= 6 ? controlRoot.weekOrders[firstDay] : controlRoot.weekOrders[0]
    }

    // Deferred, so that a focus change reported from inside a click is
    // handled before the list moves.
    function moveToDate(cDate) {
        Qt.callLater(controlRoot.showMonthOf, cDate)
    }

    function moveToToday() {
        controlRoot.moveToDate(controlRoot.manager ? controlRoot.manager.todayDate() : new Date())
    }

    function showMonthOf(cDate) {
        const index = listView.model ? listView.model.indexOf(cDate) : -1
        listView.currentIndex = index
        if (index >= 0)
            listView.positionViewAtIndex(index, ListView.Beginning)
    }

    function showDatesInMainView(cDate) {
        if (controlRoot.manager)
            controlRoot.manager.changeMainViewModel(DateInfoDefs.DIT_Date, cDate)
    }

    function showContextMenu() {
        const rect = controlRoot.manager ? controlRoot.manager.calcContextMenuPosition(contextMenu) : Qt.rect(0, 0, 0, 0)
        if (rect.width > 0 && rect.height > 0) {
            const point = controlRoot.mapFromGlobal(rect.x, rect.y)
            contextMenu.width = rect.width
            contextMenu.height = rect.height
            contextMenu.popup(point.x, point.y)
        } else {
            contextMenu.open()
        }
    }

    ListView {
        id: listView

        anchors.fill: parent
        model: controlRoot.monthModel
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        // The page at the start edge is always the current month.
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: 0
        preferredHighlightEnd: 0
        highlightMoveDuration: 500
        highlightMoveVelocity: -1
        reuseItems: true
        cacheBuffer: listView.width > 0 && listView.height > 0 ? Math.trunc(listView.width * listView.height / 36) : 0

        // One month. It keeps the row's roles in its context rather than in
        // required properties, so that the header's move buttons find the
        // page's row as `index` there.
        delegate: Item {
            id: page

            readonly property var gridModel: dateModel
            readonly property bool isCurrent: index === listView.currentIndex

            width: controlRoot.calendarWidth
            height: controlRoot.calendarHeight

            GridLayout {
                id: rootGridLayout

                anchors.fill: parent
                anchors.leftMargin: controlRoot.leftMargin
                anchors.topMargin: controlRoot.topMargin
                anchors.rightMargin: controlRoot.rightMargin
                anchors.bottomMargin: controlRoot.bottomMargin
                rows: 3
                columns: 2
                rowSpacing: 0
                columnSpacing: 0

                Rectangle {
                    id: headerArea

                    objectName: "headerArea"
                    Layout.row: 0
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    Layout.preferredHeight: 28
                    color: controlRoot.backgroundColor

                    Text {
                        objectName: "title"
                        anchors.centerIn: parent
                        // Read while a page is being given another row.
                        text: typeof monthHeader === "string" ? monthHeader : ""
                        font.pixelSize: 16
                        color: controlRoot.textColor
                    }

                    KxCalendarMoveButton {
                        id: moveLeft

                        objectName: "moveLeft"
                        anchors.left: parent.left
                        height: parent.height
                        type: "left"
                        targetView: listView
                        toolTipText: qsTr("Previous Month")
                        enabled: controlRoot.navigationButtonsEnabled
                        opacity: controlRoot.navigationButtonsEnabled ? 1 : 0
                    }

                    KxCalendarTodayButton {
                        id: todayButton

                        function moveToToday() {
                            if (controlRoot.manager)
                                controlRoot.manager.onMoveToToday()
                            else
                                controlRoot.moveToToday()
                        }

                        objectName: "todayButton"
                        anchors.right: moveNext.left
                        toolTipText: qsTr("Jump to Today in Month View")
                        enabled: controlRoot.navigationButtonsEnabled
                        opacity: controlRoot.navigationButtonsEnabled ? 1 : 0
                    }

                    KxCalendarMoveButton {
                        id: moveNext

                        objectName: "moveNext"
                        anchors.right: parent.right
                        height: parent.height
                        type: "right"
                        targetView: listView
                        toolTipText: qsTr("Next Month")
                        enabled: controlRoot.navigationButtonsEnabled
                        opacity: controlRoot.navigationButtonsEnabled ? 1 : 0
                    }

                    Rectangle {
                        objectName: "topFrame"
                        width: parent.width
                        height: 1
                        color: controlRoot.borderColor
                        visible: controlRoot.topFrameVisible
                    }
                    Rectangle {
                        objectName: "leftFrame"
                        width: 1
                        height: parent.height
                        color: controlRoot.borderColor
                        visible: controlRoot.leftFrameVisible
                    }
                    Rectangle {
                        objectName: "rightFrame"
                        x: parent.width - 1
                        width: 1
                        height: parent.height
                        color: controlRoot.borderColor
                        visible: controlRoot.rightFrameVisible
                    }

                    // Marks the page at the start edge, the current month.
                    Rectangle {
                        objectName: "currentMonthMark"
                        width: parent.width
                        height: 2
                        color: controlRoot.darkTheme ? Qt.rgba(1, 1, 1, 0.7) : Qt.rgba(0, 0, 0, 0.7)
                        visible: page.isCurrent
                    }
                }

                Item {
                    id: weekArea

                    objectName: "weekArea"
                    Layout.row: 1
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    Layout.preferredHeight: 24

                    Repeater {
                        model: controlRoot.weekOrder(controlRoot.manager ? controlRoot.manager.firstDayOfWeek : 7)

                        delegate: Rectangle {
                            id: weekdayCell

                            required property int modelData
                            required property int index

                            objectName: "weekday" + weekdayCell.modelData
                            x: weekdayCell.index * weekdayCell.width
                            width: weekArea.width / 7
                            height: weekArea.height
                            color: controlRoot.borderColor

                            Text {
                                objectName: "name"
                                anchors.centerIn: parent
                                text: controlRoot.monthModel
                                      ? controlRoot.monthModel.getDayOfWeekShortNameByNumber(weekdayCell.modelData) : ""
                                font.pixelSize: 12
                                color: weekdayCell.modelData === 7 ? controlRoot.holidayTextColor
                                       : weekdayCell.modelData === 6 ? controlRoot.saturdayTextColor
                                       : controlRoot.textColor
                            }

                            Rectangle {
                                objectName: "separator"
                                anchors.right: parent.right
                                width: 1
                                height: parent.height
                                color: controlRoot.backgroundColor
                                visible: !controlRoot.manager
                                         || weekdayCell.modelData !== controlRoot.manager.lastDayOfWeek
                            }
                        }
                    }
                }

                Item {
                    id: datesArea

                    // Seven row heights although a month has four to six
                    // weeks: the area stays empty below the last week.
                    readonly property real cellWidth: datesArea.width / 7
                    readonly property real cellHeight: datesArea.height / 7

                    objectName: "datesArea"
                    Layout.row: 2
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    Repeater {
                        model: page.gridModel

                        // One date. Drawn from rectangles and texts bound to
                        // the row's roles; tool tips are made on the first
                        // hover, as a page holds up to 42 cells.
                        delegate: Rectangle {
                            id: dateInMonthCalendar

                            required property int index
                            required property date date
                            required property int day
                            required property int dayOfWeek
                            required property var dateInfo
                            required property string holidayName
                            required property bool isHoliday
                            required property bool isInThisMonth
                            required property bool isToday
                            required property bool selected
                            required property bool focused
                            required property var defaultTimeInfo
                            required property int urlsCount
                            required property int actionsCount

                            // What the controller records of an activated cell.
                            readonly property string itemType: "MonthCellItem"
                            readonly property date dateProp: dateInMonthCalendar.date
                            readonly property var dateInfoObject: dateInMonthCalendar.dateInfo
                            property bool pressed: false

                            readonly property real textLeft: (dateInMonthCalendar.width - dayText.contentWidth) / 2
                            readonly property real markerWidth: Math.max(dateInMonthCalendar.textLeft * 0.5, 4)
                            readonly property real markerHeight: Math.max(dateInMonthCalendar.height * 0.05, 3)
                            readonly property bool hasDefault: !!dateInMonthCalendar.defaultTimeInfo
                            readonly property bool hasTime: dateInMonthCalendar.urlsCount > 0
                            readonly property bool hasAction: dateInMonthCalendar.actionsCount > 0

                            function markersToolTipText() {
                                const fill = (pattern, values) => {
                                    // Filled by hand: a translation may leave out
                                    // the plural suffix's place holder.
                                    let text = pattern
                                    for (let i = 0; i < values.length; ++i)
                                        text = text.replace("%" + (i + 1), () => values[i])
                                    return text
                                }
                                const allDay = dateInMonthCalendar.hasDefault ? qsTr("\n- All day schedule") : ""
                                const timed = dateInMonthCalendar.hasTime
                                        //: %1 is the number of timed entries, %2 the plural suffix or
                                        //: nothing; a language without plural suffixes may leave %2 out.
                                        ? fill(qsTr("\n- %1 timed schedule%2"),
                                               [dateInMonthCalendar.urlsCount,
                                                //: Plural suffix of the entry counts of the marker tool tip.
                                                dateInMonthCalendar.urlsCount > 1 ? qsTr("s") : ""])
                                        : ""
                                const triggers = dateInMonthCalendar.hasAction
                                        //: %1 is the number of triggers, %2 the plural suffix or nothing;
                                        //: a language without plural suffixes may leave %2 out.
                                        ? fill(qsTr("\n- %1 trigger%2"),
                                               [dateInMonthCalendar.actionsCount,
                                                //: Plural suffix of the entry counts of the marker tool tip.
                                                dateInMonthCalendar.actionsCount > 1 ? qsTr("s") : ""])
                                        : ""
                                const title = controlRoot.manager
                                        ? controlRoot.manager.getYearMonthDayWeekShortName(dateInMonthCalendar.dateProp)
                                        : ""
                                return fill("%1%2%3%4", [title, allDay, timed, triggers])
                            }

                            // Makes the state marks once the cell is first
                            // selected, pressed or focused; marks made for a
                            // change fade in as any later change does.
                            function needMarks(fadeIn) {
                                if (stateMarks.active || !(dateInMonthCalendar.selected || dateInMonthCalendar.pressed
                                                           || dateInMonthCalendar.focused))
                                    return
                                stateMarks.fadeIn = fadeIn
                                stateMarks.active = true
                            }

                            objectName: "cell" + dateInMonthCalendar.index
                            width: datesArea.cellWidth
                            height: datesArea.cellHeight
                            // Columns follow the user's week, rows the grid's order.
                            x: !controlRoot.manager ? datesArea.cellWidth * (dateInMonthCalendar.dayOfWeek % 7)
                               : dateInMonthCalendar.dayOfWeek === controlRoot.manager.firstDayOfWeek ? 0
                               : datesArea.cellWidth
                                 * (controlRoot.manager.getDayOfWeekSequenceNumber(dateInMonthCalendar.dayOfWeek) - 1)
                            y: datesArea.cellHeight * Math.floor(dateInMonthCalendar.index / 7)
                            color: controlRoot.backgroundColor

                            onSelectedChanged: dateInMonthCalendar.needMarks(true)
                            onPressedChanged: dateInMonthCalendar.needMarks(true)
                            onFocusedChanged: dateInMonthCalendar.needMarks(true)
                            Component.onCompleted: dateInMonthCalendar.needMarks(false)

                            Text {
                                id: dayText

                                readonly property color baseColor: dateInMonthCalendar.isHoliday
                                                                   ? controlRoot.holidayTextColor
                                                                   : dateInMonthCalendar.dayOfWeek === 6
                                                                     ? controlRoot.saturdayTextColor
                                                                     : controlRoot.textColor
                                readonly property string toolTipTitle: dateInMonthCalendar.isToday
                                                                       ? qsTr("Today")
                                                                       : dateInMonthCalendar.holidayName
                                property bool hovered: dayHover.hovered
                                                       && (dateInMonthCalendar.isHoliday
                                                           || dateInMonthCalendar.isToday)

                                objectName: "dayText"
                                anchors.fill: parent
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                text: dateInMonthCalendar.day
                                font.pixelSize: 11
                                color: Qt.rgba(dayText.baseColor.r, dayText.baseColor.g, dayText.baseColor.b,
                                               dateInMonthCalendar.isInThisMonth ? 1.0 : 0.3)

                                HoverHandler {
                                    id: dayHover

                                    onHoveredChanged: {
                                        if (dayHover.hovered)
                                            dayToolTip.active = true
                                    }
                                }

                                Loader {
                                    id: dayToolTip

                                    active: false
                                    sourceComponent: KxToolTip {
                                        objectName: "dayToolTip"
                                        text: dayText.toolTipTitle
                                        visible: dayText.hovered && dayText.toolTipTitle !== ""
                                    }
                                }
                            }

                            // Along the foot of the number; a number beginning
                            // with a narrow "1" reads off centre, so the line
                            // moves right with it.
                            Rectangle {
                                objectName: "todayLine"
                                readonly property real shift: dateInMonthCalendar.day >= 10
                                                              && dateInMonthCalendar.day <= 19 ? 0.05 * width : 0
                                width: dayText.contentWidth * 1.2
                                height: 1
                                x: (dateInMonthCalendar.width - width) / 2 + shift
                                y: (dateInMonthCalendar.height - height) / 2 + dayText.contentHeight / 2
                                color: controlRoot.holidayTextColor
                                visible: dateInMonthCalendar.isToday
                            }

                            Rectangle {
                                objectName: "rightLine"
                                x: dateInMonthCalendar.width - 1
                                width: 1
                                height: dateInMonthCalendar.height
                                color: controlRoot.borderColor
                            }
                            Rectangle {
                                objectName: "bottomLine"
                                y: dateInMonthCalendar.height - 1
                                width: dateInMonthCalendar.width
                                height: 1
                                color: controlRoot.borderColor
                            }
                            // Closes the first column. The setting is read
                            // here, not the controller's copy: this line follows
                            // a new first day at once.
                            Rectangle {
                                objectName: "leftLine"
                                width: 1
                                height: dateInMonthCalendar.height
                                color: controlRoot.borderColor
                                visible: typeof config !== "undefined"
                                         && dateInMonthCalendar.dayOfWeek === config.firstDayOfWeek
                            }

                            // The selection fill, the press fill and the focus
                            // mark, made the first time the cell is selected,
                            // pressed or focused and kept from then on: most
                            // cells of the many pages a list holds are never any
                            // of these.
                            Loader {
                                id: stateMarks

                                property bool fadeIn: false

                                objectName: "stateMarks"
                                anchors.fill: parent
                                active: false

                                sourceComponent: Item {
                                    id: marks

                                    // Off at first when the marks fade in, then
                                    // bound to the cell's state.
                                    property bool selected: !stateMarks.fadeIn && dateInMonthCalendar.selected
                                    property bool pressed: !stateMarks.fadeIn && dateInMonthCalendar.pressed
                                    property bool focused: !stateMarks.fadeIn && dateInMonthCalendar.focused

                                    Component.onCompleted: {
                                        marks.selected = Qt.binding(() => dateInMonthCalendar.selected)
                                        marks.pressed = Qt.binding(() => dateInMonthCalendar.pressed)
                                        marks.focused = Qt.binding(() => dateInMonthCalendar.focused)
                                    }

                                    Rectangle {
                                        objectName: "selectionFill"
                                        anchors.fill: parent
                                        color: controlRoot.selectedColor
                                        opacity: marks.selected ? 1 : 0
                                        visible: opacity > 0

                                        Behavior on opacity {
                                            NumberAnimation { duration: 100 }
                                        }
                                    }

                                    Rectangle {
                                        objectName: "pressFill"
                                        anchors.fill: parent
                                        color: Qt.rgba(controlRoot.selectedColor.r, controlRoot.selectedColor.g,
                                                       controlRoot.selectedColor.b, controlRoot.selectedColor.a * 0.7)
                                        opacity: marks.pressed ? 1 : 0
                                        visible: opacity > 0

                                        Behavior on opacity {
                                            NumberAnimation { duration: 100 }
                                        }
                                    }

                                    Rectangle {
                                        id: focusedHighlight

                                        objectName: "focusedHighlight"
                                        width: dateInMonthCalendar.width - 1
                                        height: dateInMonthCalendar.height - 1
                                        color: "transparent"
                                        border.width: 1
                                        border.color: controlRoot.focusedMarkColor
                                        opacity: !marks.focused ? 0 : dateInMonthCalendar.isInThisMonth ? 1 : 0.5
                                        visible: opacity > 0

                                        Behavior on opacity {
                                            NumberAnimation { duration: 100 }
                                        }

                                        Rectangle {
                                            x: 1
                                            width: focusedHighlight.width - 2
                                            height: 3
                                            color: controlRoot.focusedMarkColor
                                        }
                                    }
                                }
                            }

                            // Bars for what the date slot itself holds: an all-day
                            // entry, timed entries, triggers. Each keeps its slot.
                            Rectangle {
                                objectName: "markerHasDefault"
                                x: 3
                                y: 3
                                width: dateInMonthCalendar.markerWidth
                                height: dateInMonthCalendar.markerHeight
                                radius: height * 0.3
                                color: controlRoot.darkTheme ? Qt.rgba(0.5, 1.0, 0.5, 0.5) : Qt.rgba(0, 0.7, 0, 1.0)
                                opacity: dateInMonthCalendar.isInThisMonth ? 1 : 0.3
                                visible: dateInMonthCalendar.hasDefault
                            }
                            Rectangle {
                                objectName: "markerHasTime"
                                x: 3
                                y: 3 + dateInMonthCalendar.markerHeight + 2
                                width: dateInMonthCalendar.markerWidth
                                height: dateInMonthCalendar.markerHeight
                                radius: height * 0.3
                                color: controlRoot.darkTheme ? Qt.rgba(0.5, 0.5, 1.0, 1.0) : Qt.rgba(0, 0, 1.0, 0.7)
                                opacity: dateInMonthCalendar.isInThisMonth ? 1 : 0.3
                                visible: dateInMonthCalendar.hasTime
                            }
                            Rectangle {
                                objectName: "markerHasAction"
                                x: 3
                                y: 3 + 2 * (dateInMonthCalendar.markerHeight + 2)
                                width: dateInMonthCalendar.markerWidth
                                height: dateInMonthCalendar.markerHeight
                                radius: height * 0.3
                                color: controlRoot.darkTheme ? Qt.rgba(1, 0.3, 0, 0.7) : Qt.rgba(1, 0.3, 0, 0.6)
                                opacity: dateInMonthCalendar.isInThisMonth ? 1 : 0.3
                                visible: dateInMonthCalendar.hasAction
                            }

                            Item {
                                id: markersToolTipHandler

                                objectName: "markersToolTipHandler"
                                x: 3
                                y: 3
                                width: dateInMonthCalendar.markerWidth
                                height: 3 * dateInMonthCalendar.markerHeight + 4
                                visible: dateInMonthCalendar.hasDefault || dateInMonthCalendar.hasTime
                                         || dateInMonthCalendar.hasAction

                                HoverHandler {
                                    id: markersHover

                                    onHoveredChanged: {
                                        if (markersHover.hovered)
                                            markersToolTip.active = true
                                    }
                                }

                                Loader {
                                    id: markersToolTip

                                    active: false
                                    sourceComponent: KxToolTip {
                                        objectName: "markersToolTip"
                                        text: dateInMonthCalendar.markersToolTipText()
                                        visible: markersHover.hovered && markersToolTipHandler.visible
                                    }
                                }
                            }

                            KxScheduleTypeIcon {
                                objectName: "scheduleTypeIcon"
                                anchors.top: parent.top
                                anchors.topMargin: 3
                                anchors.right: parent.right
                                anchors.rightMargin: 3
                                width: Math.min(Math.max(4, dateInMonthCalendar.width * 0.2), 24)
                                height: width
                                visible: true
                                dateInfo: dateInMonthCalendar.dateInfoObject
                                normalOpacity: dateInMonthCalendar.isInThisMonth
                            }

                            // No hover here: a hovering mouse area would keep the
                            // hover handlers beneath it from ever seeing the pointer.
                            MouseArea {
                                id: cellMouseArea

                                objectName: "mouseArea"
                                anchors.fill: parent
                                acceptedButtons: Qt.LeftButton | Qt.RightButton

                                onPressed: dateInMonthCalendar.pressed = true
                                onReleased: dateInMonthCalendar.pressed = false
                                // The list takes the press over when the user
                                // flicks: no release comes, the fill must go all
                                // the same.
                                onCanceled: dateInMonthCalendar.pressed = false
                                // The date becomes the focused and only selected one.
                                function choose() {
                                    const date = dateInMonthCalendar.date
                                    page.gridModel.focus(date)
                                    page.gridModel.select(date)
                                    if (controlRoot.manager) {
                                        controlRoot.manager.onItemActivated(dateInMonthCalendar)
                                        controlRoot.manager.onMoveToDate(date)
                                    }
                                }

                                onClicked: (mouse) => {
                                    if (mouse.button === Qt.RightButton) {
                                        // The menu acts on the selected dates: a date
                                        // outside them is chosen first, so that it
                                        // acts on the date under the pointer. Inside
                                        // them the selection stays, and the month view
                                        // still becomes what the window's edit actions
                                        // act on, not the pane used last.
                                        if (!dateInMonthCalendar.selected)
                                            cellMouseArea.choose()
                                        else if (controlRoot.manager)
                                            controlRoot.manager.onItemActivated(dateInMonthCalendar)
                                        controlRoot.showContextMenu()
                                        return
                                    }
                                    const model = page.gridModel
                                    const date = dateInMonthCalendar.date
                                    if (mouse.modifiers & Qt.ControlModifier)
                                        model.toggleSelection(date)
                                    else if (mouse.modifiers & Qt.ShiftModifier)
                                        model.selectRange(date)
                                    else
                                        cellMouseArea.choose()
                                }
                                onDoubleClicked: {
                                    if (controlRoot.manager)
                                        Qt.callLater(controlRoot.showDatesInMainView, dateInMonthCalendar.date)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Connections {
        target: controlRoot.monthModel
        ignoreUnknownSignals: true

        function onMoveToDate(date) {
            controlRoot.moveToDate(date)
        }
        function onMoveToToday() {
            controlRoot.moveToToday()
        }
    }

    // The window's edit actions for the selected dates. On Qt 6.4 a menu
    // cannot open in a window of its own: the control library keeps it in
    // the window, clamped to it.
    KepMonthContextMenu {
        id: contextMenu

        objectName: "contextMenu"
    }
}
