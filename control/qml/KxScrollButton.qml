import QtQuick

// A thin translucent bar with a chevron over the upper or lower edge of a
// scrollable view. It shows only while the view can scroll its way and
// scrolls one step after another for as long as the pointer rests on it:
// no click is needed.
Rectangle {
    id: root

    required property var palette
    required property var view
    property bool isShown: root.state === "shown"
    property real axis: 32
    property int speed: 150
    property alias mouseArea: mArea
    property bool hovered: false
    property real iconOpacity: 0.7
    property string type: "top"
    property var flickable: root.view ? (root.view.contentY !== undefined ? root.view
                                                                         : (root.view.contentItem ? root.view.contentItem : null))
                                      : null
    property size iconSize: Qt.size(16, 8)
    property bool canScrollToUpper: root.flickable ? root.flickable.contentY > 0 : false
    property bool canScrollToLower: root.flickable ? root.flickable.contentHeight - root.flickable.contentY > root.flickable.height
                                                   : false
    readonly property bool isTop: root.type.toLowerCase() === "top"
    property bool canScroll: root.isTop ? root.canScrollToUpper : root.canScrollToLower
    // A light text colour means a dark theme, which takes the white chevrons.
    property string imageSuffix: (root.palette.text.r + root.palette.text.g + root.palette.text.b) / 3 > 0.5 ? "_white" : "_black"
    property string iconSource: "qrc:/KxHoliday/images/%1%2.svg".arg(root.isTop ? "toupper" : "tolower").arg(root.imageSuffix)

    // The upper button shows the rows above, the lower one the rows below.
    function scroll() {
        if (scrollAnimation.running || !root.canScroll)
            return
        if (root.isTop)
            root.scrollToLower(root.flickable)
        else
            root.scrollToUpper(root.flickable)
    }

    // One step toward the view's first rows.
    function scrollToLower(flickable) {
        if (scrollAnimation.running || !flickable)
            return
        root.step(flickable, Math.max(0, flickable.contentY - root.axis))
    }

    // One step toward the view's last rows.
    function scrollToUpper(flickable) {
        if (scrollAnimation.running || !flickable)
            return
        root.step(flickable, Math.min(flickable.contentHeight - flickable.height, flickable.contentY + root.axis))
    }

    function step(flickable, to) {
        scrollAnimation.target = flickable
        scrollAnimation.from = flickable.contentY
        scrollAnimation.to = to
        scrollAnimation.duration = root.speed
        scrollAnimation.start()
    }

    width: 32
    height: 12
    radius: 3
    color: Qt.rgba(root.palette.base.r, root.palette.base.g, root.palette.base.b, 0.5)
    opacity: 0

    states: State {
        name: "shown"
        when: root.canScroll
        PropertyChanges {
            root.opacity: 1.0
        }
    }

    transitions: Transition {
        NumberAnimation {
            property: "opacity"
            duration: 100
        }
    }

    Item {
        implicitWidth: root.iconSize.width
        implicitHeight: root.iconSize.height
        anchors.centerIn: parent
        opacity: root.iconOpacity

        Image {
            objectName: "icon"
            anchors.fill: parent
            sourceSize: Qt.size(16, 8)
            source: root.iconSource
            cache: false
            mipmap: true
        }
    }

    MouseArea {
        id: mArea

        anchors.fill: parent
        hoverEnabled: true
        enabled: root.opacity > 0
        onEntered: {
            root.hovered = true
            root.scroll()
        }
        onExited: root.hovered = false
    }

    NumberAnimation {
        id: scrollAnimation

        property: "contentY"
        easing.type: Easing.InOutQuad
        duration: 200
        // The pointer still resting on the button asks for the next step.
        onFinished: {
            if (mArea.containsMouse)
                root.scroll()
        }
    }
}
