import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quilvane.Control

// The strip at the top of the side panel: four commands of the window's
// controller (the same operations as the main window's menu commands) and
// the number of entries of the focused date. Edit and Delete take their
// enabled states from the controller's signals alone.
KxCalendarBase {
    id: root

    // The number shown beside the clock; the host binds it.
    property int timeInfoCount: 0

    function controller() {
        return typeof kxcmgr === "undefined" ? null : kxcmgr
    }

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.top: parent ? parent.top : undefined
    height: 24

    Connections {
        target: root.controller()
        ignoreUnknownSignals: true

        function onCanEditSchdueleChanged(enabled) {
            editButton.enabled = enabled
        }

        function onCanRemoveChanged(enabled) {
            removeButton.enabled = enabled
        }
    }

    component BarButton: KxToolButton {
        implicitWidth: 24
        implicitHeight: 24
        Layout.preferredWidth: 24
        Layout.preferredHeight: 24
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        BarButton {
            objectName: "addButton"
            icon.source: "qrc:/images/plus_black.svg"
            toolTipText: qsTr("Add Timed Schedule")
            onClicked: {
                const controller = root.controller()
                if (controller)
                    controller.createNewTimeItem()
            }
        }

        BarButton {
            id: editButton

            objectName: "editButton"
            icon.source: "qrc:/images/edit_black.svg"
            toolTipText: qsTr("Edit Timed Schedule")
            enabled: false
            onClicked: {
                const controller = root.controller()
                if (controller)
                    controller.showTimeItemEditorForActivatedItem()
            }
        }

        BarButton {
            id: removeButton

            objectName: "removeButton"
            icon.source: "qrc:/images/trash_black.svg"
            toolTipText: qsTr("Delete Timed Schedule")
            enabled: false
            onClicked: {
                const controller = root.controller()
                if (controller)
                    controller.remove()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 24
        }

        BarButton {
            objectName: "moveToSelectedButton"
            icon.source: "qrc:/images/move_to_selected_black.svg"
            toolTipText: qsTr("Move to Selected Date")
            onClicked: {
                const controller = root.controller()
                if (controller)
                    controller.moveToFocusedDate()
            }
        }

        Item {
            id: countItem

            objectName: "countItem"
            Layout.alignment: Qt.AlignRight
            Layout.preferredWidth: countRow.implicitWidth
            Layout.preferredHeight: countRow.implicitHeight

            Row {
                id: countRow

                KxToolButton {
                    objectName: "clockButton"
                    implicitWidth: 24
                    implicitHeight: 24
                    icon.source: "qrc:/images/clock_black.svg"
                    enabled: false
                    hoverEnabled: false
                }

                KxLabel {
                    objectName: "countLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.timeInfoCount.toLocaleString()
                }

                Item {
                    width: 5
                    height: 5
                }
            }

            MouseArea {
                id: countArea

                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
            }

            // The application style's own tool tip, its bottom 10 px above
            // the count.
            ToolTip {
                id: countToolTip

                objectName: "countToolTip"
                delay: 1000
                timeout: 3500
                text: qsTr("Number of Timed Schedules")
                visible: countArea.containsMouse
                onAboutToShow: countToolTip.y = -(countToolTip.height + 10)
            }
        }
    }
}
