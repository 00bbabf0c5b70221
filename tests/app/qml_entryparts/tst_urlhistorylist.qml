import QtQuick
import QtTest

// The data-folder history list as the entry editor hosts it, over a real
// controller: its height and place in the window, the folder marked on
// showing, the elided rows' tips, and a click that changes the edited
// entry's folder as one undo step.
Item {
    id: root

    width: 400
    height: 500

    TestCase {
        id: testCase

        name: "UrlHistoryList"
        when: windowShown

        property var host: null

        Component {
            id: hostComponent

            HistoryHost {}
        }

        function init() {
            verify(fixture.start())
        }

        function cleanup() {
            if (testCase.host)
                testCase.host.destroy()
            testCase.host = null
            wait(0)
            root.Window.window.releaseResources()
            root.Window.window.update()
            waitForRendering(root)
        }

        function openHost(properties) {
            testCase.host = hostComponent.createObject(root, properties || {})
            verify(testCase.host)
            waitForRendering(testCase.host)
            return testCase.host
        }

        function addFolders(count) {
            for (let i = count; i > 0; --i)
                urlHistoryModel.setAsFirstItem("/data/folder" + i)
        }

        function openList() {
            const list = testCase.host.list
            mouseClick(testCase.host.button)
            tryVerify(() => list.opened)
            return list
        }

        function rowItem(list, row) {
            const view = findChild(list.contentItem, "list")
            view.forceLayout()
            return view.itemAtIndex(row)
        }

        function test_defaultFolderOnly() {
            openHost()
            compare(urlHistoryModel.rowCount(), 1)
            const list = openList()
            compare(list.height, 52)
            compare(list.width, 200 + 28 + 20)
            compare(findChild(rowItem(list, 0), "label").text, kxcmgr.defaultDataFolderPath())
        }

        function test_placement_data() {
            // The content rectangle lies at (10, 20) in the 400 x 500 window;
            // the field is 32 high with the 28 px button centred beside it.
            return [
                { tag: "beside the button", fieldX: 60, fieldY: 100, folders: 0, x: 17, y: 102, height: 52 },
                { tag: "lifted to the bottom", fieldX: 60, fieldY: 420, folders: 4, x: 17, y: 316, height: 164 },
                { tag: "taller than the window", fieldX: 60, fieldY: 100, folders: 30, x: 17, y: -20,
                  height: 500 },
                { tag: "field at the left edge", fieldX: 0, fieldY: 100, folders: 0, x: -10, y: 102, height: 52 }
            ]
        }

        function test_placement(data) {
            openHost({ fieldX: data.fieldX, fieldY: data.fieldY })
            addFolders(data.folders)
            const list = openList()
            compare(list.x, data.x)
            compare(list.y, data.y)
            compare(list.height, data.height)
            // A history longer than the window scrolls.
            const view = findChild(list.contentItem, "list")
            view.positionViewAtEnd()
            compare(view.contentY > 0, data.folders === 30)
        }

        // Showing marks the folder of the field; a click takes that row's
        // folder into the entry as one undo step and closes the list.
        function test_clickChangesTheFolder() {
            const entry = fixture.entry(0)
            openHost({ timeInfo: entry })
            addFolders(2)
            urlHistoryModel.setAsFirstItem("/data/morning")
            urlHistoryModel.clearSelections()
            compare(testCase.host.field.text, "/data/morning")
            const list = openList()
            compare(urlHistoryModel.selectedIndex(), 0)
            mouseClick(rowItem(list, 2))
            tryVerify(() => !list.visible)
            compare(entry.url, "/data/folder2")
            compare(testCase.host.field.text, "/data/folder2")
            compare(urlHistoryModel.selectedIndex(), 2)
            compare(fixture.undoCount(), 1)
            fixture.undo()
            compare(entry.url, "/data/morning")
            verify(fixture.save())
            compare(fixture.storedUrl(3), "/data/morning")
        }

        function test_closingWithoutChoice_data() {
            return [
                { tag: "Escape", how: "escape" },
                { tag: "press outside", how: "outside" }
            ]
        }

        function test_closingWithoutChoice(data) {
            const entry = fixture.entry(0)
            openHost({ timeInfo: entry })
            addFolders(2)
            const list = openList()
            if (data.how === "escape")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(root, 390, 490)
            tryVerify(() => !list.visible)
            compare(entry.url, "/data/morning")
            compare(fixture.undoCount(), 0)
        }

        // Without an entry a click only marks the row and closes the list.
        function test_clickWithoutEntry() {
            openHost()
            addFolders(2)
            const list = openList()
            mouseClick(rowItem(list, 1))
            tryVerify(() => !list.visible)
            compare(urlHistoryModel.selectedIndex(), 1)
            compare(fixture.undoCount(), 0)
        }

        function test_elidedRowsShowTheirPath_data() {
            return [
                { tag: "elided", folder: "/data/a/very/long/path/that/does/not/fit/into/the/row/at/all/x", tip: true },
                { tag: "fits", folder: "/data/short", tip: false }
            ]
        }

        function test_elidedRowsShowTheirPath(data) {
            openHost({ fieldWidth: 120 })
            urlHistoryModel.setAsFirstItem(data.folder)
            const list = openList()
            const row = rowItem(list, 0)
            const label = findChild(row, "label")
            compare(label.truncated, data.tip)
            const tip = findChild(row, "toolTip")
            mouseMove(row, 20, 10)
            if (data.tip) {
                tryVerify(() => tip.opened, 2000)
                compare(tip.text, data.folder)
                compare(tip.y, -tip.height)
                mouseMove(root, 390, 490)
                tryVerify(() => !tip.visible)
            } else {
                wait(700)
                verify(!tip.visible)
            }
        }
    }
}
