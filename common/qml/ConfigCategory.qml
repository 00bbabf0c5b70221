pragma ComponentBehavior: Bound
import QtQuick
import Quilvane.Control

// The settings window's category list: one row per category, a highlight
// under the pointer and an accent bar beside the chosen row.
Item {
    id: root

    property var model: []
    property int selectedIndex: 0
    property real columnLeftPadding: 2
    property real titleLabelLeftPadding: 18
    property var palette: KxPalette {}
    // The font the widest title is measured in: the window's page title.
    property font titleFont: Qt.application.font

    function calcMaxWidth() {
        let maxWidth = 0
        const count = root.model ? root.model.length : 0
        for (let i = 0; i < count; ++i) {
            const width = titleMetrics.advanceWidth(root.model[i].title) + root.titleLabelLeftPadding
                          + root.columnLeftPadding
            maxWidth = Math.max(maxWidth, width)
        }
        return maxWidth
    }

    onSelectedIndexChanged: indicator.move(root.selectedIndex)
    Component.onCompleted: indicator.move(0)

    FontMetrics {
        id: titleMetrics

        font: root.titleFont
    }

    Column {
        id: column

        width: root.width
        leftPadding: root.columnLeftPadding

        Repeater {
            id: rows

            model: root.model

            delegate: Rectangle {
                id: row

                required property var modelData
                required property int index

                objectName: "categoryRow" + row.index
                width: column.width - column.leftPadding
                height: 32
                color: root.palette.window
                radius: 0

                Rectangle {
                    anchors.fill: parent
                    color: root.palette.text
                    opacity: mouseArea.pressed ? (mouseArea.containsMouse ? 0.2 : 0) : (mouseArea.containsMouse ? 0.1 : 0)

                    Behavior on opacity {
                        NumberAnimation {
                            duration: 100
                        }
                    }
                }

                KxLabel {
                    anchors.fill: parent
                    leftPadding: root.titleLabelLeftPadding
                    verticalAlignment: Text.AlignVCenter
                    text: row.modelData.title
                }

                MouseArea {
                    id: mouseArea

                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: root.selectedIndex = row.index
                }
            }
        }
    }

    Rectangle {
        id: indicator

        function move(index: int) {
            const row = rows.itemAt(index)
            if (!row)
                return
            indicator.y = row.mapToItem(root, 0, 0).y + (row.height - indicator.height) / 2
        }

        objectName: "indicator"
        x: 5
        width: 3
        height: 20
        radius: 1.5
        color: root.palette.accent

        Behavior on y {
            NumberAnimation {
                duration: 100
            }
        }
    }
}
