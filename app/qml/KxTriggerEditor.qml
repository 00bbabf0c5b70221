import QtQuick
import QtQuick.Controls
import Quilvane.Control
import WoptCommon

// The "Trigger List" box of the entry editor: the trigger programs of the
// edited entry with tool buttons, a context menu and keys to add, edit,
// delete, reorder and select them. The rows and the selection are the
// window's trigger editor manager's; every command goes to the manager,
// which writes each change into the entry at once. One program's
// properties are edited in a trigger property editor that this box opens.
Rectangle {
    id: root

    property var palette: KxPalette {}
    // The host's scrolling flickable: the list grows down to its visible
    // bottom and scrolls inside itself beyond that.
    property var flickable: null
    property var masterControl: null
    property var manager: typeof trgManager === "undefined" ? null : trgManager
    property var model: root.manager ? root.manager.model : null
    readonly property bool listViewScrolling: listView.scrolling
    property real listViewHeight: listView.implicitHeight
    property int listViewModelCount: root.getListViewModelCount()
    property bool updatingHeight: false
    // The open property editor, null while none is open.
    property var openEditor: null

    readonly property int rowHeight: 24
    readonly property real emptyListHeight: 32
    // The tool buttons keep to one row: beside the title where the title,
    // the gap and the buttons fit into the box's width, else all of them
    // under the title. A longer title (Japanese) would otherwise push the
    // last button alone onto a row of its own.
    readonly property real toolButtonsGap: 12
    readonly property real toolButtonsWidth: {
        let width = 0
        const buttons = toolButtons.children
        for (let i = 0; i < buttons.length; ++i)
            width += buttons[i].implicitWidth
        return width
    }
    readonly property bool toolButtonsBelowTitle: title.implicitWidth + root.toolButtonsGap
                                                  + root.toolButtonsWidth > root.width

    function getListViewModelCount() {
        const model = root.model
        if (!model)
            return 0
        if (model.length !== undefined)
            return model.length
        if (model.count !== undefined)
            return model.count
        if (typeof model.rowCount === "function")
            return model.rowCount()
        return 0
    }

    // Fits the list into the visible part of the host: all its rows when
    // they fit above the visible bottom, else down to that bottom. With 32 px
    // or less left the height stays as it was.
    function updateHeight() {
        if (!root.flickable || root.updatingHeight)
            return
        root.updatingHeight = true
        const visibleBottom = root.flickable.height + root.flickable.contentY
        // The list's top in the flickable's content; the box's own y and the
        // list's y when the box lies at the content's origin.
        const content = root.flickable.contentItem
        const listTop = content ? root.mapToItem(content, 0, listView.y).y : root.y + listView.y
        const diff = visibleBottom - listTop
        const rows = root.getListViewModelCount()
        if (rows === 0) {
            listView.implicitHeight = root.emptyListHeight
            root.listViewHeight = root.emptyListHeight
        } else {
            const all = rows * root.rowHeight + 10
            let height = root.listViewHeight
            if (diff > root.emptyListHeight)
                height = Math.min(diff, all)
            listView.implicitHeight = height
            root.listViewHeight = height
        }
        root.updatingHeight = false
    }

    function openInfoEditor(info, index) {
        const editor = infoEditor.createObject(root)
        if (!editor)
            return
        editor.info = info
        editor.index = index
        editor.closed.connect(function () {
            // A box closed while the list itself goes away has nobody to
            // hand its record to.
            if (root)
                root.infoEditorClosed(editor)
        })
        root.openEditor = editor
        editor.open()
        root.enabled = false
    }

    function infoEditorClosed(editor) {
        if (root.manager)
            root.manager.setModifiedInfo(editor.info, editor.index)
        editor.info = null
        if (root.openEditor === editor)
            root.openEditor = null
        root.enabled = true
        editor.destroy()
    }

    // The modifiers the user holds, without the keypad flag that some
    // systems add to arrow keys.
    function heldModifiers(event) {
        return event.modifiers & (Qt.ShiftModifier | Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)
    }

    function keyPressed(event) {
        const manager = root.manager
        if (!manager)
            return
        const held = root.heldModifiers(event)
        const ctrlOnly = held === Qt.ControlModifier
        const ctrlShift = (held & (Qt.ControlModifier | Qt.ShiftModifier)) === (Qt.ControlModifier | Qt.ShiftModifier)
        const key = event.key
        if (key === Qt.Key_N && ctrlOnly)
            manager.insertNew()
        else if (key === Qt.Key_Return && ctrlOnly)
            manager.openTriggerInfoEditor(false)
        else if (key === Qt.Key_Delete)
            manager.remove()
        else if (key === Qt.Key_A && ctrlOnly)
            manager.selectAll()
        else if (key === Qt.Key_A && ctrlShift)
            manager.deselectAll()
        else if (key === Qt.Key_Up && ctrlOnly)
            manager.moveUp()
        else if (key === Qt.Key_Down && ctrlOnly)
            manager.moveDown()
        else if (key === Qt.Key_Up && ctrlShift)
            manager.moveToTop()
        else if (key === Qt.Key_Down && ctrlShift)
            manager.moveToBottom()
        else
            return
        event.accepted = true
    }

    implicitWidth: 280
    implicitHeight: toolButtons.y + toolButtons.height + listView.anchors.topMargin + root.listViewHeight
    color: "transparent"
    KeyNavigation.tab: null
    KeyNavigation.backtab: null

    onListViewModelCountChanged: root.updateHeight()
    // Focus given to the box, by Tab from the host's previous field for
    // instance, goes on to the list.
    onFocusChanged: {
        if (root.focus)
            listView.forceActiveFocus()
    }

    Connections {
        target: root.flickable
        ignoreUnknownSignals: true

        function onContentYChanged() {
            root.updateHeight()
        }

        function onHeightChanged() {
            root.updateHeight()
        }
    }

    Connections {
        target: root.manager
        ignoreUnknownSignals: true

        function onCountChanged(count) {
            root.updateHeight()
        }

        function onTriggerInfoEditorOpenRequested(info, index) {
            root.openInfoEditor(info, index)
        }
    }

    Connections {
        target: root.model
        ignoreUnknownSignals: true

        function onCurrentIndexChangeRequested(index) {
            listView.currentIndex = index
        }
    }

    KxLabel {
        id: title

        objectName: "title"
        anchors.left: parent.left
        anchors.top: parent.top
        text: qsTr("Trigger List")
        palette: root.palette
    }

    // One tool button per action of the context menu: the button shows the
    // icon alone and takes the action's text as its tool tip.
    component ActionButton: KxToolButton {
        id: button

        property int actionType: 0
        property bool ownCondition: true

        implicitWidth: 24
        implicitHeight: 24
        iconWidth: 14
        iconHeight: 14
        palette: root.palette
        action: {
            // Resolves once the menu's items exist.
            contextMenu.count
            return contextMenu.getAction(button.actionType)
        }
        toolTipText: button.action ? button.action.text : ""
        enabled: !!button.action && button.action.enabled && button.ownCondition
        onActionChanged: {
            if (button.action)
                button.text = ""
        }
    }

    Flow {
        id: toolButtons

        objectName: "toolButtons"
        anchors.left: root.toolButtonsBelowTitle ? title.left : title.right
        anchors.leftMargin: root.toolButtonsBelowTitle ? 0 : root.toolButtonsGap
        anchors.top: root.toolButtonsBelowTitle ? title.bottom : title.top
        anchors.topMargin: root.toolButtonsBelowTitle ? 4 : 0
        anchors.right: parent.right

        ActionButton {
            objectName: "selectAllButton"
            actionType: MenuDefs.Act_SelectAll
            icon.source: "qrc:/KxHoliday/images/select_all.svg"
        }
        ActionButton {
            objectName: "deselectAllButton"
            actionType: MenuDefs.Act_DeselectAll
            icon.source: "qrc:/KxHoliday/images/unselect_all.svg"
            ownCondition: !!root.model && root.model.selectionCount > 0
        }
        ActionButton {
            objectName: "editButton"
            actionType: MenuDefs.Act_Edit
            icon.source: "qrc:/images/edit_black.svg"
        }
        ActionButton {
            objectName: "addButton"
            actionType: MenuDefs.Act_Add
            icon.source: "qrc:/images/plus_black.svg"
        }
        ActionButton {
            objectName: "removeButton"
            actionType: MenuDefs.Act_Remove
            icon.source: "qrc:/images/minus_black.svg"
        }
        ActionButton {
            objectName: "moveUpButton"
            actionType: MenuDefs.Act_MoveUp
            icon.source: "qrc:/images/move_up.svg"
        }
        ActionButton {
            objectName: "moveDownButton"
            actionType: MenuDefs.Act_MoveDown
            icon.source: "qrc:/images/move_down.svg"
        }
        ActionButton {
            objectName: "moveToTopButton"
            actionType: MenuDefs.Act_MoveToTop
            icon.source: "qrc:/images/move_to_top.svg"
        }
        ActionButton {
            objectName: "moveToBottomButton"
            actionType: MenuDefs.Act_MoveToBottom
            icon.source: "qrc:/images/move_to_bottom.svg"
        }
    }

    KxListView {
        id: listView

        // The marker the entry editor's fields carry for the controller.
        property var itemControlType: root.masterControl ? root.masterControl.itemType : undefined

        objectName: "listView"
        anchors.top: toolButtons.bottom
        anchors.topMargin: 5
        anchors.left: title.left
        anchors.leftMargin: 5
        anchors.right: parent.right
        implicitHeight: 32
        height: root.listViewHeight
        palette: root.palette
        model: root.model
        noDataText: qsTr("No Triggers")
        KeyNavigation.tab: root.KeyNavigation.tab
        KeyNavigation.backtab: root.KeyNavigation.backtab

        onModelChanged: root.updateHeight()
        onKeyPressed: event => root.keyPressed(event)
        onItemDoubleClicked: index => {
            if (root.manager)
                root.manager.openTriggerInfoEditor(false)
        }
        onRequestContextMenu: contextMenu.popup()
    }

    KxTrEdMenu {
        id: contextMenu

        objectName: "contextMenu"
        palette: root.palette
        Component.onCompleted: {
            if (root.manager)
                root.manager.registerItem(contextMenu)
        }
    }

    Component {
        id: infoEditor

        KxTriggerInfoEditor {
            palette: root.palette
        }
    }
}
