import QtQuick
import Quilvane.Control

// An arrow tool button that steps a list view: one row, or in the week step
// to the first day of the current or the next week (as the user's week
// begins). While Shift is held it jumps to the first or last row instead,
// and an edge bar beside the arrow says so.
KxToolButton {
    id: root

    property var targetView: null
    property string type: "left"
    property string viewType: ""
    readonly property string typeCategory: root.type.toLowerCase() === "left" || root.type.toLowerCase() === "up"
                                           ? "prev" : "next"
    // The controller when the window has one.
    readonly property var manager: typeof kxcmgr !== "undefined" ? kxcmgr : null
    property bool shiftKeyPressed: root.manager ? root.manager.shiftKeyPressing : false
    // The delegate's row inside a list delegate, else the list's current row.
    readonly property int position: typeof index !== "undefined" ? index
                                                                 : (root.targetView ? root.targetView.currentIndex : -1)

    function moveContent() {
        if (!root.targetView)
            return
        // Asked of the keyboard now: the flag behind `shiftKeyPressed` can
        // miss a release and would then make every step a jump.
        if (root.manager && root.manager.queryShiftKeyPressing()) {
            root.moveContentToEdge()
            return
        }
        const view = root.targetView
        let step = 1
        if (root.viewType === "week")
            step = root.manager ? root.manager.getWeekStep(view.model.getDayOfWeek(view.currentIndex),
                                                           root.typeCategory === "next")
                                : 7
        const target = view.currentIndex + (root.typeCategory === "prev" ? -step : step)
        if (target >= 0 && target <= view.model.rowCount() - 1)
            view.currentIndex = target
    }

    function moveContentToEdge() {
        if (!root.targetView)
            return
        const last = root.targetView.model.rowCount() - 1
        if (last < 0)
            return
        const target = root.typeCategory === "prev" ? 0 : last
        root.targetView.currentIndex = target
        Qt.callLater(root.showAtBeginning, root.targetView, target)
    }

    function showAtBeginning(view, row) {
        if (view)
            view.positionViewAtIndex(row, ListView.Beginning)
    }

    width: 24
    color: "transparent"
    cornerRadius: 3
    enabled: !!root.targetView && (root.typeCategory === "prev" ? root.position > 0
                                                                : root.position < root.targetView.count - 1)
    iconItem: Component {
        Item {
            readonly property string direction: root.type.toLowerCase()
            readonly property bool horizontal: direction !== "up" && direction !== "down"

            width: 12
            height: 12

            KxArrowIcon {
                id: arrow

                objectName: "arrow"
                anchors.fill: parent
                direction: parent.direction === "up" ? arrow.toUpper
                           : parent.direction === "right" ? arrow.toRight
                           : parent.direction === "down" ? arrow.toLower
                           : arrow.toLeft
                color: arrow.palette.text
            }

            Rectangle {
                objectName: "edgeBar"
                x: !parent.horizontal ? 0 : parent.direction === "right" ? parent.width + 1 : -1 - width
                y: parent.horizontal ? 0 : parent.direction === "down" ? parent.height + 2 : -2 - height
                width: parent.horizontal ? 1 : 12
                height: parent.horizontal ? 12 : 1
                color: arrow.color
                visible: root.shiftKeyPressed
            }
        }
    }

    onClicked: root.moveContent()
}
