import QtQuick
import Quilvane.Control

// A time of day as an hour field and a minute field with a pair of step
// buttons, kept between a lower and an upper bound in minutes (by default
// 0:00 and 24:00, so "24:00" is a valid value). The undo and redo keys
// typed into the fields become signals: the users connect them to their
// window's undo stack instead of the fields' own text undo.
Item {
    id: root

    // Item has no focus policy before Qt 6.7: the box takes Tab focus
    // (activeFocusOnTab) and click focus (the press area below) itself.
    property int focusPolicy: Qt.StrongFocus
    property var palette: KxPalette {}

    property real timeMinutes: 0
    property int hour: 0
    property int minute: 0
    property real minTimeMinutes: 0
    property real maxTimeMinutes: 1440
    property string minTime: "00:00"
    property string maxTime: "24:00"
    property var nextFocusItem: undefined
    property string itemControlType: ""
    readonly property bool controlFocused: root.activeFocus || hourInput.activeFocus || minuteInput.activeFocus
                                           || colon.activeFocus || upperButton.activeFocus
                                           || lowerButton.activeFocus
    property bool hovered: false
    property bool timeMinutesChanging: false
    property var lastFocusedItem: null
    property alias hourInputItem: hourInput
    property alias minuteInputItem: minuteInput
    property color frameColor: root.palette.frame

    signal undoKeyPressed()
    signal redoKeyPressed()
    signal hourInputActiveFocusChanged(bool focused)
    signal minuteInputActiveFocusChanged(bool focused)

    function fillWidth(number, width, fill) {
        let text = String(number)
        while (text.length < width)
            text = fill + text
        return text
    }

    // An empty or unreadable field counts as 0.
    function readNumber(text) {
        const value = parseInt(text, 10)
        return isNaN(value) ? 0 : value
    }

    function setFocusedItem(item) {
        item.selectAll()
        root.lastFocusedItem = item
        const other = item === hourInput ? minuteInput : hourInput
        other.deselect()
    }

    // At the largest hour the minutes may not carry the time past the upper
    // bound: with 24:00 as the bound, 24:30 becomes 24:00. Never below the
    // first minute: an upper bound under the hour's start (below 0:00) must
    // not send the minute down to where its own handler lifts it again.
    function correctMaxValue() {
        if (root.hour !== root.getMaxHour())
            return false
        const allowed = Math.max(root.getMinMinute(), root.maxTimeMinutes - root.hour * 60)
        if (root.minute <= allowed)
            return false
        root.minute = allowed
        minuteInput.text = root.fillWidth(root.minute, 2, "0")
        return true
    }

    // "hh:mm": the hours times 60 plus the minutes when there are any.
    function getMinutesFromString(timeString) {
        const text = String(timeString)
        const colonAt = text.indexOf(":")
        if (colonAt < 0)
            return root.readNumber(text) * 60
        return root.readNumber(text.substring(0, colonAt)) * 60 + root.readNumber(text.substring(colonAt + 1))
    }

    function getMinHour() {
        return 0
    }

    function getMinMinute() {
        return 0
    }

    // Never below the smallest hour: with the bounds crossed (an upper bound
    // below 0:00) the hour handler would lift the hour to the one and cut it
    // back to the other without end.
    function getMaxHour() {
        return Math.max(root.getMinHour(), Math.floor(root.maxTimeMinutes / 60))
    }

    function getMaxMinute() {
        return 59
    }

    function showTime(hours, minutes) {
        hourInput.text = String(hours)
        minuteInput.text = root.fillWidth(minutes, 2, "0")
    }

    function showTimeMinutes() {
        if (root.timeMinutesChanging)
            return
        root.timeMinutesChanging = true
        const hours = Math.floor(root.timeMinutes / 60)
        root.showTime(hours, Math.floor(root.timeMinutes - 60 * hours))
        root.timeMinutesChanging = false
    }

    // The field a step changes: the last focused one, else the hour field.
    function steppedField() {
        if (root.lastFocusedItem === null)
            root.setFocusedItem(hourInput)
        return root.lastFocusedItem
    }

    function handleKey(event) {
        const ctrl = (event.modifiers & Qt.ControlModifier) !== 0
        const shift = (event.modifiers & Qt.ShiftModifier) !== 0
        if (event.key === Qt.Key_Z && ctrl) {
            if (shift)
                root.redoKeyPressed()
            else
                root.undoKeyPressed()
            event.accepted = true
        } else if (event.key === Qt.Key_Up || event.key === Qt.Key_Plus) {
            upperButton.increase()
            event.accepted = true
        } else if (event.key === Qt.Key_Down || event.key === Qt.Key_Minus) {
            lowerButton.decrease()
            event.accepted = true
        }
    }

    implicitWidth: row.width + 4
    implicitHeight: 40
    activeFocusOnTab: true

    onMinTimeChanged: root.minTimeMinutes = root.getMinutesFromString(root.minTime)
    onMaxTimeChanged: root.maxTimeMinutes = root.getMinutesFromString(root.maxTime)
    onTimeMinutesChanged: root.showTimeMinutes()
    onHourChanged: {
        if (root.hour < hourInput.minValue)
            root.hour = hourInput.minValue
        else if (root.hour > hourInput.maxValue)
            root.hour = hourInput.maxValue
        hourInput.text = String(root.hour)
        root.correctMaxValue()
    }
    onMinuteChanged: {
        if (root.minute < minuteInput.minValue)
            root.minute = minuteInput.minValue
        else if (root.minute > minuteInput.maxValue)
            root.minute = minuteInput.maxValue
        if (!root.correctMaxValue())
            minuteInput.text = root.fillWidth(root.minute, 2, "0")
    }
    // Focus that lands on the box itself (Tab from the item before it, a
    // click beside the fields) goes on to the hour field.
    onActiveFocusChanged: {
        if (root.activeFocus)
            hourInput.forceActiveFocus(Qt.TabFocusReason)
    }
    onControlFocusedChanged: {
        if (!root.controlFocused) {
            hourInput.deselect()
            minuteInput.deselect()
        }
    }

    // Values given at creation raise no change signals.
    Component.onCompleted: root.showTimeMinutes()

    HoverHandler {
        onHoveredChanged: root.hovered = hovered
    }

    MouseArea {
        anchors.fill: parent
        onPressed: root.forceActiveFocus(Qt.MouseFocusReason)
    }

    Rectangle {
        id: frame

        objectName: "frame"
        anchors.fill: parent
        color: "transparent"
        radius: 5
        border.width: 1
        border.color: root.frameColor
    }

    states: [
        State {
            name: "focused"
            when: root.controlFocused
            PropertyChanges {
                root.frameColor: root.palette.accent
            }
        },
        State {
            name: "hovered"
            when: root.hovered && !root.controlFocused
            PropertyChanges {
                root.frameColor: root.palette.text
            }
        }
    ]

    Behavior on frameColor {
        ColorAnimation {
            duration: 50
        }
    }

    Component {
        id: caretComponent

        // Shown 500 ms after the field gains the focus, then blinking; hidden
        // whenever the blinking starts or stops.
        Rectangle {
            id: caret

            objectName: "caret"
            width: 2
            color: root.palette.accent
            visible: false

            Timer {
                interval: 500
                repeat: true
                running: caret.parent !== null && caret.parent.activeFocus
                onRunningChanged: caret.visible = false
                onTriggered: caret.visible = !caret.visible
            }
        }
    }

    Row {
        id: row

        anchors.centerIn: parent

        KxTextInput {
            id: hourInput

            readonly property string timeType: "hour"
            readonly property string itemType: "TimeInput"
            readonly property string itemControlType: root.itemControlType
            readonly property int minValue: root.getMinHour()
            readonly property int maxValue: root.getMaxHour()
            readonly property bool canCopy: hourInput.selectedText !== ""
            readonly property bool canCut: hourInput.selectedText !== ""

            objectName: "hourInput"
            width: 18
            height: buttons.height
            text: "0"
            maximumLength: 2
            horizontalAlignment: TextInput.AlignHCenter
            focusedBorderColor: "transparent"
            palette: root.palette
            cursorDelegate: caretComponent
            validator: IntValidator {
                bottom: hourInput.minValue
                top: hourInput.maxValue
            }
            KeyNavigation.tab: minuteInput
            Keys.onPressed: (event) => root.handleKey(event)
            // Shift+Tab would land on the box, which hands the focus straight
            // back: it goes to the item before the box instead.
            Keys.onBacktabPressed: (event) => {
                const previous = root.nextItemInFocusChain(false)
                if (previous && previous !== root)
                    previous.forceActiveFocus(Qt.BacktabFocusReason)
                event.accepted = true
            }

            onTextChanged: root.hour = root.readNumber(hourInput.text)
            onActiveFocusChanged: {
                if (hourInput.activeFocus)
                    root.setFocusedItem(hourInput)
                root.hourInputActiveFocusChanged(hourInput.activeFocus)
            }
        }

        KxLabel {
            id: colon

            height: buttons.height
            text: ":"
            verticalAlignment: Text.AlignVCenter
            palette: root.palette
        }

        KxTextInput {
            id: minuteInput

            readonly property string timeType: "minute"
            readonly property string itemType: "TimeInput"
            readonly property string itemControlType: root.itemControlType
            readonly property int minValue: root.getMinMinute()
            readonly property int maxValue: root.getMaxMinute()
            readonly property bool canCopy: minuteInput.selectedText !== ""
            readonly property bool canCut: minuteInput.selectedText !== ""

            objectName: "minuteInput"
            width: 18
            height: buttons.height
            text: "00"
            // Two digits: a rewritten "00" must not grow to "000".
            maximumLength: 2
            horizontalAlignment: TextInput.AlignHCenter
            focusedBorderColor: "transparent"
            palette: root.palette
            cursorDelegate: caretComponent
            validator: IntValidator {
                bottom: minuteInput.minValue
                top: minuteInput.maxValue
            }
            // In the Tab chain itself, so that Shift+Tab from the item after
            // the box comes back here rather than to the box's hour field.
            activeFocusOnTab: true
            KeyNavigation.tab: root.nextFocusItem ? root.nextFocusItem : null
            KeyNavigation.backtab: hourInput
            Keys.onPressed: (event) => root.handleKey(event)

            onTextChanged: root.minute = root.readNumber(minuteInput.text)
            onEditingFinished: minuteInput.text = root.fillWidth(minuteInput.text, 2, "0")
            onActiveFocusChanged: {
                if (minuteInput.activeFocus)
                    root.setFocusedItem(minuteInput)
                root.minuteInputActiveFocusChanged(minuteInput.activeFocus)
            }
        }

        Column {
            id: buttons

            KxToolButton {
                id: upperButton

                // Looks only at the upper bound.
                function increase() {
                    const field = root.steppedField()
                    const value = root.readNumber(field.text) + 1
                    let hours = root.hour
                    let minutes = root.minute
                    if (field === hourInput) {
                        hours = value
                    } else {
                        minutes = value
                        if (minutes > 59) {
                            minutes = 0
                            hours = hours + 1
                        }
                    }
                    if (hours * 60 + minutes > root.maxTimeMinutes) {
                        hours = Math.floor(root.maxTimeMinutes / 60)
                        minutes = root.maxTimeMinutes - 60 * hours
                    }
                    root.showTime(hours, minutes)
                    field.selectAll()
                }

                objectName: "upperButton"
                width: 20
                height: 18
                autoRepeat: true
                focusPolicy: Qt.NoFocus
                iconItem: KxArrowIcon {
                    id: upArrow

                    width: 8
                    height: 8
                    direction: upArrow.toUpper
                }
                onClicked: upperButton.increase()
            }

            KxToolButton {
                id: lowerButton

                // Looks only at the lower bound.
                function decrease() {
                    const field = root.steppedField()
                    let value = root.readNumber(field.text) - 1
                    let hours = root.hour
                    let minutes = root.minute
                    if (field === hourInput) {
                        if (value < 0)
                            value = 0
                        hours = value
                    } else {
                        if (value < 0) {
                            if (hours * 60 - 1 < root.minTimeMinutes) {
                                value = 0
                            } else {
                                value = 59
                                hours = Math.max(hours - 1, 0)
                            }
                        }
                        minutes = value
                    }
                    if (hours * 60 + minutes < root.minTimeMinutes) {
                        hours = Math.floor(root.minTimeMinutes / 60)
                        minutes = root.minTimeMinutes - 60 * hours
                    }
                    root.showTime(hours, minutes)
                    field.selectAll()
                }

                objectName: "lowerButton"
                width: 20
                height: 18
                autoRepeat: true
                focusPolicy: Qt.NoFocus
                iconItem: KxArrowIcon {
                    id: downArrow

                    width: 8
                    height: 8
                    direction: downArrow.toLower
                }
                onClicked: lowerButton.decrease()
            }
        }
    }
}
