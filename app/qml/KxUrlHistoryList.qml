import QtQuick
import QtQuick.Controls
import Quilvane.Control

// The drop-down of recently used data folders beside the entry editor's
// folder field. It shows the window's folder history and, on a click, makes
// the chosen folder the edited entry's data folder as one undoable change.
//
// The host declares it inside its content rectangle and provides, by these
// names: `urlHistoryModel`, `historyButton`, `mainContentRect`, `rootItem`
// (the window's content, the bounds the list keeps to) and `timeInfo`.
Popup {
    id: root

    property double listItemHeight: 28
    property bool darkTheme: false
    // The host's folder field: part of the width, and the folder marked on
    // showing.
    property var urlTextField: null
    property var palette: KxPalette {}

    function model() {
        return typeof urlHistoryModel === "undefined" ? null : urlHistoryModel
    }

    function hostItem(name) {
        if (name === "historyButton")
            return typeof historyButton === "undefined" ? null : historyButton
        if (name === "mainContentRect")
            return typeof mainContentRect === "undefined" ? null : mainContentRect
        if (name === "rootItem")
            return typeof rootItem === "undefined" ? null : rootItem
        return null
    }

    function editedEntry() {
        return typeof timeInfo === "undefined" ? null : timeInfo
    }

    // Fits the list to its rows and puts it left of the history button, its
    // right edge 10 px past the button's left edge, kept inside the window.
    function place() {
        const model = root.model()
        let height = root.listItemHeight * (model ? model.rowCount() : 0) + 24
        root.height = height
        const button = root.hostItem("historyButton")
        const content = root.hostItem("mainContentRect")
        if (!button || !content)
            return
        const buttonCorner = button.mapToGlobal(0, 0)
        const local = content.mapFromGlobal(buttonCorner.x, buttonCorner.y)
        const point = content.mapToGlobal(local.x - (root.width - 10), local.y)
        let x = point.x
        let y = point.y
        const windowItem = root.hostItem("rootItem")
        if (windowItem) {
            const corner = windowItem.mapToGlobal(0, 0)
            const bottom = corner.y + windowItem.height
            if (y + height > bottom)
                y = bottom - height
            if (y < corner.y) {
                y = corner.y
                if (height > windowItem.height)
                    root.height = windowItem.height
            }
            if (x < corner.x)
                x = corner.x
        }
        const placed = content.mapFromGlobal(x, y)
        root.x = placed.x
        root.y = placed.y
    }

    function choose(index, path) {
        const model = root.model()
        if (model) {
            model.clearSelections()
            model.select(index)
        }
        root.close()
        const entry = root.editedEntry()
        if (entry)
            entry.changeUrlWithUndo(path)
    }

    width: (root.urlTextField ? root.urlTextField.width : 0)
           + (root.hostItem("historyButton") ? root.hostItem("historyButton").width : 0) + 20
    height: 300
    padding: 0
    modal: true
    dim: false
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

    onAboutToShow: {
        root.place()
        const model = root.model()
        if (model && root.urlTextField)
            model.selectItem(root.urlTextField.text)
    }

    background: KxShadow {
        shadowColor: root.palette.shadow
        shadowWidth: root.palette.isDarkTheme ? 7 : 10
        cornerRadius: 5
    }

    // The colour table only.
    KxCalendarBase {
        id: colours

        visible: false
        width: 0
        height: 0
        darkTheme: root.darkTheme
    }

    Rectangle {
        id: content

        objectName: "content"
        anchors.fill: parent
        anchors.topMargin: 5
        anchors.leftMargin: 6
        anchors.rightMargin: 7
        anchors.bottomMargin: 8
        color: colours.backgroundColor
        radius: 5

        ListView {
            id: list

            objectName: "list"
            anchors.fill: parent
            anchors.margins: 5
            clip: true
            model: root.model()

            delegate: Rectangle {
                id: row

                required property int index
                required property string name
                required property string nativePath
                property bool pressed: false

                width: ListView.view ? ListView.view.width : 0
                height: root.listItemHeight
                radius: 4
                color: row.pressed ? root.palette.pressed : (hover.hovered ? root.palette.hovered : "transparent")

                Behavior on color {
                    ColorAnimation {
                        duration: 50
                    }
                }

                KxLabel {
                    id: label

                    objectName: "label"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    leftPadding: 12
                    rightPadding: 12
                    text: row.nativePath
                    elide: Text.ElideMiddle
                    palette: root.palette
                }

                // The whole path of a row too narrow for it, above the row.
                HoverHandler {
                    id: hover

                    onHoveredChanged: {
                        if (hover.hovered && label.truncated)
                            toolTip.show(row.nativePath)
                        else
                            toolTip.close()
                    }
                }

                KxToolTip {
                    id: toolTip

                    objectName: "toolTip"
                    y: -toolTip.height
                    delay: 500
                    palette: root.palette
                }

                MouseArea {
                    anchors.fill: parent
                    onPressed: row.pressed = true
                    onReleased: row.pressed = false
                    onCanceled: row.pressed = false
                    onClicked: root.choose(row.index, row.name)
                }
            }
        }
    }
}
