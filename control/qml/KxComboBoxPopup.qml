pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic

// A plain list popup: the rows of `model` (an array, a list model or a native
// model; `textRole` names the text of object rows), the current row
// highlighted, a click or Return choosing a row. The combo box itself shows
// its list in a window of its own; this popup serves places that only need a
// list over the current window.
Popup {
    id: root

    property var model
    property string textRole
    property int currentIndex: -1
    // Rows shown before the list scrolls.
    property int visibleRows: 8

    signal activated(int index)

    function choose(index: int) {
        if (index < 0 || index >= list.count)
            return
        root.currentIndex = index
        root.activated(index)
        root.close()
    }

    padding: 1
    implicitWidth: 160
    implicitHeight: Math.min(list.contentHeight, list.rowHeight * visibleRows) + topPadding + bottomPadding
    focus: true

    contentItem: ListView {
        id: list

        property real rowHeight: 28

        clip: true
        focus: true
        model: root.model
        currentIndex: root.currentIndex
        boundsBehavior: Flickable.StopAtBounds
        highlightMoveDuration: 0
        ScrollIndicator.vertical: ScrollIndicator {}

        Keys.onReturnPressed: root.choose(currentIndex)
        Keys.onEnterPressed: root.choose(currentIndex)

        delegate: ItemDelegate {
            id: row

            required property int index
            required property var modelData
            required property var model

            width: ListView.view.width
            height: list.rowHeight
            highlighted: ListView.isCurrentItem
            text: root.textRole === ""
                  ? String(row.modelData)
                  : String(Array.isArray(root.model) ? row.modelData[root.textRole]
                                                     : row.model[root.textRole])
            onClicked: root.choose(index)
        }
    }
}
