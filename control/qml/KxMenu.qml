pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quilvane.Control

// The library's pop-up menu: two aligned columns (label and shortcut) whose
// widths come from the widest label and the widest shortcut among the
// items, a rounded frame over a soft shadow, and short fades.
//
// Menus in popup windows of their own need Popup.popupType, which Qt 6.8
// brings and Qt 6.4 lacks (assigning it fails the whole document). Here a
// menu stays inside its window's scene, where the base Menu keeps it within
// the window (margins 0). The window corrections below go through
// KxMenuManager, which acts only on windows that belong to a menu alone.
Menu {
    id: control

    // The one switch for menus in windows of their own: on a Qt that has
    // Popup.popupType, set it true and pass popupType on to the base Menu.
    readonly property bool menusInOwnWindows: false
    // Popup.Item and Popup.Window of later Qt versions. A user's
    // "popupType: Popup.Item" reads undefined on Qt 6.4, which counts as
    // not a window of its own.
    readonly property int popupItemType: 1
    readonly property int popupWindowType: 2
    property var popupType: control.menusInOwnWindows ? control.popupWindowType : control.popupItemType

    property var palette: KxSystemColors.palette
    property bool isDarkTheme: control.palette.isDarkTheme
    property bool hasCheckableItem: control.itemsCheckableEnabled()
    property bool hasIconItem: control.itemsHaveIcon()
    property var handler: null
    // Whether a KxAction chosen here runs its command right after the menu
    // has closed (so a dialog it opens has no menu behind it) rather than
    // while the menu still holds the focus.
    property bool runsCommandsAfterClosing: true
    property bool isSubMenu: false
    property var hoveredItem: null
    property real labelWidthExtend: 16
    property real labelWidthExtendHasShortCut: 16
    property real shotcutWidthExtend: 12
    property real menuHeightExtend: 20
    property real menuHeightExtendSubMenu: 24
    property real menuHeight: {
        let height = 0
        for (let i = 0; i < control.count; ++i) {
            const item = control.itemAt(i)
            if (item)
                height += item.implicitHeight
        }
        return height
    }
    property real menuWidth: {
        let labelWidth = 10
        let shortcutWidth = 0
        let itemPadding = 0
        for (let i = 0; i < control.count; ++i) {
            const item = control.itemAt(i)
            if (!item || item.text === undefined || item.text === "")
                continue
            if (item.labelWidth !== undefined)
                labelWidth = Math.max(labelWidth, item.labelWidth)
            if (item.shortcutWidth !== undefined)
                shortcutWidth = Math.max(shortcutWidth, item.shortcutWidth)
            itemPadding = Math.max(itemPadding, item.padding)
        }
        if (shortcutWidth > 0) {
            shortcutWidth += control.shotcutWidthExtend
            labelWidth += control.labelWidthExtendHasShortCut
        } else {
            labelWidth += control.labelWidthExtend
        }
        control.adjustItemWidth(labelWidth, shortcutWidth)
        return labelWidth + shortcutWidth + 2 * control.padding + 2 * itemPadding
    }

    function adjustItemWidth(labelWidth: real, shortcutWidth: real) {
        for (let i = 0; i < control.count; ++i) {
            const item = control.itemAt(i)
            if (item && typeof item.adjustWidth === "function")
                item.adjustWidth(labelWidth, shortcutWidth)
        }
    }

    function itemsCheckableEnabled(): bool {
        for (let i = 0; i < control.count; ++i) {
            const item = control.itemAt(i)
            if (item && item.checkable === true)
                return true
        }
        return false
    }

    function itemsHaveIcon(): bool {
        for (let i = 0; i < control.count; ++i) {
            const item = control.itemAt(i)
            if (item && item.hasIcon === true)
                return true
        }
        return false
    }

    function detectSubMenu() {
        if (!control.isSubMenu && control.parent && String(control.parent).startsWith("KxMenuItem_"))
            control.isSubMenu = true
    }

    // Each menu as it opens, once it shows whole (and where), the item the
    // pointer enters (KxMenuItem.qml) and once it has gone, for the tests
    // that drive the real program
    // (QT_LOGGING_RULES="kx.control.menu.debug=true").
    readonly property LoggingCategory menuLog: LoggingCategory {
        name: "kx.control.menu"
        defaultLogLevel: LoggingCategory.Info
    }

    leftPadding: 11
    rightPadding: 12
    topPadding: 11
    bottomPadding: 12

    // A submenu learns its item when its parent menu places it, which may
    // come after completion.
    Component.onCompleted: control.detectSubMenu()
    onParentChanged: control.detectSubMenu()

    // The list of the base Menu takes an added or removed item in at its
    // next layout, and a highlight set before that (the pointer, a key)
    // makes it catch up in the middle of following the menu's current
    // index, which moves that index again: Qt reports a binding loop and
    // the highlight can land on another item. The list takes the change in
    // at once.
    onCountChanged: {
        const list = control.contentItem
        if (list && typeof list.forceLayout === "function")
            list.forceLayout()
    }
    onAboutToShow: console.debug(control.menuLog, "opens", JSON.stringify(control.title))
    // With its top left corner on the screen: where a context menu lands
    // depends on the pointer and the screen's edges.
    onOpened: {
        const at = control.background ? control.background.mapToGlobal(0, 0) : Qt.point(control.x, control.y)
        console.debug(control.menuLog, "opened", JSON.stringify(control.title), "at",
                      Math.round(at.x) + "," + Math.round(at.y))
    }
    onClosed: console.debug(control.menuLog, "closed", JSON.stringify(control.title))
    onVisibleChanged: {
        if (!control.visible)
            return
        if (control.isSubMenu)
            KxMenuManager.raiseWindow(control)
        if (control.popupType === control.popupWindowType)
            KxMenuManager.adjustMenuSize(control, Qt.size(control.menuWidth + 12, control.menuHeight
                                                          + (control.isSubMenu ? control.menuHeightExtendSubMenu
                                                                               : control.menuHeightExtend)))
    }

    delegate: KxMenuItem {
        id: delegateItem

        // A KxAction registers no key of its own (its native action keeps
        // the key) and offers its shortcut as text.
        shortcut: {
            const action = delegateItem.action
            if (!action)
                return null
            return action.shortcutString !== undefined ? action.shortcutString : action.shortcut
        }
        parentMenuHasCheckable: control.hasCheckableItem
        parentMenuHasIcon: control.hasIconItem
    }

    background: Item {
        implicitHeight: 32
        implicitWidth: control.menuWidth + 11

        KxShadow {
            id: popupShadow

            objectName: "popupShadow"
            anchors.fill: parent
            cornerRadius: 3
            shadowWidth: control.isDarkTheme ? 9 : 12
            opacity: 0
        }

        Rectangle {
            id: popupFrame

            objectName: "popupFrame"
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.leftMargin: 5
            anchors.rightMargin: 6
            anchors.bottomMargin: 7
            clip: true
            color: KxColor.setAlpha(control.palette.menuBase, 1.0)
            radius: 6
            border.width: 1
            border.color: control.palette.frame
        }
    }

    enter: Transition {
        SequentialAnimation {
            NumberAnimation {
                property: "opacity"
                from: 0
                to: 1
                duration: 50
            }
            NumberAnimation {
                target: popupShadow
                property: "opacity"
                from: 0
                to: 1
                duration: 50
            }
        }
    }

    exit: Transition {
        SequentialAnimation {
            NumberAnimation {
                target: popupShadow
                property: "opacity"
                from: 1
                to: 0
                duration: 50
            }
            NumberAnimation {
                property: "opacity"
                from: 1
                to: 0
                duration: 50
            }
        }
    }
}
