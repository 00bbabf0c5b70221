import QtQuick

// The splash window's content: the splash picture with the version, the
// copyright line, the start message and a spinner that turns while the
// first main window loads. It reads the window through "mainObject".
Image {
    id: control

    readonly property var rootObject: typeof mainObject !== "undefined" ? mainObject : null
    readonly property string version: rootObject ? rootObject.version : ""
    readonly property bool animationEnabled: rootObject ? rootObject.animationEnabled : false
    readonly property int startSequence: rootObject ? rootObject.startSequence : 0
    readonly property string copyrightYear: rootObject ? rootObject.copyrightYear : ""
    readonly property string copyrightHolder: rootObject ? rootObject.copyrightHolder : ""
    readonly property int margin: 10

    width: 320
    height: 320
    source: "qrc:/images/splash_screen.svg"
    sourceSize: Qt.size(640, 640)

    onAnimationEnabledChanged: {
        motion.fadeFrom = control.animationEnabled ? 0 : iconImage.opacity
        motion.fadeStartedAt = Date.now()
    }

    Text {
        id: versionText
        objectName: "versionText"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: control.margin
        anchors.rightMargin: control.margin
        color: "white"
        font.pixelSize: 12
        text: qsTr("Version: %1").arg(control.version)
    }

    Text {
        id: messageText
        objectName: "messageText"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: control.margin
        anchors.bottomMargin: control.margin
        color: "white"
        font.pixelSize: 12
        text: control.startSequence === 0 ? qsTr("Starting...")
            : control.startSequence === 1 ? qsTr("Loading...")
            : qsTr("Ready.")
    }

    Text {
        id: copyrightText
        objectName: "copyrightText"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: control.margin
        anchors.bottomMargin: control.margin
        color: "white"
        font.pixelSize: 10
        opacity: 0.8
        text: qsTr("Copyright © %1 %2").arg(control.copyrightYear).arg(control.copyrightHolder)
    }

    Image {
        id: iconImage
        objectName: "iconImage"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: control.margin + 8
        anchors.bottomMargin: control.margin + 18
        width: 32
        height: 32
        source: "qrc:/images/waiting_circle2_white.svg"
        sourceSize: Qt.size(64, 64)
        opacity: 0
    }

    // The spinner's motion, one step per display refresh at most: an
    // animation of the scene graph has the window drawn again as soon as the
    // last frame is done, which, where no display refresh holds it back (a
    // virtual display, a software renderer), is hundreds of times a second.
    // It turns from 0 to 360 degrees every 1000 ms, fades in from 0 in 300 ms
    // while the animation is on and out from where it is in 250 ms when it
    // goes off, and rests once the spinner cannot be seen.
    Timer {
        id: motion

        objectName: "spinnerMotion"

        property real turnStartedAt: 0
        property real fadeStartedAt: 0
        property real fadeFrom: 0

        interval: 16
        repeat: true
        running: control.animationEnabled || iconImage.opacity > 0
        onRunningChanged: {
            if (motion.running)
                motion.turnStartedAt = Date.now() - iconImage.rotation / 0.36
        }
        onTriggered: {
            const now = Date.now()
            iconImage.rotation = ((now - motion.turnStartedAt) % 1000) * 0.36
            const duration = control.animationEnabled ? 300 : 250
            const target = control.animationEnabled ? 1 : 0
            const progress = Math.min(1, (now - motion.fadeStartedAt) / duration)
            iconImage.opacity = motion.fadeFrom + (target - motion.fadeFrom) * progress
        }
    }
}
