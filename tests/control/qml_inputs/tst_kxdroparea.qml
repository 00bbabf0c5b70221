import QtQuick
import QtTest
import Quilvane.Control

// The drop area with drags from outside the program: which drags it takes,
// what a drop reports, and its fading frame.
Item {
    id: root

    width: 300
    height: 200

    TestCase {
        name: "KxDropArea"
        when: windowShown

        Component {
            id: fieldComponent

            Rectangle {
                property alias area: area
                property var dropped: []

                x: 20
                y: 20
                width: 200
                height: 40

                KxDropArea {
                    id: area

                    onDataDropped: (data) => parent.dropped.push(data)
                }
            }
        }

        function test_fillsItsParent() {
            const field = createTemporaryObject(fieldComponent, root)
            compare([field.area.width, field.area.height], [200, 40])
            compare(findChild(field.area, "dropAreaRect").width, 200)
        }

        function test_keysFollowTheDataTypes_data() {
            return [
                { tag: "both", types: 3, keys: ["text/plain", "text/uri-list"] },
                { tag: "text", types: 1, keys: ["text/plain"] },
                { tag: "paths", types: 2, keys: ["text/uri-list"] },
            ]
        }

        function test_keysFollowTheDataTypes(data) {
            const field = createTemporaryObject(fieldComponent, root)
            compare(field.area.dataTypes, field.area.type_Text | field.area.type_Path)
            field.area.dataTypes = data.types
            compare(field.area.keys, data.keys)
        }

        function test_fileDropFadesInAndOut() {
            const field = createTemporaryObject(fieldComponent, root)
            const area = field.area
            const frame = findChild(area, "dropAreaRect")
            verify(dragSender.enter(area, 10, 10, { urls: ["file:///tmp/a%20b.txt"] }))
            verify(area.isDropAccept)
            verify(area.borderOpacity < 1)
            tryCompare(area, "borderOpacity", 1)
            verify(frame.visible)
            compare(frame.border.width, 2)
            compare(frame.radius, 5)
            compare(frame.border.color, KxSystemColors.accent)

            dragSender.drop(area, 10, 10)
            compare(field.dropped.length, 1)
            compare(field.dropped[0][0], "/tmp/a b.txt")
            // The frame waits for the next turn of the event loop.
            verify(area.isDropAccept)
            compare(area.borderOpacity, 1)
            tryCompare(area, "isDropAccept", false)
            tryCompare(area, "borderOpacity", 0)
        }

        function test_leavingDropsNothing() {
            const field = createTemporaryObject(fieldComponent, root)
            const area = field.area
            verify(dragSender.enter(area, 10, 10, { text: "hello" }))
            tryCompare(area, "borderOpacity", 1)
            dragSender.leave(area)
            verify(!area.isDropAccept)
            verify(area.borderOpacity > 0) // fading out
            tryCompare(area, "borderOpacity", 0)
            compare(field.dropped, [])
        }

        // Qt offers a drag's URLs as its text as well when it brings no text
        // of its own: the list then goes on after the URLs checked here.
        function test_drop_data() {
            return [
                { tag: "file and text", types: 3, conversion: true,
                  drag: { urls: ["file:///tmp/one.txt"], text: "hello" }, dropped: ["/tmp/one.txt", "hello"] },
                { tag: "several files", types: 3, conversion: true,
                  drag: { urls: ["file:///tmp/one", "file:///tmp/two"] }, dropped: ["/tmp/one", "/tmp/two"] },
                { tag: "web address unchanged", types: 3, conversion: true,
                  drag: { urls: ["https://example.org/a?b=c"] }, dropped: ["https://example.org/a?b=c"] },
                { tag: "text naming a file", types: 3, conversion: true,
                  drag: { text: "file:///tmp/three" }, dropped: ["/tmp/three"] },
                { tag: "text only, no conversion", types: 1, conversion: false,
                  drag: { text: "file:///tmp/three" }, dropped: ["file:///tmp/three"] },
                { tag: "URL without conversion", types: 3, conversion: false,
                  drag: { urls: ["file:///tmp/four"], text: "" }, dropped: ["file:///tmp/four"] },
                // Text that brings URLs along reports them first, whatever the types.
                { tag: "text only, URLs along", types: 1, conversion: true,
                  drag: { urls: ["file:///tmp/five"], text: "words" }, dropped: ["/tmp/five", "words"] },
                { tag: "empty text", types: 3, conversion: true, drag: { text: "" }, dropped: null },
            ]
        }

        function test_drop(data) {
            const field = createTemporaryObject(fieldComponent, root)
            const area = field.area
            area.dataTypes = data.types
            area.localPathConversion = data.conversion
            verify(dragSender.enter(area, 10, 10, data.drag))
            verify(area.isDropAccept)
            dragSender.drop(area, 10, 10)
            if (data.dropped === null) {
                compare(field.dropped.length, 0)
            } else {
                compare(field.dropped.length, 1)
                const dropped = field.dropped[0].map((value) => String(value))
                compare(dropped.slice(0, data.dropped.length), data.dropped)
            }
            tryCompare(area, "isDropAccept", false)
        }

        function test_otherKindsNeverArrive_data() {
            return [
                { tag: "neither type", types: 3, drag: { formats: { "application/x-other": "x" } } },
                { tag: "no kinds accepted", types: 0, drag: { text: "hello", urls: ["file:///tmp/one"] } },
                { tag: "paths only, text offered", types: 2, drag: { text: "hello" } },
                { tag: "text only, URLs offered", types: 1, drag: { urls: ["file:///tmp/one"] } },
            ]
        }

        function test_otherKindsNeverArrive(data) {
            const field = createTemporaryObject(fieldComponent, root)
            const area = field.area
            area.dataTypes = data.types
            verify(!dragSender.enter(area, 10, 10, data.drag))
            verify(!area.isDropAccept)
            verify(!area.containsDrag)
            dragSender.drop(area, 10, 10)
            compare(field.dropped, [])
            wait(20)
            compare(area.borderOpacity, 0)
        }

        function test_hiddenFrameStillAnimates() {
            const field = createTemporaryObject(fieldComponent, root)
            const area = field.area
            area.useInnerBorder = false
            verify(!findChild(area, "dropAreaRect").visible)
            verify(dragSender.enter(area, 10, 10, { text: "hello" }))
            tryCompare(area, "borderOpacity", 1)
            dragSender.leave(area)
            tryCompare(area, "borderOpacity", 0)
        }
    }
}
