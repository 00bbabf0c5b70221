pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quilvane.Control
import "KxMnemonic.js" as Mnemonic

// The item of a KxMenu: check mark, tinted icon, label with its mnemonic
// underlined, shortcut text in a second column and a submenu arrow. The
// menu sets both columns to the widest of its items so that all labels and
// shortcuts line up. The item the pointer entered last opens its submenu at
// once and makes every sibling drop its highlight and close its own.
MenuItem {
    id: control

    readonly property bool isMac: Qt.platform.os === "osx" || Qt.platform.os === "macos"
    property real minimumWidth: 120
    property var palette: KxSystemColors.palette
    property bool isDarkTheme: control.palette.isDarkTheme
    property var shortcut: null
    property alias iconOpacity: iconBase.opacity
    property alias shortcutOpacity: shortcutText.opacity
    property bool hasIcon: !FpManager.urlIsEmpty(control.icon.source)
    property real labelWidth: labelMetrics.advanceWidth + labelText.leftPadding + labelText.rightPadding
    property real shortcutWidth: shortcutMetrics.advanceWidth + shortcutText.leftPadding + shortcutText.rightPadding
    property bool parentMenuHasCheckable: false
    property bool parentMenuHasIcon: false
    property bool customHighlight: false
    property var subMenuItem: null
    property real innerWidth: Math.max(control.minimumWidth, labelText.width + shortcutText.width)

    function adjustWidth(labelWidth: real, shortcutWidth: real) {
        labelText.width = labelWidth
        shortcutText.width = shortcutWidth
    }

    function replaceText(txt: string): string {
        return Mnemonic.marked(txt)
    }

    function setThisItemToParentAsHoveredItem() {
        if (control.menu && control.menu.hoveredItem !== undefined)
            control.menu.hoveredItem = control
    }

    implicitWidth: control.checkable ? control.innerWidth + 20 : control.innerWidth
    implicitHeight: control.isMac ? 28 : 32

    onSubMenuChanged: {
        if (control.subMenu)
            control.subMenu.overlap = 15
    }
    onHighlightedChanged: control.customHighlight = control.highlighted
    onHoveredChanged: {
        if (!control.enabled)
            return
        if (control.hovered) {
            control.customHighlight = true
            // A click from here on chooses this item (KxMenu.menuLog).
            if (control.menu && control.menu.menuLog)
                console.debug(control.menu.menuLog, "points at", JSON.stringify(control.text))
        } else if (!(control.subMenu && control.subMenu.visible)) {
            control.customHighlight = false
        }
    }

    HoverHandler {
        onHoveredChanged: {
            if (hovered)
                control.setThisItemToParentAsHoveredItem()
        }
    }

    Connections {
        target: control.menu && control.menu.hoveredItem !== undefined ? control.menu : null
        ignoreUnknownSignals: true

        function onHoveredItemChanged() {
            const menu = control.menu
            if (!menu)
                return
            if (menu.hoveredItem === control) {
                if (control.subMenu && !control.subMenu.visible)
                    control.subMenu.popup()
                if (control.subMenuItem && !control.subMenuItem.visible)
                    control.subMenuItem.popup()
            } else {
                control.customHighlight = false
                if (control.subMenu)
                    control.subMenu.close()
                if (control.subMenuItem)
                    control.subMenuItem.close()
            }
        }
    }

    TextMetrics {
        id: labelMetrics

        font: control.font
        text: labelText.text
    }

    TextMetrics {
        id: shortcutMetrics

        font: control.font
        text: shortcutText.text
    }

    indicator: KxCheckMark {
        objectName: "checkMark"
        width: 20
        height: 20
        y: (control.height - height) / 2 - 2
        strokeWidth: 2
        palette: control.palette
        checked: control.checked && control.checkable
        visible: control.checkable
        enabled: control.enabled
        opacity: control.enabled ? 1 : 0.3
    }

    arrow: KxArrowIcon {
        id: arrowIcon

        objectName: "arrow"
        width: 12
        height: 12
        x: control.width - 12 - 4
        y: (control.height - height) / 2
        palette: control.palette
        direction: arrowIcon.toRight
        visible: !!control.subMenu || !!control.subMenuItem
    }

    contentItem: Item {
        id: content

        implicitWidth: content.childrenRect.width
        implicitHeight: 32
        opacity: control.enabled ? 1 : 0.3

        Item {
            id: iconBase

            objectName: "iconBase"
            x: -4
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            visible: control.hasIcon
            opacity: 0.7

            Image {
                id: iconImage

                anchors.centerIn: parent
                width: 16
                height: 16
                sourceSize: Qt.size(16, 16)
                source: control.icon.source
                visible: false
            }

            ShaderEffect {
                objectName: "iconTint"
                anchors.centerIn: parent
                width: 16
                height: 16
                property variant source: iconImage
                property color color: control.palette.buttonText
                fragmentShader: "qrc:/Quilvane/Control/shader/colortone.frag.qsb"
            }
        }

        Text {
            id: labelText

            objectName: "labelText"
            height: parent.height
            text: control.replaceText(control.text)
            textFormat: Text.StyledText
            leftPadding: control.checkable || control.parentMenuHasCheckable || control.parentMenuHasIcon
                         || iconBase.visible ? 18 : 5
            rightPadding: 0
            font: control.font
            color: control.palette.buttonText
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        Text {
            id: shortcutText

            objectName: "shortcutText"
            anchors.left: labelText.right
            anchors.top: labelText.top
            anchors.bottom: labelText.bottom
            text: FpManager.shortcutText(control.shortcut)
            leftPadding: 0
            rightPadding: 0
            font: control.font
            color: control.palette.buttonText
            opacity: 0.6
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
        }
    }

    background: Rectangle {
        id: background

        objectName: "background"
        y: 1
        width: control.width
        height: control.height - 2
        color: "transparent"
        radius: 4
        clip: true
        opacity: control.enabled ? 1 : 0.3

        states: [
            State {
                name: "hovered"
                when: control.customHighlight && !control.pressed

                PropertyChanges {
                    target: background
                    color: control.palette.hovered
                }
            },
            State {
                name: "pressed"
                when: control.pressed

                PropertyChanges {
                    target: background
                    color: control.palette.pressed
                }
            }
        ]

        transitions: Transition {
            ColorAnimation {
                duration: 50
            }
        }
    }
}
