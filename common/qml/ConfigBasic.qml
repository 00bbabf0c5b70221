import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quilvane.Control

// The Basic settings page: the theme, the first day of the week, the
// automatic holiday retrieval and the path of the default schedule file.
// The theme and the day are written a moment after they are chosen, so that
// a quick series of choices switches the application only once.
Rectangle {
    id: root

    property var palette: KxPalette {}
    // The settings store the settings window publishes; none elsewhere.
    readonly property var store: typeof appConfig === "undefined" ? null : appConfig

    // Writes at once what still waits on a timer: the page goes while the
    // user has already seen the choice taken.
    function flushPendingChanges() {
        if (delayCallTimer.running) {
            delayCallTimer.stop()
            delayCallTimer.runStored()
        }
        if (dayCombo.delayTimer.running) {
            dayCombo.delayTimer.stop()
            dayCombo.delayTimer.runStored()
        }
    }

    color: root.palette.window

    Timer {
        id: delayCallTimer

        property var func: null

        function runStored() {
            if (delayCallTimer.func)
                delayCallTimer.func()
        }

        interval: 100
        onTriggered: delayCallTimer.runStored()
    }

    KxScrollView {
        id: scrollView

        anchors.fill: parent
        scrollDirection: scrollView.directionVertical

        KxPane {
            id: contentRoot

            // A timer already running keeps its time: the stored function
            // runs 100 ms after the first call of a series.
            function delayCall(func) {
                delayCallTimer.func = func
                delayCallTimer.start()
            }

            width: scrollView.availableWidth

            ColumnLayout {
                id: column

                anchors.left: parent.left
                anchors.right: parent.right

                onHeightChanged: contentRoot.height = Math.max(column.childrenRect.height, column.implicitHeight)

                KxLabel {
                    text: qsTr("Theme:")
                    verticalAlignment: Text.AlignBottom
                }

                RowLayout {
                    Repeater {
                        model: [
                            { word: "Light", text: qsTr("Light") },
                            { word: "Dark", text: qsTr("Dark") },
                            { word: "System", text: qsTr("System") }
                        ]

                        delegate: KxRadioButton {
                            id: themeButton

                            required property var modelData

                            objectName: "theme" + themeButton.modelData.word
                            text: themeButton.modelData.text
                            checked: !!root.store && root.store.theme === themeButton.modelData.word
                            onCheckedChanged: {
                                if (themeButton.checked) {
                                    const word = themeButton.modelData.word
                                    contentRoot.delayCall(() => {
                                        if (root.store)
                                            root.store.theme = word
                                    })
                                }
                            }
                        }
                    }
                }

                KxLabel {
                    Layout.topMargin: 8
                    text: qsTr("Start Day of the Week:")
                }

                KxComboBox {
                    id: dayCombo

                    property bool indexChanging: true
                    property alias delayTimer: delayTimer

                    objectName: "dayCombo"
                    Layout.leftMargin: 8
                    textRole: "name"
                    valueRole: "value"
                    model: [
                        { name: qsTr("Sunday"), value: Qt.Sunday },
                        { name: qsTr("Monday"), value: Qt.Monday },
                        { name: qsTr("Tuesday"), value: Qt.Tuesday },
                        { name: qsTr("Wednesday"), value: Qt.Wednesday },
                        { name: qsTr("Thirsday"), value: Qt.Thursday },
                        { name: qsTr("Friday"), value: Qt.Friday },
                        { name: qsTr("Saturday"), value: Qt.Saturday }
                    ]

                    Component.onCompleted: {
                        if (!root.store)
                            return
                        dayCombo.indexChanging = true
                        const day = root.store.firstDayOfWeek
                        for (let i = 0; i < dayCombo.model.length; ++i) {
                            if (dayCombo.model[i].value === day)
                                dayCombo.currentIndex = i
                        }
                        dayCombo.indexChanging = false
                    }
                    onCurrentIndexChanged: {
                        if (dayCombo.indexChanging || !root.store)
                            return
                        delayTimer.func = () => {
                            dayCombo.indexChanging = true
                            root.store.firstDayOfWeek = dayCombo.model[dayCombo.currentIndex].value
                            dayCombo.indexChanging = false
                        }
                        delayTimer.start()
                    }

                    Timer {
                        id: delayTimer

                        property var func: null

                        function runStored() {
                            if (delayTimer.func)
                                delayTimer.func()
                            delayTimer.func = null
                        }

                        interval: 200
                        onTriggered: delayTimer.runStored()
                    }
                }

                KxCheckBox {
                    objectName: "autoImportHolidays"
                    Layout.topMargin: 6
                    Layout.leftMargin: -8
                    text: qsTr("Automatically retrieve holidays from the internet")
                    checked: root.store ? root.store.autoImportHolidays : true
                    onCheckedChanged: {
                        if (root.store)
                            root.store.autoImportHolidays = checked
                    }
                }

                Item {
                    implicitWidth: 16
                    implicitHeight: 16
                }

                KxSepalator {
                    Layout.fillWidth: true
                }

                KxLabel {
                    id: pathTitle

                    bottomPadding: 5
                    text: qsTr("Default Schedule File")
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 10
                    Layout.rightMargin: 5

                    Text {
                        id: pathText

                        property var palette: KxPalette {}

                        objectName: "defaultPath"
                        Layout.fillWidth: true
                        padding: 5
                        font: pathTitle.font
                        color: pathText.palette.text
                        wrapMode: Text.WrapAnywhere
                        elide: Text.ElideRight
                        textFormat: Text.PlainText

                        Component.onCompleted: {
                            if (root.store)
                                pathText.text = root.store.getDefaultScheduleFilePathAsNative()
                        }

                        Rectangle {
                            anchors.fill: parent
                            color: "transparent"
                            border.width: 1
                            border.color: "darkgray"
                            radius: 3
                        }
                    }

                    KxToolButton {
                        id: copyButton

                        objectName: "copyPath"
                        implicitWidth: 28
                        implicitHeight: 28
                        icon.source: "qrc:/images/copy2.svg"
                        ToolTip.text: qsTr("Copy Path to Clipboard")
                        ToolTip.delay: 1000
                        ToolTip.timeout: 5000
                        ToolTip.visible: copyButton.hovered
                        onClicked: {
                            if (typeof configManager !== "undefined")
                                configManager.copyToClipboard(pathText.text)
                        }
                    }
                }
            }
        }
    }
}
