import QtQuick
import QtQuick.Controls
import Quilvane.Control

// A box that floats over a window's contents inside the window: shadow,
// frame, optional title bar with a close button, moved by a drag on any
// free part and resized from every edge. It keeps at least `remains` pixels
// of itself inside the window and never lets its top leave through the top.
// It takes the application's style (its transitions and modal overlay).
Popup {
    id: control

    property var palette: KxSystemColors.palette
    property real remains: 32
    property bool closeButtonEnabled: true
    property bool titleBarEnabled: true
    property alias title: titleLabel.text
    property real minimumWidth: 128
    property real minimumHeight: 128
    property bool xChanging: false
    property bool yChanging: false

    readonly property bool isMacOS: Qt.platform.os === "osx" || Qt.platform.os === "macos"
    readonly property bool focusesCloseButton: control.titleBarEnabled && control.closeButtonEnabled

    function forceFocusCloseButton() {
        closeButton.forceActiveFocus()
    }

    function closeFunction() {
        control.close()
    }

    // The window's overlay fills the window from its origin, so the
    // overlay's coordinates are the scene's and its size the window's.
    function hostWindow() {
        return control.parent ? control.parent.Window.window : null
    }

    // The origin of the box's parent in the overlay's coordinates.
    function zeroPoint() {
        return control.parent ? control.parent.mapToItem(null, 0, 0) : null
    }

    implicitWidth: 200
    implicitHeight: 300
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    focus: true
    topPadding: control.titleBarEnabled ? 32 : 6
    leftPadding: 6
    rightPadding: 6
    bottomPadding: 6
    topInset: -7
    leftInset: -8
    rightInset: -9
    bottomInset: -10

    onXChanged: {
        if (control.xChanging)
            return
        const win = control.hostWindow()
        if (!win)
            return
        const zero = control.zeroPoint()
        control.xChanging = true
        const lower = -(control.width - control.remains) - zero.x
        const upper = (win.width - control.remains) - zero.x
        if (control.x < lower)
            control.x = lower
        if (control.x > upper)
            control.x = upper
        control.xChanging = false
    }
    onYChanged: {
        if (control.yChanging)
            return
        const win = control.hostWindow()
        if (!win)
            return
        const zero = control.zeroPoint()
        control.yChanging = true
        const lower = -zero.y
        const upper = (win.height - control.remains) - zero.y
        if (control.y < lower)
            control.y = lower
        if (control.y > upper)
            control.y = upper
        control.yChanging = false
    }
    onActiveFocusChanged: {
        if (control.activeFocus && control.focusesCloseButton)
            closeButton.forceActiveFocus()
    }

    // Qt 6.4 offers a press inside a modal popup to the popup itself before
    // the children it paints below itself, and the popup takes it: a
    // background at the default z of -1 would never see one, so the close
    // button, the title bar and the edges of a modal box would not answer.
    // Both layers lie above the popup instead, the content over the
    // background.
    onContentItemChanged: {
        if (control.contentItem)
            control.contentItem.z = 1
    }
    Component.onCompleted: {
        if (control.contentItem)
            control.contentItem.z = 1
    }

    background: Item {
        z: 0.5

        KxShadow {
            anchors.fill: parent
            shadowWidth: control.palette.isDarkTheme ? 10 : 13
            cornerRadius: 5
            shadowColor: control.palette.shadow
        }

        KxMoveItemArea {
            objectName: "moveArea"
            controlItem: control
            onClicked: {
                if (control.focusesCloseButton)
                    closeButton.forceActiveFocus()
            }
        }

        Rectangle {
            id: frame

            objectName: "frame"
            anchors.fill: parent
            anchors.topMargin: 7
            anchors.leftMargin: 8
            anchors.rightMargin: 9
            anchors.bottomMargin: 10
            radius: 5
            color: control.palette.window
            border.width: 1
            border.color: control.palette.frame

            Item {
                id: titleBar

                objectName: "titleBar"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                height: 32
                visible: control.titleBarEnabled

                KxLabel {
                    id: titleLabel

                    objectName: "titleLabel"
                    anchors.fill: parent
                    anchors.leftMargin: control.closeButtonEnabled ? 32 : 6
                    anchors.rightMargin: control.closeButtonEnabled ? 32 : 6
                    text: qsTr("Untitled")
                    color: control.palette.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                }

                KxToolButton {
                    id: closeButton

                    objectName: "closeButton"
                    implicitWidth: 24
                    implicitHeight: 24
                    iconWidth: 14
                    iconHeight: 14
                    icon.source: "qrc:/Quilvane/Control/images/cross.svg"
                    toolTipText: qsTr("Close")
                    visible: control.closeButtonEnabled
                    // Focused whenever the box takes the focus, unless hidden.
                    focus: control.focusesCloseButton
                    focusPolicy: Qt.StrongFocus
                    anchors.top: parent.top
                    anchors.topMargin: 4
                    anchors.left: control.isMacOS ? parent.left : undefined
                    anchors.leftMargin: 4
                    anchors.right: control.isMacOS ? undefined : parent.right
                    anchors.rightMargin: 4
                    clickOnReturnKeyPressed: false

                    Keys.onReturnPressed: (event) => {
                        event.accepted = true
                        control.closeFunction()
                    }
                    Keys.onEnterPressed: (event) => {
                        event.accepted = true
                        control.closeFunction()
                    }
                    onClicked: control.closeFunction()
                }
            }

            KxResizeAllEdgeArea {
                controlItem: control
            }
        }
    }
}
