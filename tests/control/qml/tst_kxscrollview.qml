import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Quilvane.Control

// Scrolling: the scroll view's step buttons and fading handles, stepping
// clamped to the content, held buttons, and the list scroll bar's fades.
Item {
    id: root

    width: 400
    height: 300

    Component {
        id: viewComponent

        KxScrollView {
            property alias content: content

            width: 200
            height: 150

            Rectangle {
                id: content

                implicitWidth: 180
                implicitHeight: 600
                color: "transparent"
            }
        }
    }

    Component {
        id: listComponent

        ListView {
            width: 100
            height: 100
            model: 3
            delegate: Item {
                width: 100
                height: 20
            }
        }
    }

    Component {
        id: loneHandleComponent

        Item {
            width: 20
            height: 100

            KxScrollBarHandle {
                objectName: "loneHandle"
                active: true
            }
        }
    }

    Component {
        id: buttonComponent

        KxScrollBarButton {}
    }

    Component {
        id: barListComponent

        ListView {
            property alias bar: bar

            width: 100
            height: 100
            model: 50
            delegate: Item {
                width: 100
                height: 20
            }
            ScrollBar.vertical: KxScrollBar {
                id: bar
            }
        }
    }

    TestCase {
        id: testCase

        name: "KxScrollView"
        when: windowShown

        // The view shows its own two bars and no others: no stray handle of
        // a style's bars lies over the content.
        function test_onlyItsOwnBars_data() {
            return [
                { tag: "vertical", direction: 1 },
                { tag: "both", direction: 3 }
            ]
        }

        function test_onlyItsOwnBars(data) {
            const view = createTemporaryObject(viewComponent, root, { scrollDirection: data.direction })
            const bars = []
            for (let i = 0; i < view.children.length; ++i) {
                const child = view.children[i]
                if (child instanceof ScrollBar)
                    bars.push(child.objectName)
            }
            bars.sort()
            compare(bars, ["horizontalBar", "verticalBar"])
            compare(view.implicitHeight, 600)
        }

        function test_stepButtons() {
            const view = createTemporaryObject(viewComponent, root, { scrollDirection: 1 })
            const flickable = view.contentItem
            const up = findChild(view, "upButton")
            const down = findChild(view, "downButton")
            const bar = findChild(view, "verticalBar")
            compare(view.contentWidth, view.availableWidth)
            verify(!findChild(view, "horizontalBar").visible)
            // The bar leaves 12 px at its top and 12 + 16 at its bottom for the buttons.
            compare(bar.y, flickable.y + 12)
            compare(bar.height, flickable.height - 12 - 28)
            tryCompare(up, "opacity", 0)
            tryCompare(down, "opacity", 1)
            verify(!up.enabled)

            mouseClick(down)
            tryCompare(flickable, "contentY", 32)
            compare(view.scrollVerticalPosition, 32)
            tryCompare(up, "opacity", 1)
            mouseClick(up)
            tryCompare(flickable, "contentY", 0)
            // The last step stops at the end of the content.
            view.setScrollVerticalPosition(flickable.contentHeight - flickable.height - 10)
            down.scroll()
            tryCompare(flickable, "contentY", flickable.contentHeight - flickable.height)
            tryCompare(down, "opacity", 0, 300)
        }

        function test_stepWhileRunningIsSkipped() {
            const view = createTemporaryObject(viewComponent, root)
            const down = findChild(view, "downButton")
            down.scroll()
            down.scroll()
            tryCompare(findChild(down, "verticalStep"), "running", false)
            compare(view.contentItem.contentY, 32)
        }

        function test_holdingScrollsOn() {
            const view = createTemporaryObject(viewComponent, root)
            const down = findChild(view, "downButton")
            mousePress(down)
            // Waited for rather than timed: a loaded machine runs the steps late.
            tryVerify(() => view.contentItem.contentY >= 64, 3000, view.contentItem.contentY)
            mouseRelease(down)
            tryCompare(findChild(down, "verticalStep"), "running", false)
            const stopped = view.contentItem.contentY
            wait(200)
            compare(view.contentItem.contentY, stopped)
        }

        function test_shortContentDoesNotScroll() {
            const view = createTemporaryObject(viewComponent, root)
            view.content.implicitHeight = 50
            view.content.implicitWidth = 50
            const down = findChild(view, "downButton")
            tryCompare(down, "opacity", 0)
            verify(!down.enabled)
            mouseClick(down)
            wait(200)
            compare(view.contentItem.contentY, 0)
        }

        function test_targetsStayInsideTheContent_data() {
            return [
                { tag: "down", type: 2, property: "contentY" },
                { tag: "up", type: 1, property: "contentY" },
                { tag: "right", type: 8, property: "contentX" },
                { tag: "left", type: 4, property: "contentX" },
            ]
        }

        function test_targetsStayInsideTheContent(data) {
            // A list shorter than its view, whose invisible button still takes presses.
            const list = createTemporaryObject(listComponent, root)
            const button = createTemporaryObject(buttonComponent, root, { view: list, type: data.type })
            compare(button.flickable, list)
            verify(!button.canScroll)
            button.scroll()
            wait(250)
            compare(list[data.property], 0)
        }

        function test_hiddenButtons() {
            const view = createTemporaryObject(viewComponent, root, { showVerticalScrollButtons: false,
                                                                     verticalScrollBarBottomMargin: 0 })
            const bar = findChild(view, "verticalBar")
            compare(bar.y, view.contentItem.y)
            compare(bar.height, view.contentItem.height)
            const down = findChild(view, "downButton")
            verify(!down.enabled)
            compare(bar.background.opacity, 0)
        }

        function test_handleFades() {
            const view = createTemporaryObject(viewComponent, root)
            const handle = findChild(view, "verticalHandle")
            compare(handle.opacity, 0)
            const down = findChild(view, "downButton")
            mouseMove(down)
            tryCompare(view, "verticalScrollBarActive", true)
            tryCompare(handle, "opacity", 1, 300)
            // Leaving fades the handle out over 200 ms, timed from before the
            // move so that a loaded machine only makes it longer.
            const leftAt = Date.now()
            mouseMove(root, 390, 290)
            tryCompare(handle, "opacity", 0, 2000)
            verify(Date.now() - leftAt >= 200, Date.now() - leftAt)
        }

        function cleanup() {
            applicationPalette.restore()
        }

        // The handle takes its theme from the control that places it, and
        // from the system where nothing places it.
        function test_handleColours_data() {
            return [
                { tag: "scroll view, light system", lone: false, text: "#202020", controlDark: undefined, dark: false },
                { tag: "scroll view, dark system", lone: false, text: "#f0f0f0", controlDark: undefined, dark: true },
                { tag: "dark scroll view, light system", lone: false, text: "#202020", controlDark: true, dark: true },
                { tag: "light scroll view, dark system", lone: false, text: "#f0f0f0", controlDark: false, dark: false },
                { tag: "on its own, light system", lone: true, text: "#202020", controlDark: undefined, dark: false },
                { tag: "on its own, dark system", lone: true, text: "#f0f0f0", controlDark: undefined, dark: true },
            ]
        }

        function test_handleColours(data) {
            const owner = createTemporaryObject(data.lone ? loneHandleComponent : viewComponent, root)
            const handle = findChild(owner, data.lone ? "loneHandle" : "verticalHandle")
            if (data.controlDark !== undefined)
                owner.palette.isDarkTheme = data.controlDark
            // Switched after creation: the colour follows the theme live.
            verify(applicationPalette.setColors({ "text": data.text }))
            const expected = data.dark ? Qt.rgba(0.5, 0.5, 0.5, 0.6) : Qt.rgba(0.3, 0.3, 0.3, 0.6)
            tryVerify(() => Qt.colorEqual(handle.color, expected), 1000, String(handle.color))
        }

        function test_buttonTypes_data() {
            return [
                { tag: "top", type: 1, direction: 45 },
                { tag: "bottom", type: 2, direction: 225 },
                { tag: "left", type: 4, direction: 315 },
                { tag: "right", type: 8, direction: 135 },
                { tag: "other", type: 3, direction: 45 },
            ]
        }

        function test_buttonTypes(data) {
            const button = createTemporaryObject(buttonComponent, root, { view: null, type: data.type })
            compare(Qt.size(button.implicitWidth, button.implicitHeight), Qt.size(12, 12))
            compare(button.topPadding, 1.5)
            compare(button.flickable, null)
            verify(!button.canScroll)
            const arrow = button.iconItem.createObject(null)
            arrow.destroy()
            button.scroll()
        }

        function test_listScrollBarFades() {
            const list = createTemporaryObject(barListComponent, root)
            const bar = list.bar
            const handle = findChild(bar, "handle")
            const track = findChild(bar, "track")
            compare(bar.view, list)
            compare(bar.flickable, list)
            compare([handle.opacity, track.opacity], [0, 0])
            // A drag moves the list, which makes its bar active.
            let idleAt = 0
            const noteIdle = () => { if (!bar.active) idleAt = Date.now() }
            bar.activeChanged.connect(noteIdle)
            mousePress(list, 50, 90)
            for (let y = 85; y >= 30; y -= 5)
                mouseMove(list, 50, y)
            tryCompare(bar, "active", true)
            tryCompare(handle, "opacity", 1, 200)
            mouseRelease(list, 50, 30)
            compare(track.opacity, 1)
            tryCompare(bar, "active", false, 2000)
            // The slow fade: 1.2 s from the moment the bar went idle.
            tryCompare(handle, "opacity", 0, 4000)
            const fade = Date.now() - idleAt
            bar.activeChanged.disconnect(noteIdle)
            verify(fade >= 1200, fade)
        }

        function test_horizontalListScrollBarNeverShows() {
            const list = createTemporaryObject(barListComponent, root)
            list.bar.orientation = Qt.Horizontal
            list.bar.active = true
            wait(100)
            compare(findChild(list.bar, "handle").opacity, 0)
            verify(!list.bar.canScroll)
        }
    }
}
