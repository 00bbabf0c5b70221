import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Quilvane.Control
import WoptCommon

// One timed entry (a block from its start to its end) or one trigger (a
// pennant hanging below its minute) on a day column's time axis, one pixel
// per minute. Here the user selects an entry, drags it along the axis,
// pulls its top or bottom edge and opens it in the entry editor.
//
// Every drag works from the state kept at the press: the entry model keeps
// copies of the day's entries, each move applies the whole travel since the
// press to those copies, and the release either records the drag as one
// undo step or, when timed entries were left over each other, puts the
// copies back.
//
// The block lives in the main view and reads three of its ids: timeLabels
// (the time axis origin), flickable (the vertical scrolling, switched off
// while a drag press lasts) and controlRoot (theme and text colour, and the
// log of drag presses where it has one).
Rectangle {
    id: control

    // The row of the day's entry model.
    required property var model
    required property int index
    required property int type
    required property var date
    required property real fromTimeMinutes
    required property real toTimeMinutes
    required property bool selected
    required property string timeRangeText
    required property string name
    required property string nativePath
    required property var timeInfo
    required property string execNames
    required property var timeModel

    property string itemType: "TimeItem"
    property int timeType: control.type
    property var dateProp: control.date
    property real fromTimeMinutesProp: control.fromTimeMinutes
    property real toTimeMinutesProp: control.toTimeMinutes
    property int indexProp: control.index
    property bool isSelected: control.selected
    property string timeRangeTextProp: control.timeRangeText
    property string nameProp: control.name
    property string urlProp: control.nativePath
    property real maxTimeMinutes: 24 * 60
    // Pasting after a click on the block goes to the entry's end.
    property double minutesAtLastPressed: control.toTimeMinutesProp

    readonly property bool isTrigger: control.timeType === KxTimeInfoDefs.TIT_Trigger
    readonly property bool darkTheme: controlRoot.darkTheme
    readonly property color textColor: controlRoot.textColor
    // The start "H:mm": the range text up to its first blank.
    readonly property string startText: control.timeRangeTextProp.split(" ")[0]
    readonly property real flagIndent: Math.min(0.2 * control.width, 32)

    function setFromTimeMinutes(minutes) {
        control.model.fromTimeMinutes = minutes
    }

    function setToTimeMinutes(minutes) {
        control.model.toTimeMinutes = minutes
    }

    function reportActivation() {
        if (typeof kxcmgr !== "undefined" && kxcmgr)
            kxcmgr.onItemActivated(control)
    }

    x: 0
    y: timeLabels.timeStartY + control.fromTimeMinutesProp
    width: control.parent ? control.parent.width - (control.isTrigger ? control.parent.width * 0.3 : 1) : 0
    height: control.isTrigger ? 14 : control.toTimeMinutesProp - control.fromTimeMinutesProp
    radius: control.isTrigger ? 0 : 5
    border.width: control.isTrigger ? 0 : 1
    border.color: control.darkTheme ? Qt.rgba(0.5, 0.5, 1.0, 0.9) : Qt.rgba(0, 0, 0.5, 0.3)
    color: control.isTrigger ? "transparent"
                             : control.darkTheme ? Qt.rgba(0.4, 0.4, 1.0, control.isSelected ? 0.9 : 0.4)
                                                 : Qt.rgba(0, 0, 0.5, control.isSelected ? 0.3 : 0.1)

    // Flags lie above the timed blocks of their column.
    Component.onCompleted: {
        if (control.isTrigger)
            control.z += 1000
    }

    // A block can go while its press lasts: the pointer grab taken over, the
    // column given another day, the day's entries replaced. The drag ends as
    // a release would: nothing overlapping stays in the model and the view
    // scrolls again. The main view's ids are out of reach by now; the press
    // kept what it needs.
    Component.onDestruction: mouseArea.endDragPress()

    // Each assignment ends the role binding: a move with Alt reports only the
    // entry's own signals, not the minute roles.
    Connections {
        target: control.timeInfo
        ignoreUnknownSignals: true

        function onSelectedChanged(selected) {
            control.isSelected = selected
        }
        function onTimeRangeTextChanged(text) {
            control.timeRangeTextProp = text
        }
        function onFromChanged(time) {
            control.fromTimeMinutesProp = control.timeInfo.fromTimeToMinutes()
        }
        function onToChanged(time) {
            control.toTimeMinutesProp = control.timeInfo.toTimeToMinutes()
        }
        function onNameChanged(name) {
            control.nameProp = name
        }
        function onNativePathChanged(path) {
            control.urlProp = path
        }
    }

    // Names and folders are the user's text, never markup.
    //
    // Only what the row's kind shows is made, and the tool tip only when a
    // block too low for its texts is hovered: the main view makes some two
    // hundred blocks for a week of a full schedule each time it moves there.
    Loader {
        anchors.fill: parent
        active: !control.isTrigger
        sourceComponent: timedComponent
    }

    Loader {
        anchors.fill: parent
        active: control.isTrigger
        sourceComponent: flagComponent
    }

    Loader {
        id: toolTipLoader

        active: false
        sourceComponent: toolTipComponent
    }

    // The height of the range text's line: lower blocks get a tool tip.
    FontMetrics {
        id: lineMetrics

        font.pixelSize: 12
    }

    Component {
        id: timedComponent

        Item {
            clip: true

            Column {
                anchors.fill: parent
                anchors.leftMargin: 3
                anchors.rightMargin: 3

                Text {
                    objectName: "rangeText"
                    width: parent.width
                    height: 12
                    visible: control.height >= 12
                    text: control.timeRangeTextProp
                    color: control.textColor
                    font.pixelSize: 12
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                }

                Text {
                    objectName: "nameText"
                    width: parent.width
                    height: 12
                    visible: control.height >= 24
                    text: control.nameProp
                    color: control.textColor
                    font.pixelSize: 12
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                }

                Text {
                    objectName: "urlText"
                    width: parent.width
                    height: 12
                    visible: control.height >= 36
                    text: control.urlProp !== "" ? control.urlProp : qsTr("- No Data Folder -")
                    color: control.textColor
                    font.pixelSize: 12
                    font.italic: control.urlProp === ""
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                }
            }
        }
    }

    Component {
        id: flagComponent

        Item {
            Shape {
                anchors.fill: parent
                antialiasing: true

                ShapePath {
                    id: pennant

                    readonly property real w: control.width
                    readonly property real h: control.height
                    readonly property real b: control.flagIndent
                    readonly property color tone: Qt.rgba(1, 0.3, 0, control.isSelected
                                                          ? (control.darkTheme ? 0.7 : 0.6)
                                                          : (control.darkTheme ? 0.4 : 0.3))

                    fillColor: pennant.tone
                    strokeColor: pennant.tone
                    strokeWidth: 2
                    joinStyle: ShapePath.RoundJoin
                    capStyle: ShapePath.RoundCap
                    fillRule: ShapePath.WindingFill
                    startX: 2
                    startY: 1

                    PathLine { x: pennant.w - 2; y: 1 }
                    PathArc { x: pennant.w; y: 2; radiusX: 2; radiusY: 2 }
                    PathLine { x: pennant.w; y: pennant.h - 2 }
                    PathArc { x: pennant.w - 2; y: pennant.h; radiusX: 2; radiusY: 2 }
                    PathLine { x: pennant.b + 2; y: pennant.h }
                    PathArc { x: pennant.b; y: pennant.h - 2; radiusX: 2; radiusY: 2 }
                    PathLine { x: 1; y: 1 }
                }
            }

            KxIconImage {
                id: actionIcon

                x: control.flagIndent
                y: 1
                width: 12
                height: 12
                iconUrl: "qrc:/images/action.svg"
                iconColor: control.textColor
            }

            Text {
                id: flagTime

                objectName: "flagTime"
                anchors.left: actionIcon.right
                anchors.verticalCenter: actionIcon.verticalCenter
                text: control.startText
                color: control.textColor
                font.pixelSize: 12
                textFormat: Text.PlainText
            }

            Text {
                objectName: "flagName"
                anchors.left: flagTime.right
                anchors.leftMargin: 3
                anchors.right: parent.right
                anchors.verticalCenter: actionIcon.verticalCenter
                text: control.nameProp + " " + control.execNames
                color: control.textColor
                font.pixelSize: 12
                textFormat: Text.PlainText
                elide: Text.ElideRight
            }
        }
    }

    Component {
        id: toolTipComponent

        ToolTip {
            id: toolTip

            objectName: "toolTip"
            parent: control
            visible: false
            delay: 1000
            font.pixelSize: 12
            x: (control.width - toolTip.width) / 2 + 5
            y: -(toolTip.height + 3)
            text: {
                const third = control.isTrigger ? control.execNames : control.urlProp
                return "%1 %2%3".arg(control.startText).arg(control.nameProp).arg(third === "" ? "" : "\n" + third)
            }

            contentItem: Text {
                text: toolTip.text
                font: toolTip.font
                color: control.textColor
                textFormat: Text.PlainText
            }

            background: Rectangle {
                color: control.darkTheme ? Qt.rgba(0.1, 0.1, 0.1, 0.7) : Qt.rgba(0.8, 0.8, 0.8, 0.7)
                border.width: 1
                border.color: "gray"
                radius: 3
            }
        }
    }

    MouseArea {
        id: mouseArea

        // The press state; only a drag press (on an entry of the focused
        // date) sets it.
        property point pressedPos: Qt.point(-1, -1)
        property point pressedMousePos: Qt.point(-1, -1)
        property size pressedSize: Qt.size(0, 0)
        property string resizeArea: "none"
        property double pressedTime
        property bool altKeyPressed: false
        property bool dragPress: false
        // Taken at a drag press, for a block that goes before its release.
        property var pressedFlickable: null
        property var pressedTimeModel: null

        objectName: "mouseArea"
        // Trigger flags have no edges to pull; in a block lower than 7 pixels
        // the zones meet and the top one wins.
        function inResizeArea() {
            if (control.isTrigger)
                return "none"
            const y = mouseArea.mouseY
            if (y > 0 && y < 4)
                return "from"
            if (y > control.height - 3 && y <= control.height)
                return "to"
            return "none"
        }

        function screenPos(x, y) {
            return mouseArea.mapToGlobal(Math.trunc(x), Math.trunc(y))
        }

        // The release of a drag press: scrolling back on, then the day's
        // entries recorded as one undo step or put back when they overlap.
        function endDragPress() {
            if (!mouseArea.dragPress)
                return
            mouseArea.dragPress = false
            mouseArea.resizeArea = "none"
            mouseArea.altKeyPressed = false
            if (mouseArea.pressedFlickable)
                mouseArea.pressedFlickable.interactive = true
            const model = mouseArea.pressedTimeModel
            mouseArea.pressedFlickable = null
            mouseArea.pressedTimeModel = null
            // With two or more entries this resets the model: the day column
            // rebuilds its blocks and this one goes. Nothing may follow.
            if (model)
                model.recordAllTimeInfo()
        }

        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton

        onPressed: (mouse) => {
            // The context menu acts on the selection: an entry outside it
            // becomes the only selected entry of its day, which takes the
            // focus, and the press goes on to the column, which opens the
            // menu. Nothing is dragged.
            if (mouse.button === Qt.RightButton) {
                mouse.accepted = false
                if (control.isSelected && control.model.dateFocused)
                    return
                if (!control.model.dateFocused)
                    control.timeModel.focusDate()
                control.model.selected = true
                control.timeModel.clearTimeInfoSelections(control.index)
                return
            }
            // The focus is read now: it belongs to the slot, not to the row.
            if (!control.model.dateFocused) {
                control.forceActiveFocus()
                control.reportActivation()
                control.timeModel.focusDate()
                return
            }
            if (mouse.modifiers & Qt.ControlModifier) {
                control.model.selected = !control.isSelected
            } else {
                control.model.selected = true
                control.timeModel.clearTimeInfoSelections(control.index)
            }
            mouseArea.pressedPos = Qt.point(Math.trunc(control.x), Math.trunc(control.y))
            mouseArea.pressedMousePos = mouseArea.screenPos(mouse.x, mouse.y)
            mouseArea.pressedSize = Qt.size(control.width, control.height)
            flickable.interactive = false
            mouseArea.pressedFlickable = flickable
            mouseArea.pressedTimeModel = control.timeModel
            mouseArea.resizeArea = mouseArea.inResizeArea()
            mouseArea.pressedTime = Date.now()
            mouseArea.altKeyPressed = (mouse.modifiers & Qt.AltModifier) !== 0
            mouseArea.dragPress = true
            control.timeModel.preserveAllTimeInfo()
            // Moves from 300 ms after this on drag the block.
            if (controlRoot.blockLog)
                console.debug(controlRoot.blockLog, "drag press on", JSON.stringify(control.name))
        }

        onMouseYChanged: {
            if (!mouseArea.pressed || !mouseArea.dragPress || !control.isSelected) {
                const zone = mouseArea.inResizeArea()
                mouseArea.cursorShape = zone === "none" ? Qt.ArrowCursor : Qt.SplitVCursor
                return
            }
            // A click never moves an entry.
            if (Date.now() - mouseArea.pressedTime < 300)
                return
            const diffY = mouseArea.screenPos(mouseArea.mouseX, mouseArea.mouseY).y - mouseArea.pressedMousePos.y
            if (mouseArea.resizeArea === "from") {
                control.setFromTimeMinutes(mouseArea.pressedPos.y + diffY - timeLabels.timeStartY)
            } else if (mouseArea.resizeArea === "to") {
                const end = control.y - timeLabels.timeStartY + mouseArea.pressedSize.height + diffY
                control.setToTimeMinutes(Math.min(end, control.maxTimeMinutes))
            } else if (mouseArea.altKeyPressed) {
                control.timeModel.moveTimeInfoOverride(diffY)
            } else {
                control.timeModel.moveTimeInfo(diffY)
            }
        }

        // The click's own steps come before the record: the record may take
        // this block away, and a click handler would then run on nothing.
        onReleased: (mouse) => {
            if (!mouseArea.dragPress) {
                mouseArea.resizeArea = "none"
                mouseArea.altKeyPressed = false
            }
            if (mouse.isClick) {
                control.forceActiveFocus()
                control.reportActivation()
            }
            mouseArea.endDragPress()
        }

        onCanceled: mouseArea.endDragPress()

        onDoubleClicked: (mouse) => {
            if (typeof kxcmgr !== "undefined" && kxcmgr)
                kxcmgr.showTimeItemEditor(control.timeInfo, mouseArea.mapToGlobal(mouse.x, mouse.y))
        }

        onEntered: {
            if (control.height < lineMetrics.height) {
                toolTipLoader.active = true
                toolTipLoader.item.visible = true
            }
        }

        onExited: {
            if (toolTipLoader.item)
                toolTipLoader.item.visible = false
            mouseArea.altKeyPressed = false
        }
    }
}
