import QtQuick

// One day column of an early day view: the month and day at the top, an
// hour line every 60 pixels and a line along the right edge. Sized by the
// list view `listview` and coloured by the calendar look `controlRoot` of
// its surroundings.
Rectangle {
    id: root

    readonly property var look: typeof controlRoot !== "undefined" && controlRoot ? controlRoot : fallbackLook
    readonly property var view: typeof listview !== "undefined" && listview ? listview : null
    readonly property var dayModel: typeof model !== "undefined" && model ? model : null

    width: root.view ? root.view.width : 0
    height: root.view ? root.view.height : 0
    color: root.look.backgroundColor

    KxCalendarBase {
        id: fallbackLook

        visible: false
        darkTheme: typeof config !== "undefined" && config ? config.isDarkTheme : false
    }

    Text {
        objectName: "dayLabel"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        color: root.look.textColor
        text: root.dayModel && root.dayModel.month !== undefined
              ? root.dayModel.month + "/" + root.dayModel.day : ""
    }

    Repeater {
        model: 25

        Rectangle {
            required property int index

            x: 0
            y: 60 * index + 16
            width: root.width
            height: 1
            color: root.look.paleTextColor
        }
    }

    Rectangle {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: 1
        color: root.look.borderColor
    }
}
