import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Quilvane.Control

// The in-window dialog: a title with an optional icon, the caller's contents
// and a row of standard and additional buttons. A click only reports the
// button; closing is the caller's business. One button, chosen by role,
// takes the keyboard focus when the dialog shows, and the dialog can be
// dragged by its face. A modal dialog centres itself in the window at every
// opening. The dialog is never narrower than its title row and its buttons,
// and never wider than its window: a title that would not fit wraps, and
// text contents wrap when they bind their width to maximumContentWidth.
Popup {
    id: control

    property var palette: KxSystemColors.palette
    property string title: qsTr("Untitled")
    property int standardButtons: DialogButtonBox.Cancel | DialogButtonBox.Ok
    property Item contents: null
    property string iconType: ""
    property int buttonAlignment: Qt.AlignCenter
    property var additionalButtons: []
    property int buttonFocusByRole: DialogButtonBox.AcceptRole
    property bool shadowEnabled: true
    property real layoutSpacing: 10
    property real contentPadding: 10
    property bool headerSepalatorVisible: true
    property point originPos: Qt.point(0, 0)
    property point mouseOriginPos: Qt.point(0, 0)
    property var roleMappedButtons: control.buildRoleMap()

    // The buttons made for additionalButtons, in array order.
    property var additionalButtonItems: []

    // The widest the contents may be for the dialog to fit into its window
    // with a margin; unbounded until the dialog belongs to one.
    readonly property real maximumContentWidth: {
        const overlay = control.T.Overlay.overlay
        if (!overlay || overlay.width <= 0)
            return Number.POSITIVE_INFINITY
        return Math.max(0, overlay.width - 2 * control.windowMargin - control.leftPadding - control.rightPadding
                           - 2 * control.contentPadding)
    }
    readonly property real windowMargin: 10

    signal accepted()
    signal rejected()
    signal applied()
    signal discarded()
    signal helpRequested()
    signal reset()
    signal clicked(var button)

    function buildRoleMap() {
        const map = {}
        map[DialogButtonBox.InvalidRole] = [DialogButtonBox.NoButton]
        map[DialogButtonBox.AcceptRole] = [DialogButtonBox.Ok, DialogButtonBox.Open, DialogButtonBox.Save,
                                           DialogButtonBox.SaveAll, DialogButtonBox.Retry, DialogButtonBox.Ignore]
        map[DialogButtonBox.RejectRole] = [DialogButtonBox.Cancel, DialogButtonBox.Close, DialogButtonBox.Abort]
        map[DialogButtonBox.DestructiveRole] = [DialogButtonBox.Discard]
        map[DialogButtonBox.ApplyRole] = [DialogButtonBox.Apply]
        map[DialogButtonBox.ResetRole] = [DialogButtonBox.Reset, DialogButtonBox.RestoreDefaults]
        map[DialogButtonBox.HelpRole] = [DialogButtonBox.Help]
        map[DialogButtonBox.YesRole] = [DialogButtonBox.Yes, DialogButtonBox.YesToAll]
        map[DialogButtonBox.NoRole] = [DialogButtonBox.No, DialogButtonBox.NoToAll]
        return map
    }

    function standardButton(button: int): var {
        return buttonBox ? buttonBox.standardButton(button) : null
    }

    function additionalButton(key: string): var {
        for (const button of control.additionalButtonItems) {
            if (button.key === key)
                return button
        }
        return null
    }

    function getButtonByRole(role: int): var {
        const flags = control.roleMappedButtons[role]
        if (flags !== undefined) {
            for (const flag of flags) {
                if (flag !== DialogButtonBox.NoButton && (control.standardButtons & flag))
                    return control.standardButton(flag)
            }
            return null
        }
        for (const button of control.additionalButtonItems) {
            if (button.role === role)
                return button
        }
        return null
    }

    function recordOriginPos(mousePos: point) {
        control.originPos = Qt.point(control.x, control.y)
        control.mouseOriginPos = mousePos
    }

    function mouseMove(mousePos: point) {
        control.x = control.originPos.x + mousePos.x - control.mouseOriginPos.x
        control.y = control.originPos.y + mousePos.y - control.mouseOriginPos.y
    }

    function centreInOverlay() {
        control.x = (control.parent.width - control.width) / 2
        control.y = (control.parent.height - control.height) / 2
    }

    // Buttons and text settle after the opening: a modal dialog whose size
    // changes stays centred.
    function recentre() {
        if (control.modal && control.visible && control.parent && control.parent === control.T.Overlay.overlay)
            control.centreInOverlay()
    }

    function placeContents() {
        if (!control.contents || !mainContent)
            return
        control.contents.parent = mainContent
        mainContent.implicitWidth = control.contents.width
    }

    function rebuildAdditionalButtons() {
        if (!buttonBox)
            return
        for (const button of control.additionalButtonItems) {
            buttonBox.removeItem(button)
            button.destroy()
        }
        const made = []
        for (const spec of control.additionalButtons || []) {
            const button = additionalButtonComponent.createObject(null, {
                key: spec.key, text: spec.label, role: spec.role, palette: control.palette
            })
            buttonBox.addItem(button)
            made.push(button)
        }
        control.additionalButtonItems = made
    }

    function iconSource(type: string): string {
        switch (type.toLowerCase()) {
        case "warning":
            return "qrc:/Quilvane/Control/images/caution2.svg"
        case "info":
            return "qrc:/Quilvane/Control/images/info.svg"
        case "question":
            return "qrc:/Quilvane/Control/images/question.svg"
        case "question_orange":
            return "qrc:/Quilvane/Control/images/question_orange.svg"
        }
        return ""
    }

    leftPadding: 10
    topPadding: 10
    // A popup stops following its implicit width once it has been laid out
    // for opening; buttons and text that settle later must still widen it.
    width: implicitWidth
    contentWidth: control.contents
                  ? Math.max(control.contents.width,
                             Math.min(Math.max(titleRow ? titleRow.implicitWidth : 0,
                                               buttonBox ? buttonBox.implicitWidth : 0),
                                      control.maximumContentWidth))
                    + 2 * control.contentPadding
                  : 320
    contentHeight: control.contents && header && buttonBox
                   ? control.contents.height + header.height + 1 + buttonBox.height + 4 * control.contentPadding
                     + 2 * control.layoutSpacing + 24
                   : 240

    onContentsChanged: control.placeContents()
    onAdditionalButtonsChanged: control.rebuildAdditionalButtons()
    Component.onCompleted: {
        control.placeContents()
        control.rebuildAdditionalButtons()
    }

    onVisibleChanged: {
        if (!control.visible || control.buttonFocusByRole === DialogButtonBox.NoRole)
            return
        const button = control.getButtonByRole(control.buttonFocusByRole)
        if (button)
            button.forceActiveFocus()
    }

    onAboutToShow: {
        if (!control.modal)
            return
        const overlay = T.Overlay.overlay
        if (!overlay)
            return
        control.parent = overlay
        control.centreInOverlay()
    }
    onWidthChanged: control.recentre()
    onHeightChanged: control.recentre()

    Component {
        id: additionalButtonComponent

        KxButton {
            property string key: ""
            property int role: DialogButtonBox.InvalidRole

            implicitHeight: 28
            DialogButtonBox.buttonRole: role
        }
    }

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 200
        }
    }

    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: 200
        }
    }

    background: KxShadow {
        implicitWidth: 0
        implicitHeight: 0
        cornerRadius: 3
        shadowWidth: 20
        visible: control.shadowEnabled
    }

    contentItem: Rectangle {
        id: contentRoot

        objectName: "contentRoot"
        radius: 5
        clip: true
        border.width: 1
        border.color: "gray"
        color: control.palette.window

        MouseArea {
            id: mouseArea

            objectName: "mouseArea"
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton
            onPressed: (mouse) => {
                control.recordOriginPos(mouseArea.mapToGlobal(mouse.x, mouse.y))
                contentRoot.forceActiveFocus()
            }
            onPositionChanged: (mouse) => {
                if (mouseArea.pressed)
                    control.mouseMove(mouseArea.mapToGlobal(mouse.x, mouse.y))
            }
        }

        Item {
            anchors.fill: parent
            anchors.margins: control.contentPadding

            ColumnLayout {
                anchors.fill: parent
                spacing: control.layoutSpacing

                RowLayout {
                    id: titleRow

                    Layout.fillWidth: true

                    Image {
                        objectName: "icon"
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        sourceSize: Qt.size(32, 32)
                        source: control.iconSource(control.iconType)
                        visible: control.iconType !== ""
                    }

                    KxLabel {
                        id: header

                        objectName: "header"
                        Layout.alignment: Qt.AlignVCenter
                        Layout.fillWidth: true
                        palette: control.palette
                        text: control.title
                        font.bold: true
                        color: control.palette.text
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                    }
                }

                Rectangle {
                    objectName: "headerSepalator"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: "gray"
                    visible: control.headerSepalatorVisible
                }

                Item {
                    id: mainContent

                    objectName: "mainContent"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }

                DialogButtonBox {
                    id: buttonBox

                    objectName: "buttonBox"
                    Layout.fillWidth: true
                    padding: 0
                    spacing: 5
                    alignment: control.buttonAlignment
                    standardButtons: control.standardButtons
                    background: Item {}
                    delegate: KxButton {
                        implicitHeight: 28
                        palette: control.palette
                    }
                    onAccepted: control.accepted()
                    onRejected: control.rejected()
                    onApplied: control.applied()
                    onDiscarded: control.discarded()
                    onHelpRequested: control.helpRequested()
                    onReset: control.reset()
                    onClicked: (button) => control.clicked(button)
                }
            }
        }
    }
}
