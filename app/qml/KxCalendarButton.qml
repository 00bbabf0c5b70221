import QtQuick
import Quilvane.Control

// A framed text or icon button in the look of the calendar document that
// hosts it (the `controlRoot` of the enclosing document): a plain push
// button, a toggle or one of a group of radio buttons, with an optional
// auto-repeat while it is held.
Rectangle {
    id: root

    enum Types {
        Normal,
        Toggle,
        Radio
    }

    property string text: ""
    property bool checked: false
    property int type: KxCalendarButton.Normal
    // The first "#" stands for the colour word of the theme, "black" or "white".
    property string iconSource: ""
    property bool repeat: false
    property int repeatStartingInterval: 300
    property int repeatInterval: 100
    property bool hoverEnabled: true
    property string toolTipText: ""
    property bool toolTipVisible: false
    property int textHorizontalAlignment: Qt.AlignRight
    property int textVerticalAlignment: Qt.AlignVCenter
    property bool textUnderline: false
    property alias propagateComposedEvnet: mouseArea.propagateComposedEvents

    readonly property bool stateful: root.type === KxCalendarButton.Toggle || root.type === KxCalendarButton.Radio

    signal clicked()
    signal entered()
    signal exited()
    signal pressed()
    signal released()
    signal pressAndHold()
    signal repeated()
    signal mouseXChanged(real posX)
    signal mouseYChanged(real posY)

    function onClicked() {
        if (root.type === KxCalendarButton.Radio) {
            const siblings = root.parent ? root.parent.children : []
            for (let i = 0; i < siblings.length; ++i) {
                const sibling = siblings[i]
                if (sibling !== root && sibling.type === KxCalendarButton.Radio && sibling.checked !== undefined)
                    sibling.checked = false
            }
            root.checked = true
        } else if (root.type === KxCalendarButton.Toggle) {
            root.checked = !root.checked
        }
        root.forceActiveFocus()
        root.clicked()
    }

    // A checked toggle or radio button keeps the pressed fill at rest.
    function restingState() {
        return root.stateful && root.checked ? "pressed" : "normal"
    }

    implicitWidth: root.text === "" ? 22 : label.implicitWidth
    implicitHeight: root.text === "" ? 22 : label.implicitHeight
    anchors.verticalCenter: root.parent ? root.parent.verticalCenter : undefined
    color: "transparent"
    state: "normal"
    radius: 3
    border.width: 1
    border.color: controlRoot.borderColor

    onCheckedChanged: {
        if (root.stateful)
            root.state = root.checked ? "pressed" : "normal"
    }

    Text {
        id: label

        objectName: "label"
        anchors.fill: parent
        leftPadding: 6
        rightPadding: 6
        topPadding: 3
        bottomPadding: 3
        text: root.text
        font.pixelSize: 13
        font.underline: root.textUnderline
        horizontalAlignment: root.textHorizontalAlignment
        verticalAlignment: root.textVerticalAlignment
        color: root.enabled ? controlRoot.textColor : Qt.rgba(controlRoot.textColor.r, controlRoot.textColor.g,
                                                               controlRoot.textColor.b, controlRoot.textColor.a / 2)
    }

    Image {
        id: icon

        objectName: "icon"
        anchors.fill: parent
        anchors.margins: 4
        sourceSize: Qt.size(32, 32)
        source: root.iconSource === "" ? ""
                                       : root.iconSource.replace("#", controlRoot.darkTheme ? "white" : "black")
        opacity: root.enabled ? 1 : 0.5
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        enabled: root.enabled
        hoverEnabled: root.hoverEnabled

        onPressed: {
            root.state = "pressed"
            root.pressed()
            if (root.repeat) {
                repeatTimer.interval = root.repeatStartingInterval
                repeatTimer.start()
            }
        }
        onReleased: (mouse) => {
            const inside = mouse.x >= 0 && mouse.y >= 0 && mouse.x < root.width && mouse.y < root.height
            root.state = inside ? "hovered" : "normal"
            root.released()
            repeatTimer.stop()
        }
        // A grab taken over by another item (a list that starts to flick)
        // ends the press without a release: the fill must not stay pressed.
        onCanceled: {
            root.state = root.restingState()
            repeatTimer.stop()
        }
        onClicked: root.onClicked()
        // Taken so that a double click gives one click, not two.
        onDoubleClicked: (mouse) => { mouse.accepted = true }
        onEntered: {
            root.state = "hovered"
            root.entered()
        }
        onExited: {
            root.state = root.restingState()
            root.exited()
        }
        onPressAndHold: root.pressAndHold()
        onMouseXChanged: root.mouseXChanged(mouseArea.mouseX)
        onMouseYChanged: root.mouseYChanged(mouseArea.mouseY)
    }

    Timer {
        id: repeatTimer

        repeat: true
        onTriggered: {
            root.repeated()
            repeatTimer.interval = root.repeatInterval
        }
    }

    // Made the first time it is asked to show: calendar pages hold many of
    // these buttons, most never hovered.
    onToolTipVisibleChanged: {
        if (root.toolTipVisible)
            toolTipLoader.active = true
    }

    Loader {
        id: toolTipLoader

        // The button's size, which places the tool tip above its middle.
        anchors.fill: parent
        active: false
        sourceComponent: KxToolTip {
            id: toolTip

            objectName: "toolTip"
            delay: 1000
            timeout: 3500
            text: root.toolTipText
            visible: root.toolTipVisible
            onAboutToShow: toolTip.y = -toolTip.height - 10
        }
    }

    states: [
        State {
            name: "normal"

            PropertyChanges {
                target: root
                color: "transparent"
            }
        },
        State {
            name: "hovered"

            PropertyChanges {
                target: root
                color: Qt.rgba(controlRoot.borderColor.r, controlRoot.borderColor.g, controlRoot.borderColor.b, 0.5)
            }
        },
        State {
            name: "pressed"

            PropertyChanges {
                target: root
                color: controlRoot.borderColor
            }
        }
    ]

    transitions: Transition {
        ColorAnimation {
            property: "color"
            duration: 100
        }
    }
}
