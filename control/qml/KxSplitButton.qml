import QtQuick
import Quilvane.Control

// The narrow flat button on the edge of a pane that collapses it or brings
// it back: a chevron and a faint line on the side the chevron points away
// from. Pointing left or right it is tall and narrow, otherwise wide and
// low. It never takes the keyboard focus, so a click leaves the focus
// where the user was typing.
KxToolButton {
    id: control

    // Clockwise turns of the chevron, as KxArrowIcon counts them.
    readonly property real toUpper: 45
    readonly property real toRight: 135
    readonly property real toLower: 225
    readonly property real toLeft: 315
    property real direction: control.toRight
    readonly property bool isHorizontal: control.direction === control.toRight
                                         || control.direction === control.toLeft
    property real arrowIconHoizontalOffset: 0
    property real arrowIconVerticalOffset: control.direction === control.toLeft ? 1 : 0

    width: control.isHorizontal ? 12 : 24
    height: control.isHorizontal ? 24 : 12
    iconWidth: control.isHorizontal ? 8 : 12
    iconHeight: control.isHorizontal ? 12 : 8
    focusPolicy: Qt.NoFocus
    iconItem: Component {
        KxArrowIcon {
            id: arrowIcon

            objectName: "arrowIcon"
            width: control.isHorizontal ? 9 : 12
            height: control.isHorizontal ? 12 : 9
            direction: control.direction
            opacity: 0.5

            horizontalOffset: control.arrowIconHoizontalOffset
            verticalOffset: control.arrowIconVerticalOffset
        }
    }

    // Placed by position rather than anchors, so that a change of direction
    // moves it without leaving a size behind from the anchors before. A
    // direction other than the four lies flat along the top edge.
    Rectangle {
        objectName: "separator"
        x: control.isHorizontal ? (control.direction === control.toRight ? 0 : control.width - 1) : 5
        y: control.isHorizontal ? 5 : (control.direction === control.toUpper ? control.height - 1 : 0)
        width: control.isHorizontal ? 1 : control.width - 10
        height: control.isHorizontal ? control.height - 10 : 1
        opacity: 0.5
    }
}
