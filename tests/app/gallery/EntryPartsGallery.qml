import QtQuick
import Quilvane.Control
import Main

// The side panel's tool bar, the trigger list of an entry and the folder
// history of the entry editor, in the calendar look of the system's theme,
// for screenshots; openEditor() adds the trigger property editor on the
// selected program, openHistory() the history list.
KxCalendarBase {
    id: rootItem

    property var timeInfo: null
    readonly property var triggerList: triggerEditor

    function openHistory() {
        historyList.open()
    }

    function openEditor() {
        trgManager.openTriggerInfoEditor(false)
    }

    function closeAll() {
        historyList.close()
        if (triggerEditor.openEditor)
            triggerEditor.openEditor.close()
    }

    width: 720
    height: 560
    darkTheme: themePalette.isDarkTheme

    KxPalette {
        id: themePalette
    }

    // The side panel: the tool bar over the panel's frame colour.
    Rectangle {
        x: 12
        y: 12
        width: 300
        height: 60
        color: rootItem.borderColor

        KxToolBar {
            darkTheme: rootItem.darkTheme
            timeInfoCount: 4
        }
    }

    // The trigger list as the entry editor lays it out.
    Flickable {
        id: flick

        x: 12
        y: 90
        width: 300
        height: 200
        contentWidth: flick.width
        contentHeight: 600

        KxTriggerEditor {
            id: triggerEditor

            width: flick.width
            flickable: flick
        }
    }

    // The data-folder field of the entry editor with its history.
    Rectangle {
        id: mainContentRect

        x: 330
        y: 12
        width: 378
        height: 536
        radius: 5
        color: rootItem.backgroundColor
        border.width: 1
        border.color: themePalette.frame

        KxTextField {
            id: urlTextField

            x: 10
            y: 60
            width: 300
            text: rootItem.timeInfo ? KxUtils.toNativeSepalators(rootItem.timeInfo.url) : ""
        }

        KxToolButton {
            id: historyButton

            anchors.left: urlTextField.right
            anchors.leftMargin: -5
            anchors.verticalCenter: urlTextField.verticalCenter
            implicitWidth: 28
            implicitHeight: 28
            iconWidth: 18
            iconHeight: 18
        }

        KxUrlHistoryList {
            id: historyList

            darkTheme: rootItem.darkTheme
            urlTextField: urlTextField
        }
    }

    Component.onCompleted: trgManager.registerItem(triggerEditor)
}
