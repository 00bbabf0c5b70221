import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quilvane.Control

// The stored-schedule check: at the chosen date and time, which entry of
// the schedule file on disk the player uses, which slot kind supplies it,
// and the trigger that starts at that very minute. The controller reads the
// file; unsaved edits take no part.
Rectangle {
    id: itemRoot

    property var preservedTimeInfo: null
    property var timeInfo: null
    property var timeInfoModel: null
    property var palette: KxPalette {}
    // When the window has opened and whether it is active (it takes clicks
    // once open, keys while active), and when a field of the time box takes
    // the focus, and with it the keys, and when it loses it (and takes its
    // value), for the tests that drive the real program
    // (QT_LOGGING_RULES="kx.app.checker.debug=true").
    readonly property LoggingCategory checkerLog: LoggingCategory {
        name: "kx.app.checker"
        defaultLogLevel: LoggingCategory.Info
    }
    readonly property var hostWindow: typeof window !== "undefined" ? window : null

    // Entry-map keys in the order the rows show them, with their titles.
    readonly property var entryRows: [
        { key: "viewType", title: qsTr("View Type") },
        { key: "scheduleType", title: qsTr("Schedule Type") },
        { key: "date", title: qsTr("Date") },
        { key: "dayOfWeek", title: qsTr("Day of Week") },
        { key: "timeRangeText", title: qsTr("Time") },
        { key: "name", title: qsTr("Name") },
        { key: "url", title: qsTr("Folder") },
        { key: "executableInfo", title: qsTr("Property") }
    ]
    readonly property var programFields: [
        { key: "typeString", title: qsTr("Type") },
        { key: "name", title: qsTr("Name") },
        { key: "path", title: qsTr("Path") },
        { key: "arguments", title: qsTr("Arguments") },
        { key: "workingDirectory", title: qsTr("Working Directory") },
        { key: "description", title: qsTr("Description") }
    ]

    // Program fields and error messages are outside text; the value cell
    // shows rich text.
    function escapeHtml(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                .replace(/"/g, "&quot;")
    }

    function getDateTime() {
        // A copy: the date selector keeps its value. Hour 24 rolls over
        // to 0:00 of the next day.
        const dateTime = new Date(dateSelector.selectedDate.getTime())
        dateTime.setHours(timeSelector.hour, timeSelector.minute, 0, 0)
        return dateTime
    }

    function checkSchedule() {
        if (typeof kxcmgr === "undefined" || !kxcmgr)
            return
        itemRoot.preservedTimeInfo = kxcmgr.getScheduleInfo(itemRoot.getDateTime(),
                                                            useHolidayInScheduleCheckBox.checked)
        if (!timeInfoTextAnimation.running)
            timeInfoTextAnimation.start()
    }

    function executableInfoToString(info) {
        const parts = []
        for (const field of itemRoot.programFields) {
            if (info[field.key] !== undefined)
                parts.push(qsTr("《%1》 %3").arg(field.title).arg(itemRoot.escapeHtml(info[field.key])))
        }
        return parts.join(" | ")
    }

    function rowsOfEntry(map) {
        const rows = []
        for (const entry of itemRoot.entryRows) {
            if (map[entry.key] === undefined)
                continue
            let value = map[entry.key]
            if (entry.key === "executableInfo") {
                value = ""
                for (const program of map.executableInfo)
                    value += itemRoot.executableInfoToString(program) + "<br>\n"
            }
            const toolTipKey = entry.key + "ToolTip"
            rows.push({
                name: entry.title,
                value: String(value),
                toolTip: map[toolTipKey] !== undefined ? String(map[toolTipKey]) : "",
                isLabel: false,
                isError: false
            })
        }
        return rows
    }

    function applyTimeInfo() {
        itemRoot.timeInfo = itemRoot.preservedTimeInfo
        const info = itemRoot.timeInfo
        let rows = []
        if (info && info.error !== undefined) {
            // The message names the schedule file and quotes SQLite: text,
            // never markup, in the rich-text value cell.
            rows.push({ name: qsTr("An error occurred"),
                        value: itemRoot.escapeHtml(info.error).replace(/\n/g, "<br>"), toolTip: "",
                        isLabel: false, isError: true })
        } else if (info) {
            if (info.url !== undefined)
                rows = rows.concat(itemRoot.rowsOfEntry(info.url))
            if (info.trigger !== undefined && info.trigger.isValid !== undefined) {
                rows.push({ name: qsTr("Trigger"), value: "", toolTip: "", isLabel: true, isError: false })
                rows = rows.concat(itemRoot.rowsOfEntry(info.trigger))
            }
        }
        itemRoot.timeInfoModel = rows
    }

    anchors.fill: parent
    color: "transparent"

    Connections {
        target: itemRoot.hostWindow && itemRoot.hostWindow.rootItem ? itemRoot.hostWindow.rootItem : null
        ignoreUnknownSignals: true

        function onOpened() {
            console.debug(itemRoot.checkerLog, "window opened")
        }
    }

    Connections {
        target: itemRoot.hostWindow
        ignoreUnknownSignals: true

        function onActiveChanged() {
            console.debug(itemRoot.checkerLog, itemRoot.hostWindow.active ? "window active" : "window inactive")
        }
    }

    KxLabel {
        id: noteLabel

        objectName: "noteLabel"
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        wrapMode: Text.WordWrap
        text: qsTr("You can check the schedule stored in the schedule file that is set to run at the specified date and time.")
    }

    // Why no holiday ever governs a date, where the system locale names no
    // region; absent otherwise.
    KxLabel {
        id: regionNoteLabel

        objectName: "regionNoteLabel"
        anchors.top: noteLabel.bottom
        anchors.topMargin: regionNoteLabel.visible ? 6 : 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        height: regionNoteLabel.visible ? regionNoteLabel.implicitHeight : 0
        visible: regionNoteLabel.text !== ""
        wrapMode: Text.WordWrap
        font.italic: true
        text: typeof kxcmgr === "undefined" || !kxcmgr ? "" : kxcmgr.holidayRegionNote
    }

    Flow {
        id: specifyArea

        objectName: "specifyArea"
        anchors.top: regionNoteLabel.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 10

        KxDateSelector {
            id: dateSelector

            objectName: "dateSelector"
        }

        Column {
            spacing: 5

            KxLabel {
                text: qsTr("Time")
            }

            KxTimeBox {
                id: timeSelector

                objectName: "timeSelector"
                onHourInputActiveFocusChanged: focused => console.debug(
                    itemRoot.checkerLog, "hour field", focused ? "has the focus" : "has lost the focus")
                onMinuteInputActiveFocusChanged: focused => console.debug(
                    itemRoot.checkerLog, "minute field", focused ? "has the focus" : "has lost the focus")
                Component.onCompleted: {
                    const now = new Date(KxUtils.timeStamp())
                    timeSelector.timeMinutes = now.getHours() * 60 + now.getMinutes()
                }
            }
        }

        Item {
            id: checkBoxHolder

            // Lined up with the date selector's bottom when both share a
            // row; only as tall as the check box at the start of a row.
            function updateHeight() {
                checkBoxHolder.height = checkBoxHolder.x === 0 ? useHolidayInScheduleCheckBox.height
                                                               : dateSelector.height
            }

            objectName: "checkBoxHolder"
            width: useHolidayInScheduleCheckBox.width
            height: dateSelector.height
            onXChanged: checkBoxHolder.updateHeight()
            onYChanged: checkBoxHolder.updateHeight()

            KxCheckBox {
                id: useHolidayInScheduleCheckBox

                objectName: "useHolidayInScheduleCheckBox"
                anchors.bottom: parent.bottom
                text: qsTr("Use holidays in the schedule file")
                checked: true

                KxToolTip {
                    wrapMode: Text.WordWrap
                    width: itemRoot.width - 20
                    visible: useHolidayInScheduleCheckBox.hovered
                    text: qsTr("When this box is checked, the holidays defined in the schedule file will be applied.")
                          + "\n" + qsTr("When it is unchecked, the system will instead use the default set of holidays.")
                }
            }
        }
    }

    Item {
        id: infoLabelArea

        objectName: "infoLabelArea"
        anchors.top: specifyArea.bottom
        anchors.topMargin: 16
        anchors.bottom: buttonArea.top
        anchors.bottomMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        clip: true

        KxScrollView {
            id: infoLabelScrollView

            objectName: "infoLabelScrollView"
            anchors.fill: parent
            scrollDirection: infoLabelScrollView.directionVertical
            contentWidth: infoLabelArea.width
            contentHeight: resultContent.height
            transform: Translate {
                id: infoTranslate
            }

            Item {
                id: resultContent

                width: infoLabelArea.width
                height: gridLayout.y + gridLayout.height

                KxLabel {
                    id: dateTimeLabel

                    objectName: "dateTimeLabel"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: itemRoot.timeInfo ? String(itemRoot.timeInfo.dateTimeString) : ""
                }

                GridLayout {
                    id: gridLayout

                    objectName: "gridLayout"
                    x: 10
                    y: dateTimeLabel.height + 5
                    width: parent.width - 10
                    columns: 3
                    rowSpacing: 2
                    columnSpacing: 0

                    Item {
                        id: columnMarker

                        Layout.row: 0
                        Layout.column: 1
                        implicitWidth: 1
                        implicitHeight: 1
                    }

                    Repeater {
                        id: titleRepeater

                        model: itemRoot.timeInfoModel

                        KxLabel {
                            id: titleCell

                            required property var modelData
                            required property int index

                            objectName: "title" + titleCell.index
                            Layout.row: titleCell.index
                            Layout.column: 0
                            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                            padding: 3
                            textFormat: Text.PlainText
                            text: titleCell.modelData.name
                            background: Rectangle {
                                objectName: "titleBackground"
                                width: columnMarker.x - titleCell.x
                                height: titleCell.height
                                radius: 3
                                visible: !titleCell.modelData.isLabel
                                color: titleCell.modelData.isError
                                       ? (itemRoot.palette.isDarkTheme ? KxColor.setAlpha("orangered", 0.6)
                                                                       : KxColor.setAlpha("orange", 0.5))
                                       : KxColor.setAlpha(titleCell.color, titleCell.color.a * 0.1)
                            }
                        }
                    }

                    Repeater {
                        id: valueRepeater

                        model: itemRoot.timeInfoModel

                        KxLabel {
                            id: valueCell

                            required property var modelData
                            required property int index

                            objectName: "value" + valueCell.index
                            Layout.row: valueCell.index
                            Layout.column: 2
                            Layout.fillWidth: true
                            padding: 3
                            leftPadding: 5
                            wrapMode: Text.WordWrap
                            textFormat: Text.RichText
                            font.italic: valueCell.modelData.toolTip !== ""
                            text: valueCell.modelData.value

                            HoverHandler {
                                id: valueHover
                            }

                            KxToolTip {
                                visible: valueHover.hovered && valueCell.modelData.toolTip !== ""
                                text: valueCell.modelData.toolTip
                            }
                        }
                    }
                }
            }
        }
    }

    SequentialAnimation {
        id: timeInfoTextAnimation

        NumberAnimation {
            target: infoTranslate
            property: "x"
            from: 0
            to: -infoLabelArea.width
            // Nothing to slide out before the first result.
            duration: itemRoot.timeInfoModel === null ? 1 : 200
            easing.type: Easing.OutQuad
        }
        ScriptAction {
            script: {
                infoLabelScrollView.setScrollVerticalPosition(0)
                itemRoot.applyTimeInfo()
            }
        }
        NumberAnimation {
            target: infoTranslate
            property: "x"
            from: -infoLabelArea.width
            to: 0
            duration: 300
            easing.type: Easing.InQuad
        }
    }

    Row {
        id: buttonArea

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10

        KxButton {
            id: checkButton

            objectName: "checkButton"
            height: 28
            text: qsTr("Check")
            onClicked: itemRoot.checkSchedule()
            Keys.onBacktabPressed: (event) => {
                event.accepted = true
                timeSelector.minuteInputItem.forceActiveFocus(Qt.BacktabFocusReason)
            }
        }

        KxButton {
            id: dismissButton

            objectName: "dismissButton"
            height: 28
            text: qsTr("Dismiss")
            onClicked: {
                if (typeof window !== "undefined" && window)
                    window.closeWithAnimation()
                dismissButton.enabled = false
            }
        }
    }
}
