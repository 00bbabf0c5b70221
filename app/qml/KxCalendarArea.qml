import QtQuick
import QtQuick.Controls
import Quilvane.Control
import WoptCommon

// The month side view: a header with five buttons (link the main view back
// to the dates, jump to the selected date, previous month, today, next
// month) over the month grid list, whose own per-month buttons it switches
// off. It follows the controller's month steps, which come from the View
// menu, and tells the controller when its step buttons turn on or off, so
// that the menu's month-step actions do the same.
KxCalendarBase {
    id: control

    readonly property int leftSide: 1
    readonly property int rightSide: 2
    property int place: control.rightSide
    // Declared rather than assigned to the item's own palette: an item copies
    // an assigned palette once and would stop following the system.
    property var palette: KxPalette {}
    property int calendarModelDateType: DateInfoDefs.DIT_Date

    // The controller when the window has one.
    readonly property var manager: typeof kxcmgr !== "undefined" ? kxcmgr : null

    clip: true
    darkTheme: typeof rootItem !== "undefined" && rootItem ? rootItem.darkMode : false

    Rectangle {
        id: header

        objectName: "header"
        width: control.width
        height: 37
        z: kxMonthCalendar2.z + 0.1
        color: control.backgroundColor

        Rectangle {
            objectName: "headerLine"
            y: header.height - 1
            width: header.width
            height: 1
            color: control.palette.frame
        }

        Row {
            id: buttonRow

            objectName: "buttonRow"
            y: 5
            height: 24
            x: control.place === control.rightSide ? header.width - buttonRow.width : 0

            // A disabled tool button shows no tool tip; this one still says
            // why it is off.
            Item {
                width: changeDatesViewButton.width
                height: changeDatesViewButton.height

                KxToolButton {
                    id: changeDatesViewButton

                    objectName: "changeDatesViewButton"
                    width: 24
                    height: 24
                    cornerRadius: 3
                    icon.source: "qrc:/images/link.svg"
                    toolTipText: qsTr("Link to Main View")
                    enabled: control.calendarModelDateType !== DateInfoDefs.DIT_Date

                    onClicked: {
                        if (control.manager)
                            control.manager.changeMainViewModel(DateInfoDefs.DIT_Date,
                                                                control.manager.dateContainerFocusedDate())
                    }
                }

                HoverHandler {
                    id: linkedHover

                    enabled: !changeDatesViewButton.enabled
                    onHoveredChanged: {
                        if (linkedHover.hovered)
                            linkedToolTip.active = true
                    }
                }

                Loader {
                    id: linkedToolTip

                    active: false
                    sourceComponent: KxToolTip {
                        objectName: "linkedToolTip"
                        text: qsTr("This view is currently linked to Main View")
                        visible: linkedHover.hovered && !changeDatesViewButton.enabled
                    }
                }
            }

            KxToolButton {
                id: moveToSelectedButton

                objectName: "moveToSelectedButton"
                width: 24
                height: 24
                cornerRadius: 3
                icon.source: "qrc:/images/move_to_selected_black.svg"
                toolTipText: qsTr("Jump to Selected Date in Month View")

                onClicked: {
                    if (control.manager)
                        control.manager.moveToFocusedDate()
                }
            }

            KxCalendarMoveButton2 {
                id: movePrevious

                objectName: "movePrevious"
                height: buttonRow.height
                type: "up"
                targetView: kxMonthCalendar2.view
                toolTipText: movePrevious.shiftKeyPressed ? qsTr("Jump to Start of Month View")
                                                          : qsTr("Previous Month")

                onEnabledChanged: {
                    if (control.manager)
                        control.manager.onPreviousMonthViewButtonEnabledChanged(movePrevious.enabled)
                }
            }

            KxCalendarTodayButton2 {
                id: todayButton

                function moveToToday() {
                    if (control.manager)
                        control.manager.onMoveToToday()
                    else
                        kxMonthCalendar2.moveToToday()
                }

                objectName: "todayButton"
                height: buttonRow.height
                toolTipText: qsTr("Jump to Today in Month View")
            }

            KxCalendarMoveButton2 {
                id: moveNext

                objectName: "moveNext"
                height: buttonRow.height
                type: "down"
                targetView: kxMonthCalendar2.view
                toolTipText: moveNext.shiftKeyPressed ? qsTr("Jump to End of Month View") : qsTr("Next Month")

                onEnabledChanged: {
                    if (control.manager)
                        control.manager.onNextMonthViewButtonEnabledChanged(moveNext.enabled)
                }
            }
        }
    }

    KxMonthCalendar2 {
        id: kxMonthCalendar2

        objectName: "kxMonthCalendar2"
        anchors.top: header.bottom
        anchors.bottom: footer.top
        anchors.left: control.left
        anchors.right: control.right
        anchors.leftMargin: 3
        anchors.rightMargin: 3
        orientation: ListView.Vertical
        darkTheme: control.darkTheme
        color: "transparent"
        navigationButtonsEnabled: false
        topFrameVisible: false
        leftFrameVisible: false
        rightFrameVisible: false
        leftMargin: 0
        topMargin: 0
        rightMargin: 0
        bottomMargin: 6
    }

    Rectangle {
        id: footer

        objectName: "footer"
        anchors.bottom: control.bottom
        width: control.width
        height: 10
        color: control.backgroundColor
    }

    // The menu's month steps arrive as the controller's signals and run as
    // the buttons' own steps would, whatever the buttons' state.
    Connections {
        target: control.manager
        ignoreUnknownSignals: true

        function onCalendarModelDateTypeChanged(type) {
            control.calendarModelDateType = type
        }
        function onPreviousMonthView() {
            movePrevious.moveContent()
        }
        function onNextMonthView() {
            moveNext.moveContent()
        }
        function onToStartOfMonthView() {
            movePrevious.moveContentToEdge()
        }
        function onToEndOfMonthView() {
            moveNext.moveContentToEdge()
        }
    }

    // The menu's actions start in their own state; they take the buttons'
    // from the start, not only from the first change.
    Component.onCompleted: {
        if (control.manager) {
            control.manager.onPreviousMonthViewButtonEnabledChanged(movePrevious.enabled)
            control.manager.onNextMonthViewButtonEnabledChanged(moveNext.enabled)
        }
    }
}
