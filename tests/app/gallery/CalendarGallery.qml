import QtQuick
import Main
import WoptCommon

// Every calendar button and schedule-type icon in the calendar look, for a
// screenshot in each theme. The calendar's own switch follows the system's
// appearance here, as the root document's follows the settings.
KxCalendarBase {
    id: controlRoot

    width: 760
    height: 330
    darkTheme: iconForPalette.palette.isDarkTheme

    KxScheduleTypeIcon {
        id: iconForPalette

        visible: false
    }

    ListView {
        id: list

        width: 10
        height: 10
        model: 100
        currentIndex: 50
        visible: false
        delegate: Item {
            width: 10
            height: 10
        }
    }

    Column {
        x: 16
        y: 12
        spacing: 14

        Text {
            text: "KxCalendarButton · KxCalendarMoveButton · KxCalendarTodayButton"
            color: controlRoot.paleTextColor
            font.pixelSize: 11
        }
        Row {
            height: 30
            spacing: 10

            KxCalendarButton {
                text: "Normal"
            }
            KxCalendarButton {
                text: "Hovered"
                state: "hovered"
            }
            KxCalendarButton {
                text: "Pressed"
                state: "pressed"
            }
            KxCalendarButton {
                text: "Checked"
                type: KxCalendarButton.Toggle
                checked: true
                state: "pressed"
            }
            KxCalendarButton {
                text: "Disabled"
                enabled: false
            }
            KxCalendarButton {
                iconSource: "qrc:/images/default_schedule.svg"
            }
            KxCalendarButton {
            }
            KxCalendarMoveButton {
                height: 24
                type: "left"
                targetView: list
            }
            KxCalendarTodayButton {
            }
            KxCalendarMoveButton {
                height: 24
                type: "right"
                targetView: list
                state: "hovered"
            }
        }

        Text {
            text: "KxCalendarMoveButton2 · KxCalendarTodayButton2 (plain, Shift held, disabled)"
            color: controlRoot.paleTextColor
            font.pixelSize: 11
        }
        Row {
            height: 24
            spacing: 24

            Repeater {
                model: [["left", "right"], ["up", "down"]]

                Row {
                    required property var modelData

                    KxCalendarMoveButton2 {
                        height: 24
                        type: parent.modelData[0]
                        targetView: list
                    }
                    KxCalendarTodayButton2 {
                        height: 24
                    }
                    KxCalendarMoveButton2 {
                        height: 24
                        type: parent.modelData[1]
                        targetView: list
                    }
                }
            }
            Row {
                KxCalendarMoveButton2 {
                    height: 24
                    type: "left"
                    targetView: list
                    // The edge bars as they show while Shift is held.
                    shiftKeyPressed: true
                }
                KxCalendarTodayButton2 {
                    height: 24
                }
                KxCalendarMoveButton2 {
                    height: 24
                    type: "right"
                    targetView: list
                    shiftKeyPressed: true
                }
            }
            KxCalendarMoveButton2 {
                height: 24
                type: "down"
            }
        }

        Text {
            text: "KxScheduleTypeIcon: days of the week from the first day, blank date, blank day, holiday, "
                  + "default, own entries; at 14, 24 and faded"
            color: controlRoot.paleTextColor
            font.pixelSize: 11
        }
        Repeater {
            model: [14, 24, 14]

            Row {
                required property int modelData
                required property int index

                spacing: 10

                Repeater {
                    model: gallerySlots

                    Rectangle {
                        required property var modelData

                        width: 32
                        height: 32
                        color: "transparent"
                        border.width: 1
                        border.color: controlRoot.borderColor

                        KxScheduleTypeIcon {
                            anchors.centerIn: parent
                            width: parent.parent.modelData
                            height: parent.parent.modelData
                            dateInfo: parent.modelData
                            normalOpacity: parent.parent.index !== 2
                        }
                    }
                }
            }
        }
    }
}
