import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quilvane.Control
import WoptCommon

// The find window's page: which kinds of entries take part, the text or
// pattern with its options, the result of the last hit (click it, or press
// Return or Space on it, to bring the entry back into view) and the end of
// the search. Every option lives in `searcher`, so a reopened window shows
// the options of the last one.
Rectangle {
    id: itemRoot

    property var palette: KxPalette {}
    property var foundObject: null
    property bool isMacOS: Qt.platform.os === "osx" || Qt.platform.os === "macos"

    function clearMessage() {
        messageArea.highLights = []
        messageArea.sourceHighLights = []
        messageArea.message = ""
        itemRoot.foundObject = null
        messageInteract.enabled = false
    }

    function clearNotFoundMessage() {
        notFoundMessageLabel.message = ""
    }

    function moveToFoundItem() {
        if (typeof searcher !== "undefined" && searcher && itemRoot.foundObject)
            searcher.moveToTimeItem(itemRoot.foundObject.uuid, itemRoot.foundObject.type)
    }

    function hasSearcher() {
        return typeof searcher !== "undefined" && searcher !== null
    }

    // Qt 6.4's AbstractButton has no animated click: the button is shown
    // down for a moment and then clicked.
    function animateClick(button) {
        if (clickTimer.button || !button.enabled)
            return
        button.down = true
        clickTimer.button = button
        clickTimer.start()
    }

    // Rectangles of the highlighted stretches, in the message area, taken
    // from the label's own line layout: a second line that wraps in a
    // narrow window keeps its highlights on the matched characters, split
    // where a stretch runs over a line break.
    function highLightRectsOf(msg, highLights) {
        layoutProbe.text = msg
        const rects = []
        for (let i = 0; i < highLights.length; ++i) {
            const start = Number(highLights[i].index)
            const end = start + Number(highLights[i].length)
            let segmentStart = layoutProbe.positionToRectangle(start)
            let previous = segmentStart
            for (let position = start + 1; position <= end; ++position) {
                const here = layoutProbe.positionToRectangle(position)
                if (here.y !== segmentStart.y) {
                    // The stretch goes on in the next line: close this
                    // segment after its last character.
                    const last = layoutProbe.positionToRectangle(position - 1)
                    messageMetrics.text = msg.charAt(position - 1)
                    rects.push(Qt.rect(segmentStart.x, segmentStart.y,
                                       last.x + messageMetrics.advanceWidth - segmentStart.x, segmentStart.height))
                    segmentStart = here
                }
                previous = here
            }
            if (previous.x > segmentStart.x || end === start)
                rects.push(Qt.rect(segmentStart.x, segmentStart.y, previous.x - segmentStart.x, segmentStart.height))
        }
        messageMetrics.text = ""
        return rects
    }

    function rebuildHighLightRects() {
        for (const rect of messageArea.highLightRects)
            rect.destroy()
        const rects = []
        for (const hRect of messageArea.highLights)
            rects.push(highLightRectComponent.createObject(messageArea, { hRect: hRect }))
        messageArea.highLightRects = rects
    }

    anchors.fill: parent
    color: "transparent"

    Component.onCompleted: {
        if (typeof window !== "undefined" && window)
            window.semiTransparentEnabled = true
    }

    Connections {
        target: itemRoot.hasSearcher() ? searcher : null

        function onSetMessageRequested(msg, type, highLights) {
            messageArea.sourceHighLights = highLights
            messageArea.highLights = itemRoot.highLightRectsOf(msg, highLights)
            messageArea.type = type
            messageArea.message = msg
        }
        function onSetNotFoundMessageRequested(message, type) {
            notFoundMessageLabel.message = message
        }
        function onClearMessageRequested() {
            itemRoot.clearMessage()
        }
        function onClearNotFoundMessageRequested() {
            itemRoot.clearNotFoundMessage()
        }
        function onUuidChanged(uuid, type) {
            itemRoot.foundObject = { uuid: uuid, type: type }
            messageInteract.enabled = uuid !== ""
        }
    }

    Connections {
        target: typeof window !== "undefined" ? window : null

        function onKeyPressed(key, modifiers) {
            if (key !== Qt.Key_F3)
                return
            if (modifiers === Qt.NoModifier)
                itemRoot.animateClick(buttonFindNext)
            else if (modifiers === Qt.ShiftModifier)
                itemRoot.animateClick(buttonFindPrevious)
        }
    }

    Timer {
        id: clickTimer

        property var button: null

        interval: 100
        onTriggered: {
            const button = clickTimer.button
            clickTimer.button = null
            if (!button)
                return
            button.down = undefined
            KxButtonClicker.click(button)
        }
    }

    Item {
        id: mainContent

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: messageArea.top
        anchors.bottomMargin: 8
        clip: true

        KxScrollView {
            id: optionsScrollView

            anchors.fill: parent
            scrollDirection: optionsScrollView.directionVertical
            contentWidth: mainContent.width
            contentHeight: optionsColumn.implicitHeight

            ColumnLayout {
                id: optionsColumn

                width: mainContent.width
                spacing: 5

                Item {
                    implicitWidth: 10
                    implicitHeight: 10
                }

                Flow {
                    Layout.fillWidth: true
                    Layout.leftMargin: 10
                    Layout.rightMargin: 10
                    spacing: 5

                    KxCheckBox {
                        id: checkBoxAllDaySchedule

                        objectName: "checkBoxAllDaySchedule"
                        text: qsTr("All Day Schedule")
                        checked: itemRoot.hasSearcher() ? searcher.includeAllDaySchedule : true
                        onCheckedChanged: if (itemRoot.hasSearcher()) searcher.includeAllDaySchedule = checked
                    }
                    KxCheckBox {
                        id: checkBoxTimeSchedule

                        objectName: "checkBoxTimeSchedule"
                        text: qsTr("Timed Schedule")
                        checked: itemRoot.hasSearcher() ? searcher.includeTimeSchedule : true
                        onCheckedChanged: if (itemRoot.hasSearcher()) searcher.includeTimeSchedule = checked
                    }
                    KxCheckBox {
                        id: checkBoxTrigger

                        objectName: "checkBoxTrigger"
                        text: qsTr("Trigger")
                        checked: itemRoot.hasSearcher() ? searcher.includeTrigger : true
                        onCheckedChanged: if (itemRoot.hasSearcher()) searcher.includeTrigger = checked
                    }
                }

                KxSepalator {
                    Layout.fillWidth: true
                    Layout.leftMargin: 10
                    Layout.rightMargin: 10
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 10
                    Layout.rightMargin: 10

                    KxCheckBox {
                        id: checkBoxText

                        objectName: "checkBoxText"
                        Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                        text: qsTr("String")
                        enabled: checkBoxAllDaySchedule.checked || checkBoxTimeSchedule.checked
                                 || checkBoxTrigger.checked
                        checked: itemRoot.hasSearcher() ? searcher.searchTextEnabled : false
                        onCheckedChanged: if (itemRoot.hasSearcher()) searcher.searchTextEnabled = checked
                    }

                    ColumnLayout {
                        id: textOptions

                        objectName: "textOptions"
                        Layout.fillWidth: true
                        enabled: checkBoxText.checked && checkBoxText.enabled

                        KxTextField {
                            id: textFieldSearchString

                            objectName: "textFieldSearchString"
                            Layout.fillWidth: true
                            placeholderText: qsTr("Search using text or pattern")
                            // Empty-string mode leaves the text as it is.
                            enabled: !checkBoxSearchForEmptyString.checked
                            text: itemRoot.hasSearcher() ? searcher.textForSearch : ""
                            onTextChanged: {
                                if (itemRoot.hasSearcher() && searcher.textForSearch !== text)
                                    searcher.textForSearch = text
                            }

                            HoverHandler {
                                cursorShape: Qt.IBeamCursor
                            }
                        }

                        Flow {
                            Layout.fillWidth: true
                            spacing: 5

                            KxCheckBox {
                                id: checkBoxSearchName

                                objectName: "checkBoxSearchName"
                                text: qsTr("Search in Name")
                                checked: itemRoot.hasSearcher() ? searcher.searchInName : true
                                onCheckedChanged: if (itemRoot.hasSearcher()) searcher.searchInName = checked
                            }
                            KxCheckBox {
                                id: checkBoxSearchPath

                                objectName: "checkBoxSearchPath"
                                text: qsTr("Search in Data Folder")
                                checked: itemRoot.hasSearcher() ? searcher.searchInPath : true
                                onCheckedChanged: if (itemRoot.hasSearcher()) searcher.searchInPath = checked
                            }
                            KxCheckBox {
                                id: checkBoxSearchForEmptyString

                                objectName: "checkBoxSearchForEmptyString"
                                text: qsTr("Search for Empty String")
                                checked: itemRoot.hasSearcher() ? searcher.searchForEmptyString : false
                                onCheckedChanged: {
                                    if (itemRoot.hasSearcher())
                                        searcher.searchForEmptyString = checked
                                }
                            }
                            KxCheckBox {
                                id: checkBoxCaseSensitive

                                objectName: "checkBoxCaseSensitive"
                                text: qsTr("Case Sensitive")
                                enabled: !checkBoxSearchForEmptyString.checked
                                checked: itemRoot.hasSearcher() ? searcher.caseSensitiveEnabled : false
                                onCheckedChanged: {
                                    if (itemRoot.hasSearcher())
                                        searcher.caseSensitiveEnabled = checked
                                }
                            }
                            KxCheckBox {
                                id: checkBoxRegex

                                objectName: "checkBoxRegex"
                                text: qsTr("Use Regular Expression")
                                enabled: !checkBoxSearchForEmptyString.checked
                                checked: itemRoot.hasSearcher() ? searcher.regexEnabled : false
                                onCheckedChanged: if (itemRoot.hasSearcher()) searcher.regexEnabled = checked
                            }
                        }
                    }
                }

                Item {
                    implicitWidth: 16
                    implicitHeight: 16
                }
            }
        }
    }

    Rectangle {
        id: messageInteract

        property bool buttonPressed: false

        objectName: "messageInteract"
        anchors.fill: messageArea
        anchors.margins: -5
        radius: 5
        // Qt 6.4 has no Item.focusPolicy: Tab and a click give the focus.
        activeFocusOnTab: true
        enabled: false
        color: messageInteract.activeFocus ? itemRoot.palette.focused : "transparent"

        states: [
            State {
                name: "pressed"
                when: messageInteract.buttonPressed
                PropertyChanges {
                    target: messageInteract
                    color: itemRoot.palette.pressed
                }
            },
            State {
                name: "hovered"
                when: messageHover.hovered && !messageInteract.buttonPressed
                PropertyChanges {
                    target: messageInteract
                    color: itemRoot.palette.hovered
                }
            }
        ]

        Behavior on color {
            ColorAnimation {
                duration: 100
            }
        }

        Keys.onPressed: (event) => {
            if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
                return
            event.accepted = true
            if (!event.isAutoRepeat)
                messageInteract.buttonPressed = true
        }
        Keys.onReleased: (event) => {
            if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter && event.key !== Qt.Key_Space)
                return
            event.accepted = true
            if (event.isAutoRepeat || !messageInteract.buttonPressed)
                return
            messageInteract.buttonPressed = false
            itemRoot.moveToFoundItem()
        }

        HoverHandler {
            id: messageHover

            enabled: messageInteract.enabled
        }

        MouseArea {
            anchors.fill: parent
            onPressed: {
                messageInteract.forceActiveFocus()
                messageInteract.buttonPressed = true
            }
            onReleased: messageInteract.buttonPressed = false
            onCanceled: messageInteract.buttonPressed = false
            onClicked: itemRoot.moveToFoundItem()
        }
    }

    Rectangle {
        id: messageArea

        property string message: ""
        property int type: MessageDefs.MSG_Info
        property color textColor: itemRoot.palette.text
        property var highLights: []
        property bool highLightsVisible: false
        property var highLightRects: []
        // The ranges behind `highLights`, kept to lay them out again when
        // the width changes.
        property var sourceHighLights: []

        objectName: "messageArea"
        x: 24
        width: itemRoot.width - 48
        height: messageLabel.height > 0 ? messageLabel.height : 18
        anchors.bottom: notFoundMessageLabel.top
        anchors.bottomMargin: 5
        border.width: 2
        border.color: "transparent"
        color: "transparent"
        clip: true
        transform: Translate {
            id: messageAreaTranslate
        }

        onMessageChanged: messageAreaAnimation.start()

        KxLabel {
            id: messageLabel

            objectName: "messageLabel"
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            // Names and folders are the user's own text, never markup.
            textFormat: Text.PlainText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            elide: Text.ElideRight
            color: messageArea.textColor
        }

        TextMetrics {
            id: messageMetrics

            font: messageLabel.font
        }

        // Lays the message out as the label does, to place the highlights.
        TextEdit {
            id: layoutProbe

            visible: false
            width: messageLabel.width
            font: messageLabel.font
            wrapMode: messageLabel.wrapMode
            textFormat: TextEdit.PlainText
            readOnly: true
            onWidthChanged: {
                if (messageLabel.text === "" || messageLabel.text !== messageArea.message)
                    return
                messageArea.highLights = itemRoot.highLightRectsOf(messageArea.message, messageArea.sourceHighLights)
                itemRoot.rebuildHighLightRects()
            }
        }

        Component {
            id: highLightRectComponent

            Rectangle {
                property rect hRect

                x: hRect.x
                y: hRect.y
                width: hRect.width
                height: hRect.height
                color: itemRoot.palette.highlight
                z: messageLabel.z - 1
                visible: messageArea.highLightsVisible
            }
        }
    }

    SequentialAnimation {
        id: messageAreaAnimation

        NumberAnimation {
            target: messageAreaTranslate
            property: "x"
            from: 0
            to: -(messageArea.width + messageArea.x)
            duration: 200
            easing.type: Easing.OutQuad
        }
        ScriptAction {
            script: {
                itemRoot.rebuildHighLightRects()
                messageLabel.text = messageArea.message
                messageArea.highLightsVisible = true
                messageArea.textColor = (messageArea.type & MessageDefs.MSG_Notice)
                        ? (itemRoot.palette.isDarkTheme ? "orange" : "darkorange")
                        : itemRoot.palette.text
            }
        }
        NumberAnimation {
            target: messageAreaTranslate
            property: "x"
            to: 0
            duration: 200
            easing.type: Easing.InQuad
        }
    }

    KxLabel {
        id: notFoundMessageLabel

        property string message: ""

        objectName: "notFoundMessageLabel"
        x: 24
        width: itemRoot.width - 48
        anchors.bottom: buttonArea.top
        anchors.bottomMargin: 5
        horizontalAlignment: Qt.AlignHCenter
        textFormat: Text.PlainText
        color: itemRoot.palette.isDarkTheme ? "orange" : "darkorange"
        transform: Translate {
            id: notFoundTranslate
        }

        onMessageChanged: notFoundMessageLabelAnimation.start()
    }

    SequentialAnimation {
        id: notFoundMessageLabelAnimation

        NumberAnimation {
            target: notFoundTranslate
            property: "x"
            from: 0
            to: -(notFoundMessageLabel.width + notFoundMessageLabel.x)
            duration: 200
            easing.type: Easing.OutQuad
        }
        ScriptAction {
            script: notFoundMessageLabel.text = notFoundMessageLabel.message
        }
        NumberAnimation {
            target: notFoundTranslate
            property: "x"
            to: 0
            duration: 200
            easing.type: Easing.InQuad
        }
    }

    Row {
        id: buttonArea

        readonly property bool findEnabled: !((checkBoxText.checked && !checkBoxSearchName.checked
                                               && !checkBoxSearchPath.checked)
                                              || (checkBoxText.checked && textFieldSearchString.text === ""
                                                  && !checkBoxSearchForEmptyString.checked)
                                              || (!checkBoxAllDaySchedule.checked && !checkBoxTimeSchedule.checked
                                                  && !checkBoxTrigger.checked))

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 5

        KxButton {
            id: buttonFindPrevious

            objectName: "buttonFindPrevious"
            text: qsTr("Find Previous")
            height: 24
            leftPadding: 4
            rightPadding: 12
            iconWidth: 10
            iconHeight: 10
            iconItem: Component {
                KxArrowIcon {
                    width: 10
                    height: 10
                    direction: toLeft
                }
            }
            enabled: buttonArea.findEnabled
            toolTipText: qsTr("Find Previous (%1)").arg(itemRoot.isMacOS ? "⇧ F3" : "Shift+F3")
            onClicked: if (itemRoot.hasSearcher()) searcher.findPrevious()
        }

        KxButton {
            id: buttonFindNext

            objectName: "buttonFindNext"
            text: qsTr("Find Next")
            height: 24
            leftPadding: 12
            rightPadding: 4
            iconWidth: 10
            iconHeight: 10
            iconRight: true
            iconItem: Component {
                KxArrowIcon {
                    width: 10
                    height: 10
                    direction: toRight
                }
            }
            enabled: buttonArea.findEnabled
            toolTipText: qsTr("Find Next (%1)").arg("F3")
            onClicked: if (itemRoot.hasSearcher()) searcher.findNext()
        }
    }
}
