import QtQuick

// A list model of `name` and `selected` rows with the selection functions of
// the native selectable list model, so a list can be filled and selected
// from QML alone. Rows outside the model are ignored, as natively.
ListModel {
    id: root

    // Rows in the order they became selected; the last is the anchor.
    property var selectionOrderIndexes: []

    function isRow(index) {
        return index >= 0 && index < root.count
    }

    function lastSelectedIndex() {
        const order = root.selectionOrderIndexes
        return order.length > 0 ? order[order.length - 1] : -1
    }

    function setSelection(index) {
        if (!root.isRow(index))
            return
        root.clearAllSelections()
        root.setProperty(index, "selected", true)
        root.selectionOrderIndexes = [index]
    }

    function changeSelectionRange(index) {
        if (root.count < 1)
            return
        if (root.selectionOrderIndexes.length === 0) {
            root.setSelection(index)
            return
        }
        const target = Math.max(0, Math.min(index, root.count - 1))
        const anchor = Math.max(0, Math.min(root.lastSelectedIndex(), root.count - 1))
        root.setSelection(anchor)
        const step = target >= anchor ? 1 : -1
        for (let row = anchor; row !== target + step; row += step)
            root.setProperty(row, "selected", true)
    }

    // The selection order stays as it was: the anchor survives a clear.
    function clearAllSelections() {
        for (let row = 0; row < root.count; ++row) {
            if (root.get(row).selected)
                root.setProperty(row, "selected", false)
        }
    }

    function addSelection(index) {
        if (!root.isRow(index))
            return
        root.setProperty(index, "selected", true)
        root.selectionOrderIndexes = root.selectionOrderIndexes.concat([index])
    }

    function removeSelection(index) {
        if (!root.isRow(index))
            return
        root.setProperty(index, "selected", false)
        const order = root.selectionOrderIndexes.slice()
        const at = order.indexOf(index)
        if (at >= 0)
            order.splice(at, 1)
        root.selectionOrderIndexes = order
    }

    Component.onCompleted: {
        if (root.count > 0)
            return
        for (let i = 0; i < 10; ++i)
            root.append({ name: "Data %1".arg(i), selected: false })
    }
}
