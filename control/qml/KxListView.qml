import QtQuick
import QtQuick.Controls.Basic
import Quilvane.Control

// The library's framed single-column list. The selection lives in the
// model: the list only calls the model's selection functions, the ones it
// has. Click, control-click, shift-click, Space and press-and-hold select;
// a held row can be dragged to a new place; Tab and Backtab leave the list
// instead of moving inside it.
Rectangle {
    id: control

    property var palette: KxSystemColors.palette
    readonly property bool hovered: hoverHandler.hovered
    readonly property bool canScroll: upperButton.canScroll || lowerButton.canScroll
    readonly property bool scrolling: list.moving
    property alias topPadding: listArea.anchors.topMargin
    property alias bottomPadding: listArea.anchors.bottomMargin
    property alias leftPadding: listArea.anchors.leftMargin
    property alias rightPadding: listArea.anchors.rightMargin
    property alias model: list.model
    property alias delegate: list.delegate
    property alias highlight: list.highlight
    property alias currentIndex: list.currentIndex
    property var verticalScrollBar: KxScrollBar {
        palette: control.palette
        topPadding: 12
        bottomPadding: 12
        scrollButtonUpper: upperButton
        scrollButtonLower: lowerButton
    }
    property var horizontalScrollBar: null
    property string noDataText: qsTr("No Data")
    property bool interactive: true

    signal requestContextMenu()
    signal keyPressed(var event)
    signal itemDoubleClicked(int index)

    function delegateHandler(idx) {
        list.setSelection(idx)
        control.itemDoubleClicked(idx)
    }

    implicitWidth: 320
    implicitHeight: 200
    color: control.palette.base
    radius: 4
    clip: true
    border.color: control.palette.frame
    border.width: 1
    focus: true
    activeFocusOnTab: true

    onActiveFocusChanged: {
        if (control.activeFocus)
            list.forceActiveFocus()
    }

    states: [
        State {
            name: "focused"
            when: list.activeFocus
            PropertyChanges {
                control.border.color: control.palette.accent
                control.border.width: 2
            }
        },
        State {
            name: "hovered"
            when: control.hovered && !list.activeFocus
            PropertyChanges {
                control.border.color: control.palette.text
                control.border.width: 1
            }
        }
    ]

    transitions: Transition {
        ColorAnimation {
            property: "border.color"
            duration: 50
        }
        NumberAnimation {
            property: "border.width"
            duration: 50
        }
    }

    HoverHandler {
        id: hoverHandler
    }

    // Right clicks on the list's empty space.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: control.requestContextMenu()
    }

    Item {
        id: listArea

        anchors.fill: parent
        anchors.topMargin: 5
        anchors.bottomMargin: 3
        anchors.leftMargin: 0
        anchors.rightMargin: 0
        clip: true

        // Focus stops that pass Tab and Backtab on: a list keeps Tab for
        // itself, so the list hands the focus to one of these first.
        Item {
            id: nextStop

            objectName: "nextStop"
            KeyNavigation.tab: control.KeyNavigation.tab
            KeyNavigation.backtab: list
        }

        Item {
            id: previousStop

            objectName: "previousStop"
            KeyNavigation.tab: list
            KeyNavigation.backtab: control.KeyNavigation.backtab
        }

        ListView {
            id: list

            property bool isMoveDisplacedAnimationRunning: moveDisplacedTransition.running

            function hasModelFunction(name) {
                return !!list.model && typeof list.model[name] === "function"
            }

            function setSelection(index) {
                if (list.hasModelFunction("setSelection"))
                    list.model.setSelection(index)
            }

            function addSelection(index) {
                if (list.hasModelFunction("addSelection"))
                    list.model.addSelection(index)
            }

            function removeSelection(index) {
                if (list.hasModelFunction("removeSelection"))
                    list.model.removeSelection(index)
            }

            function changeSelectionRange(index) {
                if (list.hasModelFunction("changeSelectionRange"))
                    list.model.changeSelectionRange(index)
            }

            function lastSelectedIndex() {
                return list.hasModelFunction("lastSelectedIndex") ? list.model.lastSelectedIndex() : -1
            }

            // Space acts as a click with the key's modifiers on the current row.
            function spaceKeyPressed(event, index) {
                const selected = list.hasModelFunction("isSelected") ? list.model.isSelected(index) : false
                list.mousePressed(event, index, selected)
            }

            function mousePressed(mouse, index, selected) {
                list.forceActiveFocus()
                if (mouse.modifiers & Qt.ControlModifier) {
                    if (selected) {
                        list.removeSelection(index)
                        const last = list.lastSelectedIndex()
                        if (last !== -1)
                            list.currentIndex = last
                    } else {
                        list.addSelection(index)
                        list.currentIndex = index
                    }
                } else if (mouse.modifiers & Qt.ShiftModifier) {
                    list.changeSelectionRange(index)
                } else {
                    list.setSelection(index)
                    list.currentIndex = index
                }
            }

            function mousePressAndHold(index) {
                control.forceActiveFocus()
                list.setSelection(index)
                list.currentIndex = index
            }

            function requestContextMenu() {
                control.requestContextMenu()
            }

            objectName: "list"
            anchors.fill: parent
            focus: true
            activeFocusOnTab: true
            keyNavigationEnabled: true
            model: null
            ScrollBar.vertical: control.verticalScrollBar
            ScrollBar.horizontal: control.horizontalScrollBar

            delegate: KxListViewDelegate {
                id: row

                palette: control.palette

                KxLabel {
                    anchors.fill: parent
                    text: row.name
                    verticalAlignment: Text.AlignVCenter
                    leftPadding: 12
                    rightPadding: 12
                    palette: control.palette
                }

                Component.onCompleted: row.doubleClicked.connect(control.delegateHandler)
            }

            highlight: Item {
                Rectangle {
                    x: 4
                    y: 5
                    width: 3
                    height: 14
                    radius: 2
                    color: control.palette.accent
                    opacity: list.activeFocus ? 1 : 0.3
                }
            }

            Keys.onPressed: event => {
                if (event.key === Qt.Key_Space) {
                    list.spaceKeyPressed(event, list.currentIndex)
                    event.accepted = true
                    return
                }
                control.keyPressed(event)
            }

            add: Transition {
                NumberAnimation {
                    properties: "x,y"
                    duration: 100
                }
                NumberAnimation {
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: 100
                }
            }
            addDisplaced: Transition {
                NumberAnimation {
                    properties: "x,y"
                    duration: 100
                }
            }
            moveDisplaced: Transition {
                id: moveDisplacedTransition

                NumberAnimation {
                    properties: "x,y"
                    duration: 100
                }
            }
            remove: Transition {
                NumberAnimation {
                    properties: "x,y"
                    duration: 100
                }
                NumberAnimation {
                    property: "opacity"
                    to: 0
                    duration: 100
                }
            }
            removeDisplaced: Transition {
                NumberAnimation {
                    properties: "x,y"
                    duration: 100
                }
            }
            displaced: Transition {
                NumberAnimation {
                    properties: "x,y"
                    duration: 100
                }
            }

            Component.onCompleted: KxTabKeyHandler.registerItem(list)
            Component.onDestruction: KxTabKeyHandler.unregisterItem(list)
        }
    }

    Connections {
        target: KxTabKeyHandler

        function onTabKeyPressed(sourceWindow) {
            if (list.activeFocus)
                nextStop.forceActiveFocus()
        }

        function onBacktabKeyPressed(sourceWindow) {
            if (list.activeFocus)
                previousStop.forceActiveFocus()
        }
    }

    KxScrollBarButton {
        id: upperButton

        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 1
        anchors.rightMargin: 1
        implicitWidth: 12
        implicitHeight: 12
        focusPolicy: Qt.NoFocus
        palette: control.palette
        view: list
        type: upperButton.topType
    }

    KxScrollBarButton {
        id: lowerButton

        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.bottomMargin: 1
        anchors.rightMargin: 1
        implicitWidth: 12
        implicitHeight: 12
        focusPolicy: Qt.NoFocus
        palette: control.palette
        view: list
        type: lowerButton.bottomType
    }

    KxLabel {
        objectName: "noData"
        anchors.fill: parent
        text: control.noDataText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        opacity: 0.7
        palette: control.palette
        visible: !control.model || !(control.model.count >= 1)
    }
}
