import QtQuick
import Quilvane.Control

// A small arrow button at one end of a scroll bar. A press scrolls its view
// one step; holding it scrolls on, step after step, until the release or
// the end of the content. It shows only while there is something to scroll
// towards its end.
KxToolButton {
    id: control

    readonly property int topType: 1
    readonly property int bottomType: 2
    readonly property int leftType: 4
    readonly property int rightType: 8
    required property var view
    property real axis: 32
    property int speed: 150
    property int type: control.topType
    // A list or flickable is scrolled directly, a scroll view through its
    // content flickable.
    property var flickable: {
        const view = control.view
        if (!view)
            return null
        if (view.contentY !== undefined)
            return view
        return view.contentItem !== undefined ? view.contentItem : null
    }
    property bool canScrollToUpper: control.flickable ? control.flickable.contentY > 0 : false
    property bool canScrollToLower: control.flickable
                                    ? Math.floor(control.flickable.contentHeight - control.flickable.contentY)
                                      > control.flickable.height
                                    : false
    property bool canScrollToLeft: control.flickable ? control.flickable.contentX > 0 : false
    property bool canScrollToRight: control.flickable
                                    ? Math.floor(control.flickable.contentWidth - control.flickable.contentX)
                                      > control.flickable.width
                                    : false
    property bool canScroll: {
        switch (control.type) {
        case control.topType:
            return control.canScrollToUpper
        case control.bottomType:
            return control.canScrollToLower
        case control.leftType:
            return control.canScrollToLeft
        case control.rightType:
            return control.canScrollToRight
        }
        return false
    }

    // Targets stay inside the content: content shorter than the view has
    // nowhere to go, and a step must never leave it at a negative position.
    function clampedTarget(position: real, contentLength: real, viewLength: real): real {
        return Math.max(0, Math.min(position, contentLength - viewLength))
    }

    function step(animation, from: real, to: real) {
        if (animation.running)
            return
        animation.from = from
        animation.to = to
        animation.start()
    }

    function scroll() {
        const f = control.flickable
        if (!f)
            return
        switch (control.type) {
        case control.topType:
            control.step(verticalStep, f.contentY, control.clampedTarget(f.contentY - control.axis, f.contentHeight, f.height))
            break
        case control.bottomType:
            control.step(verticalStep, f.contentY, control.clampedTarget(f.contentY + control.axis, f.contentHeight, f.height))
            break
        case control.leftType:
            control.step(horizontalStep, f.contentX, control.clampedTarget(f.contentX - control.axis, f.contentWidth, f.width))
            break
        case control.rightType:
            control.step(horizontalStep, f.contentX, control.clampedTarget(f.contentX + control.axis, f.contentWidth, f.width))
            break
        }
    }

    implicitWidth: 12
    implicitHeight: 12
    cornerRadius: 2
    iconWidth: 9
    iconHeight: 9
    rowSpacing: 0
    columnSpacing: 0
    topPadding: (control.implicitWidth - control.iconHeight) / 2
    bottomPadding: (control.implicitWidth - control.iconHeight) / 2
    leftPadding: (control.implicitWidth - control.iconWidth) / 2
    rightPadding: (control.implicitWidth - control.iconWidth) / 2
    opacity: control.canScroll ? 1 : 0

    iconItem: KxArrowIcon {
        id: arrow

        width: control.iconWidth
        height: control.iconHeight
        palette: control.palette
        color: control.palette.isDarkTheme ? Qt.rgba(0.7, 0.7, 0.7, 1) : Qt.rgba(0.3, 0.3, 0.3, 1)
        direction: {
            switch (control.type) {
            case control.bottomType:
                return arrow.toLower
            case control.leftType:
                return arrow.toLeft
            case control.rightType:
                return arrow.toRight
            }
            return arrow.toUpper
        }
    }

    onPressed: control.scroll()

    Behavior on opacity {
        NumberAnimation {
            duration: 100
        }
    }

    NumberAnimation {
        id: verticalStep

        objectName: "verticalStep"
        target: control.flickable
        property: "contentY"
        duration: control.speed
        easing.type: Easing.InOutQuad
        onFinished: {
            if (control.pressed)
                control.scroll()
        }
    }

    NumberAnimation {
        id: horizontalStep

        objectName: "horizontalStep"
        target: control.flickable
        property: "contentX"
        duration: control.speed
        easing.type: Easing.InOutQuad
        onFinished: {
            if (control.pressed)
                control.scroll()
        }
    }
}
