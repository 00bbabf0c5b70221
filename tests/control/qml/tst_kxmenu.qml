import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Quilvane.Control

// Menus and their items: the two aligned columns, the mnemonic marking of
// labels, item sizes, the hover protocol of submenus, and a menu kept
// inside its window whose window the menu manager leaves alone.
Item {
    id: root

    width: 500
    height: 400

    TextMetrics {
        id: metrics
    }

    function advance(text, font) {
        metrics.font = font
        metrics.text = text
        return metrics.advanceWidth
    }

    Component {
        id: menuComponent

        KxMenu {}
    }

    Component {
        id: actionComponent

        Action {}
    }

    Component {
        id: itemComponent

        KxMenuItem {}
    }

    Component {
        id: separatorComponent

        KxMenuSepalator {}
    }

    Component {
        id: cascadeComponent

        KxMenu {
            property alias firstSub: firstSub
            property alias secondSub: secondSub

            KxMenu {
                id: firstSub

                title: "First"

                Action { text: "One" }
            }
            KxMenu {
                id: secondSub

                title: "Second"

                Action { text: "Two" }
            }
            Action { text: "Plain" }

            readonly property var first: itemAt(0)
            readonly property var second: itemAt(1)
        }
    }

    Component {
        id: barComponent

        KxMenuBar {
            width: 300

            KxMenu {
                title: "&File"

                Action { text: "&Open" }
            }
        }
    }

    TestCase {
        id: testCase

        name: "KxMenu"
        when: windowShown

        function makeMenu(entries) {
            const menu = createTemporaryObject(menuComponent, root)
            for (const entry of entries) {
                if (entry === "separator") {
                    menu.addItem(separatorComponent.createObject(null))
                    continue
                }
                menu.addAction(actionComponent.createObject(menu, entry))
            }
            return menu
        }

        function test_emptyMenu() {
            const menu = makeMenu([])
            compare(menu.menuHeight, 0)
            compare(menu.menuWidth, 26 + 2 * menu.padding)
            compare([menu.leftPadding, menu.rightPadding, menu.topPadding, menu.bottomPadding], [11, 12, 11, 12])
            compare(menu.background.implicitWidth, menu.menuWidth + 11)
        }

        function test_columnWidths_data() {
            return [
                { tag: "labels only", entries: [{ text: "Open" }, { text: "Save a copy" }], shortcut: false, icon: false },
                { tag: "one shortcut", entries: [{ text: "Open" }, { text: "Save a copy", shortcut: "Ctrl+Shift+S" }],
                  shortcut: true, icon: false },
                { tag: "standard key shortcut", entries: [{ text: "Undo", shortcut: StandardKey.Undo }, { text: "Long label here" }],
                  shortcut: true, icon: false },
                { tag: "icon", entries: [{ text: "Open", "icon.source": "qrc:/Quilvane/Control/images/info.svg" },
                                         { text: "Save" }], shortcut: false, icon: true },
                { tag: "checkable", entries: [{ text: "Grid", checkable: true }, { text: "Save" }], shortcut: false, icon: true },
                { tag: "separator and empty text", entries: [{ text: "Open" }, "separator", { text: "" }],
                  shortcut: false, icon: false },
            ]
        }

        function test_columnWidths(data) {
            const menu = makeMenu(data.entries)
            let label = 10
            let shortcut = 0
            const textItems = []
            let height = 0
            for (let i = 0; i < menu.count; ++i) {
                const item = menu.itemAt(i)
                height += item.implicitHeight
                if (!item.text)
                    continue
                textItems.push(item)
                const labelText = findChild(item, "labelText")
                // Every label starts 18 px in once one item has a check mark or an icon.
                compare(labelText.leftPadding, data.icon ? 18 : 5)
                label = Math.max(label, advance(item.replaceText(item.text), item.font) + labelText.leftPadding)
                const shortcutText = findChild(item, "shortcutText").text
                shortcut = Math.max(shortcut, shortcutText === "" ? 0 : advance(shortcutText, item.font))
            }
            compare(menu.menuHeight, height)
            verify(shortcut > 0 === data.shortcut)
            label += 16
            if (shortcut > 0)
                shortcut += 12
            fuzzyCompare(menu.menuWidth, label + shortcut + 2 * menu.padding + 2 * textItems[0].padding, 1e-6)
            // The columns line up: every item got the same two widths.
            for (const item of textItems) {
                fuzzyCompare(findChild(item, "labelText").width, label, 1e-6)
                fuzzyCompare(findChild(item, "shortcutText").width, shortcut, 1e-6)
                fuzzyCompare(findChild(item, "shortcutText").x, label, 1e-6)
            }
        }

        function test_columnsFollowChanges() {
            const menu = makeMenu([{ text: "Open" }])
            const before = menu.menuWidth
            const action = actionComponent.createObject(menu, { text: "A much longer label than before" })
            menu.addAction(action)
            verify(menu.menuWidth > before)
            const wide = menu.menuWidth
            action.shortcut = "Ctrl+L"
            verify(menu.menuWidth > wide)
            compare(findChild(menu.itemAt(0), "shortcutText").width, findChild(menu.itemAt(1), "shortcutText").width)
            menu.removeAction(action)
            fuzzyCompare(menu.menuWidth, before, 1e-6)
        }

        function test_mnemonic_data() {
            return [
                { tag: "first letter", text: "&File", marked: "<u>F</u>ile", visible: "File" },
                { tag: "inner letter", text: "Cu&t", marked: "Cu<u>t</u>", visible: "Cut" },
                { tag: "doubled ampersand", text: "Save && Close", marked: "Save &amp; Close", visible: "Save & Close" },
                { tag: "doubled before the mnemonic", text: "R&&D &Notes", marked: "R&amp;D <u>N</u>otes",
                  visible: "R&D Notes" },
                { tag: "doubled after the mnemonic", text: "&Q && A", marked: "<u>Q</u> &amp; A", visible: "Q & A" },
                { tag: "only doubled", text: "&&&&", marked: "&amp;&amp;", visible: "&&" },
                { tag: "second ampersand shown", text: "&Tom & Jerry", marked: "<u>T</u>om &amp; Jerry", visible: "Tom & Jerry" },
                { tag: "last character", text: "Fish&", marked: "Fish&amp;", visible: "Fish&" },
                { tag: "no ampersand", text: "Plain", marked: "Plain", visible: "Plain" },
                { tag: "data with ampersand", text: "R&D.lvkep", marked: "R<u>D</u>.lvkep", visible: "RD.lvkep" },
                { tag: "data with doubled ampersand", text: "R&&D.lvkep", marked: "R&amp;D.lvkep", visible: "R&D.lvkep" },
                { tag: "data with markup", text: "a<b>.lvkep", marked: "a&lt;b&gt;.lvkep", visible: "a<b>.lvkep" },
                { tag: "markup after the mnemonic", text: "&Open <i>x</i>", marked: "<u>O</u>pen &lt;i&gt;x&lt;/i&gt;",
                  visible: "Open <i>x</i>" },
                { tag: "entity text", text: "&lt;", marked: "<u>l</u>t;", visible: "lt;" },
            ]
        }

        function test_mnemonic(data) {
            const item = createTemporaryObject(itemComponent, root, { text: data.text })
            compare(item.replaceText(data.text), data.marked)
            const labelText = findChild(item, "labelText")
            compare(labelText.text, data.marked)
            // What shows is the visible text in the item's font: nothing
            // taken as markup, nothing lost.
            // (Kerning across the underlined letter moves it a little.)
            fuzzyCompare(labelText.contentWidth, advance(data.visible, item.font), 3)
            // The label is measured with its markup.
            fuzzyCompare(item.labelWidth, advance(data.marked, item.font) + labelText.leftPadding, 1e-6)
        }

        function test_itemSizes_data() {
            return [
                { tag: "narrow plain", text: "A", checkable: false, width: 120 },
                { tag: "narrow checkable", text: "A", checkable: true, width: 140 },
            ]
        }

        function test_itemSizes(data) {
            const item = createTemporaryObject(itemComponent, root, { text: data.text, checkable: data.checkable })
            compare(item.implicitWidth, data.width)
            compare(item.implicitHeight, 32)
            item.adjustWidth(200, 40)
            compare(item.implicitWidth, data.checkable ? 260 : 240)
            compare(item.shortcutWidth, 0)
        }

        function test_disabledItemLooksFaded() {
            const item = createTemporaryObject(itemComponent, root, { text: "Off", enabled: false, checkable: true })
            compare(item.contentItem.opacity, 0.3)
            compare(item.background.opacity, 0.3)
            compare(item.indicator.opacity, 0.3)
        }

        function test_submenusOpenOnHover() {
            const menu = createTemporaryObject(cascadeComponent, root)
            menu.popup(20, 20)
            tryCompare(menu, "opened", true)
            verify(menu.firstSub.isSubMenu)
            compare(menu.firstSub.overlap, 15)
            verify(!menu.isSubMenu)

            const first = menu.first
            const second = menu.second
            mouseMove(first, first.width / 2, first.height / 2)
            tryCompare(menu.firstSub, "visible", true, 100)
            compare(menu.hoveredItem, first)
            verify(first.customHighlight)
            // The submenu sits beside its item, not at the pointer.
            verify(menu.firstSub.x > menu.x + first.width / 2)

            mouseMove(second, second.width / 2, second.height / 2)
            tryCompare(menu.secondSub, "visible", true, 100)
            // The first submenu starts closing at once and is gone after its fade.
            verify(!menu.firstSub.opened)
            tryCompare(menu.firstSub, "visible", false)
            verify(!first.customHighlight)
            compare(menu.hoveredItem, second)

            // Leaving for a place outside every item keeps the submenu open
            // and its item highlighted.
            mouseMove(root, 490, 390)
            wait(50)
            verify(menu.secondSub.visible)
            verify(second.customHighlight)
            menu.close()
        }


        // The Window menu's entries go 200 ms after it closed, also when it
        // has opened again meanwhile: items leave (or come into) an open
        // menu, and the pointer or a key may move the highlight in the same
        // pass of the event loop. The highlight lands on the item asked for,
        // with no binding loop on the list's current index.
        function test_highlightRightAfterItemsChange_data() {
            return [
                { tag: "removed before the highlight", highlighted: 5, target: 0, replace: false },
                { tag: "removed under the highlight", highlighted: 3, target: 1, replace: false },
                { tag: "highlight moves down", highlighted: 4, target: 5, replace: false },
                { tag: "entries replaced", highlighted: 5, target: 1, replace: true },
            ]
        }

        function test_highlightRightAfterItemsChange(data) {
            failOnWarning(/Binding loop/)
            const menu = makeMenu([{ text: "Minimise" }, { text: "Full Screen" }, "separator",
                                   { text: "a.lvkep" }, { text: "b.lvkep" }, { text: "c.lvkep" }, { text: "d.lvkep" }])
            const entries = [menu.actionAt(3), menu.actionAt(4), menu.actionAt(5), menu.actionAt(6)]
            menu.popup(20, 20)
            tryCompare(menu, "opened", true)
            menu.currentIndex = data.highlighted
            compare(menu.contentItem.currentIndex, data.highlighted)

            if (data.replace) {
                for (const entry of entries)
                    menu.removeAction(entry)
                for (const name of ["e.lvkep", "f.lvkep", "g.lvkep"])
                    menu.addAction(actionComponent.createObject(menu, { text: name }))
            } else {
                menu.removeAction(entries[0])
            }
            menu.currentIndex = data.target
            compare(menu.currentIndex, data.target)
            compare(menu.contentItem.currentIndex, data.target)
            verify(menu.itemAt(data.target).highlighted)
            menu.close()
            tryCompare(menu, "visible", false)
        }

        function test_menuStaysInItsWindow() {
            const menu = makeMenu([{ text: "Open" }, { text: "Save" }, { text: "Close" }])
            const window = root.Window.window
            const size = Qt.size(window.width, window.height)
            menu.popup(root.width - 5, root.height - 5)
            tryCompare(menu, "opened", true)
            verify(menu.x >= 0 && menu.x + menu.width <= root.width, menu.x)
            verify(menu.y >= 0 && menu.y + menu.height <= root.height, menu.y)
            // Inside its window's scene a menu never resizes that window.
            compare(Qt.size(window.width, window.height), size)
            compare(KxMenuManager.getMenuWindow(menu), window)
            KxMenuManager.adjustMenuSize(menu, Qt.size(2000, 2000))
            compare(Qt.size(window.width, window.height), size)
            menu.close()
            tryCompare(menu, "visible", false)
            // The window handed out stays the application's: collecting
            // garbage must not delete it.
            gc()
            wait(0)
            compare(root.Window.window, window)
        }

        function test_menuBar() {
            const bar = createTemporaryObject(barComponent, root)
            compare(bar.contentHeight, 25)
            const entry = bar.itemAt(0)
            const label = findChild(entry, "entryLabel")
            compare(label.text, "<u>F</u>ile")
            fuzzyCompare(entry.implicitWidth, advance("File", entry.font) + 24, 1e-6)
            compare([bar.menuAt(0).topInset, bar.menuAt(0).topPadding], [-3, 5])
            // Also for a menu added later.
            const later = createTemporaryObject(menuComponent, root, { title: "&Edit" })
            bar.addMenu(later)
            compare([later.topInset, later.topPadding], [-3, 5])
            compare(findChild(bar.itemAt(1), "entryLabel").text, "<u>E</u>dit")
        }

        // A menu closed with Escape while the pointer rests on its title
        // leaves the bar as if no menu had opened, also when the key comes
        // in the same pass of the event loop as the click that opened it (a
        // busy machine hands them over together).
        function test_escapeLeavesOpenMenuMode_data() {
            return [{ tag: "onceOpen", wait: true }, { tag: "withTheClick", wait: false }]
        }

        function test_escapeLeavesOpenMenuMode(data) {
            const bar = createTemporaryObject(barComponent, root)
            // Added later, as the window's menus are.
            const edit = createTemporaryObject(menuComponent, root, { title: "&Edit" })
            edit.addAction(actionComponent.createObject(edit, { text: "&Undo" }))
            bar.addMenu(edit)
            const file = bar.menuAt(0)
            const fileEntry = bar.itemAt(0)
            const editEntry = bar.itemAt(1)
            waitForRendering(bar)
            mouseMove(fileEntry)
            tryVerify(() => fileEntry.hovered)
            mouseClick(fileEntry)
            verify(file.visible)
            if (data.wait)
                tryCompare(file, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(file, "visible", false)
            wait(20)
            mouseMove(editEntry)
            tryVerify(() => editEntry.highlighted)
            wait(20)
            verify(!edit.visible, "passing over another title opened its menu")
            mouseClick(editEntry)
            tryCompare(edit, "opened", true)
            edit.close()
            tryCompare(edit, "visible", false)
        }
    }
}
