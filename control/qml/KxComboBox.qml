pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Quilvane.Control

// The drop-down selector. The face lives in the user's window; the list of
// all rows is a frameless tool window of its own, laid over the face so
// that the current row lies on the face, and it never takes the keyboard
// focus: an invisible popup of the face holds the focus while the list is
// open and hands the keys to the list.
Item {
    id: root

    property alias textMetrics: metrics
    property bool shadowEnabled: true
    property real minimumWidth: 64
    property bool autoResize: false
    property var mgr: CbManager
    property string textRole: "displayName"
    property string valueRole: "name"
    property alias currentIndex: comboBox.currentIndex
    readonly property alias currentValue: comboBox.currentValue
    property alias font: comboBox.font
    property var palette: KxSystemColors.palette
    property bool isDarkTheme: root.palette.isDarkTheme
    property int popupOffsetX: 13
    property int popupOffsetY: -5
    property int shadowLeft: 5
    property int shadowTop: 5
    property int shadowRight: 7
    property int shadowBottom: 7
    property var model: ListModel {
        ListElement {
            displayName: "0 item"
            name: "0"
        }

        Component.onCompleted: {
            for (let i = 1; i < 20; ++i)
                append({ displayName: "%1 item".arg(i), name: "%1".arg(i) })
        }
    }

    readonly property bool hasDefaultIndex: !!root.model && root.model.defaultIndex !== undefined
    // When the list opens, once it has unfolded (where, with how many rows)
    // and once it has gone with its row, for the tests that drive the real program
    // (QT_LOGGING_RULES="kx.control.combo.debug=true").
    readonly property LoggingCategory comboLog: LoggingCategory {
        name: "kx.control.combo"
        defaultLogLevel: LoggingCategory.Info
    }

    function modelCount() {
        const model = root.model
        if (!model)
            return 0
        if (model.length !== undefined)
            return model.length
        if (model.count !== undefined)
            return model.count
        if (typeof model.rowCount === "function")
            return model.rowCount()
        if (model.rowCount !== undefined)
            return model.rowCount
        return 0
    }

    // The text-role value of an array row, or undefined.
    function rowText(row) {
        const model = root.model
        if (!model || model.length === undefined)
            return undefined
        const item = model[row]
        if (item === undefined || item === null || item[root.textRole] === undefined)
            return undefined
        return String(item[root.textRole])
    }

    function openPopup() {
        listView.acceptKeyPressed = false
        // A list still fading out from the last closing would hide itself
        // when its fade ends, under the reopened popup.
        closingAnimation.stop()
        popupWindow.calledItem = comboBox
        popupWindow.opacity = 1
        popupWindow.placeAndUnfold()
        popupWindow.show()
        popupWindow.updateManager()
    }

    function closePopup() {
        listView.acceptKeyPressed = false
        comboBox.popup.close()
    }

    // Moves the highlight and pauses hovering until the list has settled,
    // so rows passing under a resting pointer do not take the highlight.
    function moveHighlight(row) {
        mouseEnableTimer.stop()
        listView.mouseEnabled = false
        if (row !== undefined)
            listView.currentIndex = row
        mouseEnableTimer.start()
    }

    function typeAhead(key) {
        const c = String.fromCharCode(key).toUpperCase()
        const now = Date.now()
        let text
        if (now - listView.keyPressedTimeStamp < 500) {
            listView.keyPressedChars += c
            text = listView.keyPressedChars
        } else {
            listView.keyPressedChars = c
            text = c
        }
        listView.keyPressedTimeStamp = now

        const model = root.model
        if (model && typeof model.getIndexStartsWith === "function") {
            const found = model.getIndexStartsWith(text, listView.currentIndex)
            root.moveHighlight(found > -1 ? found : undefined)
            return
        }
        const count = model && model.length !== undefined ? model.length : 0
        const matches = row => {
            const rowText = root.rowText(row)
            return rowText !== undefined && rowText.startsWith(text)
        }
        let found = -1
        for (let row = listView.currentIndex + 1; row < count && found < 0; ++row) {
            if (matches(row))
                found = row
        }
        for (let row = 0; row < count && found < 0; ++row) {
            if (matches(row))
                found = row
        }
        root.moveHighlight(found > -1 ? found : undefined)
    }

    function keyPressed(event) {
        const key = event.key
        const count = popupFrame.modelCount
        if (key === Qt.Key_Space || key === Qt.Key_Enter || key === Qt.Key_Return) {
            listView.acceptKeyPressed = true
            event.accepted = true
        } else if (key === Qt.Key_Left) {
            root.moveHighlight(0)
        } else if (key === Qt.Key_Right) {
            root.moveHighlight(count - 1)
        } else if (key === Qt.Key_Up) {
            root.moveHighlight(listView.currentIndex > 0 ? listView.currentIndex - 1 : undefined)
        } else if (key === Qt.Key_Down) {
            root.moveHighlight(listView.currentIndex < count - 1 ? listView.currentIndex + 1 : undefined)
        } else if ((key >= Qt.Key_A && key <= Qt.Key_Z) || (key >= Qt.Key_0 && key <= Qt.Key_9)) {
            root.typeAhead(key)
        }
    }

    function keyReleased(event) {
        const key = event.key
        if (key === Qt.Key_Space || key === Qt.Key_Enter || key === Qt.Key_Return) {
            listView.acceptKeyPressed = false
            root.currentIndex = listView.currentIndex
            root.closePopup()
        } else if (key === Qt.Key_Escape) {
            root.closePopup()
        }
    }

    implicitWidth: 128
    implicitHeight: 32
    opacity: root.enabled ? 1.0 : 0.4

    onModelChanged: {
        if (!root.autoResize)
            return
        const padding = contentText.leftPadding + contentText.rightPadding
        let width = root.minimumWidth + padding
        const count = root.modelCount()
        for (let row = 0; row < count; ++row) {
            const text = root.rowText(row)
            if (text === undefined)
                continue
            metrics.text = text
            width = Math.max(width, metrics.boundingRect.width + padding + 24)
        }
        root.width = width
    }

    Component.onCompleted: {
        if (root.mgr)
            root.mgr.registerWindowForItem(root)
    }

    TextMetrics {
        id: metrics

        font: root.font
    }

    Connections {
        target: root.mgr
        enabled: !!root.mgr

        function onWindowTitleBarPressed() {
            root.closePopup()
        }

        function onWindowFocusOut() {
            root.closePopup()
        }

        // A list still fading out after a title-bar press moves with its
        // window instead of staying behind.
        function onWindowMoved(oldPos, pos) {
            if (popupWindow.opacity > 0) {
                popupWindow.x += pos.x - oldPos.x
                popupWindow.y += pos.y - oldPos.y
            }
        }
    }

    ComboBox {
        id: comboBox

        objectName: "face"
        x: 0
        y: 0
        implicitWidth: root.width
        implicitHeight: root.height
        model: root.model
        textRole: root.textRole
        valueRole: root.valueRole

        indicator: Item {
            id: arrow

            x: comboBox.width - 12 - comboBox.rightPadding
            y: comboBox.topPadding + (comboBox.availableHeight - 12) / 2
            width: 12
            height: 12

            KxArrowIcon {
                id: arrowIcon

                objectName: "arrowIcon"
                anchors.centerIn: parent
                width: 10
                height: 10
                lineWidth: 1
                direction: arrowIcon.toLower
                palette: root.palette
                color: comboBox.pressed ? root.palette.accent : root.palette.buttonText

                Behavior on color {
                    ColorAnimation {
                        duration: 50
                    }
                }
            }
        }

        contentItem: Text {
            id: contentText

            leftPadding: 8
            rightPadding: comboBox.indicator.width + comboBox.spacing
            text: comboBox.displayText
            textFormat: Text.PlainText
            font: comboBox.font
            color: root.palette.text
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight

            Rectangle {
                objectName: "defaultDot"
                x: 4
                y: 3
                width: 6
                height: 6
                radius: 3
                color: root.palette.accent
                // hasDefaultIndex may still hold the answer for a model
                // that has just been taken away.
                visible: root.hasDefaultIndex && !!root.model && root.model.defaultIndex === root.currentIndex
            }
        }

        background: Item {
            KxShadow {
                anchors.fill: parent
                anchors.leftMargin: -1
                anchors.topMargin: -1
                anchors.rightMargin: -3
                anchors.bottomMargin: -5
                cornerRadius: 2
                shadowWidth: 10
                visible: root.shadowEnabled && root.enabled
            }

            Rectangle {
                id: backgroundRect

                property color effectColor: "transparent"

                objectName: "backgroundRect"
                anchors.fill: parent
                color: Qt.platform.os !== "windows" && root.isDarkTheme
                       ? Qt.rgba(root.palette.button.r * 1.5, root.palette.button.g * 1.5,
                                 root.palette.button.b * 1.5, root.palette.button.a)
                       : root.palette.button
                border.width: 1
                border.color: root.palette.frame
                radius: 5

                Rectangle {
                    anchors.fill: parent
                    radius: 5
                    color: backgroundRect.effectColor
                }

                states: [
                    State {
                        name: "hovered"
                        when: comboBox.hovered && !comboBox.activeFocus && root.enabled
                        PropertyChanges {
                            backgroundRect.border.color: root.palette.buttonText
                        }
                    },
                    State {
                        name: "pressed"
                        when: comboBox.pressed
                        PropertyChanges {
                            backgroundRect.effectColor: root.palette.pressed
                            backgroundRect.border.color: root.palette.accent
                            backgroundRect.border.width: 2
                        }
                    },
                    State {
                        name: "focus"
                        when: comboBox.activeFocus
                        PropertyChanges {
                            backgroundRect.border.color: root.palette.accent
                            backgroundRect.border.width: 2
                        }
                    }
                ]

                transitions: Transition {
                    ColorAnimation {
                        properties: "border.color,color,effectColor"
                        duration: 50
                    }
                }
            }
        }

        // Draws nothing: it only holds the keyboard focus while the list is
        // open and closes under the toolkit's rules of a combo-box popup.
        popup: Popup {
            objectName: "focusPopup"
            width: 16
            height: 16
            focus: true
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
            background: Rectangle {
                color: "transparent"
            }
            contentItem: Rectangle {
                id: popupInnerItem

                objectName: "popupInnerItem"
                color: "transparent"
                focus: true
                Keys.onPressed: event => root.keyPressed(event)
                Keys.onReleased: event => root.keyReleased(event)
            }

            onAboutToShow: {
                console.debug(root.comboLog, "list opens")
                root.openPopup()
                popupInnerItem.forceActiveFocus()
            }
            onAboutToHide: {
                listView.acceptKeyPressed = false
                closingAnimation.restart()
            }
            onClosed: comboBox.forceActiveFocus()
        }
    }

    NumberAnimation {
        id: closingAnimation

        objectName: "closingAnimation"
        target: popupWindow
        property: "opacity"
        from: 1
        to: 0
        duration: 100
        onFinished: {
            popupWindow.hide()
            popupWindow.updateManager()
            console.debug(root.comboLog, "list closed at row", root.currentIndex)
        }
    }

    Window {
        id: popupWindow

        property var calledItem: null
        property int itemHeight: 32
        property int popupOffsetX: root.popupOffsetX
        property int popupOffsetY: root.popupOffsetY
        property real scrollOffset: 0

        function getBaseRect() {
            const item = popupWindow.calledItem ? popupWindow.calledItem : comboBox
            const p = item.mapToGlobal(0, 0)
            return Qt.rect(p.x - popupWindow.popupOffsetX,
                           p.y - (popupFrame.topPadding - popupWindow.popupOffsetY)
                               - popupWindow.itemHeight * root.currentIndex,
                           comboBox.width + popupFrame.leftPadding + popupFrame.rightPadding
                               + root.shadowLeft + root.shadowRight,
                           root.modelCount() * popupWindow.itemHeight + popupFrame.topPadding
                               + popupFrame.bottomPadding + root.shadowTop + root.shadowBottom)
        }

        // Clamps the base rectangle into the screen, less a strip of 48 px at
        // the bottom left to the task bar. A cut at the top scrolls the list
        // by the cut, so every row keeps its place and the current row stays
        // on the face. Near the bottom the window never shrinks below the
        // current row: it moves up until that row shows whole.
        function getCorrectedRect() {
            const rect = popupWindow.getBaseRect()
            // The screen of the face's window: the list is shown on it.
            const top = comboBox.Screen.virtualY
            const bottom = top + comboBox.Screen.height - 48
            const full = rect.height
            let y = rect.y
            let height = rect.height
            let scroll = 0
            if (y < top) {
                const cut = top - y
                y = top
                height -= cut
                scroll = cut
            }
            if (y + height > bottom)
                height -= y + height - bottom

            const rows = root.modelCount()
            if (rows > 0) {
                const row = Math.min(Math.max(root.currentIndex, 0), rows - 1)
                const rowBottom = root.shadowTop + popupFrame.topPadding + popupWindow.itemHeight * (row + 1) - scroll
                const listBottom = bottom - root.shadowBottom - popupFrame.bottomPadding
                const overflow = y + rowBottom - listBottom
                if (overflow > 0) {
                    const moved = Math.min(overflow, y - top)
                    y -= moved
                    scroll += overflow - moved
                    height = Math.min(bottom - y, full - scroll)
                }
            }
            return { rect: Qt.rect(rect.x, y, rect.width, height), scroll: scroll }
        }

        function adaptRect(corrected) {
            const rect = corrected.rect
            popupWindow.x = rect.x
            popupWindow.y = rect.y
            popupWindow.width = rect.width
            popupWindow.height = rect.height
            popupFrame.width = rect.width - (root.shadowLeft + root.shadowRight)
            popupFrame.height = rect.height - (root.shadowTop + root.shadowBottom)
            popupWindow.scrollOffset = corrected.scroll
            listView.contentY = corrected.scroll
        }

        // Placed afresh at every opening, then unfolded over 100 ms from a
        // strip at the current row to the whole frame.
        function placeAndUnfold() {
            listView.currentIndex = root.currentIndex
            popupWindow.adaptRect(popupWindow.getCorrectedRect())
            listView.contentY = popupWindow.scrollOffset
            const y0 = popupFrame.topPadding + popupWindow.itemHeight * root.currentIndex - popupWindow.scrollOffset
            openingAnimation.stop()
            clipFrame.y = y0
            clipFrame.height = popupWindow.itemHeight
            openingAnimation.fromY = y0
            openingAnimation.fromHeight = popupWindow.itemHeight
            openingAnimation.start()
        }

        objectName: "popupWindow"
        title: "Popup Window in ListView"
        flags: Qt.Tool | Qt.WindowDoesNotAcceptFocus | Qt.FramelessWindowHint
        color: "transparent"

        // Tells the manager whether this list is the one shown. Qt 6.4 sends
        // a Window's visibleChanged from the event loop, after the code that
        // showed or hid it has gone on, so the list also calls this right
        // after it shows or hides itself: the manager never names a hidden
        // list, nor misses a shown one, while the event loop has not run.
        function updateManager() {
            if (popupWindow.visible) {
                if (root.mgr)
                    root.mgr.popupWindow = popupWindow
            } else if (root.mgr && root.mgr.popupWindow === popupWindow) {
                root.mgr.popupWindow = null
            }
        }

        onVisibleChanged: popupWindow.updateManager()

        Connections {
            target: root.mgr
            enabled: !!root.mgr

            function onPopupWindowLostFocus(win) {
                if (win === popupWindow)
                    root.closePopup()
            }
        }

        ParallelAnimation {
            id: openingAnimation

            property real fromY: 0
            property real fromHeight: 32

            onFinished: console.debug(root.comboLog, "list opened at", popupWindow.x + "," + popupWindow.y, "size",
                                      popupWindow.width + "," + popupWindow.height, "rows", popupFrame.modelCount)

            NumberAnimation {
                target: clipFrame
                property: "y"
                from: openingAnimation.fromY
                to: root.shadowTop
                duration: 100
            }
            NumberAnimation {
                target: clipFrame
                property: "height"
                from: openingAnimation.fromHeight
                to: popupFrame.height
                duration: 100
            }
        }

        Item {
            anchors.fill: parent

            KxShadow {
                x: clipFrame.x - root.shadowLeft
                y: clipFrame.y - root.shadowTop
                width: clipFrame.width + root.shadowLeft + root.shadowRight
                height: clipFrame.height + root.shadowTop + root.shadowBottom
                cornerRadius: 3
                shadowWidth: 10
            }

            Rectangle {
                id: clipFrame

                objectName: "clipFrame"
                x: root.shadowLeft
                y: root.shadowTop
                width: popupFrame.width
                height: popupFrame.height
                radius: popupFrame.radius
                color: "transparent"
                clip: true

                Rectangle {
                    id: popupFrame

                    property real topPadding: 8
                    property real bottomPadding: 8
                    property real leftPadding: 8
                    property real rightPadding: 8
                    property int modelCount: root.modelCount()

                    objectName: "popupFrame"
                    x: 0
                    y: root.shadowTop - clipFrame.y
                    color: KxColor.setAlpha(root.palette.menuBase, 1.0)
                    radius: 6
                    border.width: 1
                    border.color: KxColor.setAlpha(root.palette.shadow, root.isDarkTheme ? 0.5 : 0.2)

                    ListView {
                        id: listView

                        property bool acceptKeyPressed: false
                        property bool mouseEnabled: true
                        property double keyPressedTimeStamp: 0
                        property string keyPressedChars: ""

                        objectName: "listView"
                        anchors.fill: parent
                        anchors.topMargin: popupFrame.topPadding
                        anchors.bottomMargin: popupFrame.bottomPadding
                        anchors.leftMargin: popupFrame.leftPadding
                        anchors.rightMargin: popupFrame.rightPadding
                        model: root.model
                        clip: true
                        highlightMoveDuration: 32
                        highlightMoveVelocity: -1
                        currentIndex: root.currentIndex

                        ScrollBar.vertical: ScrollBar {
                            id: scrollBar

                            readonly property var flickable: listView
                            readonly property bool canScrollToUpper: listView.contentY > 0
                            readonly property bool canScrollToLower: listView.contentHeight - listView.contentY > listView.height
                            readonly property bool canScroll: scrollBar.orientation === Qt.Vertical
                                                              && (scrollBar.canScrollToUpper || scrollBar.canScrollToLower)

                            policy: ScrollBar.AsNeeded
                            contentItem: Rectangle {
                                id: scrollBarHandle

                                implicitWidth: 6
                                radius: scrollBarHandle.width / 3
                                color: Qt.platform.os === "windows"
                                       ? (root.isDarkTheme ? root.palette.light : root.palette.dark)
                                       : (root.isDarkTheme ? Qt.rgba(1, 1, 1, 0.4) : Qt.rgba(0, 0, 0, 0.4))
                                opacity: 0
                            }
                            background: Rectangle {
                                id: scrollBarBackground

                                implicitWidth: 6
                                radius: scrollBarBackground.width / 4
                                color: root.palette.window
                                opacity: 0
                            }

                            states: State {
                                name: "active"
                                when: scrollBar.active || scrollButtonUpper.hovered || scrollButtonLower.hovered
                                PropertyChanges {
                                    scrollBarHandle.opacity: scrollBar.canScroll ? 1 : 0
                                    scrollBarBackground.opacity: scrollBar.canScroll ? 1 : 0
                                }
                            }

                            transitions: [
                                Transition {
                                    to: "active"
                                    NumberAnimation {
                                        targets: [scrollBarHandle, scrollBarBackground]
                                        property: "opacity"
                                        duration: 50
                                    }
                                },
                                Transition {
                                    from: "active"
                                    NumberAnimation {
                                        targets: [scrollBarHandle, scrollBarBackground]
                                        property: "opacity"
                                        duration: 1200
                                    }
                                }
                            ]
                        }

                        delegate: Rectangle {
                            id: itemRoot

                            required property int index
                            required property var model
                            property color effectColor: "transparent"
                            readonly property bool highlighted: listView.currentIndex === itemRoot.index
                            readonly property bool isCurrent: root.currentIndex === itemRoot.index
                            // Object rows of an array model keep their keys in modelData.
                            readonly property var textValue: {
                                const data = itemRoot.model
                                let value = data[root.textRole]
                                if (value === undefined && data.modelData !== undefined && data.modelData !== null)
                                    value = data.modelData[root.textRole]
                                return value
                            }

                            width: listView.width
                            height: popupWindow.itemHeight
                            color: Qt.rgba(0, 0, 0, 0)
                            radius: 3
                            clip: true

                            Rectangle {
                                anchors.fill: parent
                                radius: 3
                                color: itemRoot.effectColor
                            }

                            Item {
                                width: 3
                                height: itemRoot.height

                                Rectangle {
                                    id: itemMark

                                    objectName: "itemMark"
                                    width: parent.width
                                    height: itemRoot.height * 0.3
                                    anchors.verticalCenter: parent.verticalCenter
                                    color: root.palette.accent
                                    radius: 3
                                    visible: false
                                }
                            }

                            KxLabel {
                                id: itemDisplayLabel

                                property bool hovered: false

                                objectName: "itemDisplayLabel"
                                anchors.fill: parent
                                anchors.leftMargin: 8
                                text: itemRoot.textValue === undefined ? "" : String(itemRoot.textValue)
                                color: root.palette.text
                                verticalAlignment: Text.AlignVCenter
                                font: root.font
                                opacity: 1
                                elide: Text.ElideRight

                                Rectangle {
                                    objectName: "defaultDot"
                                    width: 6
                                    height: 6
                                    radius: 3
                                    anchors.top: parent.top
                                    anchors.left: parent.left
                                    anchors.topMargin: 3
                                    anchors.leftMargin: -4
                                    color: root.palette.highlight
                                    visible: root.hasDefaultIndex && !!root.model
                                             && root.model.defaultIndex === itemRoot.index
                                }

                                ToolTip {
                                    id: toolTip

                                    y: -42
                                    visible: itemDisplayLabel.hovered && itemDisplayLabel.truncated
                                    text: itemDisplayLabel.text
                                    delay: 1000
                                    timeout: 5000
                                    contentItem: Text {
                                        text: toolTip.text
                                        textFormat: Text.PlainText
                                        color: root.palette.text
                                        font: toolTip.font
                                        wrapMode: Text.WordWrap
                                    }
                                    background: Rectangle {
                                        color: KxColor.setAlpha(root.palette.window, 0.8)
                                        radius: 3
                                    }
                                }
                            }

                            MouseArea {
                                id: itemMouseArea

                                anchors.fill: parent
                                hoverEnabled: true
                                onEntered: {
                                    itemDisplayLabel.hovered = true
                                    if (listView.mouseEnabled)
                                        listView.currentIndex = itemRoot.index
                                }
                                onExited: itemDisplayLabel.hovered = false
                                onReleased: {
                                    root.currentIndex = itemRoot.index
                                    root.closePopup()
                                }
                            }

                            states: [
                                State {
                                    name: "hovered"
                                    when: itemRoot.highlighted && !itemMouseArea.pressed && !listView.acceptKeyPressed
                                    PropertyChanges {
                                        itemRoot.effectColor: root.palette.hovered
                                        itemMark.height: itemRoot.height * 0.5
                                        itemMark.visible: itemRoot.isCurrent
                                    }
                                },
                                State {
                                    name: "pressed"
                                    when: itemRoot.highlighted && (itemMouseArea.pressed || listView.acceptKeyPressed)
                                    PropertyChanges {
                                        itemRoot.effectColor: root.palette.pressed
                                        itemMark.height: itemRoot.height * 0.3
                                        itemMark.visible: itemRoot.isCurrent
                                        itemDisplayLabel.opacity: 0.7
                                    }
                                },
                                State {
                                    name: "selected"
                                    when: itemRoot.isCurrent
                                    PropertyChanges {
                                        itemRoot.effectColor: root.palette.hovered
                                        itemMark.height: itemRoot.height * 0.5
                                        itemMark.visible: true
                                    }
                                }
                            ]

                            transitions: Transition {
                                ColorAnimation {
                                    properties: "color,effectColor"
                                    duration: 100
                                }
                                NumberAnimation {
                                    target: itemDisplayLabel
                                    property: "opacity"
                                    duration: 100
                                }
                                NumberAnimation {
                                    target: itemMark
                                    property: "height"
                                    duration: 150
                                }
                            }
                        }

                        Timer {
                            id: mouseEnableTimer

                            // The highlight's move (32 ms) and 300 ms more.
                            interval: 332
                            onTriggered: listView.mouseEnabled = true
                        }
                    }

                    KxScrollButton {
                        id: scrollButtonUpper

                        objectName: "scrollButtonUpper"
                        palette: root.palette
                        view: listView
                        type: "top"
                        anchors.top: parent.top
                        anchors.topMargin: 1
                        anchors.left: parent.left
                        anchors.leftMargin: 8
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                    }

                    KxScrollButton {
                        id: scrollButtonLower

                        objectName: "scrollButtonLower"
                        palette: root.palette
                        view: listView
                        type: "bottom"
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 1
                        anchors.left: parent.left
                        anchors.leftMargin: 8
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                    }
                }
            }
        }
    }
}
