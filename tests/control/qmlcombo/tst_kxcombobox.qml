import QtQuick
import QtTest
import Quilvane.Control

// The combo box on a real X display: the list window laid over the face
// with the current row on it, clamped to the screen; keys, type-ahead,
// hovering, and every way the list closes.
Item {
    id: root

    width: 400
    height: 1024

    TestCase {
        id: testCase

        name: "KxComboBox"
        when: windowShown

        readonly property var tenRows: {
            let rows = []
            for (let i = 0; i < 10; ++i)
                rows.push({ displayName: "Row " + i, name: "r" + i })
            return rows
        }

        // Stands in for the engine's combo-box manager: the signals it relays
        // and the list window it holds.
        QtObject {
            id: fakeManager

            property var popupWindow: null
            property var registered: []

            signal windowTitleBarPressed()
            signal windowFocusOut()
            signal windowMoved(point oldPos, point pos)
            signal popupWindowLostFocus(var win)

            function registerWindowForItem(item) {
                fakeManager.registered = fakeManager.registered.concat([item])
            }
        }

        Component {
            id: boxComponent

            KxComboBox {
                mgr: fakeManager
                width: 160
            }
        }

        Component {
            id: managedBoxComponent

            KxComboBox {
                width: 160
            }
        }

        ListModel {
            id: searchingModel

            property var calls: []
            property int answer: -1
            property int defaultIndex: -1

            function getIndexStartsWith(text, from) {
                searchingModel.calls = searchingModel.calls.concat([text + "@" + from])
                return searchingModel.answer
            }

            ListElement { displayName: "Alpha"; name: "a" }
            ListElement { displayName: "Beta"; name: "b" }
            ListElement { displayName: "Gamma"; name: "g" }
        }

        function screenOf(item) {
            return item.Screen
        }

        // A box of `rows` whose face lies at global `faceY`.
        function makeBox(model, current, faceY) {
            const box = createTemporaryObject(boxComponent, root, { model: model, currentIndex: current })
            verify(box)
            const origin = root.mapToGlobal(0, 0)
            box.x = 40
            box.y = faceY - origin.y
            compare(box.mapToGlobal(0, 0).y, faceY)
            return box
        }

        function popupOf(box) {
            return findChild(box, "popupWindow")
        }

        function listOf(box) {
            return findChild(box, "listView")
        }

        function open(box) {
            mouseClick(box)
            const popup = testCase.popupOf(box)
            tryVerify(() => popup.visible)
            // The unfolding band has reached the whole frame.
            const clip = findChild(box, "clipFrame")
            const frame = findChild(box, "popupFrame")
            tryVerify(() => clip.y === box.shadowTop && clip.height === frame.height)
            return popup
        }

        function waitClosed(box) {
            const popup = testCase.popupOf(box)
            tryVerify(() => !popup.visible)
            compare(popup.opacity, 0)
            tryVerify(() => findChild(box, "face").activeFocus)
        }

        function rowRect(box, row) {
            const item = testCase.listOf(box).itemAtIndex(row)
            verify(item, "row " + row + " exists")
            const p = item.mapToGlobal(0, 0)
            return Qt.rect(p.x, p.y, item.width, item.height)
        }

        function listRect(box) {
            const list = testCase.listOf(box)
            const p = list.mapToGlobal(0, 0)
            return Qt.rect(p.x, p.y, list.width, list.height)
        }

        function test_placement_data() {
            const usableBottom = 1024 - 48
            return [
                { tag: "100 px from the top", faceY: 100, cut: 137 },
                { tag: "mid-screen", faceY: 496, cut: 0 },
                { tag: "20 px above the usable bottom", faceY: usableBottom - 20 - 32, cut: 0 },
            ]
        }

        function test_placement(data) {
            const box = makeBox(tenRows, 7, data.faceY)
            const popup = open(box)
            const face = box.mapToGlobal(0, 0)
            const row = rowRect(box, 7)
            compare(row.x, face.x)
            compare(row.y, face.y)
            compare(row.width, box.width)
            // Clamped into the screen less the 48 px strip at the bottom.
            const screen = screenOf(box)
            verify(popup.y >= screen.virtualY)
            verify(popup.y + popup.height <= screen.virtualY + screen.height - 48)
            compare(popup.x, face.x - 13)
            compare(popup.width, box.width + 28)
            compare(listOf(box).contentY, data.cut)
            compare(popup.y, data.cut > 0 ? screen.virtualY : face.y - 13 - 32 * 7)
            // The current row shows whole inside the list.
            const list = listRect(box)
            verify(row.y >= list.y && row.y + row.height <= list.y + list.height)
            box.closePopup()
            waitClosed(box)
        }

        // Below the usable area the window would get a negative height: it
        // keeps the current row whole and moves up instead.
        function test_faceBelowTheUsableArea_data() {
            return [
                { tag: "20 px above the screen's bottom, row 7", faceY: 1024 - 20 - 32, current: 7 },
                { tag: "at the screen's bottom, row 0", faceY: 1024 - 32, current: 0 },
                { tag: "no current row", faceY: 1024 - 32, current: -1 },
            ]
        }

        function test_faceBelowTheUsableArea(data) {
            const box = makeBox(tenRows, data.current, data.faceY)
            const popup = open(box)
            const screen = screenOf(box)
            verify(popup.height >= 32 + 28, "room for a row: " + popup.height)
            compare(popup.y + popup.height, screen.virtualY + screen.height - 48)
            const row = rowRect(box, Math.max(data.current, 0))
            const list = listRect(box)
            verify(row.y >= list.y && row.y + row.height <= list.y + list.height,
                   "row " + row.y + " inside list " + list.y + ".." + (list.y + list.height))
            box.closePopup()
            waitClosed(box)
        }

        function test_sizes_data() {
            return [
                { tag: "empty model", model: [], current: -1, height: 28, frame: 16, y: -13 + 32 },
                { tag: "no current row", model: tenRows, current: -1, height: 348, frame: 336, y: -13 + 32 },
                { tag: "first row", model: tenRows, current: 0, height: 348, frame: 336, y: -13 },
            ]
        }

        function test_sizes(data) {
            const box = makeBox(data.model, data.current, 300)
            const popup = open(box)
            compare(popup.height, data.height)
            compare(findChild(box, "popupFrame").height, data.frame)
            compare(popup.y, 300 + data.y)
            box.closePopup()
            waitClosed(box)
        }

        function test_keys_data() {
            return [
                { tag: "down twice and return", current: 2, keys: [Qt.Key_Down, Qt.Key_Down], accept: Qt.Key_Return, highlight: 4, result: 4 },
                { tag: "up at the first row", current: 0, keys: [Qt.Key_Up], accept: Qt.Key_Enter, highlight: 0, result: 0 },
                { tag: "down at the last row", current: 9, keys: [Qt.Key_Down], accept: Qt.Key_Space, highlight: 9, result: 9 },
                { tag: "left", current: 5, keys: [Qt.Key_Left], accept: Qt.Key_Return, highlight: 0, result: 0 },
                { tag: "right", current: 5, keys: [Qt.Key_Right], accept: Qt.Key_Return, highlight: 9, result: 9 },
                { tag: "escape keeps the row", current: 5, keys: [Qt.Key_Up], accept: Qt.Key_Escape, highlight: 4, result: 5 },
            ]
        }

        function test_keys(data) {
            const box = makeBox(tenRows, data.current, 300)
            open(box)
            const list = listOf(box)
            verify(findChild(box, "popupInnerItem").activeFocus)
            // Hovering pauses after every move key, also one that moved
            // nothing. Each key comes once the pause before has ended, so the
            // new one shows as a change however late the test looks.
            let paused = false
            const notePause = () => { if (!list.mouseEnabled) paused = true }
            list.mouseEnabledChanged.connect(notePause)
            for (const key of data.keys) {
                tryVerify(() => list.mouseEnabled, 1000)
                paused = false
                keyClick(key)
                verify(paused)
            }
            list.mouseEnabledChanged.disconnect(notePause)
            compare(list.currentIndex, data.highlight)
            compare(box.currentIndex, data.current)
            tryVerify(() => list.mouseEnabled, 1000)

            keyPress(data.accept)
            if (data.accept !== Qt.Key_Escape)
                verify(list.acceptKeyPressed)
            keyRelease(data.accept)
            verify(!list.acceptKeyPressed)
            compare(box.currentIndex, data.result)
            waitClosed(box)
        }

        function test_typeAheadInAnArray() {
            const names = ["apple", "Banana", "BEAM", "Cherry", "Bert", "Date", "bob"]
            const box = makeBox(names.map(n => ({ displayName: n, name: n })), 0, 300)
            open(box)
            const list = listOf(box)
            keyClick(Qt.Key_B)
            compare(list.currentIndex, 1)
            compare(list.keyPressedChars, "B")
            // Within 500 ms: "BE", searched after row 1. The B is stamped
            // afresh so that a slow machine's delay does not count.
            list.keyPressedTimeStamp = Date.now()
            keyClick(Qt.Key_E)
            compare(list.keyPressedChars, "BE")
            compare(list.currentIndex, 2)
            list.keyPressedTimeStamp = Date.now() - 600  // a pause starts a new buffer
            keyClick(Qt.Key_B)
            compare(list.keyPressedChars, "B")
            compare(list.currentIndex, 4)
            list.keyPressedTimeStamp = 0
            keyClick(Qt.Key_B)       // "bob" is lower case: wraps to "Banana"
            compare(list.currentIndex, 1)
            list.keyPressedTimeStamp = 0
            keyClick(Qt.Key_Z)       // no match: nothing moves
            compare(list.currentIndex, 1)
            compare(box.currentIndex, 0)
            keyClick(Qt.Key_Escape)
            waitClosed(box)
        }

        function test_typeAheadAsksTheModel() {
            searchingModel.calls = []
            searchingModel.answer = 2
            const box = makeBox(searchingModel, 0, 300)
            open(box)
            const list = listOf(box)
            keyClick(Qt.Key_G, Qt.ShiftModifier)
            list.keyPressedTimeStamp = Date.now()  // the 4 follows within 500 ms
            keyClick(Qt.Key_4)
            compare(searchingModel.calls, ["G@0", "G4@2"])
            compare(list.currentIndex, 2)
            searchingModel.answer = -1
            list.keyPressedTimeStamp = 0
            keyClick(Qt.Key_A)
            compare(list.currentIndex, 2)
            keyClick(Qt.Key_Escape)
            waitClosed(box)
        }

        function test_clickOnARow() {
            const box = makeBox(tenRows, 2, 300)
            open(box)
            const target = listOf(box).itemAtIndex(5)
            mouseClick(target)
            compare(box.currentIndex, 5)
            waitClosed(box)
        }

        function test_pressMoveOffAndRelease() {
            const box = makeBox(tenRows, 2, 300)
            open(box)
            const list = listOf(box)
            const pressed = list.itemAtIndex(3)
            mousePress(pressed, 10, 10)
            mouseMove(list.itemAtIndex(6), 10, 10)
            mouseRelease(list.itemAtIndex(6), 10, 10)
            compare(box.currentIndex, 3)
            waitClosed(box)
        }

        function test_hoverMovesTheHighlightExceptAfterKeys() {
            const box = makeBox(tenRows, 2, 300)
            open(box)
            const list = listOf(box)
            // After a key the pointer is ignored for a moment (a third of a
            // second). A loaded machine may let it pass before the move
            // arrives; only a move that found the pause still on shows that
            // it was ignored, so try until one does.
            let movedDuringThePause = false
            for (let attempt = 0; attempt < 5 && !movedDuringThePause; ++attempt) {
                tryVerify(() => list.mouseEnabled)
                mouseMove(list.itemAtIndex(4), 10, 10)
                compare(list.currentIndex, 4)
                keyClick(Qt.Key_Down)
                compare(list.currentIndex, 5)
                mouseMove(list.itemAtIndex(7), 10, 10)
                movedDuringThePause = !list.mouseEnabled
                if (movedDuringThePause)
                    compare(list.currentIndex, 5)
            }
            verify(movedDuringThePause)
            tryVerify(() => list.mouseEnabled)
            mouseMove(list.itemAtIndex(6), 10, 10)
            compare(list.currentIndex, 6)
            keyClick(Qt.Key_Escape)
            waitClosed(box)
        }

        function test_managerSignals() {
            const box = makeBox(tenRows, 2, 300)
            verify(fakeManager.registered.indexOf(box) >= 0)
            // What the manager names in the very step that shows or hides the
            // list, before the event loop runs (and before Qt 6.4 reports the
            // window's visible change from there).
            let namedWhenShown = "unset"
            let namedWhenHidden = "unset"
            const face = findChild(box, "face")
            const fade = findChild(box, "closingAnimation")
            const noteShown = () => { namedWhenShown = fakeManager.popupWindow }
            const noteHidden = () => { namedWhenHidden = fakeManager.popupWindow }
            face.popup.aboutToShow.connect(noteShown)
            fade.finished.connect(noteHidden)
            const popup = open(box)
            compare(namedWhenShown, popup)
            compare(fakeManager.popupWindow, popup)

            // A move of the box's window carries the list along.
            const x = popup.x
            const y = popup.y
            fakeManager.windowMoved(Qt.point(10, 10), Qt.point(25, 5))
            compare(popup.x, x + 15)
            compare(popup.y, y - 5)

            // A lost focus of some other list leaves this one open.
            fakeManager.popupWindowLostFocus(root.Window.window)
            wait(150)
            verify(popup.visible)
            fakeManager.popupWindowLostFocus(popup)
            waitClosed(box)
            compare(namedWhenHidden, null)
            compare(fakeManager.popupWindow, null)
            face.popup.aboutToShow.disconnect(noteShown)
            fade.finished.disconnect(noteHidden)
        }

        // The engine's own manager by default: the shown list window is
        // published to it and withdrawn when hidden.
        function test_engineManager() {
            const box = createTemporaryObject(managedBoxComponent, root, { x: 40, y: 300 })
            compare(box.mgr, CbManager)
            const popup = open(box)
            compare(CbManager.popupWindow, popup)
            box.closePopup()
            waitClosed(box)
            compare(CbManager.popupWindow, null)
        }

        function test_closingPaths_data() {
            return [
                { tag: "title bar", close: () => fakeManager.windowTitleBarPressed() },
                { tag: "focus out", close: () => fakeManager.windowFocusOut() },
                { tag: "press outside", close: () => mouseClick(root, 390, 900) },
                { tag: "escape press", close: () => keyPress(Qt.Key_Escape) },
            ]
        }

        function test_closingPaths(data) {
            const box = makeBox(tenRows, 2, 300)
            const other = makeBox(tenRows, 1, 600)
            open(box)
            data.close()
            compare(box.currentIndex, 2)
            waitClosed(box)
            keyRelease(Qt.Key_Escape)
            verify(!popupOf(other).visible)
        }

        // Opening again while the last closing still fades the list out.
        function test_reopenDuringTheFade() {
            const box = makeBox(tenRows, 2, 300)
            const popup = open(box)
            box.closePopup()
            verify(popup.visible)
            verify(!findChild(box, "focusPopup").visible)
            mouseClick(box)
            tryVerify(() => findChild(box, "focusPopup").opened)
            wait(250)
            verify(popup.visible)
            compare(popup.opacity, 1)
            keyClick(Qt.Key_Escape)
            waitClosed(box)
        }

        function test_autoResize() {
            const box = createTemporaryObject(boxComponent, root, { autoResize: true })
            const metrics = box.textMetrics
            const texts = ["a", "A much longer text than the others", "mid"]
            box.model = texts.map(t => ({ displayName: t, name: t }))
            metrics.text = texts[1]
            const padding = 8 + 12 + findChild(box, "face").spacing
            compare(box.width, Math.max(64 + padding, metrics.boundingRect.width + padding + 24))
            box.model = [{ displayName: "i", name: "i" }]
            compare(box.width, 64 + padding)
        }

        function test_defaultModelAndDot() {
            const box = createTemporaryObject(boxComponent, root)
            compare(box.modelCount(), 20)
            compare(box.currentIndex, 0)
            compare(box.currentValue, "0")
            const face = findChild(box, "face")
            compare(face.displayText, "0 item")
            box.currentIndex = 19
            compare(face.displayText, "19 item")

            const withDefault = createTemporaryObject(boxComponent, root, { model: searchingModel })
            verify(!findChild(withDefault, "defaultDot").visible)
            searchingModel.defaultIndex = 1
            withDefault.currentIndex = 1
            verify(findChild(withDefault, "defaultDot").visible)
            searchingModel.defaultIndex = -1
        }

        function test_modelCount_data() {
            return [
                { tag: "none", model: null, count: 0 },
                { tag: "array", model: [1, 2, 3], count: 3 },
                { tag: "count", model: { count: 4 }, count: 4 },
                { tag: "row count function", model: { rowCount: () => 5 }, count: 5 },
                { tag: "row count value", model: { rowCount: 6 }, count: 6 },
                { tag: "nothing known", model: {}, count: 0 },
            ]
        }

        function test_modelCount(data) {
            const box = createTemporaryObject(boxComponent, root)
            box.model = data.model
            compare(box.modelCount(), data.count)
        }

        function test_disabled() {
            const box = createTemporaryObject(boxComponent, root, { enabled: false })
            compare(box.opacity, 0.4)
        }
    }
}
