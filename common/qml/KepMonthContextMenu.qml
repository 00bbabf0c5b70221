import QtQuick
import QtQuick.Controls
import Quilvane.Control
import WoptCommon

// The month side view's menu: the window's undo and redo, clipboard,
// delete and selection actions, each entry mirroring its native action
// (text, shortcut, enabled state, effect). No entry decides anything itself.
KxMenu {
    id: menu

    // A document made outside a main window (the module's own checks) has
    // no handler, and its entries then mirror nothing.
    handler: typeof menuHandler === "undefined" ? null : menuHandler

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
    KxMenuSepalator {}
    KxAction {
        handler: menu.handler
        actionType: MenuDefs.Act_Remove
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
