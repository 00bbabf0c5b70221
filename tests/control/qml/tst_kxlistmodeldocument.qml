import QtQuick
import QtTest
import Quilvane.Control

// The QML selectable list model: the selection functions of the native
// model over `name` and `selected` rows.
TestCase {
    id: testCase

    name: "KxListModelDocument"

    Component {
        id: modelComponent

        KxListModel {}
    }

    function selectedRows(model) {
        let rows = []
        for (let i = 0; i < model.count; ++i) {
            if (model.get(i).selected)
                rows.push(i)
        }
        return rows
    }

    function test_tenSampleRows() {
        const model = createTemporaryObject(modelComponent, testCase)
        compare(model.count, 10)
        compare(model.get(0).name, "Data 0")
        compare(model.get(9).name, "Data 9")
        compare(selectedRows(model), [])
        compare(model.lastSelectedIndex(), -1)
    }

    function test_selection_data() {
        return [
            { tag: "set", steps: [["set", 2], ["set", 5]], selected: [5], order: [5] },
            { tag: "add", steps: [["set", 2], ["add", 5]], selected: [2, 5], order: [2, 5] },
            { tag: "range down", steps: [["set", 2], ["range", 4]], selected: [2, 3, 4], order: [2] },
            { tag: "range up from the anchor", steps: [["set", 2], ["add", 6], ["range", 4]], selected: [4, 5, 6], order: [6] },
            { tag: "range past the end", steps: [["set", 7], ["range", 40]], selected: [7, 8, 9], order: [7] },
            { tag: "range without anchor", steps: [["range", 3]], selected: [3], order: [3] },
            { tag: "remove first occurrence", steps: [["add", 4], ["add", 4], ["remove", 4]], selected: [], order: [4] },
            { tag: "clear keeps the order", steps: [["set", 1], ["add", 3], ["clear"]], selected: [], order: [1, 3] },
            { tag: "rows outside", steps: [["set", 1], ["set", 10], ["add", -1], ["remove", 12]], selected: [1], order: [1] },
        ]
    }

    function test_selection(data) {
        const model = createTemporaryObject(modelComponent, testCase)
        for (const step of data.steps) {
            switch (step[0]) {
            case "set": model.setSelection(step[1]); break
            case "add": model.addSelection(step[1]); break
            case "remove": model.removeSelection(step[1]); break
            case "range": model.changeSelectionRange(step[1]); break
            case "clear": model.clearAllSelections(); break
            }
        }
        compare(selectedRows(model), data.selected)
        compare(model.selectionOrderIndexes, data.order)
    }
}
