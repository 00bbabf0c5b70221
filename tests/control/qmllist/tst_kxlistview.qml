import QtQuick
import QtTest
import Quilvane.Control
import KxTest

// The framed list: selection by click, control-click, shift-click, Space and
// press-and-hold through the model, drag reordering, "No Data", keys and Tab.
Item {
    id: root

    width: 400
    height: 400

    TestCase {
        id: testCase

        name: "KxListView"
        when: windowShown

        Component {
            id: viewComponent

            Item {
                property alias view: view
                property alias before: before
                property alias after: after

                anchors.fill: parent

                KxButtonForFocus {
                    id: before
                }

                KxListView {
                    id: view

                    y: 40
                    width: 200
                    height: 300
                    KeyNavigation.tab: after
                    KeyNavigation.backtab: before
                }

                KxButtonForFocus {
                    id: after

                    y: 360
                }
            }
        }

        component KxButtonForFocus: Rectangle {
            width: 40
            height: 20
            activeFocusOnTab: true
        }

        Component {
            id: nativeModel

            NameListModel {
                names: ["A", "B", "C", "D", "E", "F", "G", "H"]
            }
        }

        Component {
            id: documentModel

            KxListModel {}
        }

        SignalSpy {
            id: contextSpy

            signalName: "requestContextMenu"
        }

        SignalSpy {
            id: doubleClickSpy

            signalName: "itemDoubleClicked"
        }

        function makeView(modelComponent) {
            const holder = createTemporaryObject(viewComponent, root)
            verify(holder)
            if (modelComponent)
                holder.view.model = createTemporaryObject(modelComponent, testCase)
            contextSpy.target = holder.view
            contextSpy.clear()
            doubleClickSpy.target = holder.view
            doubleClickSpy.clear()
            waitForRendering(holder.view)
            return holder
        }

        function listOf(view) {
            return findChild(view, "list")
        }

        function row(view, index) {
            const item = listOf(view).itemAtIndex(index)
            verify(item, "row " + index)
            return item
        }

        function selected(model) {
            let rows = []
            for (let i = 0; i < model.count; ++i) {
                if (model.isSelected ? model.isSelected(i) : model.get(i).selected)
                    rows.push(i)
            }
            return rows
        }

        function test_withoutModel() {
            const holder = makeView(null)
            const list = listOf(holder.view)
            verify(findChild(holder.view, "noData").visible)
            compare(list.lastSelectedIndex(), -1)
            mouseClick(holder.view, 50, 50)
            list.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(list.lastSelectedIndex(), -1)
        }

        function test_clicks() {
            const holder = makeView(nativeModel)
            const view = holder.view
            const model = view.model
            mouseClick(row(view, 3))
            compare(selected(model), [3])
            compare(view.currentIndex, 3)
            mouseClick(row(view, 6), 10, 10, Qt.LeftButton, Qt.ShiftModifier)
            compare(selected(model), [3, 4, 5, 6])
            compare(view.currentIndex, 3)
            mouseClick(row(view, 4), 10, 10, Qt.LeftButton, Qt.ControlModifier)
            compare(selected(model), [3, 5, 6])
            compare(view.currentIndex, 3)
            mouseClick(row(view, 1), 10, 10, Qt.LeftButton, Qt.ControlModifier)
            compare(selected(model), [1, 3, 5, 6])
            compare(view.currentIndex, 1)
        }

        function test_controlClickOnTheOnlySelectedRow() {
            const holder = makeView(nativeModel)
            const view = holder.view
            mouseClick(row(view, 2))
            view.currentIndex = 5
            mouseClick(row(view, 2), 10, 10, Qt.LeftButton, Qt.ControlModifier)
            compare(selected(view.model), [])
            compare(view.currentIndex, 5)
        }

        function test_rightClickAsksForTheMenuOnly() {
            const holder = makeView(nativeModel)
            const view = holder.view
            mouseClick(row(view, 1))
            mouseClick(row(view, 4), 10, 10, Qt.RightButton)
            compare(contextSpy.count, 1)
            compare(selected(view.model), [1])
            mouseClick(view, 100, 280, Qt.RightButton)
            compare(contextSpy.count, 2)
        }

        function test_doubleClick() {
            const holder = makeView(nativeModel)
            const view = holder.view
            mouseClick(row(view, 1))
            mouseDoubleClickSequence(row(view, 5))
            compare(selected(view.model), [5])
            compare(doubleClickSpy.count, 1)
            compare(doubleClickSpy.signalArguments[0][0], 5)
        }

        function test_space_data() {
            const plain = Qt.NoModifier
            const control = Qt.ControlModifier
            return [
                { tag: "native, plain", model: nativeModel, clicks: [[1, plain]], modifiers: plain, selected: [4] },
                { tag: "native, control adds", model: nativeModel, clicks: [[1, plain]], modifiers: control, selected: [1, 4] },
                { tag: "native, control removes", model: nativeModel, clicks: [[1, plain], [4, control]], modifiers: control, selected: [1] },
                { tag: "native, shift", model: nativeModel, clicks: [[1, plain]], modifiers: Qt.ShiftModifier, selected: [1, 2, 3, 4] },
                // The document has no isSelected: control-Space always adds.
                { tag: "document, control", model: documentModel, clicks: [[1, plain], [4, control]], modifiers: control, selected: [1, 4] },
            ]
        }

        function test_space(data) {
            const holder = makeView(data.model)
            const view = holder.view
            for (const click of data.clicks)
                mouseClick(row(view, click[0]), 10, 10, Qt.LeftButton, click[1])
            view.currentIndex = 4
            listOf(view).forceActiveFocus()
            keyClick(Qt.Key_Space, data.modifiers)
            compare(selected(view.model), data.selected)
        }

        function test_dragReportsOneMove() {
            const holder = makeView(nativeModel)
            const view = holder.view
            const model = view.model
            const list = listOf(view)
            const held = row(view, 1)
            const start = held.mapToItem(list, 20, 12)
            mousePress(list, start.x, start.y)
            wait(Qt.styleHints.mousePressAndHoldInterval + 200)
            verify(held.held)
            compare(selected(model), [1])
            verify(!list.interactive)
            // Down over rows 2 and 3, slowly enough for each to take the drag.
            for (let dy = 0; dy <= 2 * 24 + 4; dy += 2) {
                mouseMove(list, start.x, start.y + dy)
                wait(10)
            }
            tryCompare(model, "moves", ["1>2", "2>3"])
            mouseRelease(list, start.x, start.y + 2 * 24 + 4)
            compare(model.names, ["A", "C", "D", "B", "E", "F", "G", "H"])
            compare(held.y, 24 * 3)
            compare(model.itemsMovedCount, 1)
            verify(list.interactive)
        }

        function test_tabLeavesTheList() {
            const holder = makeView(nativeModel)
            const list = listOf(holder.view)
            list.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(holder.after.activeFocus)
            list.forceActiveFocus()
            keyClick(Qt.Key_Backtab)
            verify(holder.before.activeFocus)
        }

        function test_keysReachTheUserFirst_data() {
            return [
                { tag: "accepted", accept: true, current: 3 },
                { tag: "not accepted", accept: false, current: 2 },
            ]
        }

        function test_keysReachTheUserFirst(data) {
            const holder = makeView(nativeModel)
            const view = holder.view
            let keys = []
            view.keyPressed.connect(event => {
                keys.push(event.key)
                event.accepted = data.accept
            })
            view.currentIndex = 3
            listOf(view).forceActiveFocus()
            keyClick(Qt.Key_Up)
            compare(keys, [Qt.Key_Up])
            compare(view.currentIndex, data.current)
            compare(selected(view.model), [])
        }

        function test_looks() {
            const holder = makeView(nativeModel)
            const view = holder.view
            verify(!findChild(row(view, 0), "upperArrow").visible)
            verify(findChild(row(view, 0), "lowerArrow").visible)
            verify(findChild(row(view, 7), "upperArrow").visible)
            verify(!findChild(row(view, 7), "lowerArrow").visible)
            // The drag arrows point straight up and down: one turn in all.
            const up = findChild(row(view, 3), "upperArrow")
            const down = findChild(row(view, 3), "lowerArrow")
            compare((up.rotation + findChild(up, "shape").rotation) % 360, up.toUpper)
            compare((down.rotation + findChild(down, "shape").rotation) % 360, down.toLower)
            listOf(view).forceActiveFocus()
            tryCompare(view.border, "width", 2)
            tryCompare(view.border, "color", view.palette.accent)
        }
    }
}
