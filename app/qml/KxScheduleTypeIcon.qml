import QtQuick
import Quilvane.Control
import WoptCommon

// Tells whose schedule applies to a slot: the schedule of a day of the week
// (drawn at the day's place in the user's week), the holiday schedule, the
// default schedule, or none. A slot governed by its own entries shows no
// picture. It only shows the slot's schedule type; the controller decides it.
Item {
    id: root

    // Declared rather than assigned to the item's own palette: an item
    // copies an assigned palette once and would stop following the system.
    property var palette: KxSystemColors.palette
    property var dateInfo: null
    property int dateType: root.dateInfo ? root.dateInfo.type : DateInfoDefs.DIT_Date
    property int dayOfWeek: root.dateInfo ? root.dateInfo.dayOfWeek : 7
    property int scheduleType: root.dateInfo ? root.dateInfo.scheduleType : ScheduleDefs.SCT_Unknown
    property bool normalOpacity: true
    readonly property color colorDayOfWeek: root.palette.isDarkTheme ? "mediumaquamarine" : "seagreen"
    readonly property color colorHoliday: root.palette.isDarkTheme ? "tomato" : "red"
    readonly property color colorDefault: root.palette.isDarkTheme ? "lightsteelblue" : "navy"

    // The controller when the window has one.
    readonly property var manager: typeof kxcmgr !== "undefined" ? kxcmgr : null
    // The day's place (1 to 7) in the week as the user begins it; read again
    // once the controller has taken a new first day of the week.
    readonly property int weekPosition: root.manager
                                        ? (root.manager.firstDayOfWeek,
                                           root.manager.getDayOfWeekSequenceNumber(root.dayOfWeek))
                                        : 0
    // Seven bars each, the one of the day's place in the week standing tall.
    readonly property var weekPictures: ["qrc:/images/dayofweek_1.svg", "qrc:/images/dayofweek_2.svg",
                                         "qrc:/images/dayofweek_3.svg", "qrc:/images/dayofweek_4.svg",
                                         "qrc:/images/dayofweek_5.svg", "qrc:/images/dayofweek_6.svg",
                                         "qrc:/images/dayofweek_7.svg"]

    // What the schedule type shows: a picture's address, its colour and its
    // tool tip; a slot governed by its own entries (and an unknown type)
    // shows nothing.
    function pictureUrl() {
        switch (root.scheduleType) {
        case ScheduleDefs.SCT_DayOfWeek:
            return root.weekPictures[(root.weekPosition > 0 ? root.weekPosition : 1) - 1]
        case ScheduleDefs.SCT_Blank:
            return "qrc:/images/blank_schedule.svg"
        case ScheduleDefs.SCT_Holiday:
            return "qrc:/images/holiday_schedule.svg"
        case ScheduleDefs.SCT_Default:
            return "qrc:/images/default_schedule.svg"
        }
        return ""
    }

    function pictureColor() {
        switch (root.scheduleType) {
        case ScheduleDefs.SCT_DayOfWeek:
            return root.colorDayOfWeek
        case ScheduleDefs.SCT_Holiday:
            return root.colorHoliday
        case ScheduleDefs.SCT_Default:
            return root.colorDefault
        }
        return root.palette.text
    }

    function pictureToolTip() {
        switch (root.scheduleType) {
        case ScheduleDefs.SCT_DayOfWeek:
            switch (root.dayOfWeek) {
            case 1: return qsTr("Monday's schedule will be applied.")
            case 2: return qsTr("Tuesday's schedule will be applied.")
            case 3: return qsTr("Wednesday's schedule will be applied.")
            case 4: return qsTr("Thursday's schedule will be applied.")
            case 5: return qsTr("Friday's schedule will be applied.")
            case 6: return qsTr("Saturday's schedule will be applied.")
            case 7: return qsTr("Sunday's schedule will be applied.")
            }
            return ""
        case ScheduleDefs.SCT_Blank:
            return root.dateType === DateInfoDefs.DIT_Date ? qsTr("No schedule assigned for this date.")
                                                           : qsTr("No schedule assigned for this day.")
        case ScheduleDefs.SCT_Holiday:
            return qsTr("Holiday's schedule will be applied.")
        case ScheduleDefs.SCT_Default:
            return qsTr("Default schedule will be applied.")
        }
        return ""
    }

    width: 14
    height: 14
    visible: root.dateInfo !== null && root.dateInfo !== undefined

    // One picture, drawn for the type in force: month grids hold hundreds of
    // these icons, so no hidden alternatives are built, and the tool tip
    // only once the pointer first rests on the picture.
    KxIconImage {
        id: picture

        readonly property string toolTipText: root.pictureToolTip()

        objectName: "picture"
        anchors.fill: parent
        iconUrl: root.pictureUrl()
        iconColor: root.pictureColor()
        opacity: root.normalOpacity ? 1.0 : 0.3
        visible: picture.iconUrl !== ""

        HoverHandler {
            id: hover

            onHoveredChanged: {
                if (hover.hovered)
                    toolTipLoader.active = true
            }
        }

        Loader {
            id: toolTipLoader

            active: false
            sourceComponent: KxToolTip {
                objectName: "toolTip"
                text: picture.toolTipText
                visible: hover.hovered && picture.visible
            }
        }
    }
}
