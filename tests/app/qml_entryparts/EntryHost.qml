import QtQuick
import Main

// The part of the entry editor that hosts the trigger list: a field before
// it, a scrolling flickable it fits itself into, and the registration with
// the trigger editor manager the entry editor makes.
Item {
    id: host

    property alias editor: editor
    property alias flick: flick
    property alias outsideField: outside

    width: 360
    height: 460

    TextInput {
        id: outside

        objectName: "outside"
        width: 100
        height: 20
        text: "outside"
    }

    Flickable {
        id: flick

        y: 30
        width: host.width
        height: host.height - 30
        contentWidth: flick.width
        contentHeight: 2000
        clip: true

        KxTriggerEditor {
            id: editor

            y: 40
            width: flick.width - 10
            flickable: flick
        }
    }

    Component.onCompleted: trgManager.registerItem(editor)
}
