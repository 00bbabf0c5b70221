import QtQuick
import QtQuick.Shapes
import Quilvane.Control

// A tick of two strokes. Checking draws the short stroke, then the long one;
// clearing retracts the long stroke, then the short one. A change midway
// turns back from where the strokes are.
Item {
    id: root

    property bool checked: false
    property real strokeWidth: 3
    property var palette: KxSystemColors.palette
    property color color: root.palette.accent
    property int joinStyle: ShapePath.RoundJoin
    property int capStyle: ShapePath.RoundCap
    property real paddings: 3
    property int forwardDuration: 50
    property int reverseDuration: 50

    implicitWidth: 24
    implicitHeight: 24
    clip: true
    layer.enabled: true
    layer.samples: 4
    layer.mipmap: true

    // The tick's shapes exist only while it shows: a menu gives every item
    // a check mark, most of them never shown, and the software scene graph
    // of Qt 6.4 now and then crashed syncing such hidden shapes while their
    // menu closed.
    Loader {
        anchors.fill: parent
        active: root.visible

        sourceComponent: Component {
            // Sized by the loader to the mark, like the mark's own children.
            Item {
                Shape {
                    id: shapeRoot

                    objectName: "shapeRoot"
                    anchors.centerIn: parent
                    // Centres the tick's height, from the long stroke's end down to the
                    // vertex, on the item's centre.
                    anchors.verticalCenterOffset: -shapeBase.thirdY / 2
                    width: shapeBase.baseWidth
                    height: shapeBase.baseHeight
                    antialiasing: true

                    // The short stroke falls at firstAngle from A to the vertex B, the
                    // long one rises at secondAngle from B to C; coordinates run right
                    // and down from the drawing box's top-left corner.
                    ShapePath {
                        id: shapeBase

                        readonly property real firstAngle: 45
                        readonly property real secondAngle: 50
                        readonly property real baseWidth: root.width - (2 * root.paddings + 2 * root.strokeWidth / 3)
                        readonly property real baseHeight: root.height - (2 * root.paddings + 2 * root.strokeWidth / 3)
                        readonly property real firstX: 0
                        readonly property real secondX: 0.4 * shapeBase.baseWidth
                        readonly property real secondY: shapeBase.baseHeight
                        readonly property real firstY: shapeBase.baseHeight - shapeBase.tangent(shapeBase.firstAngle) * shapeBase.secondX
                        readonly property real thirdY: shapeBase.baseHeight
                                                       - shapeBase.tangent(shapeBase.secondAngle) * (shapeBase.baseWidth - shapeBase.secondX)
                        property real shortLineProgress: 0
                        property real longLineProgress: 0
                        readonly property real shortLinePointY: shapeBase.baseHeight
                                                                - shapeBase.tangent(shapeBase.firstAngle) * shapeBase.secondX
                                                                  * (1 - shapeBase.shortLineProgress)
                        readonly property real longLinePointY: shapeBase.baseHeight
                                                               - shapeBase.tangent(shapeBase.secondAngle)
                                                                 * (shapeBase.baseWidth - shapeBase.secondX) * shapeBase.longLineProgress

                        function tangent(degrees: real): real {
                            return Math.tan(degrees * Math.PI / 180)
                        }

                        objectName: "shapeBase"
                        fillColor: "transparent"
                        strokeWidth: root.strokeWidth
                        strokeColor: root.color
                        joinStyle: root.joinStyle
                        capStyle: root.capStyle
                        startX: shapeBase.firstX
                        startY: shapeBase.firstY

                        PathLine {
                            id: shortLine

                            objectName: "shortLine"
                            x: shapeBase.secondX * shapeBase.shortLineProgress
                            y: shapeBase.shortLinePointY
                        }
                    }

                    ShapePath {
                        fillColor: shapeBase.fillColor
                        strokeWidth: shapeBase.strokeWidth
                        strokeColor: shapeBase.strokeColor
                        joinStyle: shapeBase.joinStyle
                        capStyle: shapeBase.capStyle
                        startX: shapeBase.secondX
                        startY: shapeBase.secondY

                        PathLine {
                            id: longLine

                            objectName: "longLine"
                            x: shapeBase.secondX + (shapeBase.baseWidth - shapeBase.secondX) * shapeBase.longLineProgress
                            y: shapeBase.longLinePointY
                        }
                    }

                    states: State {
                        name: "checked"
                        when: root.checked

                        PropertyChanges {
                            target: shapeBase
                            shortLineProgress: 1
                            longLineProgress: 1
                        }
                    }

                    transitions: [
                        Transition {
                            to: "checked"

                            SequentialAnimation {
                                NumberAnimation {
                                    target: shapeBase
                                    property: "shortLineProgress"
                                    duration: root.forwardDuration
                                }
                                NumberAnimation {
                                    target: shapeBase
                                    property: "longLineProgress"
                                    duration: root.forwardDuration
                                }
                            }
                        },
                        Transition {
                            from: "checked"

                            SequentialAnimation {
                                NumberAnimation {
                                    target: shapeBase
                                    property: "longLineProgress"
                                    duration: root.reverseDuration
                                }
                                NumberAnimation {
                                    target: shapeBase
                                    property: "shortLineProgress"
                                    duration: root.reverseDuration
                                }
                            }
                        }
                    ]
                }
            }
        }
    }
}
