import QtQuick
import Main

// The stored-schedule check page alone, as its floating window holds it.
Item {
    id: rootItem

    property alias checker: checker

    anchors.fill: parent

    KxScheduleChecker {
        id: checker

        anchors.fill: parent
    }
}
