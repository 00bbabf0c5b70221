import QtQuick
import QtQuick.Controls.Basic

// A content document as the program's find window is one: a text field
// filling the content area, reading a context property set by its creator.
Item {
    objectName: "content"
    anchors.fill: parent

    property string seenTitle: window ? window.title : ""
    property string seenSearcher: typeof searcher !== "undefined" ? searcher : ""

    TextField {
        objectName: "field"
        anchors.left: parent.left
        anchors.right: parent.right
    }
}
