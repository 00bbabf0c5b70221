import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quilvane.Control
import WoptCommon

// The editor of one entry: a timed entry's start, end, name and data
// folder; a trigger's minute, name and trigger list; an all-day entry's data
// folder. Every change goes into the entry at once through its undo-aware
// operations, so there is no OK or Cancel; the trigger list's edits are
// live and become one undo step when the editor hides. The editor reports
// itself and the field in use to the window's controller, which makes the
// menu bar follow the field, and puts the folder it closes on at the front
// of the window's folder history.
//
// The window makes one editor and reuses it: it sets `timeInfo`, then
// `withoutTimeMode`, then opens it. Movable by its frame, resizable by its
// edges.
Popup {
    id: root

    property var manager: null
    property var timeInfo: null
    property bool withoutTimeMode: false
    property bool darkTheme: false
    readonly property string itemType: "TimeItemEditor"
    property real fromTimeMinutes: root.timeInfo ? root.timeInfo.fromTimeMinutes : 0
    property real toTimeMinutes: root.timeInfo ? root.timeInfo.toTimeMinutes : 0
    // Taken again at each showing as well: the date's text follows the
    // window's locale.
    property string title: root.entryTitle(root.timeInfo)
    property string itemName: root.timeInfo ? root.timeInfo.name : ""
    property string dataPath: root.timeInfo ? KxUtils.toNativeSepalators(root.timeInfo.url) : ""
    property bool isTypeTrigger: root.timeInfo ? root.timeInfo.type === KxTimeInfoDefs.TIT_Trigger : false
    property bool closing: false
    property bool isFromTimeChanging: false
    property bool isToTimeChanging: false
    property Item activeFocusedItem: null
    property real minimumWidth: 194
    property real minimumHeight: 194
    property real maximumWidth: root.parent ? root.parent.width - 24 : 1024
    property real maximumHeight: root.parent ? root.parent.height - 24 : 1024
    readonly property var flickable: scrollView.contentItem
    property var palette: KxPalette {}

    // Guards of the fields' commits: a commit that brings the field's text
    // back through its binding must not commit again.
    property bool renaming: false
    property bool changingUrl: false
    // Set while the entry is being deleted: its pending trigger-list edits
    // go nowhere then.
    property bool entryGoing: false

    readonly property bool isMacOS: Qt.platform.os === "osx" || Qt.platform.os === "macos"

    function triggerManager() {
        return typeof trgManager === "undefined" ? null : trgManager
    }

    function historyModel() {
        return typeof urlHistoryModel === "undefined" ? null : urlHistoryModel
    }

    function blankEntry() {
        return typeof kxcblanktimeinfo === "undefined" ? null : kxcblanktimeinfo
    }

    // The day of a date slot's entry. The other slots stand for no day of
    // the calendar (their date is a fixed stand-in): their entries show the
    // slot's name, as the side panel does.
    function entryTitle(entry) {
        if (!entry)
            return ""
        switch (entry.dateType) {
        case DateInfoDefs.DIT_DayOfWeek:
            return root.manager && root.manager.getDayOfWeekFullName ? root.manager.getDayOfWeekFullName(entry.date())
                                                                     : ""
        case DateInfoDefs.DIT_Holiday:
            return qsTr("Holiday")
        case DateInfoDefs.DIT_Default:
            return qsTr("Default")
        default:
            return entry.yearMonthDayWeekShortName()
        }
    }

    // Each commit ends with the boxes on the entry's times: the entry may
    // correct the time back to the one it had, and then tells nobody.
    function setFromTimeMinutes(minutes) {
        if (root.withoutTimeMode || !root.timeInfo || root.isFromTimeChanging)
            return
        root.isFromTimeChanging = true
        root.timeInfo.changeFromTimeWithUndo(minutes)
        root.isFromTimeChanging = false
        root.showEntryTimes()
    }

    function setToTimeMinutes(minutes) {
        if (root.withoutTimeMode || !root.timeInfo || root.isToTimeChanging)
            return
        root.isToTimeChanging = true
        root.timeInfo.changeToTimeWithUndo(minutes)
        root.isToTimeChanging = false
        root.showEntryTimes()
    }

    function hide() {
        root.close()
    }

    // The boxes follow the entry, the end box first: the start box's upper
    // bound is the end box's time, and an hour above its bound would be cut
    // back while it is written.
    function showEntryTimes() {
        const entry = root.timeInfo
        const from = entry ? entry.fromTimeMinutes : 0
        const to = entry ? entry.toTimeMinutes : 0
        root.showEntryTime(toTimeBox, to)
        root.showEntryTime(fromTimeBox, from)
        root.showEntryTime(triggerTimeBox, from)
    }

    // A box whose `timeMinutes` already holds the entry's time may still
    // show another one, typed into it and refused by the entry: assigning
    // the same value again would not rewrite it.
    function showEntryTime(box, minutes) {
        box.timeMinutes = minutes
        if (root.shownMinutes(box) !== Math.floor(minutes))
            box.showTimeMinutes()
    }

    // The column's visible children with their margins, and room below.
    function calcHeight() {
        if (root.closing)
            return 320
        let height = 32
        const children = mainLayout.children
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (!child.visible)
                continue
            height += child.implicitHeight + child.Layout.topMargin + child.Layout.bottomMargin
        }
        return height
    }

    function shownMinutes(box) {
        return box.hour * 60 + box.minute
    }

    // The start box, changed by the user: held before the end box's time,
    // and to the entry's own neighbours when the minutes changed. A time
    // past the end is moved into the end's hour and goes through these
    // rules again; still refused, it leaves the entry as it was, and both
    // boxes show the entry's times rather than the refused one.
    function startChanged(hourChanged) {
        if (fromTimeBox.timeMinutesChanging || !root.timeInfo)
            return
        let start = root.shownMinutes(fromTimeBox)
        const limit = root.shownMinutes(toTimeBox) - 1
        if (start > limit) {
            if (hourChanged)
                fromTimeBox.hour = Math.floor(limit / 60)
            else
                fromTimeBox.minute = limit - Math.floor(limit / 60) * 60
            root.showEntryTimes()
            return
        }
        // The rules' answer is committed as it is and the boxes then show
        // the entry's times: asked again about their own answer, the rules
        // may give another one (an entry hemmed in closer than its shortest
        // length), so the answer is never written back into the box.
        if (!hourChanged)
            start = root.timeInfo.correctFromTimeMinutes(start)
        root.setFromTimeMinutes(start)
    }

    // The end box, symmetric: held after the start box's time, and to the
    // entry's own rules for an end.
    function endChanged(hourChanged) {
        if (toTimeBox.timeMinutesChanging || !root.timeInfo)
            return
        const end = root.shownMinutes(toTimeBox)
        const bound = root.shownMinutes(fromTimeBox) + 1
        if (end < bound) {
            if (hourChanged)
                toTimeBox.hour = Math.floor(bound / 60)
            else
                toTimeBox.minute = bound - Math.floor(bound / 60) * 60
            root.showEntryTimes()
            return
        }
        // As for the start (or one that would end past the day's end).
        root.setToTimeMinutes(root.timeInfo.correctToTimeMinutes(end))
    }

    // The trigger's minute is one undo step, after which the day is in
    // order again.
    function triggerTimeChanged() {
        if (triggerTimeBox.timeMinutesChanging || !root.timeInfo || !root.isTypeTrigger)
            return
        root.timeInfo.changeTriggerTimeWithUndo(root.shownMinutes(triggerTimeBox))
        root.showEntryTimes()
    }

    // Puts `text` into a field whose text follows the entry, and lets it
    // follow again: the change reaches the entry as typing would.
    function putText(field, text, follow) {
        field.text = text
        field.text = Qt.binding(follow)
    }

    function firstDropped(data) {
        for (let i = 0; i < data.length; ++i) {
            const item = String(data[i])
            if (item !== "")
                return item
        }
        return undefined
    }

    function browseFolder() {
        if (!root.manager)
            return
        const start = root.manager.correctDataFolderPath(urlTextField.text)
        const chosen = root.manager.showFolderDialog(start)
        if (chosen !== "" && root.timeInfo)
            root.timeInfo.changeUrlWithUndo(chosen)
    }

    // Only an existing folder goes to the desktop: a file would be launched.
    function openFolderInFileBrowser() {
        const path = urlTextField.text
        if (!root.manager || !KxUtils.isDirectory(path))
            return
        root.manager.showInFileBrowser(path)
    }

    // The time inputs tell the controller what copy, cut and paste could do
    // on them, as the text fields do.
    function watchEditStates(input) {
        input.canCopyChanged.connect(() => {
            if (root.manager)
                root.manager.setCanCopy(input, input.canCopy)
        })
        input.canCutChanged.connect(() => {
            if (root.manager)
                root.manager.setCanCut(input, input.canCut)
        })
        input.canPasteChanged.connect(() => {
            if (root.manager)
                root.manager.setCanPaste(input, input.canPaste)
        })
    }

    // Every time box edits the entry through the window's undo stack: the
    // undo and redo keys typed in it act on that stack, and its fields are
    // reported to the controller as the text fields are, which then routes
    // the menu's Undo and Redo to the stack as well.
    function attachTimeBox(box) {
        box.undoKeyPressed.connect(() => {
            if (root.manager)
                root.manager.undo()
        })
        box.redoKeyPressed.connect(() => {
            if (root.manager)
                root.manager.redo()
        })
        box.hourInputActiveFocusChanged.connect(focused => root.reportFocus(box.hourInputItem, focused))
        box.minuteInputActiveFocusChanged.connect(focused => root.reportFocus(box.minuteInputItem, focused))
        root.watchEditStates(box.hourInputItem)
        root.watchEditStates(box.minuteInputItem)
    }

    // A menu command the controller hands back while a field of the editor
    // is the active item goes to that field.
    function applyToField(method) {
        const item = root.activeFocusedItem
        if (item && item !== mainContentRect && typeof item[method] === "function")
            item[method]()
    }

    // Whether the window's keyboard focus is in one of the editor's text fields.
    function fieldHasFocus() {
        const focused = root.contentItem ? root.contentItem.Window.activeFocusItem : null
        if (!focused || !("cursorPosition" in focused))
            return false
        for (let item = focused; item; item = item.parent) {
            if (item === root.contentItem)
                return true
        }
        return false
    }

    // While the editor fades out it is still visible, but no longer the
    // window's active item: the window's commands act again at once.
    function reportFocus(item, focused) {
        if (focused && !root.closing)
            root.activeFocusedItem = item
        else if (root.activeFocusedItem === item)
            root.activeFocusedItem = root.visible && !root.closing ? mainContentRect : null
    }

    // When the editor has opened (and holds the keys) and when it has gone,
    // for the tests that drive the real program
    // (QT_LOGGING_RULES="kx.app.editor.debug=true").
    readonly property LoggingCategory editorLog: LoggingCategory {
        name: "kx.app.editor"
        defaultLogLevel: LoggingCategory.Info
    }

    objectName: "TimeItemEditor"
    width: 328
    visible: false
    focus: true
    modal: true
    padding: -3

    onFromTimeMinutesChanged: root.showEntryTimes()
    onToTimeMinutesChanged: root.showEntryTimes()
    Component.onCompleted: {
        root.showEntryTimes()
        const boxes = [fromTimeBox, toTimeBox, triggerTimeBox]
        for (let i = 0; i < boxes.length; ++i)
            root.attachTimeBox(boxes[i])
    }

    onTimeInfoChanged: {
        const trg = root.triggerManager()
        if (!trg)
            return
        // Another entry while showing: the edits of the trigger list so far
        // become their entry's undo step before the list changes hands.
        if (root.visible && !root.closing && !root.entryGoing && trg.timeInfo && trg.timeInfo !== root.timeInfo)
            trg.applyExecutableInfo()
        trg.timeInfo = root.timeInfo
    }

    onAboutToShow: {
        root.title = Qt.binding(() => root.entryTitle(root.timeInfo))
        root.closing = false
        root.height = root.withoutTimeMode ? 200 : (root.isTypeTrigger ? 348 : 300)
        root.flickable.contentY = 0
        // Opened again while still fading out: it never became invisible.
        if (root.visible)
            root.activeFocusedItem = mainContentRect
        // The entry given again after the last hiding let it go.
        const trg = root.triggerManager()
        if (trg && trg.timeInfo !== root.timeInfo)
            trg.timeInfo = root.timeInfo
        if (root.manager)
            root.manager.setTimeItemEditorIsShown(true)
    }

    onVisibleChanged: root.activeFocusedItem = root.visible && !root.closing ? mainContentRect : null

    onOpened: {
        console.debug(root.editorLog, "entry editor opened")
        // Someone quick may already be typing into a field while the editor
        // fades in: the close button takes the focus only if no field has it,
        // or the rest of what they type would be lost.
        if (!root.fieldHasFocus())
            closeButton.forceActiveFocus()
        if (root.manager)
            root.manager.onTimeInfoEditorOpened()
    }

    onAboutToHide: {
        root.closing = true
        if (root.manager)
            root.manager.setTimeItemEditorIsShown(false)
        const trg = root.triggerManager()
        if (trg) {
            trg.applyExecutableInfo()
            trg.timeInfo = null
        }
        // Not only once it has faded out: the window's commands act again
        // from here. The popup has handed the keyboard back to the window
        // already; the close button keeps the focus inside it without taking
        // the keyboard again, so that no text field holds on to the window's
        // keys (Ctrl+Z as its own undo). Undo and Redo follow the window's
        // stack again over the states restored above.
        closeButton.focus = true
        root.activeFocusedItem = null
    }

    onClosed: {
        console.debug(root.editorLog, "entry editor closed")
        // The close button has the focus for the next opening, but the
        // keyboard stays with the window the popup gave it back to.
        closeButton.focus = true
        if (root.manager)
            root.manager.onTimeInfoEditorClosed()
        const history = root.historyModel()
        if (history)
            history.setAsFirstItem(urlTextField.text)
        root.closing = false
    }

    onActiveFocusedItemChanged: {
        if (!root.manager)
            return
        if (root.activeFocusedItem)
            root.manager.onItemActivated(root.activeFocusedItem)
        else
            root.manager.onItemInactivated()
    }

    Connections {
        target: root.manager
        ignoreUnknownSignals: true

        function onTimeInfoAboutToDelete(obj) {
            if (!obj || obj !== root.timeInfo)
                return
            root.entryGoing = true
            root.timeInfo = root.blankEntry()
            root.hide()
            root.entryGoing = false
        }

        function onAboutToDelete(obj) {
            root.entryGoing = true
            root.timeInfo = root.blankEntry()
            root.entryGoing = false
        }

        function onSelectAllOnItemInTimeItemEditor() {
            root.applyToField("selectAll")
        }

        function onCopyOnItemInTimeItemEditor() {
            root.applyToField("copy")
        }

        function onCutOnItemInTimeItemEditor() {
            root.applyToField("cut")
        }

        function onPasteOnItemInTimeItemEditor() {
            root.applyToField("paste")
        }

        function onUndoOnItemInTimeItemEditor() {
            root.applyToField("undo")
        }

        function onRedoOnItemInTimeItemEditor() {
            root.applyToField("redo")
        }
    }

    background: KxShadow {
        shadowWidth: root.palette.isDarkTheme ? 7 : 10
        cornerRadius: 5
        shadowColor: root.palette.shadow
    }

    // A plain item rather than a focus scope: a click on the frame gives
    // the focus to the editor itself, from where Tab goes to the start box.
    contentItem: Item {
        id: contentRoot

        objectName: "contentRoot"
        focus: true
        KeyNavigation.tab: fromTimeBox

        KxCalendarBase {
            id: controlRoot

            width: 0
            height: 0
            visible: false
            darkTheme: root.darkTheme
        }

        Rectangle {
            id: mainContentRect

            readonly property string itemType: root.itemType
            readonly property string itemControlType: root.itemType

            objectName: "mainContentRect"
            anchors.fill: parent
            anchors.topMargin: 8
            anchors.leftMargin: 9
            anchors.rightMargin: 10
            anchors.bottomMargin: 11
            color: controlRoot.backgroundColor
            border.width: 1
            border.color: root.palette.frame
            radius: 5
            clip: true

            MouseArea {
                id: movingMouseArea

                property point pressedEditorPos: Qt.point(0, 0)
                property point pressedMousePos: Qt.point(0, 0)

                objectName: "movingMouseArea"
                anchors.fill: parent

                onPressed: mouse => {
                    movingMouseArea.pressedEditorPos = Qt.point(root.x, root.y)
                    movingMouseArea.pressedMousePos = movingMouseArea.mapToGlobal(mouse.x, mouse.y)
                    closeButton.forceActiveFocus()
                }
                onPositionChanged: mouse => {
                    if (!movingMouseArea.pressed)
                        return
                    const global = movingMouseArea.mapToGlobal(mouse.x, mouse.y)
                    const parentWidth = root.parent ? root.parent.width : 0
                    const parentHeight = root.parent ? root.parent.height : 0
                    const x = movingMouseArea.pressedEditorPos.x + global.x - movingMouseArea.pressedMousePos.x
                    const y = movingMouseArea.pressedEditorPos.y + global.y - movingMouseArea.pressedMousePos.y
                    if (x >= -(root.width - 48) && x <= parentWidth - 48)
                        root.x = x
                    if (y >= -5 && y <= parentHeight - 32)
                        root.y = y
                }
                onClicked: contentRoot.forceActiveFocus()
            }

            // The trigger list scrolls alone while its own list scrolls.
            Binding {
                target: scrollView.contentItem
                property: "interactive"
                value: !triggerEditor.listViewScrolling
            }

            KxLabel {
                id: hiddenLabel

                visible: false
                palette: root.palette
            }

            KxLabel {
                id: titleLabel

                objectName: "titleLabel"
                anchors.top: parent.top
                anchors.topMargin: 7
                anchors.left: parent.left
                anchors.right: parent.right
                text: root.title
                font.pixelSize: 14
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                palette: root.palette
            }

            KxScrollView {
                id: scrollView

                objectName: "scrollView"
                anchors.top: titleLabel.bottom
                anchors.topMargin: 6
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6
                anchors.left: parent.left
                anchors.leftMargin: 6
                anchors.right: parent.right
                anchors.rightMargin: 5
                clip: true
                scrollDirection: scrollView.directionVertical
                verticalScrollBarBottomMargin: 0
                contentHeight: mainItem.height
                palette: root.palette

                Item {
                    id: mainItem

                    objectName: "mainItem"
                    width: scrollView.width - 9
                    height: root.calcHeight()
                    implicitWidth: mainItem.width
                    implicitHeight: mainItem.height

                    MouseArea {
                        anchors.fill: parent
                        onClicked: closeButton.forceActiveFocus()
                    }

                    ColumnLayout {
                        id: mainLayout

                        objectName: "mainLayout"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        spacing: 0

                        Item {
                            implicitWidth: 32
                            implicitHeight: 16
                        }

                        Column {
                            id: timeSection

                            objectName: "timeSection"
                            Layout.fillWidth: true
                            visible: !root.withoutTimeMode

                            KxLabel {
                                text: root.isTypeTrigger ? qsTr("Time") : qsTr("Time Range")
                                palette: root.palette
                            }

                            Item {
                                width: 5
                                height: 5
                            }

                            Item {
                                id: triggerRow

                                objectName: "triggerRow"
                                width: timeSection.width
                                height: Math.max(triggerTimeBox.height, triggerNote.implicitHeight)
                                visible: root.isTypeTrigger

                                KxTimeBox {
                                    id: triggerTimeBox

                                    objectName: "triggerTimeBox"
                                    x: 6
                                    enabled: root.isTypeTrigger
                                    minTimeMinutes: 0
                                    maxTimeMinutes: 1440
                                    nextFocusItem: nameTextField
                                    itemControlType: root.itemType
                                    palette: root.palette
                                    KeyNavigation.tab: nameTextField

                                    onHourChanged: root.triggerTimeChanged()
                                    onMinuteChanged: root.triggerTimeChanged()
                                }

                                KxLabel {
                                    id: triggerNote

                                    anchors.left: triggerTimeBox.right
                                    anchors.leftMargin: 5
                                    anchors.right: parent.right
                                    text: qsTr("At the specified clock time, the triggers in the Trigger List will be executed in sequence.")
                                    wrapMode: Text.WordWrap
                                    horizontalAlignment: Text.AlignLeft
                                    verticalAlignment: Text.AlignTop
                                    font.pixelSize: Math.floor(hiddenLabel.fontInfo.pixelSize * 0.9)
                                    palette: root.palette
                                }
                            }

                            Row {
                                id: rangeRow

                                objectName: "rangeRow"
                                visible: !root.isTypeTrigger

                                Item {
                                    width: 6
                                    height: 1
                                }

                                KxTimeBox {
                                    id: fromTimeBox

                                    objectName: "fromTimeBox"
                                    enabled: !root.isTypeTrigger
                                    nextFocusItem: toTimeBox
                                    // Never below its minimum: a trigger at 0:00
                                    // leaves the hidden end box at 0:00 too.
                                    maxTimeMinutes: Math.max(fromTimeBox.minTimeMinutes,
                                                             root.shownMinutes(toTimeBox) - 1)
                                    itemControlType: root.itemType
                                    palette: root.palette
                                    KeyNavigation.tab: toTimeBox

                                    onHourChanged: root.startChanged(true)
                                    onMinuteChanged: root.startChanged(false)
                                }

                                Item {
                                    width: 20
                                    height: fromTimeBox.height

                                    Rectangle {
                                        anchors.centerIn: parent
                                        width: 10
                                        height: 1
                                        color: controlRoot.textColor
                                    }
                                }

                                KxTimeBox {
                                    id: toTimeBox

                                    objectName: "toTimeBox"
                                    enabled: !root.isTypeTrigger
                                    nextFocusItem: nameTextField
                                    minTimeMinutes: root.shownMinutes(fromTimeBox) + 1
                                    itemControlType: root.itemType
                                    palette: root.palette
                                    KeyNavigation.tab: nameTextField

                                    onHourChanged: root.endChanged(true)
                                    onMinuteChanged: root.endChanged(false)
                                }
                            }
                        }

                        KxLabel {
                            objectName: "allDayLabel"
                            visible: root.withoutTimeMode
                            text: qsTr("All Day")
                            font.pixelSize: 16
                            font.bold: true
                            bottomPadding: 16
                            palette: root.palette
                        }

                        Column {
                            id: nameSection

                            objectName: "nameSection"
                            Layout.fillWidth: true
                            visible: !root.withoutTimeMode

                            Item {
                                width: 10
                                height: 10
                            }

                            KxLabel {
                                text: qsTr("Name")
                                palette: root.palette
                            }

                            Item {
                                width: 8
                                height: 8
                            }

                            KxTextField {
                                id: nameTextField

                                readonly property string itemControlType: root.itemType
                                readonly property bool canCopy: nameTextField.selectedText !== ""
                                readonly property bool canCut: nameTextField.selectedText !== ""

                                objectName: "nameTextField"
                                x: 5
                                width: nameSection.width - 5
                                text: root.itemName
                                placeholderText: qsTr("Enter name - can be left blank")
                                palette: root.palette
                                KeyNavigation.tab: root.isTypeTrigger ? triggerEditor : urlTextField
                                KeyNavigation.backtab: root.isTypeTrigger ? triggerTimeBox.minuteInputItem
                                                                          : toTimeBox.minuteInputItem

                                onTextChanged: {
                                    if (root.renaming || !root.timeInfo)
                                        return
                                    root.renaming = true
                                    root.timeInfo.renameWithUndo(nameTextField.text)
                                    root.renaming = false
                                }
                                onActiveFocusChanged: root.reportFocus(nameTextField, nameTextField.activeFocus)
                                onCanUndoChanged: {
                                    if (root.manager)
                                        root.manager.setCanUndo(nameTextField, nameTextField.canUndo)
                                }
                                onCanRedoChanged: {
                                    if (root.manager)
                                        root.manager.setCanRedo(nameTextField, nameTextField.canRedo)
                                }
                                onCanCopyChanged: {
                                    if (root.manager)
                                        root.manager.setCanCopy(nameTextField, nameTextField.canCopy)
                                }
                                onCanCutChanged: {
                                    if (root.manager)
                                        root.manager.setCanCut(nameTextField, nameTextField.canCut)
                                }
                                onCanPasteChanged: {
                                    if (root.manager)
                                        root.manager.setCanPaste(nameTextField, nameTextField.canPaste)
                                }

                                KxDropArea {
                                    id: nameDrop

                                    objectName: "nameDropArea"
                                    dataTypes: nameDrop.type_Text
                                    localPathConversion: false
                                    onDataDropped: data => {
                                        const item = root.firstDropped(data)
                                        if (item !== undefined)
                                            root.putText(nameTextField, item, () => root.itemName)
                                    }
                                }
                            }

                            Item {
                                width: 10
                                height: 10
                            }
                        }

                        Column {
                            id: folderSection

                            objectName: "folderSection"
                            Layout.fillWidth: true
                            visible: !root.isTypeTrigger

                            KxLabel {
                                text: qsTr("Data Folder")
                                palette: root.palette
                            }

                            Item {
                                width: 8
                                height: 8
                            }

                            RowLayout {
                                width: folderSection.width
                                spacing: 0

                                KxTextField {
                                    id: urlTextField

                                    readonly property string itemControlType: root.itemType
                                    readonly property bool canCopy: urlTextField.selectedText !== ""
                                    readonly property bool canCut: urlTextField.selectedText !== ""

                                    objectName: "urlTextField"
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 5
                                    text: root.dataPath
                                    placeholderText: qsTr("Enter the data folder path")
                                    palette: root.palette
                                    menuHeightExtend: 24
                                    additionalMenuItems: [openInFileBrowserItem]
                                    KeyNavigation.tab: historyButton
                                    KeyNavigation.backtab: nameTextField

                                    onTextChanged: {
                                        openInFileBrowserItem.refresh()
                                        if (root.changingUrl || !root.timeInfo)
                                            return
                                        root.changingUrl = true
                                        root.timeInfo.changeUrlWithUndo(KxUtils.fromNativeSepalators(urlTextField.text))
                                        root.changingUrl = false
                                    }
                                    onActiveFocusChanged: root.reportFocus(urlTextField, urlTextField.activeFocus)
                                    onCanUndoChanged: {
                                        if (root.manager)
                                            root.manager.setCanUndo(urlTextField, urlTextField.canUndo)
                                    }
                                    onCanRedoChanged: {
                                        if (root.manager)
                                            root.manager.setCanRedo(urlTextField, urlTextField.canRedo)
                                    }
                                    onCanCopyChanged: {
                                        if (root.manager)
                                            root.manager.setCanCopy(urlTextField, urlTextField.canCopy)
                                    }
                                    onCanCutChanged: {
                                        if (root.manager)
                                            root.manager.setCanCut(urlTextField, urlTextField.canCut)
                                    }
                                    onCanPasteChanged: {
                                        if (root.manager)
                                            root.manager.setCanPaste(urlTextField, urlTextField.canPaste)
                                    }

                                    KxDropArea {
                                        objectName: "urlDropArea"
                                        onDataDropped: data => {
                                            const item = root.firstDropped(data)
                                            if (item !== undefined)
                                                root.putText(urlTextField, KxUtils.toNativeSepalators(item),
                                                             () => root.dataPath)
                                        }
                                    }

                                    // The folder's warning: the field's folder does not exist or
                                    // is no folder. The reason is the one given when it appeared.
                                    Image {
                                        id: exclamationImage

                                        property string message: ""

                                        objectName: "exclamationImage"
                                        x: 2
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 8
                                        height: 16
                                        sourceSize: Qt.size(8, 16)
                                        source: "qrc:/Quilvane/Control/images/exclamation.svg"
                                        enabled: !KxUtils.isDirectory(root.dataPath)
                                        opacity: exclamationImage.enabled ? 1 : 0

                                        onEnabledChanged: {
                                            if (exclamationImage.enabled)
                                                exclamationImage.message = KxUtils.lastError
                                        }
                                        Component.onCompleted: {
                                            if (exclamationImage.enabled)
                                                exclamationImage.message = KxUtils.lastError
                                        }

                                        Behavior on opacity {
                                            NumberAnimation {
                                                duration: 100
                                            }
                                        }

                                        MouseArea {
                                            id: exclamationArea

                                            objectName: "exclamationArea"
                                            anchors.fill: parent
                                            hoverEnabled: true
                                            acceptedButtons: Qt.NoButton
                                        }

                                        KxToolTip {
                                            objectName: "exclamationToolTip"
                                            delay: 500
                                            text: exclamationImage.message
                                            visible: exclamationArea.containsMouse && exclamationImage.enabled
                                            palette: root.palette
                                        }
                                    }

                                    HoverHandler {
                                        id: urlHover
                                    }

                                    KxToolTip {
                                        id: urlTextFieldToolTip

                                        objectName: "urlTextFieldToolTip"
                                        delay: 500
                                        y: -(urlTextFieldToolTip.height + 2)
                                        text: urlTextField.text
                                        visible: urlHover.hovered && urlTextField.textOverFlow
                                        palette: root.palette
                                    }
                                }

                                KxToolButton {
                                    id: historyButton

                                    objectName: "historyButton"
                                    Layout.preferredWidth: 28
                                    Layout.preferredHeight: 28
                                    Layout.leftMargin: -5
                                    icon.source: "qrc:/images/uplow_black.svg"
                                    iconWidth: 18
                                    iconHeight: 18
                                    toolTipText: qsTr("Show folder usage history")
                                    palette: root.palette
                                    KeyNavigation.tab: browseFolderButton
                                    KeyNavigation.backtab: urlTextField
                                    onClicked: historyList.open()
                                }

                                KxToolButton {
                                    id: browseFolderButton

                                    objectName: "browseFolderButton"
                                    Layout.preferredWidth: 28
                                    Layout.preferredHeight: 28
                                    icon.source: "qrc:/images/folder_black.svg"
                                    iconWidth: 18
                                    iconHeight: 18
                                    toolTipText: qsTr("Open folder chooser")
                                    palette: root.palette
                                    KeyNavigation.tab: triggerEditor
                                    KeyNavigation.backtab: historyButton
                                    onClicked: root.browseFolder()
                                }
                            }
                        }

                        Item {
                            objectName: "triggerSpacer"
                            visible: triggerEditor.visible
                            implicitWidth: 5
                            implicitHeight: 5
                        }

                        KxTriggerEditor {
                            id: triggerEditor

                            objectName: "triggerEditor"
                            Layout.topMargin: 5
                            Layout.fillWidth: true
                            Layout.minimumHeight: 128
                            Layout.fillHeight: true
                            visible: root.isTypeTrigger
                            flickable: root.flickable
                            masterControl: root
                            palette: root.palette
                            KeyNavigation.tab: closeButton
                            KeyNavigation.backtab: browseFolderButton

                            Component.onCompleted: {
                                const trg = root.triggerManager()
                                if (trg)
                                    trg.registerItem(triggerEditor)
                            }
                        }

                        Item {
                            id: dummyItemBottom

                            objectName: "dummyItemBottom"
                            visible: triggerEditor.visible
                            activeFocusOnTab: false
                            implicitWidth: 16
                            implicitHeight: 16
                        }
                    }
                }
            }

            KxUrlHistoryList {
                id: historyList

                objectName: "historyList"
                darkTheme: controlRoot.darkTheme
                urlTextField: urlTextField
            }

            KxToolButton {
                id: closeButton

                objectName: "closeButton"
                width: 24
                height: 24
                anchors.top: parent.top
                anchors.topMargin: 4
                x: root.isMacOS ? 4 : mainContentRect.width - closeButton.width - 4
                icon.source: "qrc:/images/cross_black.svg"
                iconWidth: 14
                iconHeight: 14
                toolTipText: qsTr("Close")
                palette: root.palette
                KeyNavigation.tab: root.isTypeTrigger ? triggerTimeBox : fromTimeBox
                Keys.onReturnPressed: root.hide()
                Keys.onEnterPressed: root.hide()
                onClicked: root.hide()
            }

            KxResizeAllEdgeArea {
                id: resizeArea

                readonly property string itemControlType: root.itemType

                objectName: "resizeArea"
                controlItem: root
                onActiveFocusChanged: root.reportFocus(resizeArea, resizeArea.activeFocus)
            }
        }
    }

    // Kept by the folder field's menu, which takes it as its own item.
    property KxMenuItem openInFileBrowserItem: KxMenuItem {
        function refresh() {
            openInFileBrowserItem.enabled = KxUtils.isDirectory(urlTextField.text)
        }

        objectName: "openInFileBrowserItem"
        text: root.isMacOS ? qsTr("Open in Finder")
                           : (Qt.platform.os === "windows" ? qsTr("Open in Explorer") : qsTr("Open in File Browser"))
        enabled: false
        palette: root.palette
        onTriggered: root.openFolderInFileBrowser()
        Component.onCompleted: openInFileBrowserItem.refresh()
    }

    Connections {
        target: root.openInFileBrowserItem.menu
        ignoreUnknownSignals: true

        function onAboutToShow() {
            root.openInFileBrowserItem.refresh()
        }
    }
}
