import QtQuick
import QtTest
import Quilvane.Control

// The stand-alone list popup: rows from arrays, object arrays and list
// models, chosen by click or by keys.
TestCase {
    id: testCase

    name: "KxComboBoxPopup"
    when: windowShown
    width: 300
    height: 400

    ListModel {
        id: colourModel

        ListElement { name: "Red" }
        ListElement { name: "Green" }
        ListElement { name: "Blue" }
    }

    Component {
        id: popupComponent

        KxComboBoxPopup {}
    }

    SignalSpy {
        id: activatedSpy

        signalName: "activated"
    }

    function openPopup(model, textRole, currentIndex) {
        const popup = createTemporaryObject(popupComponent, testCase,
                                            { model: model, textRole: textRole, currentIndex: currentIndex })
        verify(popup)
        activatedSpy.clear()
        activatedSpy.target = popup
        popup.open()
        tryCompare(popup, "opened", true)
        return popup
    }

    function rowTexts(popup) {
        const list = popup.contentItem
        let texts = []
        for (let i = 0; i < list.count; ++i)
            texts.push(list.itemAtIndex(i).text)
        return texts
    }

    function test_clickChoosesARow_data() {
        return [
            { tag: "strings", model: ["Red", "Green", "Blue"], textRole: "" },
            { tag: "objects", model: [{ name: "Red" }, { name: "Green" }, { name: "Blue" }], textRole: "name" },
            { tag: "list model", model: colourModel, textRole: "name" },
        ]
    }

    function test_clickChoosesARow(data) {
        const popup = openPopup(data.model, data.textRole, 0)
        compare(rowTexts(popup), ["Red", "Green", "Blue"])
        verify(popup.contentItem.itemAtIndex(0).highlighted)

        mouseClick(popup.contentItem.itemAtIndex(2))
        compare(activatedSpy.count, 1)
        compare(activatedSpy.signalArguments[0][0], 2)
        compare(popup.currentIndex, 2)
        tryCompare(popup, "visible", false)
    }

    function test_keysMoveAndChoose() {
        const popup = openPopup(["Red", "Green", "Blue"], "", 0)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Return)
        compare(activatedSpy.count, 1)
        compare(activatedSpy.signalArguments[0][0], 1)
        tryCompare(popup, "visible", false)
    }

    function test_escapeClosesWithoutChoosing() {
        const popup = openPopup(["Red", "Green"], "", 1)
        keyClick(Qt.Key_Escape)
        tryCompare(popup, "visible", false)
        compare(activatedSpy.count, 0)
        compare(popup.currentIndex, 1)
    }

    function test_longListScrolls() {
        let many = []
        for (let i = 0; i < 30; ++i)
            many.push("Row " + i)
        const popup = openPopup(many, "", -1)
        compare(popup.height, 8 * 28 + popup.topPadding + popup.bottomPadding)
        verify(popup.contentItem.contentHeight > popup.contentItem.height)
    }
}
