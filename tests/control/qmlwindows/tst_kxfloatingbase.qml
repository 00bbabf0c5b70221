import QtQuick
import QtTest
import Quilvane.Control

// The floating base document where no floating window hosts it: untitled,
// fully opaque title and buttons, no semi-transparency, and a close that
// only reports itself.
Item {
    id: root

    width: 400
    height: 300

    Component {
        id: baseComponent

        KxFloatingBase {}
    }

    Component {
        id: contentComponent

        Rectangle {
            anchors.fill: parent
        }
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    TestCase {
        name: "KxFloatingBase"
        when: windowShown

        function test_withoutWindow() {
            const base = createTemporaryObject(baseComponent, root)
            compare(base.title, "Untitled")
            compare(base.semiTransparentEnabled, false)
            compare([base.width, base.height], [320, 240])
            for (const name of ["title", "closeButton", "semiTransparentButton"])
                compare(findChild(base, name).opacity, 1)
            const closed = spyComponent.createObject(base, { target: base, signalName: "closed" })
            base.open()
            tryCompare(findChild(base, "frame"), "opacity", 1)
            base.close()
            tryCompare(closed, "count", 1)
            compare(findChild(base, "frame").opacity, 0)
        }

        function test_contentArea() {
            const base = createTemporaryObject(baseComponent, root, { topPadding: 4, leftPadding: 2 })
            const content = createTemporaryObject(contentComponent, root)
            base.contentItem = content
            const area = findChild(base, "contentArea")
            compare(content.parent, area)
            compare(Qt.rect(content.x, content.y, content.width, content.height), Qt.rect(0, 0, 320 - 13 - 2 - 10, 240 - 13 - 28 - 10))
            compare(area.mapToItem(base, 0, 0), Qt.point(6 + 2, 5 + 24 + 4))
        }
    }
}
