pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quilvane.Control

// The library's push button: a raised, rounded face over a soft shadow, an
// optional icon drawn in the theme's text colour, a built-in tool tip, hover
// and press overlays, Return to click and async() to run a function a moment
// later. Based on the style-free AbstractButton: it draws everything itself.
AbstractButton {
    id: control

    property var palette: KxSystemColors.palette
    property color buttonTextColor: control.palette.buttonText
    // The face. Outside Windows a framed button on a dark theme keeps one
    // grey whatever the palette's button colour.
    property color color: Qt.platform.os === "windows"
                          ? KxColor.setAlpha(control.palette.button, control.flat ? 0 : control.palette.button.a)
                          : (control.isDarkTheme && !control.flat ? Qt.rgba(0.3, 0.3, 0.3, 1) : control.palette.button)
    property bool clickOnReturnKeyPressed: true
    property color effectColor: control.activeFocus ? control.palette.focused : "transparent"
    property bool isDarkTheme: control.palette.isDarkTheme
    property alias toolTipText: toolTip.text
    property alias toolTipVisible: toolTip.visible
    property alias toolTipDelay: toolTip.delay
    property alias toolTipTimeout: toolTip.timeout
    property alias toolTipEnabled: toolTip.enabled
    // Outlines the icon cell and the label in cyan, as a layout aid.
    property alias itemFrame: iconCell.framed
    property alias cornerRadius: face.radius
    property alias shadowCornerRadius: shadow.cornerRadius
    property bool flat: false
    property real rowSpacing: 0
    property real columnSpacing: 6
    property real iconWidth: 20
    property real iconHeight: 20
    property alias iconItem: iconLoader.sourceComponent
    property bool shadowEnabled: true
    property bool iconRight: false
    property alias iconRotation: iconCell.rotation
    property bool pressedColorOverNormal: false
    property int asyncInterval: 100
    property alias contentRootImplicitWidth: contentRoot.implicitWidth
    property alias contentItemAnchors: contentRoot.anchors

    // Runs `functor` once the interval that the first of several quick
    // calls started has passed; only the last functor given runs.
    function async(functor) {
        asyncTimer.functor = functor
        if (!asyncTimer.running)
            asyncTimer.start()
    }

    function resetState() {
        control.state = ""
    }

    implicitWidth: contentRoot.implicitWidth + control.leftPadding + control.rightPadding
    implicitHeight: 32
    leftPadding: 16
    rightPadding: 16
    topPadding: label.visible ? 0 : 6
    bottomPadding: label.visible ? 0 : 6
    opacity: control.enabled ? 1 : 0.3

    Keys.onReturnPressed: (event) => {
        event.accepted = true
        if (control.clickOnReturnKeyPressed)
            KxButtonClicker.click(control)
    }

    // A hover that ends drops the hover or press look at the end of this
    // event-loop pass, even while a press goes on.
    onHoveredChanged: {
        if (!control.hovered)
            Qt.callLater(control.resetState)
    }
    onPressedChanged: {
        if (control.pressed)
            toolTip.hide()
    }

    Timer {
        id: asyncTimer

        property var functor: null

        interval: control.asyncInterval
        repeat: false
        onTriggered: {
            const functor = asyncTimer.functor
            asyncTimer.functor = null
            if (functor)
                functor()
        }
    }

    KxToolTip {
        id: toolTip

        objectName: "toolTip"
        visible: control.hovered && toolTip.enabled && toolTip.text !== ""
    }

    TextMetrics {
        id: labelMetrics

        font: control.font
        text: control.text
    }

    contentItem: Item {
        id: contentRoot

        readonly property bool underIcon: control.display === AbstractButton.TextUnderIcon
        readonly property real iconPart: iconCell.visible ? iconCell.implicitWidth : 0
        readonly property real labelPart: label.visible ? labelMetrics.advanceWidth : 0

        // Counts the paddings once more than the button places it in: a
        // text-only button is twice its paddings wider than its text.
        implicitWidth: contentRoot.underIcon
                       ? Math.max(contentRoot.iconPart, contentRoot.labelPart)
                       : contentRoot.iconPart + contentRoot.labelPart + control.leftPadding
                         + control.rightPadding + grid.columnSpacing
        implicitHeight: grid.implicitHeight

        GridLayout {
            id: grid

            readonly property bool both: iconCell.visible && label.visible

            anchors.centerIn: parent
            columns: 3
            rows: 2
            columnSpacing: grid.both ? control.columnSpacing : 0
            rowSpacing: grid.both ? control.rowSpacing : 0

            Item {
                id: iconCell

                property bool framed: false

                objectName: "iconCell"
                Layout.row: 0
                Layout.column: control.iconRight ? 2 : 0
                Layout.alignment: Qt.AlignCenter
                implicitWidth: control.iconWidth
                implicitHeight: control.iconHeight
                visible: iconImage.status === Image.Ready || iconLoader.sourceComponent !== null

                Image {
                    id: iconImage

                    // The source waits for the provider that init() installs.
                    property bool providerReady: false

                    objectName: "iconImage"
                    anchors.centerIn: parent
                    width: control.iconWidth
                    height: control.iconHeight
                    sourceSize: Qt.size(control.iconWidth, control.iconHeight)
                    source: iconImage.providerReady && String(control.icon.source) !== ""
                            ? "image://KxImageProvider/" + control.icon.source + "?type=monochrome&color="
                              + encodeURIComponent(String(control.palette.text))
                            : ""
                    Component.onCompleted: {
                        ImManager.init(iconImage)
                        iconImage.providerReady = true
                    }
                }

                Loader {
                    id: iconLoader

                    anchors.centerIn: parent
                    visible: iconLoader.sourceComponent !== null
                }

                Rectangle {
                    anchors.fill: parent
                    color: "transparent"
                    border.width: 1
                    border.color: "cyan"
                    visible: iconCell.framed
                }
            }

            Text {
                id: label

                objectName: "label"
                Layout.row: contentRoot.underIcon ? 1 : 0
                Layout.column: contentRoot.underIcon ? 0 : 1
                Layout.alignment: contentRoot.underIcon ? (Qt.AlignHCenter | Qt.AlignTop) : Qt.AlignCenter
                Layout.preferredWidth: labelMetrics.advanceWidth
                Layout.preferredHeight: contentRoot.underIcon ? label.implicitHeight : control.height
                text: control.text
                textFormat: Text.PlainText
                font: control.font
                color: control.buttonTextColor
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                visible: control.display !== AbstractButton.IconOnly && control.text !== ""

                Rectangle {
                    anchors.fill: parent
                    color: "transparent"
                    border.width: 1
                    border.color: "cyan"
                    visible: iconCell.framed
                }
            }
        }
    }

    background: Item {
        implicitWidth: control.implicitWidth
        implicitHeight: control.implicitHeight

        KxShadow {
            id: shadow

            objectName: "shadow"
            anchors.fill: parent
            anchors.leftMargin: -1
            anchors.topMargin: -1
            anchors.rightMargin: -3
            anchors.bottomMargin: -5
            cornerRadius: 2
            shadowWidth: 10
            visible: control.shadowEnabled && control.enabled
        }

        Rectangle {
            id: face

            objectName: "face"
            anchors.fill: parent
            radius: 5
            color: control.pressedColorOverNormal ? control.palette.pressed : control.color
            border.width: control.flat ? 0 : 1
            border.color: control.palette.frame

            Behavior on color {
                ColorAnimation {
                    duration: 100
                }
            }
        }

        Rectangle {
            objectName: "overlay"
            anchors.fill: parent
            radius: face.radius
            color: control.effectColor
        }

        // A light rim along the top edge of a framed face.
        Item {
            width: parent.width
            height: 5
            clip: true

            Rectangle {
                width: face.width
                height: face.height
                radius: face.radius
                color: "transparent"
                border.width: face.border.width
                border.color: Qt.rgba(1, 1, 1, control.isDarkTheme ? 0.1 : 0.3)
            }
        }
    }

    states: [
        State {
            name: "hover"
            when: control.hovered && !control.pressed && control.enabled

            PropertyChanges {
                target: control
                effectColor: control.palette.hovered
            }
        },
        State {
            name: "pressed"
            when: control.pressed

            PropertyChanges {
                target: control
                effectColor: control.palette.pressed
            }
            PropertyChanges {
                target: shadow
                opacity: 0
            }
        }
    ]

    transitions: Transition {
        ColorAnimation {
            target: control
            properties: "color,effectColor"
            duration: 100
        }
        NumberAnimation {
            target: shadow
            property: "opacity"
            duration: 100
        }
    }
}
