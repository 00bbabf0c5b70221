import QtQuick
import Main

// One day column as the main view places it, reduced to what an entry block
// reads of the view: controlRoot (theme and text colour), timeLabels (the
// time axis origin) and flickable (the vertical scrolling), with the blocks
// of one day's entry model.
Rectangle {
    id: controlRoot

    property bool darkTheme: false
    property color textColor: controlRoot.darkTheme ? "white" : "black"
    property var timeModel: null
    property alias column: column
    property alias flickableInteractive: flickable.interactive

    width: 400
    height: 1200
    color: controlRoot.darkTheme ? "#282828" : "#ffffff"

    Item {
        id: timeLabels

        property real timeStartY: 64
    }

    // The main view's list of day columns: it scrolls sideways and takes
    // the pointer over from a block when a press drifts far enough across.
    Flickable {
        id: listview

        objectName: "listview"
        anchors.fill: parent
        contentWidth: parent.width * 2
        contentHeight: parent.height
        flickableDirection: Flickable.HorizontalFlick

        Flickable {
            id: flickable

            width: controlRoot.width
            height: controlRoot.height
            contentHeight: 64 + 1440 + 16
            // Scrolled to the end: from about 6:00 to 24:00 in view.
            contentY: flickable.contentHeight - flickable.height
            flickableDirection: Flickable.VerticalFlick

            Item {
                id: column

                objectName: "column"
                width: 200
                height: flickable.contentHeight

                Repeater {
                    model: controlRoot.timeModel

                    delegate: KxTimeItem {}
                }
            }
        }
    }
}
