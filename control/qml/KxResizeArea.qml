import QtQuick

// An invisible 4 px strip along one edge of its parent, or a 4 x 4 square in
// one corner, that resizes controlItem by a left drag. The left and top
// edges also move the item so that the opposite edge stays; they refuse a
// size outside the limits, while the right and bottom edges clamp to them.
// Edge bits: top 1, bottom 2, left 4, right 8; a corner ORs its two edges.
Item {
    id: root

    readonly property int topEdge: 1
    readonly property int bottomEdge: 2
    readonly property int leftEdge: 4
    readonly property int rightEdge: 8
    readonly property int topRightCorner: root.topEdge | root.rightEdge
    readonly property int bottomRightCorner: root.bottomEdge | root.rightEdge
    readonly property int topLeftCorner: root.topEdge | root.leftEdge
    readonly property int bottomLeftCorner: root.bottomEdge | root.leftEdge

    property int edge: 0
    required property var controlItem
    property real minimumWidth: root.limitOf("minimumWidth", 0)
    property real maximumWidth: root.limitOf("maximumWidth", Number.MAX_VALUE)
    property real minimumHeight: root.limitOf("minimumHeight", 0)
    property real maximumHeight: root.limitOf("maximumHeight", Number.MAX_VALUE)

    readonly property bool hasTop: (root.edge & root.topEdge) !== 0
    readonly property bool hasBottom: (root.edge & root.bottomEdge) !== 0
    readonly property bool hasLeft: (root.edge & root.leftEdge) !== 0
    readonly property bool hasRight: (root.edge & root.rightEdge) !== 0
    readonly property bool sideStrip: root.edge === root.leftEdge || root.edge === root.rightEdge
    readonly property bool endStrip: root.edge === root.topEdge || root.edge === root.bottomEdge

    // The controlItem's own limit while it declares one (its changes
    // followed), else the default.
    function limitOf(name, fallback) {
        const item = root.controlItem
        if (item && item[name] !== undefined)
            return item[name]
        return fallback
    }

    function cursorShapeOf(edge) {
        switch (edge) {
        case root.leftEdge:
        case root.rightEdge:
            return Qt.SizeHorCursor
        case root.topEdge:
        case root.bottomEdge:
            return Qt.SizeVerCursor
        case root.bottomRightCorner:
        case root.topLeftCorner:
            return Qt.SizeFDiagCursor
        case root.bottomLeftCorner:
        case root.topRightCorner:
            return Qt.SizeBDiagCursor
        default:
            return Qt.ArrowCursor
        }
    }

    implicitWidth: 4
    implicitHeight: 4
    anchors.top: root.hasTop || root.sideStrip ? parent.top : undefined
    anchors.bottom: root.hasBottom || root.sideStrip ? parent.bottom : undefined
    anchors.left: root.hasLeft || root.endStrip ? parent.left : undefined
    anchors.right: root.hasRight || root.endStrip ? parent.right : undefined

    MouseArea {
        id: mouseArea

        property size beforeControlSize: Qt.size(0, 0)
        property point beforeControlPoint: Qt.point(0, 0)
        property point mousePressedPoint: Qt.point(0, 0)

        objectName: "resizeMouseArea"
        anchors.fill: parent

        onPressed: (mouse) => {
            const item = root.controlItem
            if (!item) {
                mouse.accepted = false
                return
            }
            mouseArea.beforeControlSize = Qt.size(item.width, item.height)
            mouseArea.beforeControlPoint = Qt.point(item.x, item.y)
            mouseArea.mousePressedPoint = mouseArea.mapToGlobal(mouse.x, mouse.y)
        }

        onPositionChanged: (mouse) => {
            const item = root.controlItem
            if (!mouseArea.pressed || !item)
                return
            // Global coordinates: the area moves with the item under the pointer.
            const global = mouseArea.mapToGlobal(mouse.x, mouse.y)
            const dx = mouseArea.mousePressedPoint.x - global.x
            const dy = mouseArea.mousePressedPoint.y - global.y
            if (root.hasLeft) {
                const width = mouseArea.beforeControlSize.width + dx
                if (width >= root.minimumWidth && width <= root.maximumWidth) {
                    item.width = width
                    item.x = mouseArea.beforeControlPoint.x - dx
                }
            } else if (root.hasRight) {
                item.width = Math.min(Math.max(mouseArea.beforeControlSize.width - dx, root.minimumWidth),
                                      root.maximumWidth)
            }
            if (root.hasTop) {
                const height = mouseArea.beforeControlSize.height + dy
                if (height >= root.minimumHeight && height <= root.maximumHeight) {
                    item.height = height
                    item.y = mouseArea.beforeControlPoint.y - dy
                }
            } else if (root.hasBottom) {
                item.height = Math.min(Math.max(mouseArea.beforeControlSize.height - dy, root.minimumHeight),
                                       root.maximumHeight)
            }
        }
    }

    HoverHandler {
        cursorShape: root.cursorShapeOf(root.edge)
    }
}
