import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quilvane.Control
import KxHoliday

// The "Import Holiday" page of the settings window: a territory and a
// language, the source (the internet, offered for the two published lists
// only, or a CSV or iCalendar file), delta or overwrite, and Import. The
// import runs in the holiday store off the GUI thread; the page shows a
// spinner while it runs and a dialog with its result, and a help panel on
// the two file formats.
Rectangle {
    id: root

    property alias headerEnabled: componentMain.headerEnabled

    color: componentMain.palette.window

    // The page slides in over the one before and takes clicks only once it
    // is in place.
    StackView.onActivated: componentMain.note("page", "in place")

    KxScrollView {
        id: scrollView

        objectName: "scrollView"
        anchors.fill: parent
        scrollDirection: scrollView.directionVertical
        palette: componentMain.palette

        KxPane {
            id: componentMain

            property bool headerEnabled: false
            property var manager: HolidaySupervisor.manager(componentMain)
            property var modalSpinner: null
            // The page's own list of holiday files (the Edit page's is not
            // touched), handed back to the facade when the page goes.
            property var countryModel: null
            // Until the boxes have their first values, "from Internet" is
            // disabled only for want of them: the choice waits for them.
            property bool completed: false

            function openMessageDialog(type, title, message) {
                const iconType = String(type).toLowerCase()
                const buttons = iconType === "info" || iconType === "warning"
                                ? DialogButtonBox.Ok : DialogButtonBox.Ok | DialogButtonBox.Cancel
                const dialog = messageComponent.createObject(componentMain, {
                    iconType: iconType,
                    title: title,
                    message: message,
                    standardButtons: buttons
                })
                dialog.open()
                return dialog
            }

            // One spinner at a time: an import that starts while another
            // one's spinner shows keeps that spinner.
            function showSpinner(text) {
                if (componentMain.modalSpinner) {
                    componentMain.modalSpinner.centerText = text
                    return
                }
                const spinner = spinnerComponent.createObject(componentMain, { centerText: text })
                componentMain.modalSpinner = spinner
                spinner.open()
            }

            function hideSpinner() {
                if (componentMain.modalSpinner)
                    componentMain.modalSpinner.close()
            }

            function startImport() {
                const territory = countryComboBox.value()
                const language = languageComboBox.value()
                const overwrite = importOverwrite.checked
                if (!componentMain.manager)
                    return
                if (fromWeb.checked) {
                    componentMain.note("import", "from the internet")
                    componentMain.manager.importHolidaysFromWeb(territory, language, overwrite)
                } else {
                    componentMain.note("import", "from " + importFilePath.text)
                    componentMain.manager.importHolidaysFromFile(territory, language, importFilePath.text, overwrite)
                }
            }

            // One line of the page's state for developers and the tests of
            // the real program, which read back what the page holds
            // (QT_LOGGING_RULES="kx.holiday.page.debug=true").
            function note(what, value) {
                console.debug(pageLog, what + ": " + value)
            }

            objectName: "componentMain"
            width: scrollView.availableWidth

            Component.onCompleted: {
                const model = componentMain.manager ? componentMain.manager.createHolidayCountryModel() : null
                if (model) {
                    componentMain.countryModel = model
                    // The language box listens before the territory box
                    // takes its first row, which loads that territory's
                    // languages.
                    if (typeof model.languageModel === "function")
                        languageComboBox.model = model.languageModel()
                    countryComboBox.model = model
                    countryComboBox.currentIndex = model.getIndexFromSystemLocale()
                }
                if (!fromWeb.enabled)
                    fromFile.checked = true
                componentMain.completed = true
                componentMain.note("source", fromFile.checked ? "file" : "internet")
                componentMain.note("import", importButton.enabled ? "enabled" : "disabled")
                componentMain.note("page", "shown")
            }

            Component.onDestruction: {
                const model = componentMain.countryModel
                if (!model)
                    return
                componentMain.countryModel = null
                countryComboBox.model = null
                languageComboBox.model = null
                if (componentMain.manager)
                    componentMain.manager.destroyObject(model)
            }

            LoggingCategory {
                id: pageLog

                name: "kx.holiday.page"
                defaultLogLevel: LoggingCategory.Info
            }

            Connections {
                target: componentMain.manager

                function onImportingHolidaysStarted() {
                    componentMain.note("importing", "started")
                    componentMain.showSpinner(qsTr("Importing..."))
                }

                function onImportingHolidaysCompleted(count) {
                    componentMain.note("report", "completed " + count)
                    const number = Number(count).toLocaleString(Qt.locale(), "f", 0)
                    componentMain.openMessageDialog("info", qsTr("Import Completed"),
                                                    qsTr("Imported %1 %2 successfully.")
                                                    .arg(number).arg(count === 1 ? qsTr("record") : qsTr("records")))
                }

                function onImportingHolidaysErrorOccurred(message) {
                    componentMain.note("report", "error " + message)
                    componentMain.openMessageDialog("warning", qsTr("Error Occurred"), message)
                }

                function onImportingHolidaysFinished() {
                    componentMain.note("importing", "finished")
                    componentMain.hideSpinner()
                }
            }

            Connections {
                target: languageComboBox.model
                ignoreUnknownSignals: true

                function onDefaultLanguageIndexChanged(index) {
                    if (languageComboBox.currentIndex !== index)
                        languageComboBox.currentIndex = index
                }

                function onCurrentIndexChanged(index) {
                    languageComboBox.currentIndex = index
                }

                function onDataReset() {
                    languageComboBox.enabled = languageComboBox.model.rowCount() > 0
                }
            }

            Component {
                id: messageComponent

                KxDialog {
                    id: messageDialog

                    property string message

                    objectName: "messageDialog"
                    focus: true
                    modal: true
                    buttonAlignment: Qt.AlignCenter
                    contents: KxLabel {
                        objectName: "messageLabel"
                        width: Math.min(implicitWidth, messageDialog.maximumContentWidth)
                        text: messageDialog.message
                        wrapMode: Text.Wrap
                    }

                    onAccepted: messageDialog.close()
                    onRejected: messageDialog.close()
                    // Gone with its modal cover: the page takes clicks again.
                    onClosed: {
                        componentMain.note("report", "closed")
                        messageDialog.destroy()
                    }
                }
            }

            Component {
                id: spinnerComponent

                KxModalSpinner {
                    id: spinner

                    objectName: "modalSpinner"
                    strokeWidth: 5
                    onClosed: {
                        if (componentMain.modalSpinner === spinner)
                            componentMain.modalSpinner = null
                        spinner.destroy()
                    }
                }
            }

            Component {
                id: detailsTextComponent

                TextEdit {
                    id: detailsText

                    // Destroyed once the panel has closed over it.
                    function purge() {
                        purgeTimer.start()
                    }

                    objectName: "formatDetailsText"
                    readOnly: true
                    selectByMouse: true
                    textFormat: TextEdit.RichText
                    wrapMode: TextEdit.WordWrap
                    leftPadding: 5
                    topPadding: 5
                    rightPadding: 5
                    bottomPadding: 26
                    font.pixelSize: introLabel.fontInfo.pixelSize
                    color: componentMain.palette.text
                    selectionColor: componentMain.palette.highlight
                    selectedTextColor: componentMain.palette.highlightedText
                    text: componentMain.manager
                          ? componentMain.manager.readTextFile(qsTr(":/KxHoliday/text/fileformat_en.rtf")) : ""
                    onLinkActivated: link => Qt.openUrlExternally(link)

                    Timer {
                        id: purgeTimer

                        interval: 300
                        onTriggered: detailsText.destroy()
                    }

                    KxToolButton {
                        objectName: "hideFormatDetailsButton"
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.rightMargin: 2
                        anchors.bottomMargin: 2
                        implicitWidth: 24
                        implicitHeight: 24
                        palette: componentMain.palette
                        toolTipText: qsTr("Hide File Fromat Details")
                        iconItem: KxArrowIcon {
                            id: hideArrow

                            width: 12
                            height: 12
                            palette: componentMain.palette
                            direction: hideArrow.toUpper
                        }
                        onClicked: formatDetailsArea.collapse()
                    }
                }
            }

            ColumnLayout {
                width: componentMain.availableWidth
                spacing: 5

                // A header for a host that stacks its pages; the settings
                // window shows none.
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 320
                    visible: componentMain.headerEnabled
                    spacing: 0

                    Item {
                        Layout.fillWidth: true
                        implicitHeight: backButton.implicitHeight

                        KxToolButton {
                            id: backButton

                            palette: componentMain.palette
                            toolTipText: qsTr("Previous Page")
                            iconItem: KxArrowIcon {
                                id: backArrow

                                width: 10
                                height: 10
                                palette: componentMain.palette
                                direction: backArrow.toLeft
                            }
                            onClicked: {
                                const stack = root.StackView.view
                                if (stack)
                                    stack.pop()
                            }
                        }

                        KxLabel {
                            anchors.centerIn: parent
                            palette: componentMain.palette
                            font.pointSize: Qt.application.font.pointSize + 1
                            text: qsTr("Import")
                        }
                    }

                    KxSepalator {
                        Layout.fillWidth: true
                        palette: componentMain.palette
                    }

                    KxLabel {
                        Layout.bottomMargin: 5
                        palette: componentMain.palette
                        font.bold: true
                        text: qsTr("Import Holidays")
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 5

                    KxLabel {
                        id: introLabel

                        Layout.fillWidth: true
                        Layout.leftMargin: 3
                        Layout.rightMargin: 3
                        Layout.bottomMargin: 6
                        palette: componentMain.palette
                        wrapMode: Text.WordWrap
                        text: qsTr("You can import holiday data from the internet or from a file. Internet import is supported only for Japan and the United States.\nThe supported file formats are CSV and iCalendar.")
                    }

                    KxToolButton {
                        id: formatDetailsExpandButton

                        objectName: "formatDetailsExpandButton"
                        Layout.alignment: Qt.AlignBottom
                        palette: componentMain.palette
                        text: qsTr("File Format Details")
                        font.underline: true
                        iconRight: true
                        iconWidth: 10
                        iconHeight: 10
                        iconRotation: formatDetailsArea.shown ? 180 : 0
                        toolTipText: qsTr("%1 File Format Details").arg(formatDetailsArea.shown ? qsTr("Hide")
                                                                                                   : qsTr("Show"))
                        iconItem: KxArrowIcon {
                            id: detailsArrow

                            width: 10
                            height: 10
                            palette: componentMain.palette
                            direction: detailsArrow.toLower
                        }
                        onClicked: {
                            if (formatDetailsArea.shown)
                                formatDetailsArea.collapse()
                            else
                                formatDetailsArea.expand()
                        }

                        Behavior on iconRotation {
                            NumberAnimation {
                                duration: 200
                            }
                        }
                    }
                }

                // Imported holidays reach no schedule while the system
                // locale names no region; said before anything is imported.
                KxLabel {
                    id: systemRegionNote

                    objectName: "systemRegionNote"
                    Layout.fillWidth: true
                    Layout.leftMargin: 3
                    Layout.rightMargin: 3
                    Layout.bottomMargin: 6
                    visible: systemRegionNote.text !== ""
                    palette: componentMain.palette
                    wrapMode: Text.WordWrap
                    font.italic: true
                    text: componentMain.manager ? componentMain.manager.systemRegionNote : ""
                }

                Rectangle {
                    id: formatDetailsArea

                    property bool shown: false
                    property real contentHeight: 64
                    property var content: null

                    function expand() {
                        if (!formatDetailsArea.content) {
                            const text = detailsTextComponent.createObject(formatDetailsArea)
                            text.anchors.left = formatDetailsArea.left
                            text.anchors.right = formatDetailsArea.right
                            text.anchors.bottom = formatDetailsArea.bottom
                            formatDetailsArea.content = text
                            formatDetailsArea.contentHeight = Qt.binding(() => text.implicitHeight)
                        }
                        formatDetailsArea.shown = true
                    }

                    function collapse() {
                        const text = formatDetailsArea.content
                        formatDetailsArea.shown = false
                        if (!text)
                            return
                        formatDetailsArea.contentHeight = text.implicitHeight
                        formatDetailsArea.content = null
                        text.purge()
                    }

                    objectName: "formatDetailsArea"
                    Layout.fillWidth: true
                    implicitHeight: formatDetailsArea.shown ? formatDetailsArea.contentHeight : 0
                    color: "transparent"
                    border.width: 1
                    border.color: "gray"
                    radius: 5
                    clip: true

                    Behavior on implicitHeight {
                        NumberAnimation {
                            duration: 200
                        }
                    }
                }

                // The boxes, then the choice of source, which moves below
                // them when the two do not fit side by side (Japanese labels
                // are wider): nothing makes the page wider than its window.
                Flow {
                    id: selectionRow

                    objectName: "selectionRow"
                    Layout.fillWidth: true
                    spacing: 5

                    RowLayout {
                        id: boxesRow

                        spacing: 5

                        ColumnLayout {
                            spacing: 5

                            KxLabel {
                                palette: componentMain.palette
                                text: qsTr("Country/Region")
                            }

                            KxComboBox {
                                id: countryComboBox

                                function value(): string {
                                    const code = countryComboBox.currentValue
                                    return typeof code === "string" ? code : ""
                                }

                                objectName: "countryComboBox"
                                palette: componentMain.palette
                                model: null
                                textRole: "displayText"
                                valueRole: "code"
                                onCurrentValueChanged: {
                                    componentMain.note("territory", countryComboBox.value())
                                    if (countryComboBox.model)
                                        countryComboBox.model.currentCode = countryComboBox.value()
                                }
                            }
                        }

                        ColumnLayout {
                            Layout.leftMargin: 5
                            spacing: 5

                            KxLabel {
                                palette: componentMain.palette
                                text: qsTr("Language")
                            }

                            KxComboBox {
                                id: languageComboBox

                                // The pairs with a published list on the web.
                                readonly property var availableCodes: ({ "JP": ["ja"], "US": ["en"] })
                                readonly property bool internetAvaliable: {
                                    const languages = languageComboBox.availableCodes[countryComboBox.value()]
                                    return !!languages && languages.includes(languageComboBox.value())
                                }

                                function value(): string {
                                    const code = languageComboBox.currentValue
                                    return typeof code === "string" ? code : ""
                                }

                                objectName: "languageComboBox"
                                palette: componentMain.palette
                                model: null
                                textRole: "displayText"
                                valueRole: "code"
                                onCurrentValueChanged: componentMain.note("language", languageComboBox.value())
                            }
                        }
                    }

                    ButtonGroup {
                        id: importFrom
                    }

                    // Level with the boxes' bottom while it shares their
                    // row; only as tall as its buttons on a row of its own.
                    Item {
                        id: sourceHolder

                        objectName: "sourceHolder"
                        width: sourceRow.implicitWidth
                        height: sourceHolder.x === 0 ? sourceRow.implicitHeight + 3 : boxesRow.implicitHeight

                        Row {
                            id: sourceRow

                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 3
                            spacing: 5

                            KxRadioButton {
                                id: fromFile

                                objectName: "fromFile"
                                palette: componentMain.palette
                                text: qsTr("from File")
                                ButtonGroup.group: importFrom
                                onCheckedChanged: {
                                    if (componentMain.completed)
                                        componentMain.note("source", fromFile.checked ? "file" : "internet")
                                }
                            }

                            KxRadioButton {
                                id: fromWeb

                                objectName: "fromWeb"
                                palette: componentMain.palette
                                text: qsTr("from Internet")
                                checked: true
                                enabled: languageComboBox.internetAvaliable
                                ButtonGroup.group: importFrom
                                // The choice moves to the file, and stays there
                                // when the internet is offered again.
                                onEnabledChanged: {
                                    if (componentMain.completed && !fromWeb.enabled)
                                        fromFile.checked = true
                                }
                            }
                        }
                    }
                }

                Item {
                    id: importFilePathArea

                    objectName: "importFilePathArea"
                    Layout.fillWidth: true
                    Layout.leftMargin: 10
                    Layout.topMargin: importFilePath.enabled ? 5 : 0
                    Layout.bottomMargin: importFilePath.enabled ? 5 : 0
                    implicitHeight: importFilePath.enabled ? importFilePath.implicitHeight : 0
                    clip: true
                    // The field takes clicks where it shows only once it has
                    // grown into place.
                    onHeightChanged: {
                        if (importFilePathArea.height === importFilePath.implicitHeight)
                            componentMain.note("file field", "shown")
                        else if (importFilePathArea.height === 0)
                            componentMain.note("file field", "hidden")
                    }

                    Behavior on implicitHeight {
                        NumberAnimation {
                            duration: 200
                        }
                    }

                    KxFilePath {
                        id: importFilePath

                        objectName: "importFilePath"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        enabled: fromFile.checked
                        onTextChanged: componentMain.note("path", importFilePath.text)
                    }
                }

                RowLayout {
                    spacing: 5

                    KxRadioButton {
                        id: importDelta

                        objectName: "importDelta"
                        palette: componentMain.palette
                        text: qsTr("Delta")
                        checked: true
                    }

                    KxRadioButton {
                        id: importOverwrite

                        objectName: "importOverwrite"
                        palette: componentMain.palette
                        text: qsTr("Overwrite")
                    }

                    KxButton {
                        id: importButton

                        objectName: "importButton"
                        palette: componentMain.palette
                        text: qsTr("Import")
                        icon.source: "qrc:/KxHoliday/images/import.svg"
                        // Nothing is imported without both a territory and
                        // a language to store into.
                        enabled: countryComboBox.value() !== "" && languageComboBox.value() !== ""
                                 && (!fromFile.checked || importFilePath.isValidPath)
                        onClicked: componentMain.startImport()
                        onEnabledChanged: {
                            if (componentMain.completed)
                                componentMain.note("import", importButton.enabled ? "enabled" : "disabled")
                        }
                    }
                }

                Item {
                    implicitWidth: 16
                    implicitHeight: 128
                }

                // Tools for the translators of the language names, on a
                // developer's machine only: the row is never enabled.
                RowLayout {
                    objectName: "developerRow"
                    enabled: false
                    spacing: 5

                    KxButton {
                        id: developerButton

                        flat: true
                        shadowEnabled: false
                        buttonTextColor: componentMain.palette.base
                        text: "Developer Tools"
                        onClicked: keywordField.visible = !keywordField.visible
                    }

                    KxTextField {
                        id: keywordField

                        visible: false
                        placeholderText: qsTr("Keyword")
                    }

                    Repeater {
                        model: keywordField.visible && keywordField.text === "kxholiday" ? 4 : 0

                        KxButton {
                            required property int index

                            text: [qsTr("Read TS"), qsTr("Read Language File"), qsTr("Apply Language"),
                                   qsTr("Write TS")][index]
                            onClicked: {
                                const manager = componentMain.manager
                                if (!manager)
                                    return
                                switch (index) {
                                case 0:
                                    manager.readTS()
                                    break
                                case 1:
                                    manager.readLanguageFile()
                                    break
                                case 2:
                                    manager.applyLanguage()
                                    break
                                default:
                                    manager.writeTS()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
