import QtQuick
import QtTest
import Main

// The six documents of the module that no window shows: each instantiates
// alone and inside a calendar look as its surroundings give it, without a
// warning, and does what it shows.
Item {
    id: root

    width: 600
    height: 500

    TestCase {
        id: testCase

        name: "SpareDocuments"
        when: windowShown

        Component {
            id: lookComponent

            // A calendar look under the id the documents look for, with a
            // list view `listview` to size a day column.
            KxCalendarBase {
                id: controlRoot

                property alias loader: loader

                width: 400
                height: 400

                ListView {
                    id: listview

                    width: 200
                    height: 300
                }

                // Documents loaded here see `controlRoot` and `listview`.
                Loader {
                    id: loader
                }
            }
        }

        // Temporary objects go after cleanup(): the last test's textures are
        // released here.
        function cleanupTestCase() {
            testCase.cleanup()
        }

        function cleanup() {
            wait(0)
            // Textures of destroyed items go with the next frame.
            root.Window.window.releaseResources()
            root.Window.window.update()
            waitForRendering(root)
        }

        function create(type, parent, properties) {
            const component = Qt.createComponent("qrc:/qt/qml/Main/qml/" + type + ".qml")
            compare(component.status, Component.Ready, component.errorString())
            const object = createTemporaryObject(component, parent, properties || {})
            verify(object, type)
            return object
        }

        function test_instantiate_data() {
            // The delegate and the old editor hold calendar buttons, which
            // need the look of their surroundings.
            return [
                { tag: "KxDayTimes", alone: true }, { tag: "KxMonthCalendar", alone: true },
                { tag: "KxMonthCalendarDelegate", alone: false }, { tag: "KxNavButton", alone: true },
                { tag: "KxTimeItemEditor_old", alone: false }, { tag: "KxCurrentDateTimeLabel", alone: true }
            ]
        }

        function test_instantiate(data) {
            verify(fixture.start([], []))
            if (data.alone)
                create(data.tag, root)
            const inside = createTemporaryObject(lookComponent, root)
            inside.loader.source = "qrc:/qt/qml/Main/qml/" + data.tag + ".qml"
            compare(inside.loader.status, Loader.Ready)
            waitForRendering(inside)
        }

        function test_dayTimes() {
            const look = createTemporaryObject(lookComponent, root, { darkTheme: true })
            look.loader.source = "qrc:/qt/qml/Main/qml/KxDayTimes.qml"
            const day = look.loader.item
            compare(day.width, 200)
            compare(day.height, 300)
            verify(Qt.colorEqual(day.color, look.backgroundColor))
        }

        function test_navButton() {
            const button = create("KxNavButton", root)
            compare(button.width, 120)
            compare(button.text, "Next")
            const right = findChild(button, "rightImage")
            compare(String(right.source), "qrc:/images/grater_than_black.svg")
            verify(right.visible)
            button.direction = "left"
            compare(String(findChild(button, "leftImage").source), "qrc:/images/less_than_black.svg")
            verify(!right.visible)
        }

        function test_currentDateTimeLabel() {
            verify(fixture.start([], []))
            const label = create("KxCurrentDateTimeLabel", root)
            const text = findChild(label, "label")
            compare(text.text, "")
            tryCompare(text, "text", kxcmgr.todayString() + " " + kxcmgr.currentTimeString(), 3000)
        }

        function test_monthCalendar() {
            verify(fixture.start([], []))
            const calendar = create("KxMonthCalendar", root, { width: 350 })
            compare(calendar.height, 350)
            const list = findChild(calendar, "listview")
            // A year back and a year ahead of May 2024.
            compare(list.count, 25)
            calendar.showThisMonth()
            compare(list.currentIndex, calendar.getIndexByYearMonth(2024, 4))
            compare(list.currentIndex, 12)
            waitForRendering(calendar)
        }

        function test_oldEditorShowsAndHides() {
            verify(fixture.start([], []))
            const look = createTemporaryObject(lookComponent, root)
            look.loader.source = "qrc:/qt/qml/Main/qml/KxTimeItemEditor_old.qml"
            const editor = look.loader.item
            compare(editor.width, 320)
            compare(editor.height, 240)
            verify(!editor.visible)
            const shown = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"shown\" }", testCase)
            const hidden = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"hidden\" }", testCase)
            shown.target = editor
            hidden.target = editor
            editor.show()
            verify(editor.visible)
            tryCompare(shown, "count", 1)
            compare(editor.opacity, 1)
            compare(editor.y, 0)
            editor.hide()
            tryCompare(hidden, "count", 1)
            verify(!editor.visible)
            compare(editor.timeInfo, kxcblanktimeinfo)
        }
    }
}
