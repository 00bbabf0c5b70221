import QtQuick
import Quilvane.Control

// All eight resize areas of one controlItem over the whole parent. Later
// areas lie above earlier ones, so in each corner the corner area takes the
// press and shows its cursor, above the two edge strips through it.
Item {
    id: root

    required property var controlItem

    anchors.fill: parent

    KxResizeArea { edge: leftEdge; controlItem: root.controlItem }
    KxResizeArea { edge: rightEdge; controlItem: root.controlItem }
    KxResizeArea { edge: bottomEdge; controlItem: root.controlItem }
    KxResizeArea { edge: topEdge; controlItem: root.controlItem }
    KxResizeArea { edge: bottomRightCorner; controlItem: root.controlItem }
    KxResizeArea { edge: bottomLeftCorner; controlItem: root.controlItem }
    KxResizeArea { edge: topRightCorner; controlItem: root.controlItem }
    KxResizeArea { edge: topLeftCorner; controlItem: root.controlItem }
}
