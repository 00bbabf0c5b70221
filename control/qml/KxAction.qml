import QtQuick
import QtQuick.Controls
import Quilvane.Control

// Mirrors one native action of the application, fetched by id from a
// handler (by default the window's context property menuHandler): its text,
// checkable and checked states, enabled state and shortcut text follow the
// native action, and activating this action activates the native one.
//
// The key itself stays with the native action. Registering the same key
// here as well would make the two shortcuts ambiguous, and an ambiguous
// shortcut activates neither; menus show shortcutString instead.
Action {
    id: control

    readonly property bool isMac: Qt.platform.os === "osx" || Qt.platform.os === "macos"
    property var handler: typeof menuHandler === "undefined" ? undefined : menuHandler
    property int actionType: 0
    property var baseAction: {
        const handler = control.handler
        if (handler && typeof handler.getAction === "function")
            return handler.getAction(control.actionType)
        return null
    }
    property string shortcutString: {
        if (!control.baseAction)
            return ""
        let text = FpManager.shortcutText(control.baseAction.shortcut)
        if (control.isMac)
            text = text.replace("\u2318", "Ctrl+").replace("\u21E7", "Shift+").replace("\u2303", "Meta+")
        return text
    }

    // The native action's checked state follows this one's. An activation
    // reaches the native action as its own trigger below, which toggles it
    // once; writing the new state at once as well would toggle it twice
    // more on the way, and its listeners act on every toggle.
    function pushChecked() {
        const action = control.baseAction
        if (action && action.checkable && action.checked !== control.checked)
            action.setChecked(control.checked)
    }

    text: control.baseAction ? control.baseAction.text : ""
    checkable: control.baseAction ? control.baseAction.checkable : false
    checked: control.baseAction ? control.baseAction.checked : false
    enabled: control.baseAction ? control.baseAction.enabled : true

    onCheckedChanged: {
        if (control.baseAction && control.baseAction.checked !== control.checked)
            Qt.callLater(control.pushChecked)
    }
    onTriggered: source => {
        const action = control.baseAction
        if (!action)
            return
        if (action.checkable) {
            if (action.checked !== control.checked)
                action.trigger()
            return
        }
        // Chosen from a menu, the command runs right after that menu has
        // closed: a menu closes only once its item's handler has returned,
        // and a modal dialog the command opens would otherwise have the menu
        // drawn behind it (KxMenu.runsCommandsAfterClosing). A toggle stays
        // synchronous, so that its own trigger comes before pushChecked()
        // above.
        if (source && source.menu && source.menu.runsCommandsAfterClosing !== false)
            Qt.callLater(() => action.trigger())
        else
            action.trigger()
    }
}
