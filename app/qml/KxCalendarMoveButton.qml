import QtQuick
import QtQuick.Controls

// A text arrow in the look of the hosting calendar document that steps a
// list view one item back ("left", "up") or forward. Inside a list delegate
// it shows only where the delegate's own row has a neighbour that way.
Rectangle {
    id: root

    property var targetView
    property string type: "left"
    property string viewType: ""
    property string toolTipText: ""
    property bool toolTipVisible: false
    readonly property string typeCategory: root.type.toLowerCase() === "left" || root.type.toLowerCase() === "up"
                                           ? "prev" : "next"
    // The controller when the window has one.
    readonly property var manager: typeof kxcmgr !== "undefined" ? kxcmgr : null
    // The delegate's row inside a list delegate, else the list's current row.
    readonly property int position: typeof index !== "undefined" ? index
                                                                 : (root.targetView ? root.targetView.currentIndex : -1)

    function moveContent() {
        if (!root.targetView)
            return
        let step = 1
        if (root.viewType === "week") {
            const view = root.targetView
            step = root.manager ? root.manager.getWeekStep(view.model.getDayOfWeek(view.currentIndex),
                                                           root.typeCategory === "next")
                                : 7
        }
        const target = root.targetView.currentIndex + (root.typeCategory === "prev" ? -step : step)
        if (target >= 0 && target <= root.targetView.model.rowCount() - 1)
            root.targetView.currentIndex = target
    }

    width: 24
    color: "transparent"
    state: "normal"
    visible: !!root.targetView && (root.typeCategory === "prev" ? root.position > 0
                                                                : root.position < root.targetView.count - 1)

    Text {
        anchors.centerIn: parent
        text: root.type.toLowerCase() === "left" ? "\u3008  " : "  \u3009"
        color: controlRoot.textColor
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        hoverEnabled: true

        onPressed: root.state = "pressed"
        onReleased: (mouse) => {
            const inside = mouse.x >= 0 && mouse.y >= 0 && mouse.x < root.width && mouse.y < root.height
            root.state = inside ? "hovered" : "normal"
        }
        // A list that takes the grab over to flick ends the press without a
        // release: the fill must not stay pressed.
        onCanceled: root.state = "normal"
        onClicked: root.moveContent()
        onEntered: {
            root.state = "hovered"
            root.toolTipVisible = root.toolTipText !== ""
        }
        onExited: {
            root.state = "normal"
            root.toolTipVisible = false
        }
    }

    // Made the first time it is asked to show: every month page holds two
    // of these buttons, most never hovered.
    onToolTipVisibleChanged: {
        if (root.toolTipVisible)
            toolTipLoader.active = true
    }

    Loader {
        id: toolTipLoader

        // The button's size, which places the tool tip above its middle.
        anchors.fill: parent
        active: false
        sourceComponent: ToolTip {
            id: toolTip

            objectName: "toolTip"
            delay: 1000
            timeout: 3500
            text: root.toolTipText
            visible: root.toolTipVisible
            y: -toolTip.height - 10
        }
    }

    states: [
        State {
            name: "normal"

            PropertyChanges {
                target: root
                color: "transparent"
            }
        },
        State {
            name: "hovered"

            PropertyChanges {
                target: root
                color: Qt.rgba(controlRoot.borderColor.r, controlRoot.borderColor.g, controlRoot.borderColor.b, 0.5)
            }
        },
        State {
            name: "pressed"

            PropertyChanges {
                target: root
                color: controlRoot.borderColor
            }
        }
    ]
}
