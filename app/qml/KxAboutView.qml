import QtQuick
import QtQuick.Controls
import Quilvane.Control
import WoptCommon

// The about window's content: logo, product name, version, the short
// licence notice, "Details..." for the licence texts and the rights
// holder's line, a link to the product's web page. It keeps the window's
// minimum size in step with what it shows.
KxPane {
    id: root

    property real minimumWidth: 320
    property real minimumHeight: 320
    // The minimum height follows the notice's wrapping once the first
    // layout has settled.
    property bool heightTracked: false

    function updateMinimumWidth() {
        let sum = root.leftPadding + root.rightPadding
        for (const item of [logo, shortLicense])
            sum += item.anchors.leftMargin + item.width + item.anchors.rightMargin
        if (sum > 240)
            root.minimumWidth = sum
    }

    function updateMinimumHeight() {
        let sum = root.topPadding + root.bottomPadding + 12
        for (const item of [productName, version, shortLicense, detailsButton, copyright])
            sum += item.anchors.topMargin + item.height + item.anchors.bottomMargin
        if (sum > 240)
            root.minimumHeight = sum
    }

    implicitWidth: 540
    implicitHeight: 320

    onMinimumWidthChanged: view.minimumWidth = root.minimumWidth
    onMinimumHeightChanged: view.minimumHeight = root.minimumHeight
    onWidthChanged: {
        if (root.heightTracked)
            root.updateMinimumHeight()
    }
    Component.onCompleted: {
        root.updateMinimumWidth()
        startupTimer.start()
    }

    Image {
        id: logo

        objectName: "logo"
        anchors.left: parent.left
        anchors.top: parent.top
        width: 128
        height: 128
        sourceSize: Qt.size(128, 128)
        source: "qrc:/images/lumivarta scheduler.svg"
    }

    KxLabel {
        id: productName

        objectName: "productName"
        anchors.top: parent.top
        anchors.left: logo.right
        anchors.leftMargin: 10
        text: qsTr("Lumivarta Scheduler")
        font.bold: true
        font.pixelSize: 18
    }

    KxLabel {
        id: version

        objectName: "version"
        anchors.top: productName.bottom
        anchors.topMargin: 5
        anchors.left: productName.left
        anchors.leftMargin: 3
        text: qsTr("Version %1").arg(view.versionText)
    }

    KxLabel {
        id: shortLicense

        objectName: "shortLicense"
        anchors.top: version.bottom
        anchors.topMargin: 5
        anchors.left: version.left
        anchors.leftMargin: 3
        anchors.right: parent.right
        text: view.shortLicenseText
        wrapMode: Text.WordWrap
        font.pixelSize: version.font.pixelSize - 1
        // A new width wraps the notice anew only after the pane's own
        // width has been announced.
        onHeightChanged: {
            if (root.heightTracked)
                root.updateMinimumHeight()
        }
    }

    KxButton {
        id: detailsButton

        objectName: "detailsButton"
        anchors.right: parent.right
        anchors.bottom: copyright.top
        anchors.bottomMargin: 5
        height: 24
        text: qsTr("Details...")
        onClicked: view.openDetails()
    }

    KxLabel {
        id: copyright

        property bool hovered: false
        property bool pressed: false

        objectName: "copyright"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        text: view.copyrightText

        states: [
            State {
                name: "hovered"
                when: copyright.hovered && !copyright.pressed
                PropertyChanges {
                    copyright.color: copyright.palette.link
                }
            },
            State {
                name: "pressed"
                when: copyright.pressed
                PropertyChanges {
                    copyright.color: KxColor.setAlpha(copyright.palette.link, 0.7)
                }
            }
        ]
        transitions: Transition {
            ColorAnimation {
                property: "color"
                duration: 100
            }
        }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onEntered: copyright.hovered = true
            onExited: copyright.hovered = false
            onPressed: copyright.pressed = true
            onReleased: copyright.pressed = false
            onCanceled: copyright.pressed = false
            onClicked: view.openWeb()
        }
    }

    Timer {
        id: startupTimer

        interval: 16
        repeat: false
        onTriggered: {
            root.heightTracked = true
            root.updateMinimumHeight()
        }
    }
}
