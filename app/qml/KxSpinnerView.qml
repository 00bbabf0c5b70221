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
        if (animationEnabled) {
            fadeOut.stop()
            fadeIn.start()
        } else {
            fadeIn.stop()
            fadeOut.start()
        }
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

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: true
        }
    }

    OpacityAnimator {
        id: fadeIn
        target: iconImage
        from: 0
        to: 1
        duration: 300
    }

    OpacityAnimator {
        id: fadeOut
        target: iconImage
        to: 0
    }
}
