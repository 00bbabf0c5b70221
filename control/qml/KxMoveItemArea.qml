import QtQuick

// Moves controlItem by a left drag, always from the press position, so
// corrections the item makes to its own position do not add up. A press
// that ends with the item where it was is reported as a click.
Item {
    id: root

    property var controlItem: null
    property point pressedControlItemPos: Qt.point(0, 0)
    readonly property point currentControlItemPos: root.controlItem ? Qt.point(root.controlItem.x, root.controlItem.y)
                                                                    : Qt.point(0, 0)

    signal clicked(var event)

    function moveXBy(axisX) {
        if (root.controlItem)
            root.controlItem.x = root.pressedControlItemPos.x + axisX
    }

    function moveYBy(axisY) {
        if (root.controlItem)
            root.controlItem.y = root.pressedControlItemPos.y + axisY
    }

    function recordControlItemCurrentPos() {
        if (root.controlItem)
            root.pressedControlItemPos = Qt.point(root.controlItem.x, root.controlItem.y)
    }

    anchors.fill: parent

    MouseArea {
        id: mouseArea

        property point pressedMousePos: Qt.point(0, 0)

        objectName: "moveMouseArea"
        anchors.fill: parent

        onPressed: (mouse) => {
            mouseArea.pressedMousePos = mouseArea.mapToGlobal(mouse.x, mouse.y)
            root.recordControlItemCurrentPos()
        }
        onMouseXChanged: {
            if (mouseArea.pressed)
                root.moveXBy(mouseArea.mapToGlobal(mouseArea.mouseX, mouseArea.mouseY).x - mouseArea.pressedMousePos.x)
        }
        onMouseYChanged: {
            if (mouseArea.pressed)
                root.moveYBy(mouseArea.mapToGlobal(mouseArea.mouseX, mouseArea.mouseY).y - mouseArea.pressedMousePos.y)
        }
        onReleased: (mouse) => {
            if (root.currentControlItemPos.x === root.pressedControlItemPos.x
                    && root.currentControlItemPos.y === root.pressedControlItemPos.y)
                root.clicked(mouse)
        }
    }
}
