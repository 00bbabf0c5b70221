import QtQuick
import Quilvane.Control
import Main

// The part of the entry editor around the folder history: the window's
// content item `rootItem`, the editor's content rectangle, its folder field
// and history button, and the edited entry, under the names the list takes
// from its surroundings.
Item {
    id: rootItem

    property var timeInfo: null
    property alias list: historyList
    property alias field: urlTextField
    property alias button: historyButton
    property real fieldX: 60
    property real fieldY: 100
    property real fieldWidth: 200

    anchors.fill: parent

    Rectangle {
        id: mainContentRect

        x: 10
        y: 20
        width: rootItem.width - 20
        height: rootItem.height - 40
        color: "transparent"

        KxTextField {
            id: urlTextField

            x: rootItem.fieldX
            y: rootItem.fieldY
            width: rootItem.fieldWidth
            text: rootItem.timeInfo ? KxUtils.toNativeSepalators(rootItem.timeInfo.url) : ""
        }

        KxToolButton {
            id: historyButton

            objectName: "historyButton"
            anchors.left: urlTextField.right
            anchors.leftMargin: -5
            anchors.verticalCenter: urlTextField.verticalCenter
            implicitWidth: 28
            implicitHeight: 28
            iconWidth: 18
            iconHeight: 18
            onClicked: historyList.open()
        }

        KxUrlHistoryList {
            id: historyList

            urlTextField: urlTextField
        }
    }
}
