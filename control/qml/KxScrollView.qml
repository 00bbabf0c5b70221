pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Quilvane.Control

// A scroll view whose bars show a thin handle only while the user scrolls or
// points at them, with step buttons at both ends of each bar. The buttons
// sit in 12 px insets at the ends of their bar.
//
// Built on the template, not on the Basic style's view: that one makes two
// scroll bars of its own, which the bars below only replace as attached
// bars; the replaced ones stay behind, parented to the view and shown as
// stray handles.
T.ScrollView {
    id: control

    implicitWidth: Math.max(control.implicitBackgroundWidth + control.leftInset + control.rightInset,
                            control.contentWidth + control.leftPadding + control.rightPadding)
    implicitHeight: Math.max(control.implicitBackgroundHeight + control.topInset + control.bottomInset,
                             control.contentHeight + control.topPadding + control.bottomPadding)

    readonly property int directionVertical: 1
    readonly property int directionHorizontal: 2
    readonly property int directionBoth: 3
    property int scrollDirection: control.directionBoth
    property bool verticalEnabled: control.scrollDirection === control.directionVertical
                                   || control.scrollDirection === control.directionBoth
    property bool horizontalEnabled: control.scrollDirection === control.directionHorizontal
                                     || control.scrollDirection === control.directionBoth
    readonly property real scrollVerticalPosition: control.contentItem ? control.contentItem.contentY : 0
    property real verticalScrollBarTopMargin: 0
    property real verticalScrollBarBottomMargin: 16
    property real horizontalScrollBarLeftMargin: 0
    property real horizontalScrollBarRightMargin: 16
    property bool showVerticalScrollButtons: true
    property bool showHorizontalScrollButtons: true
    property var palette: KxPalette {}
    property bool verticalScrollBarActive: verticalBar.active || upButton.hovered || downButton.hovered
    property bool horizontalScrollBarActive: horizontalBar.active || leftButton.hovered || rightButton.hovered

    function setScrollVerticalPosition(pos: real) {
        control.contentItem.contentY = pos
    }

    // A view that scrolls one way only takes the other dimension from its
    // own size; undefined hands the size back to the content's implicit one.
    contentWidth: control.scrollDirection === control.directionVertical ? control.availableWidth : undefined
    contentHeight: control.scrollDirection === control.directionHorizontal ? control.availableHeight : undefined

    ScrollBar.vertical: ScrollBar {
        id: verticalBar

        readonly property real startInset: (control.showVerticalScrollButtons ? 12 : 0) + control.verticalScrollBarTopMargin
        readonly property real endInset: (control.showVerticalScrollButtons ? 12 : 0) + control.verticalScrollBarBottomMargin

        objectName: "verticalBar"
        parent: control
        x: control.mirrored ? 0 : control.width - verticalBar.width
        y: control.contentItem.y + verticalBar.startInset
        height: control.contentItem.height - verticalBar.startInset - verticalBar.endInset
        policy: control.verticalEnabled ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        minimumSize: 0.1

        contentItem: KxScrollBarHandle {
            objectName: "verticalHandle"
            active: control.verticalScrollBarActive && (upButton.canScroll || downButton.canScroll)
        }

        background: Item {
            implicitWidth: 12
            enabled: control.showVerticalScrollButtons
            opacity: control.showVerticalScrollButtons ? 1 : 0

            KxScrollBarButton {
                id: upButton

                objectName: "upButton"
                view: control
                palette: control.palette
                type: upButton.topType
                anchors.horizontalCenter: parent.horizontalCenter
                y: -12
                enabled: upButton.opacity > 0 && upButton.visible
            }

            KxScrollBarButton {
                id: downButton

                objectName: "downButton"
                view: control
                palette: control.palette
                type: downButton.bottomType
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height + 12 - downButton.height
                enabled: downButton.opacity > 0 && downButton.visible
            }
        }
    }

    ScrollBar.horizontal: ScrollBar {
        id: horizontalBar

        readonly property real startInset: (control.showHorizontalScrollButtons ? 12 : 0) + control.horizontalScrollBarLeftMargin
        readonly property real endInset: (control.showHorizontalScrollButtons ? 12 : 0) + control.horizontalScrollBarRightMargin

        objectName: "horizontalBar"
        parent: control
        x: control.contentItem.x + horizontalBar.startInset
        y: control.height - horizontalBar.height
        width: control.contentItem.width - horizontalBar.startInset - horizontalBar.endInset
        policy: control.horizontalEnabled ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        minimumSize: 0.1

        contentItem: KxScrollBarHandle {
            objectName: "horizontalHandle"
            active: control.horizontalScrollBarActive && (leftButton.canScroll || rightButton.canScroll)
        }

        background: Item {
            implicitHeight: 12
            enabled: control.showHorizontalScrollButtons
            opacity: control.showHorizontalScrollButtons ? 1 : 0

            KxScrollBarButton {
                id: leftButton

                objectName: "leftButton"
                view: control
                palette: control.palette
                type: leftButton.leftType
                anchors.verticalCenter: parent.verticalCenter
                x: -12
                enabled: leftButton.opacity > 0 && leftButton.visible
            }

            KxScrollBarButton {
                id: rightButton

                objectName: "rightButton"
                view: control
                palette: control.palette
                type: rightButton.rightType
                anchors.verticalCenter: parent.verticalCenter
                x: parent.width + 12 - rightButton.width
                enabled: rightButton.opacity > 0 && rightButton.visible
            }
        }
    }
}
