import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Quilvane.Control
import WoptCommon

// Root document of a main window: the side panel, the main view and the
// month view side by side in a split view whose outer panes can be
// collapsed, resized and swapped, kept in step with the window's settings;
// the QML main menu where the platform has no native one; the context menu;
// and every dialog and overlay the window's controller asks for.
Rectangle {
    id: rootItem

    objectName: "rootItem"

    readonly property bool darkMode: typeof config !== "undefined" && config !== null && config.isDarkTheme
    // The window's settings, null until the window has handed them over.
    readonly property var settings: typeof wincfg === "undefined" ? null : wincfg
    readonly property var manager: typeof kxcmgr === "undefined" ? null : kxcmgr
    readonly property int sideViewPosition: rootItem.settings ? rootItem.settings.sideViewPosition : 0
    // The QML main menu, null until addMainMenu() has made it.
    property alias mainMenu: splitView.mainMenu
    // Follows the visibility of the overlay that changed last; the context
    // menu stays shut while it is true.
    property bool dialogVisibled: false
    readonly property int messageResult: messageDialog.result
    property var loopObject: null
    property var timeItemEditorInstance: null

    // ---------------------------------------------------------------
    // Panes

    // The first index whose item is `item`; -1 for none.
    function indexOfItemInSplitView(item) {
        if (!item)
            return -1
        for (let i = 0; i < splitView.count; ++i) {
            if (splitView.itemAt(i) === item)
                return i
        }
        return -1
    }

    // Docks the side panel at index 0 (left) or 2 (right); the month view
    // takes the other outer place and the main view stays in the middle.
    function setSideViewItemPosition(idx) {
        const s = rootItem.indexOfItemInSplitView(sideView)
        if (s < 0 || s === idx)
            return
        const m = rootItem.indexOfItemInSplitView(monthView)
        if (m < 0)
            return
        splitView.moveItem(m, s)
        monthView.itemIndex = s
        splitView.moveItem(rootItem.indexOfItemInSplitView(sideView), idx)
        sideView.itemIndex = idx
        const k = rootItem.indexOfItemInSplitView(mainView)
        if (k >= 0) {
            mainView.rightView = k + 1 < splitView.count ? splitView.itemAt(k + 1) : null
            mainView.leftView = k > 0 ? splitView.itemAt(k - 1) : null
        }
    }

    function addMainMenu() {
        if (Qt.platform.os === "macos" || Qt.platform.os === "osx" || splitView.mainMenu)
            return
        splitView.mainMenu = mainMenuComponent.createObject(rootItem)
    }

    // Pops up the context menu at the pointer, kept on the screen.
    function showContextMenu() {
        if (rootItem.dialogVisibled || !rootItem.manager)
            return
        const rect = rootItem.manager.calcContextMenuPosition(kepContextMenu)
        if (rect.width > 0 && rect.height > 0) {
            const point = rootItem.mapFromGlobal(rect.x, rect.y)
            kepContextMenu.width = rect.width
            kepContextMenu.height = rect.height
            kepContextMenu.popup(point)
        } else {
            kepContextMenu.popup()
        }
    }

    // ---------------------------------------------------------------
    // Dialogs

    // Texts of the controller carry names and paths typed by the user: only
    // a format the controller chose on purpose is rendered, anything else
    // (automatic detection included) is shown as it is.
    function safeTextFormat(format) {
        if (format === Text.RichText || format === Text.StyledText || format === Text.MarkdownText)
            return format
        return Text.PlainText
    }

    // The Yes/No question that native code waits for in `loopObj`. Only one
    // question at a time: a second one is answered No at once (its loop is
    // ended as soon as it runs), and the first keeps its dialog and loop.
    function openMessageDialog(loopObj, title, message) {
        if (messageDialog.visible && rootItem.loopObject) {
            if (loopObj)
                Qt.callLater(() => loopObj.quit())
            return
        }
        if (loopObj)
            rootItem.loopObject = loopObj
        messageDialog.title = title
        messageDialog.message = message
        messageDialog.result = 0
        messageDialog.open()
    }

    function sendMessageDialogClosed() {
        if (!rootItem.loopObject)
            return
        const loop = rootItem.loopObject
        rootItem.loopObject = null
        loop.quit()
    }

    function openDialogWithCallback(title, message, buttons, iconType, id, format) {
        const dialog = callbackDialogComponent.createObject(rootItem, {
            title: title,
            message: message,
            standardButtons: buttons,
            iconType: iconType,
            uniqueId: id,
            textFormat: rootItem.safeTextFormat(format === undefined ? Text.AutoText : format)
        })
        dialog.open()
        return dialog
    }

    function executeDialogCallback(id, buttonRole) {
        if (rootItem.manager)
            rootItem.manager.onDialogResultRecieved(id, buttonRole)
    }

    function openWarningDialog(title, message) {
        const dialog = warningDialogComponent.createObject(rootItem, { message: message })
        if (title !== undefined && title !== "")
            dialog.title = title
        dialog.open()
        return dialog
    }

    // A date of the controller as the same calendar day at local midnight,
    // as the date selector counts. The engine hands a date over as the
    // start of that day in UTC, so its UTC fields name the day wherever
    // the system's time zone lies.
    function localDay(date) {
        return new Date(date.getUTCFullYear(), date.getUTCMonth(), date.getUTCDate())
    }

    // A local date as the controller's date text.
    function dateText(date) {
        const pad = (n) => (n < 10 ? "0" : "") + n
        return date.getFullYear() + "-" + pad(date.getMonth() + 1) + "-" + pad(date.getDate())
    }

    function openMoveToDateSelector() {
        const props = {}
        if (rootItem.manager) {
            const focused = rootItem.manager.getFocusedDate()
            props.fromDate = rootItem.localDay(rootItem.manager.getMinimumDate())
            props.toDate = rootItem.localDay(rootItem.manager.getMaximumDate())
            const now = new Date()
            props.defaultDate = rootItem.manager.isDateValid(focused)
                    ? rootItem.localDay(focused)
                    : new Date(now.getFullYear(), now.getMonth(), now.getDate())
        }
        const dialog = moveToDateDialogComponent.createObject(rootItem, props)
        dialog.open()
        return dialog
    }

    function openFilePathDialog(path) {
        const dialog = filePathDialogComponent.createObject(rootItem, { filePath: path })
        dialog.open()
        return dialog
    }

    // ---------------------------------------------------------------
    // Entry editor

    function createTimeItemEditor() {
        if (rootItem.timeItemEditorInstance)
            return rootItem.timeItemEditorInstance
        // Owned by the root item, so that it goes with the document.
        const editor = timeItemEditorComponent.createObject(rootItem)
        rootItem.timeItemEditorInstance = editor
        return editor
    }

    function openTimeItemEditor(timeInfo, withoutTimeMode) {
        const editor = rootItem.createTimeItemEditor()
        editor.parent = rootItem.T.Overlay.overlay
        editor.timeInfo = timeInfo
        editor.withoutTimeMode = !!withoutTimeMode
        editor.open()
    }

    function destroyTimeItemEditor() {
        const editor = rootItem.timeItemEditorInstance
        if (!editor)
            return
        rootItem.timeItemEditorInstance = null
        editor.close()
        editor.destroy()
    }

    // Beside the pointer, vertically centred on it, always inside the
    // window: right of the pointer, or left of it when the right is short.
    function placeTimeItemEditor(editor) {
        const overlay = editor.parent
        if (!overlay)
            return
        const global = KxUtils.mousePos()
        const p = rootItem.mapFromGlobal(global.x, global.y)
        const W = overlay.width
        const H = overlay.height
        let h = editor.height
        const w = editor.width
        let y
        if (H < h) {
            editor.height = H
            h = H
            y = 0
        } else {
            y = p.y - h / 2
            if (y + h > H)
                y = H - h
            else if (y < 0)
                y = 0
        }
        let x = 0
        if (W >= w) {
            x = p.x
            if (x + w > W) {
                x = p.x - w
                if (x < 0)
                    x = 0
            }
        }
        editor.x = x
        editor.y = y
    }

    width: 1280
    height: 768
    color: rootItem.darkMode ? Qt.rgba(0.19, 0.19, 0.19, 1) : "white"

    onSideViewPositionChanged: rootItem.setSideViewItemPosition(rootItem.sideViewPosition)

    Component.onCompleted: {
        rootItem.addMainMenu()
        if (typeof MainWindow !== "undefined" && MainWindow)
            MainWindow.mainQmlItem = rootItem
        rootItem.createTimeItemEditor()
        // Settings handed over before the document was made.
        if (rootItem.sideViewPosition !== 0)
            Qt.callLater(() => rootItem.setSideViewItemPosition(rootItem.sideViewPosition))
    }
    Component.onDestruction: rootItem.sendMessageDialogClosed()

    // ---------------------------------------------------------------
    // The three panes

    SplitView {
        id: splitView

        objectName: "splitView"

        property var mainMenu: null

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.top: splitView.mainMenu ? splitView.mainMenu.bottom : parent.top
        orientation: Qt.Horizontal

        handle: Rectangle {
            id: handleItem

            implicitWidth: 1
            implicitHeight: splitView.height
            color: rootItem.darkMode ? "black" : Qt.rgba(0.3, 0.3, 0.3, 1)
            containmentMask: Item {
                x: -2
                width: 5
                height: splitView.height
            }

            // Beside a collapsed pane the handle does not drag: that pane
            // comes back only through its button.
            T.SplitHandle.onHoveredChanged: {
                if (!handleItem.T.SplitHandle.hovered) {
                    handleItem.enabled = true
                    return
                }
                const left = handleItem.mapToItem(mainView, 0, 0).x < 10
                const neighbour = left ? mainView.leftView : mainView.rightView
                if (neighbour && neighbour.collapsed)
                    handleItem.enabled = false
            }
        }

        Rectangle {
            id: sideView

            objectName: "sideView"

            property int itemIndex: 0
            property bool collapsed: false
            property bool expanded: true
            property bool collapsedChanging: false
            readonly property bool widthAnimating: sideViewTransition.running

            clip: true
            color: rootItem.darkMode ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.1)
            // The widths the split view lays out, taken to 0 and back in
            // an animation by the collapsed state.
            property real paneWidth: rootItem.settings ? rootItem.settings.sideViewWidth : 200
            property real paneMinimumWidth: 200
            property real paneMaximumWidth: 640

            SplitView.preferredWidth: sideView.paneWidth
            SplitView.minimumWidth: sideView.paneMinimumWidth
            SplitView.maximumWidth: sideView.paneMaximumWidth

            onCollapsedChanged: {
                if (!sideView.collapsedChanging) {
                    sideView.collapsedChanging = true
                    if (rootItem.settings)
                        rootItem.settings.sideViewCollapsed = sideView.collapsed ? 1 : 0
                    sideView.collapsedChanging = false
                }
                if (sideView.collapsed) {
                    sideViewExpandTimer.stop()
                    sideView.expanded = false
                } else {
                    sideViewExpandTimer.restart()
                }
            }
            onWidthChanged: {
                if (rootItem.settings && !sideView.collapsed && !sideView.widthAnimating)
                    rootItem.settings.sideViewWidth = sideView.width
            }
            Component.onCompleted: {
                sideView.itemIndex = rootItem.indexOfItemInSplitView(sideView)
                Qt.callLater(() => sideViewLazyTimer.start())
            }

            states: State {
                name: "collapsed"
                when: sideView.collapsed

                PropertyChanges {
                    sideView.paneWidth: 0
                    sideView.paneMinimumWidth: 0
                    sideView.paneMaximumWidth: 0
                }
            }
            transitions: Transition {
                id: sideViewTransition

                NumberAnimation {

                    properties: "paneWidth,paneMinimumWidth,paneMaximumWidth"
                    duration: 250
                }
            }

            Timer {
                id: sideViewExpandTimer

                interval: 250
                onTriggered: sideView.expanded = true
            }

            // Takes the stored collapsed state once the window has handed
            // its settings over.
            Timer {
                id: sideViewLazyTimer

                interval: 100
                onTriggered: {
                    if (rootItem.settings)
                        sideView.collapsed = !!rootItem.settings.sideViewCollapsed
                    else
                        sideViewLazyTimer.start()
                }
            }

            Rectangle {
                id: sideItem

                objectName: "sideItem"

                color: "transparent"
                // The edge facing the main pane holds; while the pane
                // collapses or expands the content keeps its full width and
                // slides. Geometry rather than anchors: Qt 6.4 leaks a width
                // binding that yields undefined to hand over to anchors.
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: sideView.expanded ? sideView.width : Math.min(640, Math.max(200, rootItem.settings ? rootItem.settings.sideViewWidth : 200))
                x: sideView.itemIndex === 0 ? sideView.width - sideItem.width : 0

                Rectangle {
                    id: logoBar

                    objectName: "logoBar"

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    height: 38
                    color: rootItem.darkMode ? Qt.rgba(0, 0, 0, 0.3) : Qt.rgba(1, 1, 1, 0.7)

                    Row {
                        id: logoRow

                        objectName: "logoRow"

                        anchors.fill: parent
                        anchors.margins: 2
                        layoutDirection: rootItem.sideViewPosition === 0 ? Qt.LeftToRight : Qt.RightToLeft

                        Image {
                            width: 30
                            height: 30
                            sourceSize: Qt.size(30, 30)
                            cache: false
                            source: "qrc:/images/lumivarta scheduler.svg"
                        }

                        Item {
                            id: logoTitle

                            width: Math.max(lumiVartaTitle.width, schedulerTitle.width)
                            height: lumiVartaTitle.height + schedulerTitle.height - 3

                            KxLabel {
                                id: lumiVartaTitle

                                objectName: "lumiVartaTitle"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: qsTr("Lumivarta")
                                font.pixelSize: 11
                                opacity: 0.8
                                topPadding: 2
                            }

                            KxLabel {
                                id: schedulerTitle

                                objectName: "schedulerTitle"
                                anchors.horizontalCenter: lumiVartaTitle.horizontalCenter
                                anchors.top: lumiVartaTitle.bottom
                                anchors.topMargin: -3
                                text: qsTr("Scheduler")
                                font.pixelSize: 14
                            }
                        }

                        Item {
                            width: Math.max(0, logoRow.width - 30 - logoTitle.width)
                            height: 24
                        }
                    }

                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 1
                        color: "gray"
                    }
                }

                KxToolBar {
                    id: kxToolBar

                    objectName: "kxToolBar"

                    anchors.top: logoBar.bottom
                    darkTheme: rootItem.darkMode
                    timeInfoCount: kxCurrentSchedule.timeInfoCount
                                   + (kxCurrentSchedule.defaultTimeInfo ? 1 : 0)
                }

                KxCurrentSchedule {
                    id: kxCurrentSchedule

                    objectName: "kxCurrentSchedule"

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: kxToolBar.bottom
                    anchors.topMargin: 1
                    anchors.bottom: parent.bottom
                    darkTheme: rootItem.darkMode
                }
            }

            KxSplitButton {
                objectName: "hideSideViewLeftButton"
                anchors.left: parent.left
                y: 0
                direction: toRight
                toolTipText: qsTr("Hide Side View")
                visible: sideView.itemIndex === 2
                onClicked: sideView.collapsed = true
            }

            KxSplitButton {
                objectName: "hideSideViewRightButton"
                anchors.right: parent.right
                y: 0
                direction: toLeft
                toolTipText: qsTr("Hide Side View")
                visible: sideView.itemIndex === 0
                onClicked: sideView.collapsed = true
            }
        }

        Rectangle {
            id: mainView

            objectName: "mainView"

            property int itemIndex: 1
            property var leftView: sideView
            property var rightView: monthView

            clip: true
            color: sideView.color
            SplitView.fillWidth: true
            SplitView.minimumWidth: kxWeekCalendar.minimumWidth

            Component.onCompleted: mainView.itemIndex = rootItem.indexOfItemInSplitView(mainView)

            KxWeekCalendar {
                id: kxWeekCalendar

                objectName: "kxWeekCalendar"
                anchors.fill: parent
                anchors.bottomMargin: 9
                clip: true
                leftMargin: 0
                topMargin: 5
                rightMargin: 3
                bottomMargin: 3
                darkTheme: rootItem.darkMode
                headerButtonsLayoutRightMargin: rightViewExpandButton.visible ? 12 : 0
                headerTextLeftPadding: leftViewExpandButton.visible ? 10 : 5
            }

            KxSplitButton {
                id: leftViewExpandButton

                objectName: "leftViewExpandButton"
                anchors.left: parent.left
                y: 0
                direction: toRight
                toolTipText: mainView.leftView === sideView ? qsTr("Show Side View") : qsTr("Show Month View")
                visible: !!mainView.leftView && mainView.leftView.width <= 0
                onClicked: mainView.leftView.collapsed = false
            }

            KxSplitButton {
                id: rightViewExpandButton

                objectName: "rightViewExpandButton"
                anchors.right: parent.right
                y: 0
                direction: toLeft
                toolTipText: mainView.rightView === monthView ? qsTr("Show Month View") : qsTr("Show Side View")
                visible: !!mainView.rightView && mainView.rightView.width <= 0
                onClicked: mainView.rightView.collapsed = false
            }
        }

        Item {
            id: monthView

            objectName: "monthView"

            property int itemIndex: 2
            property bool collapsed: false
            property bool expanded: true
            property bool collapsedChanging: false
            readonly property bool widthAnimating: monthViewTransition.running

            // The widths the split view lays out, taken to 0 and back in
            // an animation by the collapsed state.
            property real paneWidth: rootItem.settings ? rootItem.settings.monthViewWidth : 200
            property real paneMinimumWidth: 200
            // Wider than any screen: no maximum, yet a number an animation
            // can run from.
            property real paneMaximumWidth: 100000

            SplitView.preferredWidth: monthView.paneWidth
            SplitView.minimumWidth: monthView.paneMinimumWidth
            SplitView.maximumWidth: monthView.paneMaximumWidth

            onCollapsedChanged: {
                if (!monthView.collapsedChanging) {
                    monthView.collapsedChanging = true
                    if (rootItem.settings)
                        rootItem.settings.monthViewCollapsed = monthView.collapsed
                    monthView.collapsedChanging = false
                }
                if (monthView.collapsed) {
                    monthViewExpandTimer.stop()
                    monthView.expanded = false
                } else {
                    monthViewExpandTimer.restart()
                }
            }
            onWidthChanged: {
                if (rootItem.settings && !monthView.collapsed && !monthView.widthAnimating)
                    rootItem.settings.monthViewWidth = monthView.width
            }
            Component.onCompleted: {
                monthView.itemIndex = rootItem.indexOfItemInSplitView(monthView)
                Qt.callLater(() => monthViewLazyTimer.start())
            }

            states: State {
                name: "collapsed"
                when: monthView.collapsed

                PropertyChanges {
                    monthView.paneWidth: 0
                    monthView.paneMinimumWidth: 0
                    monthView.paneMaximumWidth: 0
                }
            }
            transitions: Transition {
                id: monthViewTransition

                NumberAnimation {

                    properties: "paneWidth,paneMinimumWidth,paneMaximumWidth"
                    duration: 250
                }
            }

            Timer {
                id: monthViewExpandTimer

                interval: 250
                onTriggered: monthView.expanded = true
            }

            Timer {
                id: monthViewLazyTimer

                interval: 100
                onTriggered: {
                    if (rootItem.settings)
                        monthView.collapsed = !!rootItem.settings.monthViewCollapsed
                    else
                        monthViewLazyTimer.start()
                }
            }

            KxCalendarArea {
                id: kxCalendarArea

                objectName: "kxCalendarArea"
                place: monthView.itemIndex === 2 ? kxCalendarArea.rightSide : kxCalendarArea.leftSide
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: monthView.expanded ? monthView.width : Math.max(200, rootItem.settings ? rootItem.settings.monthViewWidth : 200)
                x: monthView.itemIndex === 0 ? monthView.width - kxCalendarArea.width : 0
            }

            KxSplitButton {
                objectName: "hideMonthViewLeftButton"
                anchors.left: parent.left
                y: 0
                direction: toRight
                toolTipText: qsTr("Hide Month View")
                visible: monthView.width > 0 && monthView.itemIndex === 2
                onClicked: monthView.collapsed = true
            }

            KxSplitButton {
                objectName: "hideMonthViewRightButton"
                anchors.right: parent.right
                y: 0
                direction: toLeft
                toolTipText: qsTr("Hide Month View")
                visible: monthView.width > 0 && monthView.itemIndex === 0
                onClicked: monthView.collapsed = true
            }
        }
    }

    // ---------------------------------------------------------------
    // Dialogs and overlays

    // The window's dialogs: modal, holding the focus so that Escape reaches
    // them.
    component RootDialog: KxDialog {
        modal: true
        focus: true
    }

    RootDialog {
        id: messageDialog

        objectName: "messageDialog"

        property string message: "message"
        property int result: 0

        title: "Dialog Title"
        visible: false
        standardButtons: DialogButtonBox.Yes | DialogButtonBox.No
        contents: KxLabel {
            objectName: "messageText"
            width: Math.min(implicitWidth, 480, messageDialog.maximumContentWidth)
            text: messageDialog.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }

        onAccepted: {
            messageDialog.result = 1
            messageDialog.close()
        }
        onRejected: {
            messageDialog.result = 0
            messageDialog.close()
        }
        onClosed: rootItem.sendMessageDialogClosed()
    }

    Component {
        id: callbackDialogComponent

        RootDialog {
            id: callbackDialog

            objectName: "callbackDialog"

            property alias message: innerContent.text
            property alias textFormat: innerContent.textFormat
            property double uniqueId: 0
            property int buttonRole: DialogButtonBox.NoRole
            property bool buttonClicked: false

            title: ""
            contents: KxLabel {
                id: innerContent

                objectName: "innerContent"
                // Its own line breaks, and more only where a line would
                // run past the window.
                width: Math.min(implicitWidth, callbackDialog.maximumContentWidth)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
            }

            onClicked: (button) => {
                if (callbackDialog.buttonClicked)
                    return
                callbackDialog.buttonRole = button.DialogButtonBox.buttonRole
                rootItem.executeDialogCallback(callbackDialog.uniqueId, callbackDialog.buttonRole)
                callbackDialog.buttonClicked = true
                callbackDialog.close()
            }
            onVisibleChanged: rootItem.dialogVisibled = callbackDialog.visible
            onClosed: {
                if (!callbackDialog.buttonClicked) {
                    callbackDialog.buttonClicked = true
                    rootItem.executeDialogCallback(callbackDialog.uniqueId, DialogButtonBox.RejectRole)
                }
                callbackDialog.destroy()
            }
        }
    }

    Component {
        id: warningDialogComponent

        RootDialog {
            id: warningDialog

            objectName: "warningDialog"

            property alias message: warningText.text

            title: qsTr("Error Occurred")
            standardButtons: DialogButtonBox.Ok
            iconType: "warning"
            buttonAlignment: Qt.AlignHCenter
            contents: KxLabel {
                id: warningText

                objectName: "warningText"
                // As wide as its longest line, wrapped only where that would
                // run past the window.
                width: Math.min(implicitWidth, warningDialog.maximumContentWidth)
                textFormat: Text.PlainText
                font.bold: true
                wrapMode: Text.Wrap
            }

            onAccepted: warningDialog.close()
            onVisibleChanged: rootItem.dialogVisibled = warningDialog.visible
            onClosed: warningDialog.destroy()
        }
    }

    Component {
        id: moveToDateDialogComponent

        RootDialog {
            id: moveToDateDialog

            objectName: "moveToDateDialog"

            property alias fromDate: dateSelector.fromDate
            property alias toDate: dateSelector.toDate
            property alias defaultDate: dateSelector.defaultDate
            readonly property alias selectedDate: dateSelector.selectedDate

            title: qsTr("Move to Date")
            standardButtons: DialogButtonBox.Cancel
            buttonFocusByRole: DialogButtonBox.NoRole
            additionalButtons: [{ key: "move", label: qsTr("Move"), role: DialogButtonBox.AcceptRole }]
            contents: Item {
                width: dateSelector.width
                height: dateSelector.height

                KxDateSelector {
                    id: dateSelector

                    objectName: "dateSelector"
                    anchors.horizontalCenter: parent.horizontalCenter
                }
            }

            onAccepted: {
                if (rootItem.manager)
                    rootItem.manager.onMoveToDate(rootItem.dateText(dateSelector.selectedDate))
                moveToDateDialog.close()
            }
            onRejected: moveToDateDialog.close()
            onVisibleChanged: rootItem.dialogVisibled = moveToDateDialog.visible
            onClosed: moveToDateDialog.destroy()
        }
    }

    Component {
        id: filePathDialogComponent

        RootDialog {
            id: filePathDialog

            objectName: "filePathDialog"

            property alias filePath: pathLabel.text

            title: qsTr("The Current Schedule File Path")
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            standardButtons: DialogButtonBox.Close
            buttonFocusByRole: DialogButtonBox.RejectRole
            contents: Item {
                width: Math.max(pathLabel.width, pathButtons.width)
                height: pathLabel.height + 8 + pathButtons.height

                KxLabel {
                    id: pathLabel

                    objectName: "pathLabel"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, filePathDialog.maximumContentWidth)
                    padding: 5
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                }

                Row {
                    id: pathButtons

                    anchors.top: pathLabel.bottom
                    anchors.topMargin: 8
                    anchors.horizontalCenter: pathLabel.horizontalCenter
                    spacing: 5

                    KxButton {
                        objectName: "copyToClipboardButton"
                        height: 24
                        text: qsTr("Copy to Clipboard")
                        onClicked: {
                            if (rootItem.manager)
                                rootItem.manager.copyTextToClipboard(filePathDialog.filePath)
                        }
                    }

                    KxButton {
                        objectName: "openInFileBrowserButton"
                        height: 24
                        text: qsTr("Open in %1...").arg(Qt.platform.os === "macos" || Qt.platform.os === "osx"
                                                        ? qsTr("Finder")
                                                        : Qt.platform.os === "windows" ? qsTr("Explorer")
                                                                                        : qsTr("File Browser"))
                        onClicked: {
                            if (rootItem.manager)
                                rootItem.manager.showInFileBrowser(filePathDialog.filePath)
                        }
                    }
                }
            }

            onClicked: filePathDialog.close()
            onVisibleChanged: rootItem.dialogVisibled = filePathDialog.visible
            onClosed: filePathDialog.destroy()
        }
    }

    Component {
        id: timeItemEditorComponent

        KxTimeItemEditor {
            id: timeItemEditor

            manager: rootItem.manager
            modal: false
            darkTheme: rootItem.darkMode
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

            // Runs after the editor's own handler has set its height.
            onAboutToShow: rootItem.placeTimeItemEditor(timeItemEditor)
            onVisibleChanged: rootItem.dialogVisibled = timeItemEditor.visible
            Component.onDestruction: {
                if (rootItem && rootItem.timeItemEditorInstance === timeItemEditor)
                    rootItem.timeItemEditorInstance = null
            }
        }
    }

    // Covers the window while the controller works.
    Rectangle {
        id: waitingScreen

        objectName: "waitingScreen"

        property var palette: KxSystemColors.palette
        property string message: qsTr("Starting up...")
        property string fadeDirection: "in"
        // When the screen has gone and the window takes input again, for
        // the tests that drive the real program
        // (QT_LOGGING_RULES="kx.app.waiting.debug=true").
        readonly property LoggingCategory waitingLog: LoggingCategory {
            name: "kx.app.waiting"
            defaultLogLevel: LoggingCategory.Info
        }

        // A request while a fade runs turns it round from where it is.
        function show(text) {
            waitingScreen.message = text
            if (fade.running ? waitingScreen.fadeDirection === "in" : waitingScreen.visible)
                return
            waitingScreen.runFade("in")
        }

        function hide() {
            if (fade.running ? waitingScreen.fadeDirection === "out" : !waitingScreen.visible)
                return
            waitingScreen.runFade("out")
        }

        // The animation's range is set before the sequence starts: an
        // animation of a running group keeps the range it started with.
        function runFade(direction) {
            fade.stop()
            waitingScreen.fadeDirection = direction
            if (direction === "in") {
                fadeAnimation.from = waitingScreen.visible ? waitingScreen.opacity : 0
                fadeAnimation.to = 1
            } else {
                fadeAnimation.from = waitingScreen.opacity
                fadeAnimation.to = 0
            }
            fade.start()
        }

        anchors.fill: parent
        color: waitingScreen.palette.isDarkTheme ? Qt.rgba(0, 0, 0, 0.6) : Qt.rgba(0.7, 0.7, 0.7, 0.8)
        opacity: 1
        visible: true

        onVisibleChanged: rootItem.dialogVisibled = waitingScreen.visible

        SequentialAnimation {
            id: fade

            ScriptAction {
                script: {
                    if (waitingScreen.fadeDirection === "in") {
                        waitingScreen.opacity = fadeAnimation.from
                        waitingScreen.visible = true
                    }
                }
            }
            NumberAnimation {
                id: fadeAnimation

                target: waitingScreen
                property: "opacity"
                duration: 200
            }
            ScriptAction {
                script: {
                    if (waitingScreen.fadeDirection === "out") {
                        waitingScreen.visible = false
                        console.debug(waitingScreen.waitingLog, "gone")
                    }
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: (wheel) => wheel.accepted = true
        }

        Row {
            anchors.centerIn: parent

            KxIconImage {
                objectName: "waitingCircle"
                width: 24
                height: 24
                sourceSize: Qt.size(24, 24)
                cache: false
                source: "qrc:/images/waiting_circle2_white.svg"

                RotationAnimator on rotation {
                    from: 0
                    to: 360
                    duration: 1000
                    loops: Animation.Infinite
                    running: waitingScreen.visible
                }
            }

            Item {
                width: 8
                height: 24
            }

            Text {
                objectName: "waitingMessage"
                anchors.verticalCenter: parent.verticalCenter
                text: waitingScreen.message
                textFormat: Text.PlainText
                font.pixelSize: 18
                color: waitingScreen.palette.text
            }
        }
    }

    Component {
        id: mainMenuComponent

        KepMainMenu {
            objectName: "mainMenu"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
        }
    }

    KepContextMenu {
        id: kepContextMenu

        objectName: "kepContextMenu"
        popupType: Popup.Window
    }

    Connections {
        target: typeof menuHandler === "undefined" ? null : menuHandler

        function onShowContextMenuRequested() {
            rootItem.showContextMenu()
        }
    }

    Connections {
        target: rootItem.manager
        ignoreUnknownSignals: true

        function onShowTimeItemEditorRequested(timeInfo, mousePos, withoutTtimeMode) {
            rootItem.openTimeItemEditor(timeInfo, withoutTtimeMode)
        }
        function onDestroyTimeItemEditorRequested() {
            rootItem.destroyTimeItemEditor()
        }
        function onRequestToOpenMoveToDateDialog() {
            rootItem.openMoveToDateSelector()
        }
        function onRequestToOpenDialog(title, message, buttons, iconType, uniqueId, textFormat) {
            rootItem.openDialogWithCallback(title, message, buttons, iconType, uniqueId, textFormat)
        }
        function onShowFilePathRequested(path) {
            rootItem.openFilePathDialog(path)
        }
        function onRequestToOpenWaitingScreen(message) {
            waitingScreen.show(message)
        }
        function onRequestToCloseWaitingScreen() {
            waitingScreen.hide()
        }
        function onSavingScheduleFailed(message) {
            rootItem.openWarningDialog(qsTr("Error Occurred while Saving"), message)
        }
        function onUpdatingHolidaysFailed(message) {
            rootItem.openWarningDialog(qsTr("Error Occurred whiel Updating"), message)
        }
        function onOpeningScheduleFailed(message) {
            rootItem.openWarningDialog(qsTr("Error Occurred while Opening"), message)
        }
    }
}
