import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quilvane.Control
import WoptCommon
import Main

// The main view: the slots of the container that the main-view model shows,
// one column each on one vertical time axis, seven to the width in the Week
// view and one in the Day view, under a header with the sliding title, the
// slot-kind switch and the navigation buttons.
//
// The time axis is one fixed column beside a horizontal list of pooled day
// columns; both live in one vertical Flickable, so they scroll together
// without any synchronisation, and the pinned strips follow its contentY by
// binding. The day columns and their entry blocks are made in this
// document's context and read the ids controlRoot, listview, timeLabels and
// flickable.
KxCalendarBase {
    id: controlRoot

    // The controller, the model and the settings when the window has them.
    readonly property var manager: typeof kxcmgr !== "undefined" ? kxcmgr : null
    readonly property var windowConfig: typeof wincfg !== "undefined" ? wincfg : null
    readonly property var settings: typeof config !== "undefined" ? config : null

    property int viewType: controlRoot.manager ? controlRoot.manager.viewType : ViewDefs.View_Week
    property var calendarModel: typeof kxcmodel !== "undefined" ? kxcmodel : null
    // Declared rather than assigned to the item's own palette: an assigned
    // palette is copied once and would stop following the system.
    property var palette: KxPalette {}
    // The narrowest view whose header holds its items apart: the title
    // elides down to a few words beside the slot-kind row, the tool buttons
    // wrap below.
    property real minimumWidth: KxWeekLayout.headerMinimumWidth(headerText.leftPadding,
                                                                changeModelButtonsArea.implicitWidth,
                                                                toolButtons.implicitWidth)
                                + controlRoot.headerButtonsLayoutRightMargin + controlRoot.leftMargin
                                + controlRoot.rightMargin
    // A plain property the anchor follows: Qt 6.4 crashes on a binding set
    // from outside on an alias into an item's anchors.
    property real headerButtonsLayoutRightMargin: 0
    property alias headerTextLeftPadding: headerText.leftPadding
    property int firstDayOfWeek: controlRoot.settings ? controlRoot.settings.firstDayOfWeek : 7

    readonly property bool dayView: controlRoot.viewType === ViewDefs.View_Day
    // When a press on a block has taken it for a drag (KxTimeItem.qml), for
    // the tests that drive the real program
    // (QT_LOGGING_RULES="kx.app.block.debug=true").
    readonly property LoggingCategory blockLog: LoggingCategory {
        name: "kx.app.block"
        defaultLogLevel: LoggingCategory.Info
    }

    // The current date and time come from the controller's clock when there
    // is one.
    function moveToToday() {
        controlRoot.moveToDate(KxWeekLayout.today())
    }

    // Deferred to the end of the current event processing, so that a
    // request made from a change handler finds the model settled.
    function moveToDate(date) {
        Qt.callLater(controlRoot.moveListToDate, date)
    }

    function moveListToDate(date) {
        const model = controlRoot.calendarModel
        if (!model)
            return
        if (listHold.active) {
            controlRoot.heldMove = function() { controlRoot.moveListToDate(date) }
            return
        }
        let index = model.indexOf(date)
        if (controlRoot.viewType === ViewDefs.View_Week)
            index = KxWeekLayout.weekStartRowOf(index, date, controlRoot.firstDayOfWeek)
        listview.currentIndex = index
        if (index >= 0)
            listview.positionViewAtIndex(index, ListView.Beginning)
    }

    // What the title names: the shown date or month, or the slot kind.
    function titleText() {
        const model = controlRoot.calendarModel
        if (!model)
            return ""
        // Read for their change signals: a reset or a new locale renames
        // the same row.
        void model.dataCount
        void model.locale
        switch (model.dateType) {
        case DateInfoDefs.DIT_Date:
            return controlRoot.dayView ? model.getYearMonthDayFullName(listview.currentIndex)
                                       : model.getYearMonthFullName(listview.currentIndex, 7)
        case DateInfoDefs.DIT_DayOfWeek:
            return qsTr("Day of Week")
        case DateInfoDefs.DIT_Holiday:
            return qsTr("Holiday")
        case DateInfoDefs.DIT_Default:
            return qsTr("Default")
        }
        return ""
    }

    function getTextColor() {
        switch (controlRoot.calendarModel ? controlRoot.calendarModel.dateType : DateInfoDefs.DIT_Unknown) {
        case DateInfoDefs.DIT_DayOfWeek:
            return scheduleIconDummy.colorDayOfWeek
        case DateInfoDefs.DIT_Holiday:
            return scheduleIconDummy.colorHoliday
        case DateInfoDefs.DIT_Default:
            return scheduleIconDummy.colorDefault
        }
        return controlRoot.palette.text
    }

    // Runs from the change handler, before the bindings on viewType have
    // caught up: it reads viewType itself. The list is brought to the
    // focused date a moment later, once the container has caught up; the
    // timer's own event is no change handler, so the move needs no further
    // deferral.
    function applyViewType() {
        const day = controlRoot.viewType === ViewDefs.View_Day
        dayButton.checked = day
        weekButton.checked = !day
        delayTimer.run(function() {
            if (controlRoot.calendarModel)
                controlRoot.moveListToDate(controlRoot.calendarModel.focusedDate)
        })
    }

    // A step, a jump to an edge or a drag overtakes the late move of a view
    // switch, which would otherwise take the list back: a step taken right
    // after the switch, or queued behind it on a busy machine, was undone.
    function dropPendingMove() {
        delayTimer.stop()
        delayTimer.work = null
        controlRoot.heldMove = null
    }

    // A move of the list asked for while the pointer holds the list waits
    // until it is let go, and a drag overtakes it. Qt's list drags from the
    // position it had at the press and snaps from the press's column: moved
    // under a held press (a press on a column focuses its date, and the
    // focus brings the week back to its start), the drag jumped back, and
    // the snap at its end and the list's current column then set each other
    // two columns apart inside one frame without end, so the window froze.
    property var heldMove: null

    function whenListFree(work) {
        if (listHold.active)
            controlRoot.heldMove = work
        else
            work()
    }

    function runHeldMove() {
        if (listHold.active)
            return
        const work = controlRoot.heldMove
        controlRoot.heldMove = null
        if (work)
            work()
    }

    // Checks the switch button of the shown slot kind; other kinds leave
    // the switch as it is.
    function checkDateTypeButton(takeFocus) {
        let button = null
        switch (dateTypeFrame.dateType) {
        case DateInfoDefs.DIT_Date:
            button = changeDatesModelButton
            break
        case DateInfoDefs.DIT_Holiday:
            button = changeHolidayModelButton
            break
        case DateInfoDefs.DIT_DayOfWeek:
            button = changeDaysOfWeekModelButton
            break
        case DateInfoDefs.DIT_Default:
            button = changeDefaultModelButton
            break
        }
        if (!button)
            return
        button.checked = true
        if (takeFocus)
            button.forceActiveFocus()
    }

    width: 768
    height: 768

    onViewTypeChanged: controlRoot.applyViewType()
    Component.onCompleted: {
        controlRoot.applyViewType()
        controlRoot.checkDateTypeButton(false)
    }

    Timer {
        id: delayTimer

        property var work: null

        objectName: "delayTimer"
        function run(work) {
            delayTimer.work = work
            delayTimer.restart()
        }

        interval: 100
        onTriggered: {
            const work = delayTimer.work
            delayTimer.work = null
            if (work)
                work()
        }
    }

    Connections {
        target: controlRoot.manager

        function onMoveToToday() {
            controlRoot.moveToToday()
        }
        function onMoveToDate(date) {
            controlRoot.moveToDate(date)
        }
        function onNextMainView() {
            controlRoot.dropPendingMove()
            controlRoot.whenListFree(() => moveButtonRight.moveContent())
        }
        function onPreviousMainView() {
            controlRoot.dropPendingMove()
            controlRoot.whenListFree(() => moveButtonLeft.moveContent())
        }
        function onToEndOfMainView() {
            controlRoot.dropPendingMove()
            controlRoot.whenListFree(() => moveButtonRight.moveContentToEdge())
        }
        function onToStartOfMainView() {
            controlRoot.dropPendingMove()
            controlRoot.whenListFree(() => moveButtonLeft.moveContentToEdge())
        }
        function onRequestToChangeCurrentIndex(row) {
            controlRoot.whenListFree(() => listview.currentIndex = row)
        }
        function onRequestMoveToVerticalCenter(time) {
            flickable.moveToVerticalCenter(time)
        }
    }

    Connections {
        target: controlRoot.windowConfig

        function onMainViewHorizontalFlickEnabledChanged() {
            listview.interactive = controlRoot.windowConfig.mainViewHorizontalFlickEnabled
        }
    }

    Connections {
        target: controlRoot.palette

        function onTextChanged() {
            headerText.color = controlRoot.getTextColor()
        }
    }

    GridLayout {
        anchors.fill: parent
        rows: 4
        columns: 4
        rowSpacing: 0
        columnSpacing: 0

        // The outer ring reserves the margins.
        Item {
            Layout.row: 0
            Layout.column: 0
            Layout.preferredWidth: controlRoot.leftMargin
            Layout.preferredHeight: controlRoot.topMargin
        }
        Item {
            Layout.row: 0
            Layout.column: 3
            Layout.preferredWidth: controlRoot.rightMargin
            Layout.preferredHeight: controlRoot.topMargin
        }
        Item {
            Layout.row: 3
            Layout.column: 0
            Layout.preferredWidth: controlRoot.leftMargin
            Layout.preferredHeight: controlRoot.bottomMargin
        }
        Item {
            Layout.row: 3
            Layout.column: 3
            Layout.preferredWidth: controlRoot.rightMargin
            Layout.preferredHeight: controlRoot.bottomMargin
        }

        Rectangle {
            id: header

            // The width the title, the slot-kind row and the tool buttons
            // share, and the title's own; implicit widths, as the title's
            // shown width and the grid's cells follow from these.
            readonly property real room: header.width - controlRoot.headerButtonsLayoutRightMargin
            readonly property real titleImplicitWidth: headerText.implicitWidth
            readonly property real switchWidth: changeModelButtonsArea.implicitWidth
            readonly property real toolWidth: toolButtons.implicitWidth
            // How far the slot-kind row moves from the header's centre.
            readonly property real horizontalOffset: KxWeekLayout.switchRowOffset(
                                                         header.width, header.room, header.titleImplicitWidth,
                                                         header.switchWidth, header.toolWidth)

            objectName: "header"
            Layout.row: 1
            Layout.column: 1
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.preferredHeight: headerButtonsLayout.isLineBreak ? 60 : 33
            color: "transparent"

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: controlRoot.paleTextColor
            }

            Text {
                id: headerText

                // What the title should say; the shown text follows it
                // through the slide.
                property string textProp: controlRoot.titleText()
                property real transX: 0

                objectName: "headerText"
                anchors.left: parent.left
                anchors.top: parent.top
                width: KxWeekLayout.titleRoom(header.room, header.titleImplicitWidth, header.switchWidth,
                                              header.toolWidth)
                leftPadding: 5
                font.pixelSize: 20
                elide: Text.ElideRight
                text: ""
                color: controlRoot.palette.text
                transform: Translate {
                    x: headerText.transX
                }

                onTextPropChanged: headerTextAnimation.slide()

                // The title slides out to the left, takes the text of that
                // moment and slides back in. A change that arrives during
                // the slide is caught at its end by sliding again, so the
                // title never rests on a stale text.
                SequentialAnimation {
                    id: headerTextAnimation

                    function slide() {
                        if (!headerTextAnimation.running)
                            headerTextAnimation.start()
                    }

                    function slideAgainIfStale() {
                        if (headerText.text !== headerText.textProp)
                            headerTextAnimation.slide()
                    }

                    NumberAnimation {
                        target: headerText
                        property: "transX"
                        to: -headerText.width
                        duration: 200
                        easing.type: Easing.OutQuad
                    }
                    ScriptAction {
                        script: {
                            headerText.text = headerText.textProp
                            headerText.color = controlRoot.getTextColor()
                        }
                    }
                    NumberAnimation {
                        target: headerText
                        property: "transX"
                        to: 0
                        duration: 200
                        easing.type: Easing.InQuad
                    }

                    onFinished: Qt.callLater(headerTextAnimation.slideAgainIfStale)
                }

                Rectangle {
                    id: headerTextRectangle

                    objectName: "headerTextRectangle"
                    anchors.fill: parent
                    anchors.leftMargin: headerText.leftPadding - 4
                    anchors.topMargin: -2
                    anchors.rightMargin: -2
                    anchors.bottomMargin: -2
                    color: "transparent"
                    border.width: 1
                    border.color: controlRoot.holidayTextColor
                    radius: 5
                    opacity: controlRoot.calendarModel
                             && controlRoot.calendarModel.dateType === DateInfoDefs.DIT_Date
                             && controlRoot.dayView && (void controlRoot.calendarModel.dataCount,
                                                        controlRoot.calendarModel.isToday(listview.currentIndex))
                             ? 1 : 0

                    Behavior on opacity {
                        NumberAnimation {
                            duration: 200
                        }
                    }

                    // Only its colours are used, for the title.
                    KxScheduleTypeIcon {
                        id: scheduleIconDummy

                        visible: false
                    }
                }
            }

            Row {
                id: changeModelButtonsArea

                objectName: "changeModelButtonsArea"
                x: (header.width - changeModelButtonsArea.width) / 2 + header.horizontalOffset
                y: 2

                KxToolButton {
                    objectName: "returnToOriginalButton"
                    width: 24
                    height: 24
                    icon.source: "qrc:/images/return_to_original.svg"
                    icon.width: 16
                    icon.height: 16
                    toolTipText: qsTr("Return to Original Schedule View")
                    action: KxAction {
                        actionType: MenuDefs.Act_ReturnToOriginalSchedule
                        text: ""
                    }
                }
                KxToolButton {
                    objectName: "showEffectiveButton"
                    width: 24
                    height: 24
                    icon.source: "qrc:/images/go_to_effective.svg"
                    icon.width: 16
                    icon.height: 16
                    toolTipText: qsTr("Show Effective Schedule for This Date")
                    action: KxAction {
                        actionType: MenuDefs.Act_ShowEffectiveSchedule
                        text: ""
                    }
                }
                Item {
                    width: 5
                    height: 5
                }
                Rectangle {
                    id: dateTypeFrame

                    property int dateType: controlRoot.calendarModel ? controlRoot.calendarModel.dateType
                                                                     : DateInfoDefs.DIT_Unknown

                    objectName: "dateTypeFrame"
                    width: changeButtonsRow.width
                    height: 24
                    color: "transparent"
                    border.width: 1
                    border.color: controlRoot.palette.frame
                    radius: 3

                    onDateTypeChanged: controlRoot.checkDateTypeButton(true)

                    Row {
                        id: changeButtonsRow

                        KxToolButton {
                            id: changeDatesModelButton

                            objectName: "changeDatesModelButton"
                            height: 24
                            topPadding: 3
                            cornerRadius: 0
                            radioType: true
                            text: qsTr("Date")
                            onClicked: {
                                if (controlRoot.calendarModel)
                                    controlRoot.calendarModel.changeMainViewModelToDates()
                            }
                        }
                        SwitchSeparator {}
                        KxToolButton {
                            id: changeHolidayModelButton

                            objectName: "changeHolidayModelButton"
                            height: 24
                            topPadding: 3
                            cornerRadius: 0
                            radioType: true
                            text: qsTr("Holiday")
                            onClicked: {
                                if (controlRoot.calendarModel)
                                    controlRoot.calendarModel.changeMainViewModelToHoliday()
                            }
                        }
                        SwitchSeparator {}
                        KxToolButton {
                            id: changeDaysOfWeekModelButton

                            objectName: "changeDaysOfWeekModelButton"
                            height: 24
                            topPadding: 3
                            cornerRadius: 0
                            radioType: true
                            text: qsTr("Day of Week")
                            onClicked: {
                                if (controlRoot.calendarModel)
                                    controlRoot.calendarModel.changeMainViewModelToDaysOfWeek()
                            }
                        }
                        SwitchSeparator {}
                        KxToolButton {
                            id: changeDefaultModelButton

                            objectName: "changeDefaultModelButton"
                            height: 24
                            topPadding: 3
                            cornerRadius: 0
                            radioType: true
                            text: qsTr("Default")
                            onClicked: {
                                if (controlRoot.calendarModel)
                                    controlRoot.calendarModel.changeMainViewModelToDefault()
                            }
                        }
                    }
                }
            }

            GridLayout {
                id: headerButtonsLayout

                readonly property bool isLineBreak: KxWeekLayout.headerWraps(header.room, header.titleImplicitWidth,
                                                                             header.switchWidth, header.toolWidth)

                objectName: "headerButtonsLayout"
                // Wrapped, the tool buttons' line has no title to keep
                // clear of: the grid takes the header's whole width.
                anchors.left: parent.left
                anchors.leftMargin: headerButtonsLayout.isLineBreak ? 0 : headerText.width + KxWeekLayout.titleGap
                anchors.right: parent.right
                anchors.rightMargin: controlRoot.headerButtonsLayoutRightMargin
                anchors.top: parent.top
                anchors.topMargin: 1
                rows: 2
                columns: 2
                // Wrapped, the tool buttons keep clear of the slot-kind
                // row's frame above them.
                rowSpacing: 4
                columnSpacing: 0

                // Holds the place of the centred slot-kind row.
                Item {
                    id: dateTypeButtons

                    Layout.row: 0
                    Layout.column: 0
                    Layout.fillWidth: true
                    Layout.preferredWidth: changeButtonsRow.width
                    Layout.preferredHeight: 24
                    Layout.alignment: Qt.AlignCenter
                }

                Row {
                    id: toolButtons

                    objectName: "toolButtons"
                    Layout.row: headerButtonsLayout.isLineBreak ? 1 : 0
                    Layout.column: headerButtonsLayout.isLineBreak ? 0 : 1
                    Layout.alignment: Qt.AlignRight | Qt.AlignVCenter

                    Item {
                        width: 6
                        height: 24
                    }
                    KxToolButton {
                        id: moveToSelectedButton

                        objectName: "moveToSelectedButton"
                        width: 24
                        height: 24
                        cornerRadius: 3
                        icon.source: "qrc:/images/move_to_selected_black.svg"
                        icon.width: 16
                        icon.height: 16
                        toolTipText: qsTr("Jump to Selected Date in Main View")
                        onClicked: {
                            if (controlRoot.manager)
                                controlRoot.manager.moveToFocusedDate()
                        }
                    }
                    Item {
                        width: 12
                        height: 12
                    }
                    Rectangle {
                        width: dayWeekRow.width
                        height: 24
                        clip: true
                        color: "transparent"
                        border.width: 1
                        border.color: controlRoot.palette.frame
                        radius: 3

                        Row {
                            id: dayWeekRow

                            KxToolButton {
                                id: dayButton

                                objectName: "dayButton"
                                height: 24
                                topPadding: 3
                                cornerRadius: 0
                                radioType: true
                                text: controlRoot.manager ? controlRoot.manager.dayString : qsTr("Day")
                                onClicked: {
                                    if (dayButton.checked && controlRoot.manager)
                                        controlRoot.manager.viewType = ViewDefs.View_Day
                                }
                            }
                            KxToolButton {
                                id: weekButton

                                objectName: "weekButton"
                                height: 24
                                topPadding: 3
                                cornerRadius: 0
                                radioType: true
                                text: controlRoot.manager ? controlRoot.manager.weekString : qsTr("Week")
                                onClicked: {
                                    if (weekButton.checked && controlRoot.manager)
                                        controlRoot.manager.viewType = ViewDefs.View_Week
                                }
                            }
                        }
                    }
                    Item {
                        width: 10
                        height: 10
                    }
                    Row {
                        height: 24

                        KxCalendarMoveButton2 {
                            id: moveButtonLeft

                            property string prevToolTipText: qsTr("Previous in Main View")
                            property string headToolTipText: qsTr("Jump to Start of Main View")

                            objectName: "moveButtonLeft"
                            anchors.verticalCenter: parent.verticalCenter
                            height: 24
                            type: "left"
                            viewType: controlRoot.dayView ? "day" : "week"
                            targetView: listview
                            enabled: listview.currentIndex > 0
                            toolTipText: moveButtonLeft.shiftKeyPressed ? moveButtonLeft.headToolTipText
                                                                        : moveButtonLeft.prevToolTipText
                            onClicked: controlRoot.dropPendingMove()
                            onEnabledChanged: {
                                if (controlRoot.manager)
                                    controlRoot.manager.onPreviousMainViewButtonEnabledChanged(moveButtonLeft.enabled)
                            }
                        }
                        KxCalendarTodayButton2 {
                            id: toTodayButton

                            function moveToToday() {
                                if (controlRoot.manager)
                                    controlRoot.manager.onMoveToToday()
                                else
                                    controlRoot.moveToToday()
                            }

                            objectName: "toTodayButton"
                            height: 24
                            enabled: controlRoot.calendarModel
                                     ? controlRoot.calendarModel.dateType === DateInfoDefs.DIT_Date : false
                        }
                        KxCalendarMoveButton2 {
                            id: moveButtonRight

                            property string nextToolTipText: qsTr("Next in Main View")
                            property string tailToolTipText: qsTr("Jump to End of Main View")

                            objectName: "moveButtonRight"
                            anchors.verticalCenter: parent.verticalCenter
                            height: 24
                            type: "right"
                            viewType: controlRoot.dayView ? "day" : "week"
                            targetView: listview
                            enabled: !controlRoot.calendarModel
                                     || listview.currentIndex
                                        < controlRoot.calendarModel.dataCount - (controlRoot.dayView ? 1 : 7)
                            toolTipText: moveButtonRight.shiftKeyPressed ? moveButtonRight.tailToolTipText
                                                                         : moveButtonRight.nextToolTipText
                            onClicked: controlRoot.dropPendingMove()
                            onEnabledChanged: {
                                if (controlRoot.manager)
                                    controlRoot.manager.onNextMainViewButtonEnabledChanged(moveButtonRight.enabled)
                            }
                        }
                    }
                }
            }
        }

        Flickable {
            id: flickable

            function moveToVerticalCenter(time) {
                moveToVerticalAnimation.stop()
                moveToVerticalAnimation.to = KxWeekLayout.verticalCenterY(KxWeekLayout.minuteOfTime(time),
                                                                          flickable.height,
                                                                          flickable.contentHeight)
                moveToVerticalAnimation.start()
            }

            objectName: "flickable"
            Layout.row: 2
            Layout.column: 1
            Layout.columnSpan: 2
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: timeLabels.height
            T.ScrollBar.vertical: KxScrollBar {
                topPadding: 56
            }

            NumberAnimation {
                id: moveToVerticalAnimation

                target: flickable
                property: "contentY"
                duration: 300
                easing.type: Easing.OutQuart
            }

            Rectangle {
                id: timeLabels

                readonly property real timeStartY: KxWeekLayout.timeStartY

                objectName: "timeLabels"
                // 80 and the pixels that whole-pixel columns leave over.
                width: KxWeekLayout.timeLabelsWidth(flickable.width)
                height: KxWeekLayout.contentHeight
                color: controlRoot.backgroundColor

                // Takes presses on the axis so that they do not start a
                // drag of the view; clicks go on to what lies beneath.
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton
                    propagateComposedEvents: true
                }

                Rectangle {
                    id: headerSubTextArea

                    objectName: "headerSubTextArea"
                    y: flickable.contentY
                    z: 1000
                    width: timeLabels.width
                    height: 24
                    color: controlRoot.borderColor

                    Text {
                        id: headerSubText

                        objectName: "headerSubText"
                        anchors.left: parent.left
                        anchors.leftMargin: 7
                        anchors.verticalCenter: parent.verticalCenter
                        // Long weekday names shrink to the strip rather
                        // than run under the column beside it.
                        width: headerSubTextArea.width - 9
                        font.pixelSize: 16
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 9
                        visible: controlRoot.dayView
                        text: {
                            const model = controlRoot.calendarModel
                            if (!model || (model.dateType !== DateInfoDefs.DIT_Date
                                           && model.dateType !== DateInfoDefs.DIT_DayOfWeek))
                                return ""
                            void model.dataCount
                            return model.getDayOfWeekFullName(listview.currentIndex)
                        }
                        color: {
                            const model = controlRoot.calendarModel
                            if (!model)
                                return controlRoot.textColor
                            void model.dataCount
                            if (model.isHoliday(listview.currentIndex))
                                return controlRoot.holidayTextColor
                            if (model.isSaturday(listview.currentIndex))
                                return controlRoot.saturdayTextColor
                            return controlRoot.textColor
                        }
                    }
                }

                Rectangle {
                    id: headerDefaultArea

                    objectName: "headerDefaultArea"
                    anchors.top: headerSubTextArea.bottom
                    z: 1001
                    width: parent.width
                    height: 28
                    color: controlRoot.backgroundColor

                    Text {
                        anchors.right: parent.right
                        anchors.rightMargin: 5
                        anchors.verticalCenter: parent.verticalCenter
                        font.pixelSize: 12
                        color: controlRoot.paleTextColor
                        text: qsTr("All Day")
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: controlRoot.paleTextColor
                    }
                }

                Repeater {
                    model: 25

                    Item {
                        required property int index

                        y: 60 * index + timeLabels.timeStartY
                        width: timeLabels.width
                        height: 60

                        Text {
                            anchors.right: parent.right
                            anchors.rightMargin: 5
                            anchors.verticalCenter: parent.top
                            font.pixelSize: 12
                            color: controlRoot.paleTextColor
                            text: parent.index + ":00"
                        }
                    }
                }

                Rectangle {
                    id: currentTimeHorizontalLine

                    objectName: "currentTimeHorizontalLine"
                    anchors.right: parent.right
                    y: 0
                    width: 5
                    height: 1
                    color: Qt.rgba(1, 0.3, 0, 0.8)
                }

                Rectangle {
                    anchors.centerIn: currentTimeHorizontalLineLabel
                    width: currentTimeHorizontalLineLabel.width + 4
                    height: currentTimeHorizontalLineLabel.height
                    radius: 2
                    color: Qt.rgba(timeLabels.color.r, timeLabels.color.g, timeLabels.color.b, 0.8)
                }

                Text {
                    id: currentTimeHorizontalLineLabel

                    objectName: "currentTimeHorizontalLineLabel"
                    anchors.right: currentTimeHorizontalLine.left
                    anchors.rightMargin: 2
                    anchors.verticalCenter: currentTimeHorizontalLine.top
                    font.pixelSize: 12
                    color: currentTimeHorizontalLine.color
                    text: "0:00"

                    Component.onCompleted: currentTimeTimer.start()

                    // One timer moves the current-time line of every column:
                    // each column binds its own line to the mark's y.
                    Timer {
                        id: currentTimeTimer

                        interval: 500
                        repeat: true
                        triggeredOnStart: true
                        onTriggered: {
                            const minute = KxWeekLayout.currentMinute()
                            const hours = Math.floor(minute / 60)
                            const minutes = minute % 60
                            currentTimeHorizontalLine.y = minute + timeLabels.timeStartY
                            currentTimeHorizontalLineLabel.text = hours + ":" + (minutes < 10 ? "0" : "") + minutes
                        }
                    }
                }
            }

            ListView {
                id: listview

                // The column of the model's last row while it exists, and
                // whether the over-scroll guard is bringing it back.
                property var lastItem: null
                property bool contentXChanging: false
                // Set once the list has a width: columns made before that
                // would be 0 wide, the list would make one for every row to
                // fill its cache, and their positions would stay skewed.
                property bool laidOut: false

                // Brings the last column back to the right edge when the list
                // has gone past it. The list keeps its current column at the
                // left edge and slides to a new current index, so while the
                // guard slides back it stops following its current column,
                // and at the end it takes the column at the left edge as its
                // current one at once: a slide still on its way to a later
                // row would otherwise carry the list past the end again.
                // A jump that lands past the end while flicking is still held
                // off after a guard (a deferred jump of the navigation
                // buttons on a busy machine) is brought back by a guard of
                // its own.
                // A drag held past the end is brought back once it is let
                // go: the guard takes flicking away, and a drag it cuts
                // short was left dragging for good (Qt then ignored the
                // release), so that the list never came to rest.
                function guardOverScroll() {
                    if (!listview.lastItem || tailAnimation.running || listview.dragging)
                        return
                    // Only a visible overshoot counts.
                    const max = listview.lastItem.x + listview.lastItem.width - listview.width
                    if (listview.contentX <= max + 0.5)
                        return
                    tailAnimationDelayTimer.stop()
                    listview.contentXChanging = true
                    listview.interactive = false
                    tailAnimationDelayTimer.interval = KxWeekLayout.overScrollDelay(listview.horizontalVelocity,
                                                                                    listview.flickDeceleration)
                    listview.highlightRangeMode = ListView.NoHighlightRange
                    tailAnimation.from = listview.contentX
                    tailAnimation.to = max
                    tailAnimation.start()
                }

                function endOverScrollGuard() {
                    // The columns at the new position are made at the list's
                    // next layout, which has not run yet.
                    listview.forceLayout()
                    const row = listview.indexAt(listview.contentX + 1, 1)
                    if (row >= 0) {
                        listview.highlightMoveDuration = 0
                        listview.currentIndex = row
                        listview.highlightMoveDuration = 500
                    }
                    listview.highlightRangeMode = ListView.StrictlyEnforceRange
                    tailAnimationDelayTimer.start()
                }

                objectName: "listview"
                anchors.top: timeLabels.top
                anchors.bottom: timeLabels.bottom
                x: timeLabels.width
                // To one pixel past the visible area, clipped away: the last
                // column's right border. Whole columns only, see
                // KxWeekLayout::listWidth.
                width: KxWeekLayout.listWidth(flickable.width)
                model: listview.laidOut ? controlRoot.calendarModel : null
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                highlightMoveDuration: 500
                highlightMoveVelocity: -1
                clip: true
                reuseItems: true
                interactive: controlRoot.windowConfig ? controlRoot.windowConfig.mainViewHorizontalFlickEnabled : false

                delegate: KxWeekCalendarDelegate {
                    calendarModel: controlRoot.calendarModel
                    currentTimeY: currentTimeHorizontalLine.y
                    currentTimeColor: currentTimeHorizontalLine.color
                }

                onCurrentIndexChanged: {
                    if (controlRoot.manager)
                        controlRoot.manager.setCurrentDate(listview.currentIndex)
                }
                onContentXChanged: listview.guardOverScroll()
                onMovementStarted: controlRoot.dropPendingMove()
                onDraggingChanged: {
                    if (listview.dragging)
                        controlRoot.dropPendingMove()
                    else
                        listview.guardOverScroll()
                }
                // A jump can put the list past its end before the last
                // column exists; the guard then runs once that column has
                // been laid out.
                onLastItemChanged: Qt.callLater(listview.guardOverScroll)
                onWidthChanged: {
                    if (listview.width > 0)
                        listview.laidOut = true
                }

                NumberAnimation {
                    id: tailAnimation

                    target: listview
                    property: "contentX"
                    duration: 200
                    easing.type: Easing.InQuad
                    onFinished: listview.endOverScrollGuard()
                }

                Timer {
                    id: tailAnimationDelayTimer

                    onTriggered: {
                        listview.interactive = controlRoot.windowConfig
                                ? controlRoot.windowConfig.mainViewHorizontalFlickEnabled : false
                        listview.contentXChanging = false
                    }
                }
            }
        }
    }

    // Whether the pointer holds the list, on a column, an entry or an
    // all-day row. The handler's item lies over the list's visible part
    // rather than in the list: Qt gives a press to the handlers of the lists
    // themselves only when no child takes it, and the columns take it. Its
    // grab is passive: it takes nothing from the columns or from the list's
    // own dragging, and it follows the pointer until its release wherever
    // the drag takes it.
    Item {
        objectName: "listHoldArea"
        x: flickable.x + listview.x
        y: flickable.y
        width: Math.max(0, flickable.width - listview.x)
        height: flickable.height

        PointHandler {
            id: listHold

            acceptedButtons: Qt.LeftButton
            onActiveChanged: {
                if (!listHold.active)
                    Qt.callLater(controlRoot.runHeldMove)
            }
        }
    }

    // A thin upright line between two switch buttons.
    component SwitchSeparator: Item {
        width: 1
        height: 24

        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: 1
            color: controlRoot.palette.frame
            opacity: 0.6
        }
    }
}
