import QtQuick
import QtTest
import Quilvane.Control
import Main

// Text from files, the web or the user in the places that show it: shown
// as typed, never drawn as markup, and never a reason to load an image.
Item {
    id: root

    width: 700
    height: 500

    // What the samples look like as plain text, in the font of the item
    // they are compared with.
    Text {
        id: reference

        visible: false
        textFormat: Text.PlainText
    }

    Component {
        id: labelComponent

        KxLabel {}
    }

    Component {
        id: toolTipComponent

        Item {
            property alias toolTip: toolTip

            width: 300
            height: 40

            KxToolTip {
                id: toolTip

                delay: 0
            }
        }
    }

    Component {
        id: buttonComponent

        KxButton {}
    }

    Component {
        id: checkBoxComponent

        KxCheckBox {}
    }

    Component {
        id: radioButtonComponent

        KxRadioButton {}
    }

    Component {
        id: comboBoxComponent

        KxComboBox {
            model: ListModel {}
        }
    }

    Component {
        id: listViewComponent

        KxListView {
            width: 600
            height: 200
            model: ListModel {}
        }
    }

    Component {
        id: checkerComponent

        Item {
            property alias page: page

            width: root.width
            height: root.height

            KxScheduleChecker {
                id: page
            }
        }
    }

    // The entry editor's surroundings of the folder history, under the
    // names the list takes from them.
    Component {
        id: historyComponent

        Item {
            id: rootItem

            property alias list: historyList
            property var timeInfo: null

            anchors.fill: parent

            Rectangle {
                id: mainContentRect

                x: 10
                y: 10
                width: rootItem.width - 20
                height: rootItem.height - 20
                color: "transparent"

                KxTextField {
                    id: urlTextField

                    x: 200
                    y: 300
                    width: 440
                }

                KxToolButton {
                    id: historyButton

                    anchors.left: urlTextField.right
                    anchors.verticalCenter: urlTextField.verticalCenter
                    implicitWidth: 28
                    implicitHeight: 28
                }

                KxUrlHistoryList {
                    id: historyList

                    urlTextField: urlTextField
                }
            }
        }
    }

    TestCase {
        id: testCase

        name: "OutsideText"
        when: windowShown

        // The file image names a file that does not exist: a text that tries
        // to load it warns, and every warning fails this test.
        readonly property var samples: [
            "<b>x</b>",
            "R&amp;D",
            "<img src=\"image://kxprobe/outside\">",
            "<img src=\"file:///nonexistent/kx-probe.png\"> folder",
            "a < b"
        ]

        function init() {
            probe.reset()
        }

        function cleanup() {
            compare(probe.imageRequests, 0, "images requested")
            wait(0)
            // Textures of destroyed items go with the next frame.
            root.Window.window.releaseResources()
            root.Window.window.update()
            waitForRendering(root)
        }

        function samplesData() {
            return testCase.samples.map(sample => ({ tag: sample, text: sample }))
        }

        // The item lays the text out as the plain text would be: the same
        // natural width, one line (once its layout has settled).
        function compareShown(item, text) {
            verify(item, "no text item for " + text)
            reference.font = item.font
            reference.text = text
            verify(reference.implicitWidth > 0)
            const shownWidth = () => item.implicitWidth - item.leftPadding - item.rightPadding
            tryVerify(() => Math.abs(shownWidth() - reference.implicitWidth) <= 1, 2000)
            fuzzyCompare(shownWidth(), reference.implicitWidth, 1, "shown width of " + text)
            compare(item.lineCount, 1)
        }

        // The first text item under `item` whose text is `text`.
        function textItemOf(item, text) {
            if (!item)
                return null
            if (item.text === text && item.contentWidth !== undefined && item.lineCount !== undefined)
                return item
            const children = item.children || []
            for (let i = 0; i < children.length; ++i) {
                const found = testCase.textItemOf(children[i], text)
                if (found)
                    return found
            }
            if (item.contentItem && children.indexOf(item.contentItem) < 0)
                return testCase.textItemOf(item.contentItem, text)
            return null
        }

        // The control of the test: the probe sees an image that rich text
        // asks for.
        function test_probeSeesImages() {
            const shown = createTemporaryQmlObject(
                "import QtQuick; Text { textFormat: Text.RichText; text: '<img src=\"image://kxprobe/control\">' }",
                root)
            tryVerify(() => probe.imageRequests > 0)
            shown.destroy()
            probe.reset()
        }

        function test_controls_data() {
            const rows = []
            for (const sample of testCase.samples) {
                rows.push({ tag: "label " + sample, component: labelComponent, text: sample })
                rows.push({ tag: "button " + sample, component: buttonComponent, text: sample })
                rows.push({ tag: "check box " + sample, component: checkBoxComponent, text: sample })
                rows.push({ tag: "radio button " + sample, component: radioButtonComponent, text: sample })
            }
            return rows
        }

        function test_controls(data) {
            const control = createTemporaryObject(data.component, root, { text: data.text })
            verify(control)
            compareShown(textItemOf(control, data.text), data.text)
        }

        function test_toolTip_data() {
            return testCase.samplesData()
        }

        function test_toolTip(data) {
            const holder = createTemporaryObject(toolTipComponent, root)
            holder.toolTip.text = data.text
            holder.toolTip.open()
            tryVerify(() => holder.toolTip.opened)
            compareShown(holder.toolTip.contentItem, data.text)
            holder.toolTip.close()
            tryVerify(() => !holder.toolTip.visible)
        }

        // The drop-down's face, as the holiday pages show the names of
        // countries and languages.
        function test_comboBox_data() {
            return testCase.samplesData()
        }

        function test_comboBox(data) {
            const combo = createTemporaryObject(comboBoxComponent, root)
            combo.model.append({ displayName: data.text, name: "row" })
            combo.currentIndex = 0
            tryVerify(() => testCase.textItemOf(combo, data.text) !== null)
            compareShown(textItemOf(combo, data.text), data.text)
        }

        // The control library's list row, as the trigger list shows names
        // read from schedule files.
        function test_listRow_data() {
            return testCase.samplesData()
        }

        function test_listRow(data) {
            const list = createTemporaryObject(listViewComponent, root)
            list.model.append({ name: data.text, selected: false })
            const view = findChild(list, "list")
            tryVerify(() => view.itemAtIndex(0) !== null)
            const row = view.itemAtIndex(0)
            compareShown(textItemOf(row, data.text), data.text)
        }

        // The folder history: each row and, for a row too narrow for its
        // path, the tool tip with the whole path.
        function test_folderHistory() {
            for (const sample of testCase.samples.slice().reverse())
                urlHistoryModel.setAsFirstItem(sample)
            // After them the data folder every history starts with.
            compare(urlHistoryModel.rowCount(), testCase.samples.length + 1)
            const host = createTemporaryObject(historyComponent, root)
            host.list.open()
            tryVerify(() => host.list.opened)
            const view = findChild(host.list.contentItem, "list")
            tryVerify(() => view.count === testCase.samples.length + 1)
            tryVerify(() => view.itemAtIndex(testCase.samples.length) !== null)
            for (let i = 0; i < testCase.samples.length; ++i) {
                const label = findChild(view.itemAtIndex(i), "label")
                compare(label.text, testCase.samples[i])
                verify(!label.truncated, testCase.samples[i])
                compareShown(label, testCase.samples[i])
            }

            // The same rows squeezed: the hovered row shows its whole path.
            host.list.close()
            tryVerify(() => !host.list.visible)
            host.list.urlTextField.width = 0
            host.list.open()
            tryVerify(() => host.list.opened)
            tryVerify(() => findChild(view.itemAtIndex(0), "label").truncated)
            for (let i = 0; i < testCase.samples.length; ++i) {
                const row = view.itemAtIndex(i)
                const label = findChild(row, "label")
                verify(label.truncated, testCase.samples[i])
                const toolTip = findChild(row, "toolTip")
                mouseMove(row, row.width / 2, row.height / 2)
                tryVerify(() => toolTip.opened, 3000, testCase.samples[i])
                compareShown(toolTip.contentItem, testCase.samples[i])
            }
            mouseMove(root, 1, 1)
            host.list.close()
            tryVerify(() => !host.list.visible)
        }

        // The check page's error row: a rich-text cell, for the titles'
        // markup, that shows the message as SQLite or the file system wrote it.
        function test_checkerErrorRow_data() {
            return testCase.samplesData()
        }

        function test_checkerErrorRow(data) {
            kxcmgr.error = data.text
            const holder = createTemporaryObject(checkerComponent, root)
            const page = holder.page
            mouseClick(findChild(page, "checkButton"))
            tryVerify(() => page.timeInfoModel !== null && page.timeInfoModel.length === 1, 3000)
            tryVerify(() => findChild(page, "value0") !== null)
            const value = findChild(page, "value0")
            compareShown(value, data.text)
        }
    }
}
