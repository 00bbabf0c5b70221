import QtQuick
import QtQuick.Controls.Basic
import Quilvane.Control

// Sample control: each click counts and writes the count to the sample
// singleton's text.
Button {
    id: root

    property var obj: ExObject
    property int counter: 0

    text: "Extra Control"
    onClicked: {
        root.counter += 1
        root.obj.text = "New Text %1".arg(root.counter)
    }
}
