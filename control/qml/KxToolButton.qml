import QtQuick
import Quilvane.Control

// The flat button of tool bars and title bars: no face, no shadow, an
// optional outline, and radio-like grouping. A radio-type button cannot be
// unchecked by a click, and any tool button that becomes checked unchecks
// the radio-type tool buttons beside it (the children of groupItem, or of
// its parent).
KxButton {
    id: control

    property real defaultPadding: control.text !== "" ? 6 : 0
    property bool frameEnabled: false
    property bool radioType: false
    property var groupItem: null
    property bool lastChecked: false
    property bool checkedChanging: false

    function uncheck() {
        control.checkedChanging = true
        control.lastChecked = false
        control.checked = false
        control.checkedChanging = false
    }

    function changeUncheckedOtherButtons(item) {
        const group = control.groupItem ? control.groupItem : (item ? item.parent : null)
        if (!group)
            return
        const children = group.children
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (child !== item && child instanceof KxToolButton && child.radioType)
                child.uncheck()
        }
    }

    function settleChecked() {
        if (control.checkedChanging)
            return
        control.checkedChanging = true
        if (control.radioType && control.lastChecked && !control.checked)
            control.checked = true
        control.lastChecked = control.checked
        if (control.checked)
            control.changeUncheckedOtherButtons(control)
        control.checkedChanging = false
    }

    color: "transparent"
    flat: true
    iconWidth: 16
    iconHeight: 16
    shadowEnabled: false
    cornerRadius: 3
    leftPadding: control.defaultPadding
    rightPadding: control.defaultPadding
    topPadding: control.defaultPadding
    bottomPadding: control.defaultPadding
    // Without a text the button is square and its content centred.
    implicitWidth: control.text === "" ? control.implicitHeight
                                       : control.contentRootImplicitWidth + control.leftPadding + control.rightPadding
    contentItemAnchors.centerIn: control.text === "" ? control : undefined

    onRadioTypeChanged: {
        if (control.radioType && !control.checkable)
            control.checkable = true
    }
    onLastCheckedChanged: control.pressedColorOverNormal = control.lastChecked
    onCheckedChanged: control.settleChecked()

    Component.onCompleted: {
        if (control.font.pointSize > 1)
            control.font.pointSize -= 1
        // Property values given at creation raise no change signals: a
        // button made radio-type or checked there settles here.
        if (control.radioType && !control.checkable)
            control.checkable = true
        if (control.checked)
            control.settleChecked()
    }

    Rectangle {
        objectName: "frame"
        anchors.fill: parent
        radius: control.cornerRadius
        color: "transparent"
        border.width: 1
        border.color: framePalette.frame
        visible: control.frameEnabled

        KxPalette {
            id: framePalette
        }
    }
}
