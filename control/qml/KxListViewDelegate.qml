import QtQuick
import Quilvane.Control

// One 24 px row of the library's list: hover, selection, press and drag
// looks, and reordering by press-and-hold and drag. The row keeps no
// selection of its own: it asks its view, which asks the model.
Item {
    id: root

    property var palette: KxSystemColors.palette
    required property string name
    required property int index
    required property bool selected
    property bool pressed: mouseArea.pressed
    property alias dropAreaEnabled: dropArea.enabled
    property var view: ListView.view
    property alias backgroundLeftMargin: background.anchors.leftMargin
    property alias backgroundRightMargin: background.anchors.rightMargin
    default property alias content: contentArea.data
    property int dragItemIndex: root.index
    property int dragStartedIndex: -1
    property bool held: false

    signal doubleClicked(int idx)

    function hasFunction(obj, name) {
        return !!obj && typeof obj[name] === "function"
    }

    function hasViewFunction(name) {
        return root.hasFunction(root.view, name)
    }

    function requestContextMenu() {
        if (root.hasViewFunction("requestContextMenu"))
            root.view.requestContextMenu()
    }

    function setViewInteractive(enabled) {
        if (root.view && root.view.interactive !== undefined)
            root.view.interactive = enabled
    }

    function mousePressed(mouse) {
        if (root.hasViewFunction("mousePressed"))
            root.view.mousePressed(mouse, root.index, root.selected)
    }

    function mousePressAndHold() {
        if (root.hasViewFunction("mousePressAndHold"))
            root.view.mousePressAndHold(root.index)
    }

    width: root.view ? root.view.width : 240
    height: 24

    Drag.active: root.held
    Drag.source: root
    Drag.hotSpot.x: 0
    Drag.hotSpot.y: root.height / 2
    Drag.onActiveChanged: {
        if (Drag.active) {
            root.dragStartedIndex = root.dragItemIndex
            return
        }
        // One report per drag however many rows it passed.
        const model = root.view ? root.view.model : null
        if (root.dragItemIndex !== root.dragStartedIndex && root.hasFunction(model, "forceEmitItemsMovedSignal"))
            model.forceEmitItemsMovedSignal()
        root.dragStartedIndex = -1
    }

    states: [
        State {
            name: "hovered"
            when: mouseArea.containsMouse && !mouseArea.pressed
            PropertyChanges {
                background.color: root.selected ? root.palette.pressed : root.palette.hovered
            }
        },
        State {
            name: "selected"
            when: root.selected && !mouseArea.pressed && !mouseArea.containsMouse
            PropertyChanges {
                background.color: root.palette.pressed
            }
        },
        State {
            name: "pressed"
            when: mouseArea.pressed && !root.Drag.active
            PropertyChanges {
                background.color: root.palette.pressed
            }
        },
        State {
            name: "normal"
            when: !mouseArea.pressed && !root.Drag.active && !mouseArea.containsMouse && !root.selected
        },
        State {
            name: "dragging"
            when: root.Drag.active
            PropertyChanges {
                background.color: root.palette.pressed
                upperArrow.opacity: 1
                lowerArrow.opacity: 1
            }
        }
    ]

    Rectangle {
        id: background

        anchors.fill: parent
        anchors.leftMargin: 2
        anchors.rightMargin: 2
        color: "transparent"

        Behavior on color {
            ColorAnimation {
                duration: 50
            }
        }

        Item {
            id: contentArea

            anchors.fill: parent
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: root.palette.frame
    }

    // The arrows are turned once, by their direction. Turning an arrow of
    // the default direction (already pointing up) as an item as well would
    // add up to 90 and 270 degrees and draw corner marks pointing up-right
    // and down-left instead of arrows pointing up and down.
    KxArrowIcon {
        id: upperArrow

        objectName: "upperArrow"
        width: 4
        height: 4
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 1
        direction: upperArrow.toUpper
        palette: root.palette
        visible: root.index > 0
        opacity: 0

        Behavior on opacity {
            NumberAnimation {
                duration: 50
            }
        }
    }

    KxArrowIcon {
        id: lowerArrow

        objectName: "lowerArrow"
        width: 4
        height: 4
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 1
        direction: lowerArrow.toLower
        palette: root.palette
        visible: !!root.view && !!root.view.model && root.index < root.view.model.count - 1
        opacity: 0

        Behavior on opacity {
            NumberAnimation {
                duration: 50
            }
        }
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        hoverEnabled: true
        drag.target: root.held ? root : null
        drag.axis: Drag.YAxis

        // A right press leaves the selection as it is, so the context menu
        // acts on what the user selected before.
        onPressed: mouse => {
            if (mouse.button !== Qt.LeftButton)
                return
            root.forceActiveFocus()
            root.mousePressed(mouse)
        }
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                root.requestContextMenu()
        }
        onDoubleClicked: root.doubleClicked(root.index)
        onPressAndHold: mouse => {
            if (mouse.button !== Qt.LeftButton)
                return
            root.held = true
            root.forceActiveFocus()
            root.mousePressAndHold()
        }
        onReleased: mouse => {
            if (mouse.button !== Qt.LeftButton || !root.held)
                return
            root.held = false
            root.y = root.height * root.index
        }
        onCanceled: root.held = false
    }

    DropArea {
        id: dropArea

        anchors.fill: parent
        onEntered: drag => {
            const source = drag.source
            if (!source || source === root || source.dragItemIndex === undefined)
                return
            const model = root.view ? root.view.model : null
            if (!root.hasFunction(model, "move"))
                return
            const from = source.dragItemIndex
            const to = root.dragItemIndex
            // Both rows ignore drags until the rows have settled, or the
            // row passing under the pointer would swap straight back.
            dropArea.enabled = false
            source.dropAreaEnabled = false
            model.move(from, to, 1)
            reenableTimer.createObject(root, { source: source })
        }
    }

    Component {
        id: reenableTimer

        Timer {
            id: timer

            property var source

            interval: 100
            running: true
            onTriggered: {
                dropArea.enabled = true
                if (timer.source)
                    timer.source.dropAreaEnabled = true
                timer.destroy()
            }
        }
    }

    onHeldChanged: root.setViewInteractive(!root.held)

    Component.onCompleted: {
        if (contentArea.children.length === 0)
            defaultContent.createObject(contentArea)
    }

    Component {
        id: defaultContent

        KxLabel {
            height: parent ? parent.height : 0
            text: "%1: %2".arg(root.name).arg(root.state)
            verticalAlignment: Text.AlignVCenter
            leftPadding: 12
            rightPadding: 5
            palette: root.palette
        }
    }
}
