import QtQuick
import Quilvane.Control
import WoptCommon
import Main

// One column of the main view: one slot on the time axis, with a date
// header and an all-day row pinned to the top of the visible area, the hour
// lines, the current-time line and the slot's entries. Presses become
// selection, focus, context-menu and editing requests to the controller and
// the main-view model.
//
// The main view's list pools its columns and hands them to other rows, so
// everything but the last press position is bound to the row; what a column
// does on a change of its row's roles it does only for changes of the row
// it shows, never for the switch to another row.
//
// Reads the main view's ids controlRoot, listview, timeLabels and flickable.
Rectangle {
    id: delegateRoot

    required property var model
    required property int index
    required property var date
    // The day of the month, from the model rather than from a script date.
    required property int day
    required property var dateInfo
    required property int dayOfWeek
    required property bool isHoliday
    required property string holidayName
    required property string dayOfWeekFullName
    required property bool selected
    required property bool focused
    required property var timeModel

    readonly property var manager: typeof kxcmgr !== "undefined" ? kxcmgr : null

    objectName: "weekCalendarColumn"

    property string itemType: "WeekCalendarItem"
    property var dateProp: delegateRoot.date
    property int indexProp: delegateRoot.index
    property point lastMousePressed: Qt.point(0, 0)
    // Held inside the day, so that a press on the pinned strips or below
    // 24:00 never starts or pastes an entry outside it.
    property double minutesAtLastPressed: KxWeekLayout.pressedMinute(delegateRoot.lastMousePressed.y,
                                                                     timeLabels.timeStartY)
    property real currentTimeY: 0
    property color currentTimeColor: "orange"
    property var calendarModel: null
    property double dataCount: delegateRoot.calendarModel ? delegateRoot.calendarModel.dataCount : 0
    property var defaultTimeInfo: delegateRoot.dateInfo ? delegateRoot.dateInfo.defaultTimeInfo : null
    property int dateType: delegateRoot.dateInfo ? delegateRoot.dateInfo.type : DateInfoDefs.DIT_Unknown
    property var dateInfoObject: delegateRoot.dateInfo
    property bool isToday: false

    readonly property bool weekView: controlRoot.viewType === ViewDefs.View_Week
    // The list's size, read here once for the column's own size: with Qt
    // 6.4's compiled bindings, a size computed from the list's width in
    // the binding itself kept the width of the column's creation when the
    // list was resized.
    readonly property real listWidth: listview.width
    readonly property real listHeight: listview.height
    // The vertical scroll position, which pins the header and the all-day
    // row to the top of the visible area.
    readonly property real pinnedY: flickable.contentY
    // Selection shows as a tint, except where one column fills the view:
    // there only the frame marks it.
    readonly property color selectionFill: delegateRoot.dataCount === 1 || !delegateRoot.weekView
                                           ? "transparent" : controlRoot.selectedColor
    readonly property color headerTextColor: delegateRoot.isHoliday ? controlRoot.holidayTextColor
                                             : delegateRoot.dayOfWeek === 6 ? controlRoot.saturdayTextColor
                                             : controlRoot.textColor
    // Between the list's pooling of the column and its reuse for another
    // row: role changes then belong to the switch of rows.
    property bool pooled: false
    // From the end of the column's making to the start of its destruction.
    // The list makes the columns of its cache between frames and drops one
    // whose row goes (a model reset) while it is still being made: such a
    // column never completes, its destruction is never announced, and its
    // context is dead from then on, yet calls it deferred on the way (a
    // required property set, a status change) still reach it.
    property bool live: false
    // The slot whose focus the column last saw, so that a focus lost by a
    // switch of rows is not taken for a focus lost by the slot.
    property var focusedSlot: null

    function bindToRow() {
        delegateRoot.isToday = delegateRoot.dateInfo ? delegateRoot.dateInfo.isToday() : false
        delegateRoot.focusedSlot = delegateRoot.focused ? delegateRoot.dateInfo : null
        if (delegateRoot.calendarModel && delegateRoot.index === delegateRoot.calendarModel.dataCount - 1)
            listview.lastItem = delegateRoot
    }

    // Whether the list, once it comes to rest at its current index, shows
    // the column's row or holds it in its cache. The steps and jumps set the
    // current index first and slide there in 500 ms: the columns the slide
    // passes on the way are shown for a frame or two, and a load begun for
    // one of them runs to its end (see entryBlocks) while the list has long
    // gone on. A burst of steps over a busy schedule queued such loads by
    // the dozen, each of them new frames to draw, for seconds after the
    // last step. A drag moves the current index along with the columns.
    function rowNearCurrent() {
        const current = listview.currentIndex
        if (current < 0)
            return true
        const columnWidth = Math.max(1, delegateRoot.width)
        const cached = Math.ceil(listview.cacheBuffer / columnWidth) + 1
        const shown = Math.ceil(listview.width / columnWidth)
        return delegateRoot.index >= current - cached && delegateRoot.index < current + shown + cached
    }

    // Brings the entry blocks to the row the column shows, or drops them
    // in the pool, unless a load is still running: see entryBlocks.
    function loadEntryBlocks() {
        // A call deferred by a column not yet made, or made and gone since
        // (a model reset releases its columns), finds no context to load
        // into: a Loader started there warns and makes nothing.
        if (!delegateRoot.live || entryBlocks.status === Loader.Loading)
            return
        const wanted = delegateRoot.pooled ? null : delegateRoot.timeModel
        if (entryBlocks.blocksModel === wanted && entryBlocks.active === !!wanted)
            return
        // A column the list only passes keeps what it has (hidden when it is
        // another row's) until the list comes near: a change of the current
        // index asks again.
        if (wanted && !delegateRoot.rowNearCurrent())
            return
        entryBlocks.active = false
        entryBlocks.blocksModel = wanted
        entryBlocks.active = !!wanted
    }

    function unbindFromRow() {
        if (listview.lastItem === delegateRoot)
            listview.lastItem = null
    }

    function dateText() {
        switch (delegateRoot.dateType) {
        case DateInfoDefs.DIT_Date:
            return delegateRoot.calendarModel ? delegateRoot.calendarModel.getDateTextForWeekly(delegateRoot.date) : ""
        case DateInfoDefs.DIT_DayOfWeek:
            return delegateRoot.dayOfWeekFullName
        case DateInfoDefs.DIT_Holiday:
            return qsTr("Holiday")
        case DateInfoDefs.DIT_Default:
            return qsTr("Default")
        }
        return ""
    }

    function activate(item) {
        if (delegateRoot.manager)
            delegateRoot.manager.onItemActivated(item)
    }

    function setDefaultTimeInfoSelected(selected) {
        delegateRoot.model.defaultTimeInfoSelected = selected
    }

    width: KxWeekLayout.columnWidth(delegateRoot.listWidth, delegateRoot.dataCount, !delegateRoot.weekView)
    height: delegateRoot.listHeight
    color: delegateRoot.isHoliday || delegateRoot.dayOfWeek === 6 ? controlRoot.holidayBackgroundColor
                                                                  : controlRoot.backgroundColor

    onFocusedChanged: {
        if (delegateRoot.pooled)
            return
        if (!delegateRoot.focused && delegateRoot.focusedSlot === delegateRoot.dateInfo && delegateRoot.calendarModel)
            delegateRoot.calendarModel.clearTimeInfoSelections(delegateRoot.index)
        delegateRoot.focusedSlot = delegateRoot.focused ? delegateRoot.dateInfo : null
    }

    // A column loads the blocks of its row once the event that gave it the
    // row is over: a list moved by many columns at once (a jump, a busy
    // frame) hands it to several rows before that, and only the last one's
    // blocks are wanted. It drops them as soon as it goes to the pool.
    Component.onCompleted: {
        delegateRoot.live = true
        delegateRoot.bindToRow()
        Qt.callLater(delegateRoot.loadEntryBlocks)
    }
    // A column the list drops (a model reset) loses its context right after
    // this, and is deleted only later: a load still running would go on in
    // the background into the dead context, and its next slice would fail on
    // the blocks it was making ("Cannot create delegate"). The load is
    // finished here instead, while the context still lives: a Loader that
    // stops being asynchronous completes its running load at once.
    Component.onDestruction: {
        delegateRoot.live = false
        if (entryBlocks.status === Loader.Loading)
            entryBlocks.asynchronous = false
        delegateRoot.unbindFromRow()
    }
    ListView.onPooled: {
        delegateRoot.pooled = true
        delegateRoot.loadEntryBlocks()
        delegateRoot.unbindFromRow()
    }
    ListView.onReused: {
        delegateRoot.pooled = false
        Qt.callLater(delegateRoot.loadEntryBlocks)
        delegateRoot.bindToRow()
    }
    onTimeModelChanged: Qt.callLater(delegateRoot.loadEntryBlocks)

    Connections {
        target: listview

        function onCurrentIndexChanged() {
            if (!delegateRoot.pooled)
                Qt.callLater(delegateRoot.loadEntryBlocks)
        }
    }

    // Hour lines, 0:00 to 24:00.
    Repeater {
        model: 25

        Rectangle {
            required property int index

            y: 60 * index + timeLabels.timeStartY
            width: delegateRoot.width
            height: 1
            color: controlRoot.borderColor
        }
    }

    Rectangle {
        objectName: "currentTimeLine"
        y: delegateRoot.currentTimeY
        width: delegateRoot.width
        height: 1
        color: delegateRoot.currentTimeColor
    }

    MouseArea {
        id: columnMouseArea

        objectName: "columnMouseArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton

        onPressed: (mouse) => {
            delegateRoot.lastMousePressed = Qt.point(mouse.x, mouse.y)
            const modifiers = mouse.modifiers & (Qt.ShiftModifier | Qt.ControlModifier | Qt.AltModifier
                                                 | Qt.MetaModifier)
            const model = delegateRoot.calendarModel
            if (mouse.button === Qt.RightButton
                    || (mouse.button === Qt.LeftButton && modifiers === Qt.MetaModifier)) {
                // The menu acts on the selection and on the focused date at
                // the place last pressed there: a column outside the
                // selection is selected and focused first, as a left press
                // does, and one that has the focus becomes the place, so
                // that the menu acts where the user pressed.
                if (!delegateRoot.selected && model) {
                    model.select(delegateRoot.date)
                    model.focus(delegateRoot.date)
                }
                if (delegateRoot.focused)
                    delegateRoot.activate(delegateRoot)
                if (delegateRoot.manager)
                    delegateRoot.manager.openContextMenu(columnMouseArea.mapToGlobal(mouse.x, mouse.y))
            } else if (!model) {
                return
            } else if (modifiers === Qt.ControlModifier) {
                model.toggleSelection(delegateRoot.date)
            } else if (modifiers === Qt.ShiftModifier) {
                model.selectRange(delegateRoot.date)
            } else {
                model.select(delegateRoot.date)
                model.focus(delegateRoot.date)
            }
        }
        onClicked: (mouse) => {
            delegateRoot.activate(delegateRoot)
            if (mouse.button === Qt.LeftButton && delegateRoot.calendarModel)
                delegateRoot.calendarModel.clearTimeInfoSelections(delegateRoot.index)
        }
        onDoubleClicked: {
            if (delegateRoot.manager)
                delegateRoot.manager.changeMainViewModelByCurrentTarget()
        }
    }

    // The entry blocks. A column taken from the list's pool for another row
    // makes them between frames, while it is still in the list's cache
    // beyond the visible columns: made at once, the blocks of a busy day
    // would hold up the frame in which the column is reused. A reset of the
    // shown row's time model (the end of a drag, undo) rebuilds them at
    // once, so they never vanish for a frame.
    //
    // Qt 6.4 cannot stop an asynchronous load half way: a Loader made
    // inactive while it loads leaves the half-made Repeater alive until its
    // deferred deletion, bindings and all, with a context that still names
    // the dropped load, and a change of that Repeater's model then makes it
    // create blocks through freed memory. So a load, once begun, runs to its
    // end, and the Repeater reads the time model the load was begun for,
    // which stays put while the list hands the column to other rows; only a
    // finished load is dropped, and the column then loads the blocks of the
    // row it shows by then. Blocks of another row stay hidden meanwhile.
    Loader {
        id: entryBlocks

        // The time model of the blocks, written only while no load runs.
        property var blocksModel: null

        objectName: "entryBlocks"
        // The blocks take the column's width through their parent.
        anchors.fill: parent
        asynchronous: true
        active: false
        visible: entryBlocks.blocksModel === delegateRoot.timeModel && !delegateRoot.pooled
        sourceComponent: Repeater {
            model: entryBlocks.blocksModel
            delegate: KxTimeItem {}
        }

        // Called from inside the load's last step: the switch waits until
        // the load is out of the way.
        onStatusChanged: {
            if (entryBlocks.status !== Loader.Loading)
                Qt.callLater(delegateRoot.loadEntryBlocks)
        }
    }

    Rectangle {
        x: delegateRoot.width - 1
        y: 25
        width: 1
        height: delegateRoot.height
        color: controlRoot.paleTextColor
    }

    Rectangle {
        objectName: "selectionOverlay"
        width: delegateRoot.width - 1
        height: delegateRoot.height
        color: delegateRoot.selectionFill
        border.width: 3
        border.color: controlRoot.selectedColor
        opacity: delegateRoot.selected ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: 100
            }
        }
    }

    Rectangle {
        id: headerArea

        objectName: "headerArea"
        y: delegateRoot.pinnedY
        z: 32000
        width: delegateRoot.width
        height: 24
        color: controlRoot.borderColor
        clip: true

        Item {
            id: dateTextGrid

            x: 5
            anchors.verticalCenter: parent.verticalCenter
            // A narrow column elides the date rather than draw it under
            // the schedule-type icon.
            width: Math.max(0, Math.min(dateLabel.implicitWidth, scheduleTypeIcon.x - 3 - x))
            height: dateLabel.implicitHeight
            visible: delegateRoot.weekView

            Text {
                id: dateLabel

                objectName: "dateLabel"
                width: dateTextGrid.width
                elide: Text.ElideRight
                font.pixelSize: 12
                color: delegateRoot.headerTextColor
                text: delegateRoot.dateText()
            }
        }

        Rectangle {
            id: todayFrame

            objectName: "todayFrame"
            x: dateTextGrid.x - 2
            y: dateTextGrid.y
            width: dateTextGrid.width + 4
            height: dateTextGrid.height + 2
            color: "transparent"
            border.width: 1
            border.color: controlRoot.holidayTextColor
            radius: 3
            visible: delegateRoot.isToday && delegateRoot.dateType === DateInfoDefs.DIT_Date && delegateRoot.weekView

            HoverHandler {
                id: todayHover
            }
            // Made on the first hover: columns are many and tips are rare.
            Loader {
                active: todayHover.hovered
                sourceComponent: KxToolTip {
                    text: qsTr("Today")
                    visible: todayHover.hovered
                }
            }
        }

        Text {
            id: holidayNameText

            objectName: "holidayNameText"
            anchors.left: delegateRoot.weekView ? dateTextGrid.right : parent.left
            anchors.leftMargin: 3
            anchors.right: scheduleTypeIcon.left
            anchors.verticalCenter: dateTextGrid.verticalCenter
            color: controlRoot.holidayTextColor
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: delegateRoot.holidayName

            HoverHandler {
                id: holidayHover
            }
            Loader {
                active: holidayHover.hovered && holidayNameText.truncated
                sourceComponent: KxToolTip {
                    text: delegateRoot.holidayName
                    visible: holidayHover.hovered && holidayNameText.truncated
                }
            }
        }

        KxScheduleTypeIcon {
            id: scheduleTypeIcon

            objectName: "scheduleTypeIcon"
            anchors.right: parent.right
            anchors.rightMargin: 3
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            dateInfo: delegateRoot.dateInfo
        }

        Rectangle {
            x: parent.width - 1
            width: 1
            height: parent.height
            color: controlRoot.backgroundColor
        }

        Rectangle {
            objectName: "headerSelection"
            width: parent.width - 1
            height: parent.height
            color: controlRoot.selectedColor
            opacity: delegateRoot.selected ? 1 : 0

            Behavior on opacity {
                NumberAnimation {
                    duration: 100
                }
            }
        }

        Rectangle {
            objectName: "focusBand"
            x: 1
            width: parent.width - 3
            height: 3
            color: controlRoot.focusedMarkColor
            opacity: delegateRoot.focused && delegateRoot.weekView ? 1 : 0

            Behavior on opacity {
                NumberAnimation {
                    duration: 100
                }
            }
        }
    }

    Rectangle {
        id: defaultTimeInfoArea

        property string itemType: "DefaultTimeItem"
        property var dateProp: delegateRoot.date

        objectName: "defaultTimeInfoArea"
        anchors.top: headerArea.bottom
        x: headerArea.x
        z: 32001
        width: headerArea.width - 1
        height: 28
        color: delegateRoot.color

        Rectangle {
            width: parent.width - 1
            height: parent.height
            color: delegateRoot.selectionFill
            border.width: 3
            border.color: controlRoot.selectedColor
            opacity: delegateRoot.selected ? 1 : 0

            Behavior on opacity {
                NumberAnimation {
                    duration: 100
                }
            }
        }

        KxToolButton {
            id: addButton

            objectName: "addDefaultTimeInfoButton"
            x: 1
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            icon.source: "qrc:/images/plus_black.svg"
            toolTipText: qsTr("Add All Day Schedule")
            visible: !delegateRoot.defaultTimeInfo

            onClicked: {
                const model = delegateRoot.calendarModel
                if (!model)
                    return
                const entry = model.createDefaultTimeInfoWithUndo(delegateRoot.index)
                if (delegateRoot.timeModel)
                    delegateRoot.timeModel.clearTimeInfoSelections()
                model.clearTimeInfoSelections(delegateRoot.index)
                delegateRoot.setDefaultTimeInfoSelected(true)
                if (delegateRoot.timeModel)
                    delegateRoot.timeModel.focusDate()
                if (delegateRoot.manager && entry)
                    delegateRoot.manager.showTimeItemEditor(entry, addButton.mapToGlobal(0, 0), true)
            }
        }

        Rectangle {
            id: defaultTimeInfoRect

            readonly property bool isSelected: delegateRoot.dateInfo ? delegateRoot.dateInfo.defaultTimeInfoSelected
                                                                     : false
            readonly property string url: delegateRoot.defaultTimeInfo ? delegateRoot.defaultTimeInfo.url : ""

            objectName: "defaultTimeInfoRect"
            anchors.fill: parent
            visible: !!delegateRoot.defaultTimeInfo
            border.width: 1
            border.color: controlRoot.darkTheme ? Qt.rgba(0.1, 0.5, 0.1, 0.9) : Qt.rgba(0, 0.4, 0.0, 0.3)
            color: controlRoot.darkTheme ? Qt.rgba(0.1, 0.5, 0.1, defaultTimeInfoRect.isSelected ? 0.7 : 0.4)
                                         : Qt.rgba(0, 0.4, 0.0, defaultTimeInfoRect.isSelected ? 0.3 : 0.1)

            Text {
                objectName: "defaultTimeInfoText"
                anchors.fill: parent
                anchors.margins: 2
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 12
                font.italic: defaultTimeInfoRect.url === ""
                color: controlRoot.textColor
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
                text: defaultTimeInfoRect.url === "" ? qsTr("- No Data Folder -")
                                                     : KxUtils.toNativeSepalators(defaultTimeInfoRect.url)
            }

            MouseArea {
                objectName: "defaultTimeInfoMouseArea"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton

                onPressed: (mouse) => {
                    const model = delegateRoot.calendarModel
                    // The context menu acts on the selection: an all-day
                    // entry outside it becomes the day's only selected
                    // entry, and the press goes on to the column, which
                    // opens the menu.
                    if (mouse.button === Qt.RightButton) {
                        mouse.accepted = false
                        if (defaultTimeInfoRect.isSelected && delegateRoot.focused)
                            return
                        if (!delegateRoot.focused && delegateRoot.timeModel)
                            delegateRoot.timeModel.focusDate()
                        delegateRoot.setDefaultTimeInfoSelected(true)
                        if (delegateRoot.timeModel)
                            delegateRoot.timeModel.clearTimeInfoSelections(-1, true)
                        return
                    }
                    if (!delegateRoot.focused) {
                        delegateRoot.activate(defaultTimeInfoArea)
                        delegateRoot.forceActiveFocus()
                        if (model) {
                            model.focus(delegateRoot.date)
                            model.select(delegateRoot.date)
                        }
                        return
                    }
                    if (mouse.modifiers & Qt.ControlModifier) {
                        delegateRoot.setDefaultTimeInfoSelected(!defaultTimeInfoRect.isSelected)
                    } else {
                        delegateRoot.setDefaultTimeInfoSelected(true)
                        if (delegateRoot.timeModel)
                            delegateRoot.timeModel.clearTimeInfoSelections(-1, true)
                    }
                }
                onClicked: delegateRoot.activate(defaultTimeInfoArea)
                onDoubleClicked: (mouse) => {
                    if (delegateRoot.manager && delegateRoot.defaultTimeInfo)
                        delegateRoot.manager.showTimeItemEditor(delegateRoot.defaultTimeInfo,
                                                                mapToGlobal(mouse.x, mouse.y), true)
                }
            }
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: controlRoot.paleTextColor
        }
    }

    Rectangle {
        objectName: "monthEndLine"
        x: delegateRoot.width - 1
        y: 1
        z: 32001
        width: 1
        height: delegateRoot.height - 1
        color: controlRoot.palette.accent
        visible: delegateRoot.weekView && delegateRoot.dateType === DateInfoDefs.DIT_Date && !!delegateRoot.manager
                 && delegateRoot.manager.getDaysInMonth(delegateRoot.date) === delegateRoot.day
    }
}
