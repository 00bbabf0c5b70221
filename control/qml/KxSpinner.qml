import QtQuick
import QtQuick.Shapes
import Quilvane.Control

// The busy indicator: a faint elliptical track with an accent arc running
// round it, stretching and contracting, in a cycle of `duration` ms, over up
// to three text lines. It runs from its creation; pause() stops the arc where
// it is, and a paused cycle still counts as running, so start() does not
// resume it.
Item {
    id: root

    property real radiusX: root.width * 0.9 / 2
    property real radiusY: root.height * 0.9 / 2
    property real strokeWidth: 3
    property var palette: KxSystemColors.palette
    readonly property color translucentGray: Qt.rgba(0.5, 0.5, 0.5, 0.3)
    property color strokeBackgroundColor: KxColor.setAlpha(root.palette.accent, 0.3)
    property color strokeColor: root.palette.accent
    property color backgroundColor: "transparent"
    property real backgroundRaius: 5
    property real backgroundBorderWidth: 0
    property color backgroundBorderColor: root.palette.text
    property real shortArcAngle: 20
    property real duration: 1500

    property alias topText: topLabel.text
    property alias topTextFont: topLabel.font
    property alias topTextHorizontalAlignment: topLabel.horizontalAlignment
    property alias topTextVerticalAlignment: topLabel.verticalAlignment
    property alias topTextColor: topLabel.color
    property alias topTextWrapMode: topLabel.wrapMode
    property alias topTextPadding: topLabel.padding
    property alias topTextTopPadding: topLabel.topPadding
    property alias topTextBottomPadding: topLabel.bottomPadding
    property alias topTextLeftPadding: topLabel.leftPadding
    property alias topTextRightPadding: topLabel.rightPadding
    property alias centerText: centerLabel.text
    property alias centerTextFont: centerLabel.font
    property alias centerTextHorizontalAlignment: centerLabel.horizontalAlignment
    property alias centerTextVerticalAlignment: centerLabel.verticalAlignment
    property alias centerTextColor: centerLabel.color
    property alias centerTextWrapMode: centerLabel.wrapMode
    property alias centerTextPadding: centerLabel.padding
    property alias centerTextTopPadding: centerLabel.topPadding
    property alias centerTextBottomPadding: centerLabel.bottomPadding
    property alias centerTextLeftPadding: centerLabel.leftPadding
    property alias centerTextRightPadding: centerLabel.rightPadding
    property alias bottomText: bottomLabel.text
    property alias bottomTextFont: bottomLabel.font
    property alias bottomTextHorizontalAlignment: bottomLabel.horizontalAlignment
    property alias bottomTextVerticalAlignment: bottomLabel.verticalAlignment
    property alias bottomTextColor: bottomLabel.color
    property alias bottomTextWrapMode: bottomLabel.wrapMode
    property alias bottomTextPadding: bottomLabel.padding
    property alias bottomTextTopPadding: bottomLabel.topPadding
    property alias bottomTextBottomPadding: bottomLabel.bottomPadding
    property alias bottomTextLeftPadding: bottomLabel.leftPadding
    property alias bottomTextRightPadding: bottomLabel.rightPadding

    function pause() {
        cycle.pause()
    }

    function start() {
        if (!cycle.running)
            cycle.start()
    }

    implicitWidth: 32
    implicitHeight: 32
    // Multisampled so that the arcs are smooth.
    layer.enabled: true
    layer.samples: 4

    Rectangle {
        id: background

        anchors.fill: parent
        color: root.backgroundColor
        border.width: root.backgroundBorderWidth
        border.color: root.backgroundBorderColor
        radius: root.backgroundRaius

        KxLabel {
            id: topLabel

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            padding: root.strokeWidth + 5
        }

        KxLabel {
            id: centerLabel

            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
            padding: root.strokeWidth + 5
        }

        KxLabel {
            id: bottomLabel

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            padding: root.strokeWidth + 5
        }

        Shape {
            anchors.centerIn: parent
            width: background.width
            height: background.height
            antialiasing: true

            ShapePath {
                objectName: "track"
                strokeColor: root.strokeBackgroundColor
                strokeWidth: root.strokeWidth
                fillColor: "transparent"

                PathAngleArc {
                    centerX: root.width / 2
                    centerY: root.height / 2
                    radiusX: root.radiusX
                    radiusY: root.radiusY
                    startAngle: 0
                    sweepAngle: 360
                    moveToStart: true
                }
            }

            ShapePath {
                strokeColor: root.strokeColor
                strokeWidth: root.strokeWidth
                fillColor: "transparent"

                PathAngleArc {
                    id: arc

                    objectName: "arc"
                    centerX: root.width / 2
                    centerY: root.height / 2
                    radiusX: root.radiusX
                    radiusY: root.radiusY
                    startAngle: 0
                    sweepAngle: root.shortArcAngle
                    moveToStart: true
                }
            }
        }
    }

    // Angles in degrees, clockwise from three o'clock. The head runs ahead
    // while the arc stretches to 300 degrees, the tail catches up while it
    // contracts, then the shortest arc turns a quarter; each step ends where
    // the next begins (540 and 180, 360 and 0 are the same places).
    SequentialAnimation {
        id: cycle

        readonly property real msPerDegree: root.duration / 360

        running: true
        loops: Animation.Infinite

        ParallelAnimation {
            NumberAnimation {
                objectName: "stretch"
                target: arc
                property: "startAngle"
                from: 0
                to: 90
                duration: 90 * cycle.msPerDegree
            }
            NumberAnimation {
                objectName: "stretchSweep"
                target: arc
                property: "sweepAngle"
                from: root.shortArcAngle
                to: 300
                duration: 90 * cycle.msPerDegree
            }
        }
        ParallelAnimation {
            NumberAnimation {
                objectName: "contract"
                target: arc
                property: "startAngle"
                from: 90
                to: 540
                duration: 180 * cycle.msPerDegree
            }
            NumberAnimation {
                objectName: "contractSweep"
                target: arc
                property: "sweepAngle"
                from: 300
                to: root.shortArcAngle
                duration: 180 * cycle.msPerDegree
            }
        }
        NumberAnimation {
            objectName: "turn"
            target: arc
            property: "startAngle"
            from: 180
            to: 360
            duration: 90 * cycle.msPerDegree
        }
    }
}
