import QtQuick
import Quilvane.Control

// The root document of every floating window: a soft shadow, a rounded
// frame inset from the window's edges by the insets its manipulator uses,
// a centred title, the close and semi-transparency buttons and the content
// area. It reaches its window only through the context property `window`
// and works without it (then as an untitled, always active surface).
Rectangle {
    id: root

    // The floating window, or null where the document is used elsewhere.
    readonly property var hostWindow: typeof window !== "undefined" ? window : null

    property var palette: KxSystemColors.palette
    property bool darkTheme: root.palette.isDarkTheme
    property color backgroundColor: root.palette.window
    property string title: root.hostWindow ? root.hostWindow.title : qsTr("Untitled")
    property real titleBarHeight: 24
    property real padding: 10
    property real topPadding: root.padding
    property real leftPadding: root.padding
    property real rightPadding: root.padding
    property real bottomPadding: root.padding
    property Item contentItem: null
    property alias isTitleBold: titleLabel.font.bold
    readonly property real disabledOpacity: 0.4
    property bool semiTransparent: false
    property real semiTransparentValue: 0.6
    property bool semiTransparentEnabled: root.hostWindow ? root.hostWindow.semiTransparentEnabled : false
    property bool isMacOS: Qt.platform.os === "osx" || Qt.platform.os === "macos"

    readonly property bool windowActive: root.hostWindow ? root.hostWindow.active : true
    readonly property bool animating: openAnimation.running || closeAnimation.running

    signal closed()
    // The opening has ended: the frame shows whole. While it is hidden
    // (before its fade-in has begun) it takes no click.
    signal opened()

    function open() {
        if (root.isMacOS)
            root.opened()
        else
            openAnimation.restart()
    }

    function close() {
        if (root.isMacOS)
            root.closed()
        else
            closeAnimation.restart()
    }

    // The hidden frame has dropped its icons, but the image cache keeps them,
    // and Qt 6.4's software scene graph frees a cached icon's texture only
    // when the cache lets go of it and a frame is rendered after that; once
    // the window has closed it never does. So the cache is purged and the
    // window closes after one more frame.
    function finishClosing() {
        if (root.hostWindow && root.hostWindow.visible) {
            frameWatch.enabled = true
            root.hostWindow.releaseResources()
            root.hostWindow.update()
        } else {
            root.closed()
        }
    }

    // Qt 6.4's AbstractButton has no animated click: the button is shown
    // down for a moment and then clicked the way the keyboard clicks it.
    function animateClick(button) {
        if (clickTimer.button)
            return
        button.down = true
        clickTimer.button = button
        clickTimer.start()
    }

    function controlAlone(modifiers) {
        return modifiers === Qt.ControlModifier
    }

    color: "transparent"
    width: 320
    height: 240

    onClosed: {
        if (root.hostWindow)
            root.hostWindow.close()
    }
    onContentItemChanged: {
        if (root.contentItem)
            root.contentItem.parent = contentArea
    }
    onWindowActiveChanged: {
        if (!root.animating)
            shadow.opacity = root.windowActive ? 1 : 0.5
    }
    onSemiTransparentChanged: {
        fadeAnimation.stop()
        if (root.semiTransparent) {
            fadeAnimation.from = 1.0
            fadeAnimation.to = root.semiTransparentValue
            fadeAnimation.easing.type = Easing.OutQuad
        } else {
            fadeAnimation.from = root.semiTransparentValue
            fadeAnimation.to = 1.0
            fadeAnimation.easing.type = Easing.InQuad
        }
        if (root.hostWindow)
            fadeAnimation.start()
    }

    Component.onCompleted: {
        if (root.hostWindow)
            root.hostWindow.rootItem = root
    }

    Connections {
        target: root.hostWindow
        ignoreUnknownSignals: true

        function onKeyPressed(key, modifirs) {
            if ((key === Qt.Key_W || key === Qt.Key_F4) && root.controlAlone(modifirs))
                root.animateClick(closeButton)
            else if (key === Qt.Key_Escape && modifirs === Qt.NoModifier)
                root.animateClick(closeButton)
            else if (key === Qt.Key_R && root.controlAlone(modifirs) && root.semiTransparentEnabled)
                root.animateClick(semiTransparentButton)
        }

        function onCloseRequested() {
            root.animateClick(closeButton)
        }
    }

    Connections {
        id: frameWatch

        target: root.hostWindow
        enabled: false
        ignoreUnknownSignals: true

        function onFrameSwapped() {
            frameWatch.enabled = false
            root.closed()
        }
    }

    Timer {
        id: clickTimer

        property var button: null

        interval: 100
        onTriggered: {
            const button = clickTimer.button
            clickTimer.button = null
            if (!button)
                return
            button.down = undefined
            KxButtonClicker.click(button)
        }
    }

    NumberAnimation {
        id: fadeAnimation

        target: root.hostWindow
        property: "opacity"
        duration: 200
    }

    SequentialAnimation {
        id: openAnimation

        NumberAnimation { target: frame; property: "opacity"; from: 0; to: 1; duration: 100; easing.type: Easing.InQuad }
        NumberAnimation { target: shadow; property: "opacity"; from: 0; to: 1; duration: 50; easing.type: Easing.InQuad }
        ScriptAction { script: root.opened() }
    }

    SequentialAnimation {
        id: closeAnimation

        NumberAnimation { target: shadow; property: "opacity"; from: 1; to: 0; duration: 80; easing.type: Easing.OutQuad }
        NumberAnimation { target: frame; property: "opacity"; from: 1; to: 0; duration: 100; easing.type: Easing.OutQuad }
        ScriptAction { script: root.finishClosing() }
    }

    // Right clicks that no child takes; the document offers no context menu.
    MouseArea {
        objectName: "rightButtonArea"
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        enabled: root.semiTransparentEnabled
    }

    KxShadow {
        id: shadow

        objectName: "shadow"
        anchors.fill: parent
        shadowWidth: root.darkTheme ? 7 : 10
        cornerRadius: 5
        shadowColor: root.palette.shadow
        opacity: root.isMacOS ? 1 : 0
    }

    Rectangle {
        id: frame

        objectName: "frame"
        anchors.fill: parent
        anchors.topMargin: 5
        anchors.leftMargin: 6
        anchors.rightMargin: 7
        anchors.bottomMargin: 8
        color: root.backgroundColor
        border.width: 1
        border.color: root.palette.frame
        radius: 5
        clip: true
        opacity: root.isMacOS ? 1 : 0
        // Hidden before the opening and after the closing animation. Qt 6.4's
        // software scene graph never frees the textures of icons that were
        // prepared in a hidden frame, so the icons load only while it shows.
        visible: frame.opacity > 0

        // A drag that starts on the frame itself moves the window.
        onActiveFocusChanged: {
            if (root.hostWindow)
                root.hostWindow.rootContentActivated = frame.activeFocus
        }

        MouseArea {
            anchors.fill: parent
            onPressed: frame.forceActiveFocus()
        }

        KxLabel {
            id: titleLabel

            objectName: "title"
            anchors.top: parent.top
            anchors.topMargin: 7
            anchors.left: parent.left
            anchors.right: parent.right
            text: root.title
            font.pixelSize: 14
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            opacity: root.windowActive ? 1 : root.disabledOpacity
        }

        KxToolButton {
            id: closeButton

            objectName: "closeButton"
            implicitWidth: 24
            implicitHeight: 24
            iconWidth: 14
            iconHeight: 14
            icon.source: frame.visible ? "qrc:/images/cross_black.svg" : ""
            anchors.top: parent.top
            anchors.topMargin: 4
            anchors.left: root.isMacOS ? parent.left : undefined
            anchors.leftMargin: 4
            anchors.right: root.isMacOS ? undefined : parent.right
            anchors.rightMargin: 4
            toolTipText: qsTr("Close (%1)").arg("Esc")
            opacity: root.windowActive ? 1 : root.disabledOpacity
            clickOnReturnKeyPressed: false

            Keys.onReturnPressed: (event) => closeButton.pressByKey(event)
            Keys.onEnterPressed: (event) => closeButton.pressByKey(event)
            Keys.onReleased: (event) => {
                if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !event.isAutoRepeat) {
                    event.accepted = true
                    closeButton.down = undefined
                    root.close()
                }
            }

            function pressByKey(event) {
                event.accepted = true
                closeButton.down = true
            }

            onPressed: closeButton.forceActiveFocus()
            onClicked: root.close()
        }

        KxToolButton {
            id: semiTransparentButton

            objectName: "semiTransparentButton"
            implicitWidth: 24
            implicitHeight: 24
            iconWidth: 14
            iconHeight: 14
            checkable: true
            icon.source: frame.visible ? "qrc:/Quilvane/Control/images/semi-transparent.svg" : ""
            anchors.top: parent.top
            anchors.topMargin: 4
            anchors.left: root.isMacOS ? closeButton.right : undefined
            anchors.leftMargin: 4
            anchors.right: root.isMacOS ? undefined : closeButton.left
            anchors.rightMargin: 4
            toolTipText: (semiTransparentButton.checked ? qsTr("Disable Semi-Transparent (%1)")
                                                        : qsTr("Enable Semi-Transparent (%1)"))
                         .arg(root.isMacOS ? "⌘ R" : "Ctrl+R")
            opacity: root.windowActive ? 1 : root.disabledOpacity

            onCheckedChanged: root.semiTransparent = semiTransparentButton.checked
        }

        Item {
            id: contentArea

            objectName: "contentArea"
            anchors.fill: parent
            anchors.topMargin: root.titleBarHeight + root.topPadding
            anchors.leftMargin: root.leftPadding
            anchors.rightMargin: root.rightPadding
            anchors.bottomMargin: root.bottomPadding
        }
    }
}
