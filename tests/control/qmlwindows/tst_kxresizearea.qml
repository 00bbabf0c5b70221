import QtQuick
import QtTest
import Quilvane.Control

// Resize areas: where each edge's strip lies, what a drag of it does to the
// controlled item within its limits, and the cursor each one shows.
Item {
    id: root

    width: 600
    height: 500

    Component {
        id: boxComponent

        Item {
            property real minimumWidth: 100
            property real minimumHeight: 80
            property real maximumWidth: 300
            property real maximumHeight: 250

            x: 200
            y: 150
            width: 200
            height: 150
        }
    }

    Component {
        id: plainComponent

        Item {
            x: 200
            y: 150
            width: 200
            height: 150
        }
    }

    Component {
        id: areaComponent

        KxResizeArea {}
    }

    Component {
        id: allEdgesComponent

        KxResizeAllEdgeArea {}
    }

    TestCase {
        name: "KxResizeArea"
        when: windowShown

        function areaFor(box, edge) {
            return createTemporaryObject(areaComponent, box, { edge: edge, controlItem: box })
        }

        // A drag from the middle of the area by (dx, dy) in steps, in the
        // coordinates of the fixed root item.
        function drag(area, dx, dy) {
            const start = area.mapToItem(root, area.width / 2, area.height / 2)
            mousePress(root, start.x, start.y)
            for (let step = 1; step <= 4; ++step)
                mouseMove(root, start.x + dx * step / 4, start.y + dy * step / 4, -1, Qt.LeftButton)
            mouseRelease(root, start.x + dx, start.y + dy)
        }

        function test_placement_data() {
            return [
                { tag: "top", edge: 1, rect: Qt.rect(0, 0, 200, 4) },
                { tag: "bottom", edge: 2, rect: Qt.rect(0, 146, 200, 4) },
                { tag: "left", edge: 4, rect: Qt.rect(0, 0, 4, 150) },
                { tag: "right", edge: 8, rect: Qt.rect(196, 0, 4, 150) },
                { tag: "top right", edge: 9, rect: Qt.rect(196, 0, 4, 4) },
                { tag: "bottom right", edge: 10, rect: Qt.rect(196, 146, 4, 4) },
                { tag: "top left", edge: 5, rect: Qt.rect(0, 0, 4, 4) },
                { tag: "bottom left", edge: 6, rect: Qt.rect(0, 146, 4, 4) },
                { tag: "none", edge: 0, rect: Qt.rect(0, 0, 4, 4) },
            ]
        }

        function test_placement(data) {
            const box = createTemporaryObject(boxComponent, root)
            const area = areaFor(box, data.edge)
            compare(Qt.rect(area.x, area.y, area.width, area.height), data.rect)
        }

        function test_drag_data() {
            return [
                { tag: "right out", edge: 8, dx: 50, dy: 0, rect: Qt.rect(200, 150, 250, 150) },
                { tag: "left out", edge: 4, dx: -50, dy: 0, rect: Qt.rect(150, 150, 250, 150) },
                { tag: "bottom out", edge: 2, dx: 0, dy: 40, rect: Qt.rect(200, 150, 200, 190) },
                { tag: "top out", edge: 1, dx: 0, dy: -40, rect: Qt.rect(200, 110, 200, 190) },
                { tag: "bottom left", edge: 6, dx: -30, dy: 20, rect: Qt.rect(170, 150, 230, 170) },
                { tag: "top left", edge: 5, dx: -30, dy: -20, rect: Qt.rect(170, 130, 230, 170) },
                { tag: "top right", edge: 9, dx: 30, dy: -20, rect: Qt.rect(200, 130, 230, 170) },
                { tag: "bottom right", edge: 10, dx: 30, dy: 20, rect: Qt.rect(200, 150, 230, 170) },
                // Right and bottom clamp to the limits.
                { tag: "right in past the minimum", edge: 8, dx: -150, dy: 0, rect: Qt.rect(200, 150, 100, 150) },
                { tag: "right out past the maximum", edge: 8, dx: 160, dy: 0, rect: Qt.rect(200, 150, 300, 150) },
                { tag: "bottom out past the maximum", edge: 2, dx: 0, dy: 160, rect: Qt.rect(200, 150, 200, 250) },
                // Left and top refuse a size outside them: the last accepted step stays.
                { tag: "left in past the minimum", edge: 4, dx: 160, dy: 0, rect: Qt.rect(280, 150, 120, 150) },
                { tag: "top in past the minimum", edge: 1, dx: 0, dy: 100, rect: Qt.rect(200, 200, 200, 100) },
                { tag: "left out past the maximum", edge: 4, dx: -160, dy: 0, rect: Qt.rect(120, 150, 280, 150) },
                { tag: "no edge", edge: 0, dx: 40, dy: 40, rect: Qt.rect(200, 150, 200, 150) },
            ]
        }

        function test_drag(data) {
            const box = createTemporaryObject(boxComponent, root)
            drag(areaFor(box, data.edge), data.dx, data.dy)
            compare(Qt.rect(box.x, box.y, box.width, box.height), data.rect)
        }

        function test_itemWithoutLimits() {
            const box = createTemporaryObject(plainComponent, root)
            const right = areaFor(box, 8)
            compare([right.minimumWidth, right.maximumWidth], [0, Number.MAX_VALUE])
            drag(right, -250, 0)
            compare(box.width, 0)
            const other = createTemporaryObject(plainComponent, root)
            drag(areaFor(other, 2), 0, 150)
            compare(other.height, 300)
        }

        function test_limitsFollowTheItem() {
            const box = createTemporaryObject(boxComponent, root)
            const area = areaFor(box, 8)
            box.maximumWidth = 220
            compare(area.maximumWidth, 220)
            drag(area, 100, 0)
            compare(box.width, 220)
            // Below its minimum, a right edge jumps to it at the first step.
            box.width = 50
            drag(area, 1, 0)
            compare(box.width, 100)
        }

        function test_cursor_data() {
            return [
                { tag: "left", edge: 4, shape: Qt.SizeHorCursor },
                { tag: "right", edge: 8, shape: Qt.SizeHorCursor },
                { tag: "top", edge: 1, shape: Qt.SizeVerCursor },
                { tag: "bottom", edge: 2, shape: Qt.SizeVerCursor },
                { tag: "bottom right", edge: 10, shape: Qt.SizeFDiagCursor },
                { tag: "top left", edge: 5, shape: Qt.SizeFDiagCursor },
                { tag: "bottom left", edge: 6, shape: Qt.SizeBDiagCursor },
                { tag: "top right", edge: 9, shape: Qt.SizeBDiagCursor },
                { tag: "none", edge: 0, shape: Qt.ArrowCursor },
                { tag: "3 matches no row", edge: 3, shape: Qt.ArrowCursor },
            ]
        }

        function test_cursor(data) {
            const box = createTemporaryObject(boxComponent, root)
            const area = areaFor(box, data.edge)
            compare(area.cursorShapeOf(data.edge), data.shape)
        }

        function test_allEdges_data() {
            return [
                { tag: "top-left corner", x: 1, y: 1, rect: Qt.rect(180, 130, 220, 170) },
                { tag: "bottom-right corner", x: 198, y: 148, rect: Qt.rect(200, 150, 220, 170) },
                { tag: "left side", x: 1, y: 70, rect: Qt.rect(180, 150, 220, 150) },
                { tag: "top side", x: 100, y: 1, rect: Qt.rect(200, 130, 200, 170) },
                { tag: "inside", x: 100, y: 70, rect: Qt.rect(200, 150, 200, 150) },
            ]
        }

        function test_allEdges(data) {
            const box = createTemporaryObject(boxComponent, root)
            createTemporaryObject(allEdgesComponent, box, { controlItem: box })
            const start = box.mapToItem(root, data.x, data.y)
            const dx = data.x < 100 ? -20 : (data.x > 100 ? 20 : 0)
            const dy = data.y < 70 ? -20 : (data.y > 70 ? 20 : 0)
            mousePress(root, start.x, start.y)
            mouseMove(root, start.x + dx / 2, start.y + dy / 2, -1, Qt.LeftButton)
            mouseMove(root, start.x + dx, start.y + dy, -1, Qt.LeftButton)
            mouseRelease(root, start.x + dx, start.y + dy)
            compare(Qt.rect(box.x, box.y, box.width, box.height), data.rect)
        }
    }
}
