import QtQuick
import QtQuick.Controls.Basic
import QtTest
import WoptCommon

// The settings window's document: the category pane, choosing a category
// and the transition it takes, the pages it makes and drops.
Item {
    id: root

    width: 680
    height: 480

    TestCase {
        id: testCase
        property var transitionsRun: []
        property Item document: null

        name: "KxConfig"
        when: windowShown

        Component {
            id: documentComponent

            KxConfig {
                width: root.width
                height: root.height
            }
        }

        // Stand-ins for the stack's transitions that tell which one ran.
        Component {
            id: recordingTransition

            Transition {
                id: transition

                property string name

                ScriptAction {
                    script: testCase.transitionsRun.push(transition.name)
                }
            }
        }

        function openDocument() {
            testSettings.restore("Light", Qt.Sunday, true)
            const document = createTemporaryObject(documentComponent, root)
            verify(document !== null)
            waitForRendering(document)
            const stack = findChild(document, "stack")
            tryCompare(stack, "busy", false)
            testCase.document = document
            return document
        }

        // Pictures leave the window before it closes: Qt 6.4's software
        // scene graph would otherwise keep their textures.
        function cleanup() {
            if (testCase.document) {
                testCase.document.destroy()
                testCase.document = null
                wait(0)
                root.Window.window.releaseResources()
                waitForRendering(root)
            }
        }

        function recordTransitions(stack) {
            testCase.transitionsRun = []
            for (const name of ["pushEnter", "pushExit", "popEnter", "popExit"])
                stack[name] = createTemporaryObject(recordingTransition, testCase, { name: name })
        }

        // Basic pages anywhere under the document, the dropped ones included
        // while they last.
        function countBasicPages(item) {
            let count = item.objectName === "dayCombo" ? 1 : 0
            for (let i = 0; i < item.children.length; ++i)
                count += countBasicPages(item.children[i])
            return count
        }

        function choose(document, index) {
            mouseClick(findChild(document, "categoryRow" + index))
            tryCompare(findChild(document, "stack"), "busy", false)
        }

        function test_startsOnBasic() {
            const document = openDocument()
            compare(document.currentCategoryIndex, 0)
            compare(findChild(document, "titleLabel").text, "Basic")
            const page = findChild(document, "stack").currentItem
            verify(typeof page.flushPendingChanges === "function", "the Basic page")
            compare(page.width, findChild(document, "stack").width)
            compare(page.height, findChild(document, "stack").height)
            compare(document.categoryModel.map(category => category.title), ["Basic", "Edit Holiday", "Import Holiday"])
        }

        function test_categoryPaneFitsTheWidestTitle() {
            const document = openDocument()
            const title = findChild(document, "titleLabel")
            verify(title.font.bold)
            const plain = Qt.application.font
            fuzzyCompare(title.font.pointSize, plain.pointSize * 1.1, 0.01)

            const metrics = Qt.createQmlObject("import QtQuick; FontMetrics {}", testCase)
            metrics.font = title.font
            let widest = 0
            for (const category of document.categoryModel)
                widest = Math.max(widest, metrics.advanceWidth(category.title) + 18 + 2)
            metrics.destroy()
            const menu = findChild(document, "categoryMenu")
            fuzzyCompare(menu.calcMaxWidth(), widest, 0.001)
            tryCompare(findChild(document, "categoryPane"), "width", Math.max(100, widest))
        }

        function test_choosingTheShownCategoryChangesNothing() {
            const document = openDocument()
            const stack = findChild(document, "stack")
            recordTransitions(stack)
            const page = stack.currentItem
            choose(document, 0)
            compare(stack.currentItem, page)
            compare(testCase.transitionsRun, [])
        }

        function test_transitionFollowsTheOrderOfTheCategories() {
            const document = openDocument()
            const stack = findChild(document, "stack")
            recordTransitions(stack)
            const firstBasic = stack.currentItem

            choose(document, 1)
            compare(testCase.transitionsRun.slice().sort(), ["pushEnter", "pushExit"])
            compare(findChild(document, "titleLabel").text, "Edit Holiday")
            compare(stack.currentItemIndex, 1)
            verify(stack.currentItem !== null)

            testCase.transitionsRun = []
            choose(document, 2)
            compare(testCase.transitionsRun.slice().sort(), ["pushEnter", "pushExit"])
            compare(findChild(document, "titleLabel").text, "Import Holiday")

            testCase.transitionsRun = []
            choose(document, 0)
            compare(testCase.transitionsRun.slice().sort(), ["popEnter", "popExit"])
            compare(findChild(document, "titleLabel").text, "Basic")
            // A new page, which reads the settings anew; the one left went.
            verify(stack.currentItem !== firstBasic)
            tryVerify(() => testCase.countBasicPages(document) === 1)
        }

        function test_indicatorFollowsTheChosenRow_data() {
            return [{ tag: "Basic", index: 0 }, { tag: "Edit Holiday", index: 1 }, { tag: "Import Holiday", index: 2 }]
        }

        function test_indicatorFollowsTheChosenRow(data) {
            const document = openDocument()
            choose(document, data.index)
            const row = findChild(document, "categoryRow" + data.index)
            const menu = findChild(document, "categoryMenu")
            tryCompare(findChild(document, "indicator"), "y", row.mapToItem(menu, 0, 0).y + 6)
        }

        // A theme chosen just before the page goes is written, not dropped.
        function test_leavingThePageWritesItsPendingTheme() {
            const document = openDocument()
            const page = findChild(document, "stack").currentItem
            mouseClick(findChild(page, "themeDark"))
            compare(appConfig.theme, "Light")
            choose(document, 1)
            compare(appConfig.theme, "Dark")
            compare(testSettings.stored("theme"), "Dark")
        }
    }
}
