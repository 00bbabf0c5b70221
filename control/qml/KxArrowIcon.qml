import QtQuick
import QtQuick.Shapes
import Quilvane.Control

// A chevron: two arms meeting at a corner, stroked, turned by `direction`
// degrees clockwise. Unturned the corner points to the upper left, so 45
// points up, 135 right, 225 down and 315 left.
Item {
    id: root

    // Declared rather than assigned to the item's own palette: an item
    // copies an assigned palette once and would stop following the system.
    property var palette: KxSystemColors.palette
    property color color: root.palette.buttonText
    readonly property real toUpper: 45
    readonly property real toRight: 135
    readonly property real toLower: 225
    readonly property real toLeft: 315
    property real direction: root.toUpper
    property real lineWidth: 1
    property real lineLength: Math.floor(root.calculateDistance(0, 0, root.width / 2, root.height / 2))
    property alias joinStyle: chevron.joinStyle
    property alias capStyle: chevron.capStyle
    // Plain properties the anchors follow: Qt 6.4 crashes on a binding to an
    // alias of an anchors sub-property.
    property real verticalOffset: 0
    property real horizontalOffset: 0
    // Where the corner sits, as a fraction of the item's size.
    property real offsetRatio: 0.3

    function calculateDistance(x1: real, y1: real, x2: real, y2: real): real {
        return Math.sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1))
    }

    width: 16
    height: 16
    implicitWidth: 16
    implicitHeight: 16

    Shape {
        id: shape

        objectName: "shape"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: root.verticalOffset
        anchors.horizontalCenterOffset: root.horizontalOffset
        width: root.width
        height: root.height
        antialiasing: true
        rotation: root.direction

        ShapePath {
            id: chevron

            // Half the stroke keeps a thick line's corner clear of the edge.
            readonly property real offset: Math.floor(root.lineWidth / 2)
            readonly property real baseX: root.width * root.offsetRatio + chevron.offset
            readonly property real baseY: root.height * root.offsetRatio + chevron.offset

            objectName: "chevron"
            strokeColor: root.color
            strokeWidth: root.lineWidth
            fillColor: "transparent"
            joinStyle: ShapePath.RoundJoin
            capStyle: ShapePath.RoundCap
            startX: chevron.baseX + root.lineLength
            startY: chevron.baseY

            PathLine {
                x: chevron.baseX
                y: chevron.baseY
            }
            PathLine {
                x: chevron.baseX
                y: chevron.baseY + root.lineLength
            }
        }
    }
}
