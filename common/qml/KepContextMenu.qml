import QtQuick
import QtQuick.Controls
import Quilvane.Control
import WoptCommon

// The menu of the main pane and the side panel: the window's entry, edit,
// navigation, undo, clipboard and selection actions, each entry mirroring
// its native action (text, shortcut, enabled state, effect). No entry
// decides anything itself.
KxMenu {
    id: menu

    // A document made outside a main window (the module's own checks) has
    // no handler, and its entries then mirror nothing.
    handler: typeof menuHandler === "undefined" ? null : menuHandler

    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_EditTimeSchedule
    }
    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_AddTimeSchedule
    }
    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_AddTrigger
    }
    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_Remove
    }
    KxMenuSepalator {}
    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_MoveToSelectedTime
    }
    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_MoveToFocusedDate
    }
    KxMenuSepalator {}
    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_ShowEffectiveSchedule
    }
    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_ReturnToOriginalSchedule
    }
    KxMenuSepalator {}
    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_Undo
    }
    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_Redo
    }
    KxMenuSepalator {}
    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_Cut
    }
    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_Copy
    }
    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_Paste
    }
    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_PasteAsIs
    }
    KxMenuSepalator {}
    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_SelectAll
    }
    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_DeselectAll
    }
}
