import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Quilvane.Control

// An earlier editor of one entry: its date, start and end, name and data
// folder, on a panel that fades in from above and can be dragged about.
// Name changes are undoable; times and folder are written straight to the
// entry.
Rectangle {
    id: root

    readonly property var look: typeof controlRoot !== "undefined" && controlRoot ? controlRoot : fallbackLook
    readonly property var manager: typeof kxcmgr !== "undefined" ? kxcmgr : null
    readonly property var blankTimeInfo: typeof kxcblanktimeinfo !== "undefined" ? kxcblanktimeinfo : null
    readonly property bool isMacOS: Qt.platform.os === "osx" || Qt.platform.os === "macos"
    property var timeInfo: root.blankTimeInfo
    property real shownY: 0

    signal shown()
    signal hidden()

    function show() {
        hideAnimation.stop()
        root.visible = true
        showAnimation.start()
    }

    function hide() {
        showAnimation.stop()
        hideAnimation.start()
    }

    function pointAtBlank() {
        root.timeInfo = root.blankTimeInfo
    }

    width: 320
    height: 240
    visible: false
    opacity: 0
    radius: 5
    color: root.look.backgroundColor
    border.width: 1
    border.color: "lightgray"

    KxCalendarBase {
        id: fallbackLook

        visible: false
    }

    // The soft shadow, 1 to 2 px outside the panel.
    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: -1
        anchors.topMargin: -1
        anchors.rightMargin: -2
        anchors.bottomMargin: -2
        z: -1
        radius: root.radius + 1
        color: Qt.rgba(0, 0, 0, 0.1)
    }

    ParallelAnimation {
        id: showAnimation

        NumberAnimation {
            target: root
            property: "opacity"
            to: 1
            duration: 200
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: root
            property: "y"
            from: root.shownY - 10
            to: root.shownY
            duration: 200
            easing.type: Easing.InOutQuad
        }
        onFinished: root.shown()
    }

    ParallelAnimation {
        id: hideAnimation

        NumberAnimation {
            target: root
            property: "opacity"
            to: 0
            duration: 200
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: root
            property: "y"
            to: root.shownY - 10
            duration: 200
            easing.type: Easing.InOutQuad
        }
        onFinished: {
            root.visible = false
            root.y = root.shownY
            root.pointAtBlank()
            root.hidden()
        }
    }

    Connections {
        target: root.manager

        function onTimeInfoAboutToDelete(object) {
            if (object === root.timeInfo) {
                root.pointAtBlank()
                root.hide()
            }
        }
        function onAboutToDelete(object) {
            root.pointAtBlank()
        }
    }

    DragHandler {
        target: root
        onActiveChanged: if (!active) root.shownY = root.y
    }

    ToolButton {
        id: closeButton

        objectName: "closeButton"
        anchors.top: parent.top
        anchors.topMargin: 4
        anchors.left: root.isMacOS ? parent.left : undefined
        anchors.right: root.isMacOS ? undefined : parent.right
        anchors.margins: 4
        width: 20
        height: 20
        text: "\u2715"
        onClicked: root.hide()
        Keys.onReturnPressed: root.hide()
        Keys.onEnterPressed: root.hide()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        anchors.topMargin: 8
        spacing: 6

        Text {
            objectName: "dateLabel"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            color: root.look.textColor
            text: root.timeInfo ? root.timeInfo.yearMonthDayWeekShortName() : ""
        }

        KxLabel {
            text: qsTr("Specified Time")
        }

        RowLayout {
            spacing: 6

            KxTimeBox {
                id: fromBox

                objectName: "fromBox"
                timeMinutes: root.timeInfo ? root.timeInfo.fromTimeMinutes : 0
                onHourChanged: fromBox.write()
                onMinuteChanged: fromBox.write()

                function write() {
                    if (!root.timeInfo || root.timeInfo === root.blankTimeInfo || fromBox.timeMinutesChanging)
                        return
                    const minutes = fromBox.hour * 60 + fromBox.minute
                    if (minutes !== root.timeInfo.fromTimeMinutes)
                        root.timeInfo.fromTimeMinutes = root.timeInfo.correctFromTimeMinutes(minutes)
                }
            }

            KxLabel {
                text: "\u2013"
            }

            KxTimeBox {
                id: toBox

                objectName: "toBox"
                timeMinutes: root.timeInfo ? root.timeInfo.toTimeMinutes : 0
                onHourChanged: toBox.write()
                onMinuteChanged: toBox.write()

                function write() {
                    if (!root.timeInfo || root.timeInfo === root.blankTimeInfo || toBox.timeMinutesChanging)
                        return
                    const minutes = toBox.hour * 60 + toBox.minute
                    if (minutes !== root.timeInfo.toTimeMinutes)
                        root.timeInfo.toTimeMinutes = root.timeInfo.correctToTimeMinutes(minutes)
                }
            }
        }

        KxLabel {
            text: qsTr("Name")
        }

        KxTextField {
            objectName: "nameField"
            Layout.fillWidth: true
            placeholderText: qsTr("Enter name - can be left blank")
            text: root.timeInfo ? root.timeInfo.name : ""
            onTextEdited: {
                if (root.timeInfo && root.timeInfo !== root.blankTimeInfo)
                    root.timeInfo.renameWithUndo(text)
            }
        }

        KxLabel {
            text: qsTr("Data Folder")
        }

        RowLayout {
            Layout.fillWidth: true

            KxTextField {
                id: folderField

                objectName: "folderField"
                Layout.fillWidth: true
                placeholderText: qsTr("Enter the data folder path")
                text: root.timeInfo ? root.timeInfo.url : ""
                onTextEdited: {
                    if (root.timeInfo && root.timeInfo !== root.blankTimeInfo)
                        root.timeInfo.url = text
                }
            }

            Item {
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24

                KxCalendarButton {
                    objectName: "folderButton"
                    anchors.fill: parent
                    iconSource: "qrc:/images/folder_" + "#.svg"
                    onClicked: {
                        if (!root.manager)
                            return
                        folderDialog.currentFolder = "file://" + root.manager.correctDataFolderPath(folderField.text)
                        folderDialog.open()
                    }
                }
            }
        }
    }

    FolderDialog {
        id: folderDialog

        onAccepted: {
            if (!root.manager || !root.timeInfo || root.timeInfo === root.blankTimeInfo)
                return
            const local = decodeURIComponent(String(folderDialog.selectedFolder).replace(/^file:\/\//, ""))
            root.timeInfo.url = root.manager.correctDataFolderPath(local)
        }
    }
}
