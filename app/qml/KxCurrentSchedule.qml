import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quilvane.Control
import WoptCommon

// The lower part of the side panel: the slot the window's calendar model
// announced last (the focused slot of the kind the main view shows) with
// how many of its entries are selected, its name, the schedule that
// governs it, its all-day entry (or a button that makes one) and a framed
// list of its timed entries and triggers in start order. The list shows
// the same entry objects as the main view's day columns, so a selection
// made in either place shows in both.
KxCalendarBase {
    id: controlRoot

    readonly property string itemType: "WeekCalendarItem"
    property var palette: KxPalette {}
    property var dateInfo: null
    property var dateProp: controlRoot.dateInfo ? controlRoot.dateInfo.date : new Date()
    property int indexProp: controlRoot.dateInfo ? controlRoot.dateInfo.modelIndex : -1
    property var defaultTimeInfo: controlRoot.dateInfo ? controlRoot.dateInfo.defaultTimeInfo : null
    property int timeInfoCount: controlRoot.dateInfo ? controlRoot.dateInfo.timeInfoCount : 0
    property int selectedTimeInfoCount: controlRoot.dateInfo ? controlRoot.dateInfo.timeInfoSelectionCount : 0
    property bool defaultTimeInfoSelected: controlRoot.dateInfo ? controlRoot.dateInfo.defaultTimeInfoSelected : false
    // A method's answer: taken again only when another slot is shown.
    property bool isToday: controlRoot.dateInfo ? controlRoot.dateInfo.isToday() : false
    readonly property string noDataFolderString: qsTr("- No Data Folder -")

    function controller() {
        return typeof kxcmgr === "undefined" ? null : kxcmgr
    }

    function calendarModel() {
        return typeof kxcmodel === "undefined" ? null : kxcmodel
    }

    // The fill of a row: stronger when selected, stronger in the dark theme.
    function fillAlpha(selected) {
        if (controlRoot.darkTheme)
            return selected ? 0.7 : 0.4
        return selected ? 0.3 : 0.1
    }

    function slotName(slot) {
        const manager = controlRoot.controller()
        switch (slot ? slot.type : DateInfoDefs.DIT_Unknown) {
        case DateInfoDefs.DIT_Date:
            return manager ? manager.getYearMonthDayWeekShortName(slot.date) : ""
        case DateInfoDefs.DIT_DayOfWeek:
            return manager ? manager.getDayOfWeekFullName(slot.date) : ""
        case DateInfoDefs.DIT_Holiday:
            return qsTr("Holiday")
        case DateInfoDefs.DIT_Default:
            return qsTr("Default")
        default:
            return ""
        }
    }

    // The slot the calendar model announces: it stays shown until the next.
    function onCurrentDateInfo(slot) {
        controlRoot.dateInfo = slot
        controlRoot.setDefaultTimeInfoEnabled(slot ? slot.defaultTimeInfoEnabled : false)
        listView.model = slot ? slot.timeModel() : null
        slotNameLabel.text = controlRoot.slotName(slot)
    }

    function setDefaultTimeInfoUrl(url) {
        defaultTimeInfoLabel.isUrlEmpty = url === ""
        defaultTimeInfoLabel.text = url === "" ? controlRoot.noDataFolderString : KxUtils.toNativeSepalators(url)
    }

    function setDefaultTimeInfoEnabled(enabled) {
        plusButton.visible = !enabled
        if (enabled) {
            controlRoot.setDefaultTimeInfoUrl(controlRoot.dateInfo ? controlRoot.dateInfo.defaultTimeInfoUrl : "")
            defaultTimeInfoArea.isSelected = controlRoot.dateInfo ? controlRoot.dateInfo.defaultTimeInfoSelected : false
        } else {
            defaultTimeInfoLabel.isUrlEmpty = false
            defaultTimeInfoLabel.text = ""
        }
    }

    // A new all-day entry, the slot's only selected entry, in the editor.
    function addDefaultTimeInfo() {
        const slot = controlRoot.dateInfo
        if (!slot)
            return
        const calendar = slot.getCalendarModel()
        const index = slot.getIndexInCalendarModel()
        const entry = calendar ? calendar.createDefaultTimeInfoWithUndo(index) : null
        const times = listView.model
        if (times)
            times.clearTimeInfoSelections()
        if (!entry)
            return
        calendar.clearTimeInfoSelections(index)
        entry.selected = true
        if (times)
            times.focusDate()
        const manager = controlRoot.controller()
        if (manager)
            manager.showTimeItemEditor(entry, plusButton.mapToGlobal(0, 0), true)
    }

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.top: parent ? parent.top : undefined
    height: 64

    Connections {
        target: controlRoot.calendarModel()
        ignoreUnknownSignals: true

        function onCurrentDateInfoChanged(info) {
            controlRoot.onCurrentDateInfo(info)
        }
    }

    Connections {
        target: controlRoot.dateInfo
        ignoreUnknownSignals: true

        function onDefaultTimeInfoEnabledChanged(enabled) {
            controlRoot.setDefaultTimeInfoEnabled(enabled)
        }

        function onDefaultTimeInfoSelectedChanged(date, selected) {
            defaultTimeInfoArea.isSelected = selected
        }

        function onDefaultTimeInfoUrlChanged(url) {
            controlRoot.setDefaultTimeInfoUrl(url)
        }
    }

    // Presses that nothing above takes: on the header, the margins and an
    // all-day row without an entry.
    MouseArea {
        id: backgroundArea

        objectName: "backgroundArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onPressed: {
            if (listView.model)
                listView.model.clearTimeInfoSelections()
            const manager = controlRoot.controller()
            if (manager)
                manager.onItemActivated(controlRoot)
        }
    }

    Column {
        id: header

        objectName: "header"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 0

        RowLayout {
            width: header.width
            spacing: 0

            KxLabel {
                Layout.topMargin: 3
                Layout.leftMargin: 5
                text: qsTr("Selected Schedule:")
                palette: controlRoot.palette
            }

            KxLabel {
                objectName: "selectedCountLabel"
                Layout.topMargin: 3
                Layout.leftMargin: 5
                Layout.fillWidth: true
                text: (controlRoot.selectedTimeInfoCount + (controlRoot.defaultTimeInfoSelected ? 1 : 0))
                      .toLocaleString(Qt.locale(), "f", 0)
                palette: controlRoot.palette
            }
        }

        RowLayout {
            width: header.width
            spacing: 0

            KxLabel {
                id: slotNameLabel

                objectName: "slotNameLabel"
                Layout.topMargin: 3
                Layout.leftMargin: 5
                palette: controlRoot.palette

                Rectangle {
                    id: todayFrame

                    objectName: "todayFrame"
                    x: -2
                    y: 0
                    width: slotNameLabel.width + 4
                    height: slotNameLabel.height + 2
                    visible: controlRoot.isToday
                    color: "transparent"
                    border.width: 1
                    border.color: controlRoot.holidayTextColor
                    radius: 3

                    MouseArea {
                        id: todayArea

                        anchors.fill: parent
                        hoverEnabled: true
                        acceptedButtons: Qt.NoButton
                    }

                    KxToolTip {
                        objectName: "todayToolTip"
                        text: qsTr("Today")
                        visible: todayArea.containsMouse
                        palette: controlRoot.palette
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
            }

            Item {
                objectName: "scheduleTypeCell"
                Layout.preferredWidth: 14
                Layout.preferredHeight: 14
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                Layout.topMargin: 4
                Layout.rightMargin: 3
                visible: controlRoot.dateInfo !== null

                KxScheduleTypeIcon {
                    objectName: "scheduleTypeIcon"
                    width: 14
                    height: 14
                    dateInfo: controlRoot.dateInfo
                    palette: controlRoot.palette
                }
            }
        }
    }

    Item {
        id: content

        objectName: "content"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true

        Rectangle {
            id: defaultTimeInfoArea

            readonly property string itemType: "DefaultTimeItem"
            // The slot's date, so that a paste after a click on the row goes
            // into this slot (at 0:00).
            readonly property var dateProp: controlRoot.dateInfo ? controlRoot.dateInfo.date : undefined
            property bool isSelected: false

            objectName: "defaultTimeInfoArea"
            anchors.top: parent.top
            anchors.topMargin: 3
            anchors.left: parent.left
            anchors.leftMargin: 5
            anchors.right: parent.right
            anchors.rightMargin: 5
            height: allDayLines.implicitHeight
            border.width: 1
            border.color: "gray"
            color: {
                if (!controlRoot.dateInfo || !controlRoot.defaultTimeInfo)
                    return "transparent"
                const alpha = controlRoot.fillAlpha(defaultTimeInfoArea.isSelected)
                return controlRoot.darkTheme ? Qt.rgba(0.1, 0.5, 0.1, alpha) : Qt.rgba(0, 0.4, 0, alpha)
            }

            Column {
                id: allDayLines

                width: parent.width

                Row {
                    padding: 1

                    KxToolButton {
                        id: plusButton

                        objectName: "plusButton"
                        width: 20
                        height: 20
                        icon.source: "qrc:/images/plus_black.svg"
                        toolTipText: qsTr("Add All Day Schedule")
                        palette: controlRoot.palette
                        onClicked: controlRoot.addDefaultTimeInfo()
                    }

                    KxLabel {
                        leftPadding: 5
                        rightPadding: 5
                        topPadding: 3
                        text: qsTr("All Day")
                        palette: controlRoot.palette
                    }

                    KxLabel {
                        objectName: "noneLabel"
                        rightPadding: 5
                        topPadding: 3
                        visible: plusButton.visible
                        text: qsTr("- None -")
                        font.italic: true
                        palette: controlRoot.palette
                    }
                }

                KxLabel {
                    id: defaultTimeInfoLabel

                    property bool isUrlEmpty: false

                    objectName: "defaultTimeInfoLabel"
                    width: allDayLines.width
                    leftPadding: 5
                    rightPadding: 5
                    bottomPadding: 3
                    elide: Text.ElideMiddle
                    font.italic: defaultTimeInfoLabel.isUrlEmpty
                    palette: controlRoot.palette
                }
            }

            MouseArea {
                id: defaultTimeInfoMouseArea

                objectName: "defaultTimeInfoMouseArea"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton

                onPressed: mouse => {
                    const slot = controlRoot.dateInfo
                    if (!slot || !controlRoot.defaultTimeInfo) {
                        mouse.accepted = false
                        return
                    }
                    if (mouse.buttons === Qt.LeftButton) {
                        if (mouse.modifiers & Qt.ControlModifier) {
                            slot.defaultTimeInfoSelected = !slot.defaultTimeInfoSelected
                        } else {
                            slot.defaultTimeInfoSelected = true
                            if (listView.model)
                                listView.model.clearTimeInfoSelections(-1, true)
                        }
                    } else if (mouse.buttons === Qt.RightButton) {
                        // The menu acts on the selection: an all-day entry
                        // outside it becomes the slot's only selected entry.
                        if (!slot.defaultTimeInfoSelected) {
                            slot.defaultTimeInfoSelected = true
                            if (listView.model)
                                listView.model.clearTimeInfoSelections(-1, true)
                        }
                        const manager = controlRoot.controller()
                        if (manager)
                            manager.openContextMenu(Qt.point(mouse.x, mouse.y))
                    }
                }
                onClicked: {
                    const manager = controlRoot.controller()
                    if (manager)
                        manager.onItemActivated(defaultTimeInfoArea)
                }
                onDoubleClicked: mouse => {
                    if (mouse.button !== Qt.LeftButton)
                        return
                    const manager = controlRoot.controller()
                    const slot = controlRoot.dateInfo
                    if (!manager || !slot)
                        return
                    manager.onMoveToDate(defaultTimeInfoArea.dateProp)
                    manager.showTimeItemEditor(controlRoot.defaultTimeInfo,
                                               defaultTimeInfoMouseArea.mapToGlobal(mouse.x, mouse.y), true)
                    slot.defaultTimeInfoSelected = true
                }
            }
        }

        ListView {
            id: listView

            objectName: "listView"
            anchors.top: defaultTimeInfoArea.bottom
            anchors.topMargin: 5
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 5
            anchors.left: parent.left
            anchors.leftMargin: 5
            anchors.right: parent.right
            anchors.rightMargin: 5
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: listView.width
            clip: true

            ScrollBar.vertical: KxScrollBar {
                palette: controlRoot.palette
            }

            delegate: Rectangle {
                id: row

                required property int index
                required property var model
                required property var timeInfo
                required property int type
                required property bool selected
                required property string timeRangeText
                required property string name
                required property string url
                required property string execNames
                required property var date
                required property var from

                readonly property bool isTrigger: row.type === KxTimeInfoDefs.TIT_Trigger
                // The entry's own selection: it changes also where no role
                // change is reported (the controller's select all, the main
                // view's presses).
                readonly property bool isSelected: row.timeInfo ? row.timeInfo.selected : row.selected

                objectName: "entryRow" + row.index
                width: listView.width
                height: rowLines.implicitHeight
                radius: 1
                clip: true
                color: {
                    const alpha = controlRoot.fillAlpha(row.isSelected)
                    if (row.isTrigger)
                        return Qt.rgba(1, 0.3, 0, alpha)
                    return controlRoot.darkTheme ? Qt.rgba(0.4, 0.4, 1.0, alpha) : Qt.rgba(0, 0, 0.5, alpha)
                }

                Column {
                    id: rowLines

                    width: row.width

                    Row {
                        width: rowLines.width

                        Item {
                            width: 3
                            height: 5
                            visible: row.isTrigger
                        }

                        KxIconImage {
                            y: 3
                            width: 16
                            height: 16
                            visible: row.isTrigger
                            iconUrl: row.isTrigger ? "qrc:/images/action.svg" : ""
                            iconColor: controlRoot.textColor
                        }

                        KxLabel {
                            id: timeLabel

                            objectName: "timeLabel"
                            leftPadding: 3
                            topPadding: 3
                            text: row.isTrigger ? row.timeRangeText.split(" ")[0] : row.timeRangeText
                            palette: controlRoot.palette
                        }

                        KxLabel {
                            objectName: "nameLabel"
                            width: row.width - 6 - timeLabel.width
                            leftPadding: 5
                            topPadding: 3
                            elide: Text.ElideRight
                            text: row.name
                            palette: controlRoot.palette
                        }
                    }

                    Text {
                        readonly property bool isEmpty: row.isTrigger ? row.execNames === "" : row.url === ""

                        objectName: "dataLabel"
                        width: row.width - 10
                        leftPadding: 5
                        topPadding: 3
                        bottomPadding: 3
                        rightPadding: 3
                        color: controlRoot.textColor
                        font.pixelSize: Qt.platform.os === "windows" ? 12 : 11
                        elide: Text.ElideMiddle
                        font.italic: isEmpty && (row.isTrigger || row.type === KxTimeInfoDefs.TIT_Url)
                        textFormat: Text.PlainText
                        text: {
                            if (row.type === KxTimeInfoDefs.TIT_Url)
                                return row.url === "" ? controlRoot.noDataFolderString : KxUtils.toNativeSepalators(row.url)
                            if (row.isTrigger)
                                return row.execNames === "" ? qsTr("- No Trigger -") : row.execNames
                            return ""
                        }
                    }
                }

                // The frame of the table: every row's sides and bottom, the
                // first row's top.
                Rectangle {
                    width: 1
                    height: row.height
                    color: "gray"
                }
                Rectangle {
                    x: row.width - 1
                    width: 1
                    height: row.height
                    color: "gray"
                }
                Rectangle {
                    y: row.height - 1
                    width: row.width
                    height: 1
                    color: "gray"
                }
                Rectangle {
                    width: row.width
                    height: 1
                    visible: row.index === 0
                    color: "gray"
                }

                MouseArea {
                    objectName: "rowMouseArea"
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton

                    onPressed: mouse => {
                        if (mouse.buttons === Qt.LeftButton) {
                            if (mouse.modifiers & Qt.ControlModifier) {
                                row.model.selected = !row.isSelected
                            } else {
                                row.model.selected = true
                                if (listView.model)
                                    listView.model.clearTimeInfoSelections(row.index)
                            }
                        } else if (mouse.buttons === Qt.RightButton) {
                            // The menu acts on the selection: a row outside
                            // it becomes the slot's only selected entry.
                            if (!row.isSelected) {
                                row.model.selected = true
                                if (listView.model)
                                    listView.model.clearTimeInfoSelections(row.index)
                            }
                            const manager = controlRoot.controller()
                            if (manager)
                                manager.openContextMenu(Qt.point(mouse.x, mouse.y))
                        }
                    }
                    onDoubleClicked: mouse => {
                        if (mouse.button !== Qt.LeftButton)
                            return
                        const manager = controlRoot.controller()
                        if (!manager)
                            return
                        const entry = row.timeInfo
                        manager.onMoveToDate(row.date)
                        manager.moveToVerticalCenter(row.from)
                        manager.showTimeItemEditor(entry, mapToGlobal(mouse.x, mouse.y))
                        entry.selected = true
                    }
                }
            }
        }
    }
}
