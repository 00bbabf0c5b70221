import QtQuick
import Quilvane.Control
import WoptCommon

// The context menu of the trigger list: every item mirrors one action of the
// window's trigger editor manager, so texts and enabled states come from
// there and triggering an item triggers the manager's action.
KxMenu {
    id: root

    // The menu's action of type `t`, or null. The tool buttons of the list
    // take their actions from here.
    function getAction(t) {
        for (let i = 0; i < root.count; ++i) {
            const action = root.actionAt(i)
            if (action && action.actionType === t)
                return action
        }
        return null
    }

    handler: typeof trgManager === "undefined" ? null : trgManager
    // The manager acts only while the focus is in the list's box or in this
    // menu, and none of its commands opens a dialog.
    runsCommandsAfterClosing: false

    KxAction {
        handler: root.handler
        actionType: MenuDefs.Act_Edit
    }
    KxAction {
        handler: root.handler
        actionType: MenuDefs.Act_Add
    }
    KxAction {
        handler: root.handler
        actionType: MenuDefs.Act_Remove
    }
    KxSepalator {}
    KxAction {
        handler: root.handler
        actionType: MenuDefs.Act_MoveUp
    }
    KxAction {
        handler: root.handler
        actionType: MenuDefs.Act_MoveDown
    }
    KxAction {
        handler: root.handler
        actionType: MenuDefs.Act_MoveToTop
    }
    KxAction {
        handler: root.handler
        actionType: MenuDefs.Act_MoveToBottom
    }
    KxSepalator {}
    KxAction {
        handler: root.handler
        actionType: MenuDefs.Act_SelectAll
    }
    KxAction {
        handler: root.handler
        actionType: MenuDefs.Act_DeselectAll
    }
}
