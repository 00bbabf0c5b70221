pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quilvane.Control
import KxHoliday

// The "Edit Holiday" page of the settings window: a territory and one of its
// languages, the holidays of that table as a two-column list (date, name)
// with selection and in-place renaming, and the tool buttons, menus and keys
// that reach the page's dialogs. The page keeps no holiday data: the list
// models belong to the facade, which publishes them on the window's root
// context.
KxPane {
    id: componentRoot

    property var manager: HolidaySupervisor.manager(componentRoot)
    property var modalSpinner: null
    property bool headerEnabled: false
    property bool isDark: componentRoot.palette.isDarkTheme

    // The published models, read once the facade exists: the first page of a
    // window makes the facade, which publishes them while this page is
    // being built.
    readonly property var countryModel: componentRoot.manager ? holidayCountries : null
    readonly property var languageModel: componentRoot.manager ? countryLanguages : null
    readonly property var holidayModel: componentRoot.manager ? holidays : null
    readonly property int selectionCount: componentRoot.holidayModel ? componentRoot.holidayModel.selectionCount : 0

    function changeHolidayList() {
        if (!componentRoot.manager)
            return
        componentRoot.manager.changeLocale(selectLanguageBox.value(), selectCountryBox.value())
    }

    function hasFunction(obj, funcName) {
        return !!obj && obj[funcName] !== undefined && typeof obj[funcName] === "function"
    }

    function onPopupMenuShown() {
        mouseBlockItem.visible = true
    }

    function onPopupMenuHidden() {
        mouseBlockItem.visible = false
    }

    function deleteLabel(): string {
        return componentRoot.selectionCount === 1 ? qsTr("Holiday") : qsTr("Holidays")
    }

    // "Set as Default": the entry has already flipped its check mark.
    function applyDefaultLanguage() {
        if (!defaultLanguageAction.checked) {
            defaultLanguageAction.checked = true
            return
        }
        const done = componentRoot.manager ? componentRoot.manager.setDefaultLanguage(selectLanguageBox.value())
                                            : false
        if (!done)
            defaultLanguageAction.checked = false
    }

    // The page's dialogs (the tool buttons, menus and keys open them). Each
    // is made when asked, belongs to the page and is gone once closed.
    function openDialog(component) {
        const dialog = component.createObject(componentRoot)
        dialog.open()
        return dialog
    }

    function openNewHolidayDialog() {
        return componentRoot.openDialog(newHolidayComponent)
    }

    function openDeleteHolidayDialog() {
        return componentRoot.openDialog(deleteHolidayComponent)
    }

    function openAddCountryDialog() {
        return componentRoot.openDialog(addCountryComponent)
    }

    function openDeleteCountryDialog() {
        return componentRoot.openDialog(deleteCountryComponent)
    }

    function openAddLanguageDialog() {
        return componentRoot.openDialog(addLanguageComponent)
    }

    function openDeleteLanguageDialog() {
        return componentRoot.openDialog(deleteLanguageComponent)
    }

    function openCopyHolidayDialog() {
        const dialog = copyHolidaysComponent.createObject(componentRoot)
        dialog.destCountry = selectCountryBox.value()
        dialog.destLanguage = selectLanguageBox.value()
        dialog.open()
        return dialog
    }

    // One spinner at a time: a second request retitles the one shown, so
    // that closeModalSpinner() always reaches it.
    function openModalSpinner(text) {
        if (componentRoot.modalSpinner) {
            componentRoot.modalSpinner.centerText = text
            return componentRoot.modalSpinner
        }
        const spinner = modalSpinnerComponent.createObject(componentRoot, { centerText: text })
        componentRoot.modalSpinner = spinner
        spinner.open()
        return spinner
    }

    function closeModalSpinner() {
        if (componentRoot.modalSpinner)
            componentRoot.modalSpinner.close()
    }

    // The display text of a combo's current row, "" without a model that
    // can tell.
    function currentDisplayText(box) {
        const model = box.model
        if (!componentRoot.hasFunction(model, "dataFromRoleName"))
            return ""
        const text = model.dataFromRoleName(box.currentIndex, "displayText")
        return typeof text === "string" ? text : ""
    }

    function openMessageDialog(type, title, message) {
        const iconType = String(type).toLowerCase()
        const buttons = iconType === "info" || iconType === "warning" ? DialogButtonBox.Ok
                                                                      : DialogButtonBox.Ok | DialogButtonBox.Cancel
        const dialog = messageComponent.createObject(componentRoot, {
            iconType: iconType,
            title: title,
            message: message,
            standardButtons: buttons
        })
        dialog.open()
        return dialog
    }

    Component.onCompleted: {
        if (!componentRoot.manager)
            return
        componentRoot.manager.sendMouseEvent()
        // The territory box took its first value while the page was being
        // built, before anything here listened: the territory and language
        // chain starts from it now, and the holiday nearest today is chosen
        // in the table it leads to.
        if (componentRoot.countryModel && selectCountryBox.hasValue)
            componentRoot.countryModel.currentCode = selectCountryBox.value()
        if (componentRoot.holidayModel)
            componentRoot.holidayModel.selectNearToday()
    }

    Connections {
        target: componentRoot.manager

        function onDeleteCountrySucceeded() {
            componentRoot.changeHolidayList()
        }

        function onUpdatingHolidayTitleFailed(message) {
            componentRoot.openMessageDialog("warning", qsTr("Error Occured"), message)
        }

        function onAddingHolidayFailed(message) {
            componentRoot.openMessageDialog("warning", qsTr("Error Occured"), message)
        }

        function onDeletingHolidaysFailed(message) {
            componentRoot.openMessageDialog("warning", qsTr("Error Occured"), message)
        }

        function onAddCountryFailed(message) {
            componentRoot.openMessageDialog("warning", qsTr("Error Occured"), message)
        }

        function onDeleteCountryFailed(message) {
            componentRoot.openMessageDialog("warning", qsTr("Error Occured"), message)
        }

        function onAddLanguageFailed(message) {
            componentRoot.openMessageDialog("warning", qsTr("Error Occured"), message)
        }

        function onDeleteLanguageFailed(message) {
            componentRoot.openMessageDialog("warning", qsTr("Error Occured"), message)
        }

        function onSetDefaultLanguageFailed(message) {
            componentRoot.openMessageDialog("warning", qsTr("Error Occured"), message)
        }

        function onCopyHolidaysErrorOccurred(message) {
            componentRoot.openMessageDialog("warning", qsTr("Error Occurred"),
                                            qsTr("Failed to copy the holidays.\n%1").arg(message))
        }

        function onCopyHolidaysCompleted(sourceCount, copiedCount) {
            componentRoot.openMessageDialog("info", qsTr("Success"),
                                            qsTr("The holidays have been successfully copied.\n")
                                            + qsTr("Number of source data: %1\n").arg(sourceCount)
                                            + qsTr("Number of copied data: %1").arg(copiedCount))
        }

        function onShowModalSpinnerRequested(text) {
            componentRoot.openModalSpinner(text)
        }

        function onHideModalSpinnerRequested() {
            componentRoot.closeModalSpinner()
        }
    }

    Connections {
        target: componentRoot.countryModel

        function onCurrentCodeChanged(code) {
            selectCountryBox.currentIndex = componentRoot.countryModel.codeToIndex(code)
        }

        function onDataReset() {
            selectCountryBox.enabled = componentRoot.countryModel.rowCount() > 0
        }
    }

    Connections {
        target: componentRoot.languageModel

        function onDefaultLanguageIndexChanged(index) {
            if (selectLanguageBox.currentIndex !== index)
                selectLanguageBox.currentIndex = index
            else
                componentRoot.changeHolidayList()
        }

        function onCurrentIndexChanged(index) {
            selectLanguageBox.currentIndex = index
        }

        function onDataReset() {
            selectLanguageBox.enabled = componentRoot.languageModel.rowCount() > 0
        }
    }

    Connections {
        target: componentRoot.holidayModel

        function onHolidayAdded(date, index) {
            listView.currentIndex = index
        }

        function onHolidaySelected(date, index) {
            listView.currentIndex = index
        }

        // The rows are about to be read anew: a name being edited is written
        // now, by its date, so that it lands on its own holiday and shows in
        // the new rows.
        function onModelAboutToBeReset() {
            if (listView.editingRow)
                listView.editingRow.commitTitle()
        }
    }

    Timer {
        id: setDefualtCountryTimer

        objectName: "defaultTerritoryTimer"
        interval: 100
        onTriggered: {
            if (componentRoot.hasFunction(componentRoot.countryModel, "getIndexFromSystemLocale"))
                selectCountryBox.currentIndex = componentRoot.countryModel.getIndexFromSystemLocale()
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
            onClosed: messageDialog.destroy()
        }
    }

    Component {
        id: newHolidayComponent

        KxDialog {
            id: newHolidayDialog

            function setEnabledOkButton(enabled) {
                const button = newHolidayDialog.standardButton(DialogButtonBox.Ok)
                if (button)
                    button.enabled = enabled
            }

            objectName: "newHolidayDialog"
            focus: true
            title: qsTr("New Holiday")
            modal: true
            buttonAlignment: Qt.AlignCenter
            contents: KxInputHoliday {
                id: inputHoliday

                objectName: "inputHoliday"
                palette: newHolidayDialog.palette
                onCurrentDateISOStringChanged: inputHoliday.dateRegistered = componentRoot.manager
                                               ? componentRoot.manager.holidayExists(inputHoliday.currentDateISOString)
                                               : false
                onDateRegisteredChanged: newHolidayDialog.setEnabledOkButton(!inputHoliday.dateRegistered)
            }

            // The buttons may come after the date the input starts on.
            onAboutToShow: newHolidayDialog.setEnabledOkButton(!inputHoliday.dateRegistered)
            onAccepted: {
                // The date as the chosen numbers wrote it, never read back
                // through a time zone.
                if (componentRoot.manager)
                    componentRoot.manager.addHoliday(inputHoliday.currentDateISOString, inputHoliday.holidayName)
                newHolidayDialog.close()
            }
            onRejected: newHolidayDialog.close()
            onClosed: newHolidayDialog.destroy()
        }
    }

    Component {
        id: deleteHolidayComponent

        KxDialog {
            id: deleteHolidayDialog

            readonly property bool one: !componentRoot.holidayModel || componentRoot.selectionCount === 1

            objectName: "deleteHolidayDialog"
            focus: true
            title: qsTr("Confirm Deletion")
            iconType: "question_orange"
            modal: true
            standardButtons: DialogButtonBox.Yes | DialogButtonBox.No
            buttonAlignment: Qt.AlignCenter
            contents: KxLabel {
                objectName: "messageLabel"
                width: Math.min(implicitWidth, deleteHolidayDialog.maximumContentWidth)
                wrapMode: Text.Wrap
                palette: deleteHolidayDialog.palette
                text: qsTr("The selected %1 will be deleted.\nThis action cannot be undone.\n\nAre you sure you want to proceed with the deletion?\n \n ")
                      .arg(deleteHolidayDialog.one ? qsTr("holiday") : qsTr("holidays"))
            }

            onAccepted: {
                if (componentRoot.manager)
                    componentRoot.manager.deleteSelectedHolidays()
                deleteHolidayDialog.close()
            }
            onRejected: deleteHolidayDialog.close()
            onClosed: deleteHolidayDialog.destroy()
        }
    }

    Component {
        id: addCountryComponent

        AddEntryDialog {
            objectName: "addCountryDialog"
            title: qsTr("Add Country/Region")
            choices: componentRoot.manager ? countries : null
            usedText: qsTr("The selected contry/region has alrady been used.")
            exists: componentRoot.manager ? code => componentRoot.manager.countryExists(code) : null
            add: componentRoot.manager ? code => componentRoot.manager.addCountry(code) : null
        }
    }

    Component {
        id: addLanguageComponent

        AddEntryDialog {
            objectName: "addLanguageDialog"
            title: qsTr("Add Language")
            choices: componentRoot.manager ? languages : null
            usedText: qsTr("The selected language has alrady been used.")
            exists: componentRoot.manager ? code => componentRoot.manager.languageExists(code) : null
            add: componentRoot.manager ? code => componentRoot.manager.addLanguage(code) : null
        }
    }

    Component {
        id: deleteCountryComponent

        ConfirmEntryDeletion {
            objectName: "deleteCountryDialog"
            text: qsTr("The \"%1\" will be deleted from the list of countries/regions.\nThis action cannot be undone.\n\nAre you sure you want to proceed with the deletion?\n \n ")
                  .arg(componentRoot.currentDisplayText(selectCountryBox))
            onAccepted: {
                if (componentRoot.manager)
                    componentRoot.manager.deleteCountry(selectCountryBox.value())
            }
        }
    }

    Component {
        id: deleteLanguageComponent

        ConfirmEntryDeletion {
            objectName: "deleteLanguageDialog"
            text: qsTr("The \"%1\" will be deleted from the list of languages.\nThis action cannot be undone.\n\nAre you sure you want to proceed with the deletion?\n \n ")
                  .arg(componentRoot.currentDisplayText(selectLanguageBox))
            onAccepted: {
                if (componentRoot.manager)
                    componentRoot.manager.deleteLanguage(selectLanguageBox.value())
            }
        }
    }

    Component {
        id: copyHolidaysComponent

        KxCopyHolidays {
            id: copyDialog

            onAccepted: {
                const source = copyDialog.currentCountryCode
                const sourceLanguage = copyDialog.currentLanguageCode
                const overwrite = copyDialog.overwrite
                copyDialog.close()
                // The spinner keeps the user from starting another copy
                // until the facade reports the end of this one.
                componentRoot.openModalSpinner(qsTr("Copying..."))
                if (componentRoot.manager)
                    componentRoot.manager.copyHolidays(source, sourceLanguage, selectCountryBox.value(),
                                                       selectLanguageBox.value(), overwrite)
                else
                    componentRoot.closeModalSpinner()
            }
            onRejected: copyDialog.close()
            onClosed: copyDialog.destroy()
        }
    }

    Component {
        id: modalSpinnerComponent

        KxModalSpinner {
            id: spinner

            objectName: "modalSpinner"
            centerText: qsTr("Copying...")
            strokeWidth: 5
            onClosed: {
                if (componentRoot.modalSpinner === spinner)
                    componentRoot.modalSpinner = null
                spinner.destroy()
            }
        }
    }

    // "Add Country/Region" and "Add Language": a chooser over every known
    // entry; an entry that is in use already shows a note and cannot be
    // added.
    component AddEntryDialog: KxDialog {
        id: addDialog

        property var choices: null
        property string usedText
        property var exists: null
        property var add: null
        property bool used: false

        function chosenCode(): string {
            return typeof chooser.currentValue === "string" ? chooser.currentValue : ""
        }

        // Without a facade nothing is checked.
        function updateAvailability() {
            const code = addDialog.chosenCode()
            addDialog.used = !!addDialog.exists && code !== "" && addDialog.exists(code)
            const button = addDialog.additionalButton("add")
            if (button)
                button.enabled = !addDialog.used
        }

        focus: true
        modal: true
        standardButtons: DialogButtonBox.Cancel
        additionalButtons: [{ key: "add", label: qsTr("Add"), role: DialogButtonBox.AcceptRole }]
        buttonAlignment: Qt.AlignCenter
        contents: Item {
            width: 260
            height: 64

            ColumnLayout {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                spacing: 0

                KxComboBox {
                    id: chooser

                    objectName: "chooser"
                    Layout.fillWidth: true
                    palette: addDialog.palette
                    model: addDialog.choices
                    textRole: "displayName"
                    valueRole: "code"
                    onCurrentValueChanged: addDialog.updateAvailability()
                }

                KxMessageArea {
                    objectName: "usedMessage"
                    Layout.fillWidth: true
                    Layout.leftMargin: 5
                    Layout.rightMargin: 5
                    palette: addDialog.palette
                    text: addDialog.usedText
                    shown: addDialog.used
                }
            }
        }

        onAboutToShow: addDialog.updateAvailability()
        onAccepted: {
            if (addDialog.add && !addDialog.used && addDialog.chosenCode() !== "")
                addDialog.add(addDialog.chosenCode())
            addDialog.close()
        }
        onRejected: addDialog.close()
        onClosed: addDialog.destroy()
    }

    // The confirmations of a territory's and a language's deletion.
    component ConfirmEntryDeletion: KxDialog {
        id: confirmDialog

        property string text

        title: qsTr("Confirm Deletion")
        iconType: "question_orange"
        focus: true
        modal: true
        standardButtons: DialogButtonBox.Yes | DialogButtonBox.No
        buttonAlignment: Qt.AlignCenter
        contents: KxLabel {
            objectName: "messageLabel"
            width: Math.min(implicitWidth, confirmDialog.maximumContentWidth)
            palette: confirmDialog.palette
            font.bold: true
            text: confirmDialog.text
            wrapMode: Text.Wrap
        }

        onAccepted: confirmDialog.close()
        onRejected: confirmDialog.close()
        onClosed: confirmDialog.destroy()
    }

    component MenuButton: KxToolButton {
        required property var menu

        implicitWidth: 24
        implicitHeight: 16
        topPadding: 3
        bottomPadding: 0
        leftPadding: 0
        rightPadding: 0
        iconWidth: 12
        iconHeight: 12
        icon.source: "qrc:/KxHoliday/images/three_dots.svg"
        toolTipText: qsTr("Show Menu")
        onClicked: menu.popup()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 5

        // A header for a host that stacks its pages; the settings window
        // shows none.
        RowLayout {
            Layout.fillWidth: true
            visible: componentRoot.headerEnabled

            KxToolButton {
                text: qsTr("Toggle Theme")
                onClicked: {
                    if (componentRoot.manager)
                        componentRoot.manager.isDarkTheme = !componentRoot.manager.isDarkTheme
                }
            }

            KxToolButton {
                text: qsTr("Test")
                onClicked: {
                    if (componentRoot.manager)
                        componentRoot.manager.createDatabase()
                }
            }

            KxLabel {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                font.bold: true
                text: qsTr("Edit Holidays")
            }

            KxToolButton {
                icon.source: "qrc:/KxHoliday/images/import.svg"
                toolTipText: qsTr("Import")
                onClicked: {
                    const stack = componentRoot.StackView.view
                    if (stack)
                        stack.push(Qt.resolvedUrl("KxImportHoliday.qml"), { headerEnabled: true })
                }
            }
        }

        KxSepalator {
            Layout.fillWidth: true
            visible: componentRoot.headerEnabled
        }

        RowLayout {
            id: selectorRow

            Layout.fillWidth: true
            spacing: 5

            ColumnLayout {
                Layout.alignment: Qt.AlignBottom
                spacing: 5

                RowLayout {
                    spacing: 5

                    KxLabel {
                        text: qsTr("Country/Region")
                    }

                    MenuButton {
                        objectName: "countryMenuButton"
                        menu: countryMenu
                    }
                }

                KxComboBox {
                    id: selectCountryBox

                    readonly property bool hasValue: selectCountryBox.value() !== ""

                    function value(): string {
                        const code = selectCountryBox.currentValue
                        return typeof code === "string" ? code : ""
                    }

                    objectName: "selectCountryBox"
                    model: componentRoot.countryModel
                    textRole: "displayText"
                    valueRole: "code"

                    onCurrentValueChanged: {
                        if (componentRoot.countryModel)
                            componentRoot.countryModel.currentCode = selectCountryBox.value()
                    }
                    Component.onCompleted: setDefualtCountryTimer.start()
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignBottom
                Layout.leftMargin: 5
                spacing: 5

                RowLayout {
                    spacing: 5

                    KxLabel {
                        text: qsTr("Language")
                    }

                    MenuButton {
                        objectName: "languageMenuButton"
                        menu: languageMenu
                    }
                }

                KxComboBox {
                    id: selectLanguageBox

                    readonly property bool hasValue: selectLanguageBox.value() !== ""
                    readonly property bool isCurrentDefault: selectLanguageBox.hasDefaultIndex
                                                             && selectLanguageBox.model.defaultIndex
                                                                === selectLanguageBox.currentIndex

                    function value(): string {
                        const code = selectLanguageBox.currentValue
                        return typeof code === "string" ? code : ""
                    }

                    objectName: "selectLanguageBox"
                    model: componentRoot.languageModel
                    textRole: "displayText"
                    valueRole: "code"

                    onCurrentValueChanged: componentRoot.changeHolidayList()
                    onIsCurrentDefaultChanged: defaultLanguageAction.checked = selectLanguageBox.isCurrentDefault
                }
            }

            Item {
                Layout.fillWidth: true
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignBottom
                spacing: 5

                KxLabel {
                    id: systemLocaleLabel

                    text: qsTr("System Region/Language")
                }

                KxToolButton {
                    objectName: "systemLocaleButton"
                    Layout.minimumWidth: systemLocaleLabel.implicitWidth
                    text: componentRoot.manager ? componentRoot.manager.systemRegionLanguageName : ""
                    toolTipText: qsTr("Switch to the System Locale")
                    onClicked: setDefualtCountryTimer.restart()
                }
            }
        }

        // Holidays edited here reach no schedule while the system locale
        // names no region; said where the user looks for them.
        KxLabel {
            id: systemRegionNote

            objectName: "systemRegionNote"
            Layout.fillWidth: true
            Layout.leftMargin: 3
            Layout.rightMargin: 3
            visible: systemRegionNote.text !== ""
            wrapMode: Text.WordWrap
            font.italic: true
            text: componentRoot.manager ? componentRoot.manager.systemRegionNote : ""
        }

        RowLayout {
            id: toolRow

            spacing: 0

            KxToolButton {
                id: selectAllButton

                objectName: "selectAllButton"
                icon.source: "qrc:/KxHoliday/images/select_all.svg"
                toolTipText: qsTr("Select All")
                enabled: componentRoot.selectionCount < listView.dataCount && listView.dataCount > 0
                         && selectLanguageBox.hasValue
                onClicked: componentRoot.holidayModel.setSelectedAll(true)
            }

            KxToolButton {
                id: unselectAllButton

                objectName: "unselectAllButton"
                icon.source: "qrc:/KxHoliday/images/unselect_all.svg"
                toolTipText: qsTr("Unselect All")
                enabled: componentRoot.selectionCount > 0 && selectLanguageBox.hasValue
                onClicked: componentRoot.holidayModel.setSelectedAll(false)
            }

            KxToolButton {
                id: newHolidayToolButton

                objectName: "newHolidayToolButton"
                Layout.leftMargin: 16
                icon.source: "qrc:/KxHoliday/images/plus.svg"
                toolTipText: qsTr("New Holiday")
                enabled: selectLanguageBox.hasValue
                onClicked: componentRoot.openNewHolidayDialog()
            }

            KxToolButton {
                id: deleteHolidayToolButton

                objectName: "deleteHolidayToolButton"
                icon.source: "qrc:/KxHoliday/images/minus.svg"
                toolTipText: componentRoot.selectionCount === 1 ? qsTr("Delete Selected Holiday")
                                                                : qsTr("Delete Selected Holidays")
                enabled: componentRoot.selectionCount > 0 && selectLanguageBox.hasValue
                onClicked: componentRoot.openDeleteHolidayDialog()
            }
        }

        Rectangle {
            id: listArea

            Layout.fillWidth: true
            Layout.fillHeight: true
            color: "transparent"
            border.width: 1
            border.color: "gray"
            clip: true

            Item {
                id: columnHeader

                width: parent.width
                height: 28

                KxSplitView {
                    objectName: "columnHeader"
                    anchors.fill: parent
                    anchors.topMargin: Qt.platform.os === "windows" ? 0 : 1
                    orientation: Qt.Horizontal

                    Item {
                        objectName: "dateHeader"
                        SplitView.preferredWidth: 200
                        SplitView.minimumWidth: 64
                        onWidthChanged: listView.firstColumnHeaderWidth = width

                        KxLabel {
                            anchors.fill: parent
                            leftPadding: 8
                            verticalAlignment: Text.AlignVCenter
                            text: qsTr("Date")
                        }
                    }

                    Item {
                        objectName: "nameHeader"
                        SplitView.fillWidth: true
                        SplitView.minimumWidth: 64
                        implicitWidth: 200
                        onWidthChanged: listView.secondColumnHeaderWidth = width

                        KxLabel {
                            anchors.fill: parent
                            leftPadding: 8
                            verticalAlignment: Text.AlignVCenter
                            text: qsTr("Name")
                        }
                    }
                }

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: "gray"
                }
            }

            Item {
                anchors.top: columnHeader.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 1
                anchors.rightMargin: 1
                anchors.bottomMargin: 1
                clip: true

                ListView {
                    id: listView

                    readonly property int dataCount: componentRoot.holidayModel ? componentRoot.holidayModel.length : 0
                    property bool isEdittingTitle: false
                    property real firstColumnHeaderWidth: 200
                    property real secondColumnHeaderWidth: 200
                    // The row whose name is being edited, if any.
                    property Item editingRow: null

                    function selectDate(dateStr) {
                        const row = componentRoot.holidayModel ? componentRoot.holidayModel.getDateIndex(dateStr) : -1
                        if (row < 0)
                            return
                        componentRoot.holidayModel.setSelected(row, true)
                        listView.currentIndex = row
                    }

                    function handleKey(event) {
                        const model = componentRoot.holidayModel
                        const modifiers = event.modifiers & (Qt.ShiftModifier | Qt.ControlModifier | Qt.AltModifier
                                                             | Qt.MetaModifier)
                        switch (event.key) {
                        case Qt.Key_A:
                            if ((modifiers & Qt.ControlModifier) && model)
                                model.setSelectedAll((modifiers & Qt.ShiftModifier) === 0)
                            break
                        case Qt.Key_Delete:
                            componentRoot.openDeleteHolidayDialog()
                            break
                        case Qt.Key_N:
                            if (modifiers === Qt.ControlModifier)
                                componentRoot.openNewHolidayDialog()
                            break
                        case Qt.Key_Space:
                            if (!model)
                                break
                            if (modifiers === Qt.ShiftModifier)
                                model.toggleSelected(listView.currentIndex, Qt.ShiftModifier)
                            else if (modifiers === Qt.ControlModifier)
                                model.toggleSelected(listView.currentIndex, Qt.ControlModifier)
                            else
                                model.setSelected(listView.currentIndex, true)
                            break
                        case Qt.Key_F2:
                        case Qt.Key_Return:
                            listView.isEdittingTitle = true
                            break
                        }
                        // Consumed by none: the list's own navigation follows.
                        event.accepted = false
                    }

                    objectName: "listView"
                    anchors.fill: parent
                    model: componentRoot.holidayModel
                    boundsBehavior: Flickable.StopAtBounds
                    highlightFollowsCurrentItem: true
                    highlightMoveDuration: 32
                    highlightMoveVelocity: -1
                    keyNavigationEnabled: true

                    Keys.onPressed: event => listView.handleKey(event)
                    onIsEdittingTitleChanged: {
                        if (!listView.isEdittingTitle)
                            return
                        if (listView.currentItem)
                            listView.currentItem.toggleTitleEditing()
                        else
                            listView.isEdittingTitle = false
                    }

                    ScrollBar.vertical: KxScrollBar {
                        palette: componentRoot.palette
                        topPadding: 12
                        bottomPadding: 12
                        scrollButtonUpper: upperButton
                        scrollButtonLower: lowerButton
                    }

                    delegate: Item {
                        id: row

                        required property int index
                        required property string date
                        required property string title
                        required property bool selected
                        // Set while the name editor has the focus: the date
                        // and name the edit began with.
                        property string editDate: ""
                        property string editStartTitle: ""

                        function toggleTitleEditing() {
                            if (titleInput.activeFocus)
                                row.forceActiveFocus()
                            else
                                titleInput.forceActiveFocus()
                        }

                        // Writes the edited name once, by the date the edit
                        // began on; an unchanged name is not written.
                        function commitTitle() {
                            const date = row.editDate
                            if (date === "")
                                return
                            row.editDate = ""
                            if (listView.editingRow === row)
                                listView.editingRow = null
                            if (titleInput.text !== row.editStartTitle && componentRoot.manager)
                                componentRoot.manager.updateHolidayTitle(date, titleInput.text)
                        }

                        objectName: "holidayRow" + row.index
                        width: ListView.view ? ListView.view.width : 0
                        height: 32
                        activeFocusOnTab: true

                        Rectangle {
                            anchors.fill: parent
                            color: componentRoot.palette.base
                        }

                        Rectangle {
                            id: selectionLayer

                            objectName: "selectionLayer"
                            anchors.fill: parent
                            color: componentRoot.palette.selected
                            opacity: 0
                            states: State {
                                name: "selected"
                                when: row.selected
                                PropertyChanges {
                                    selectionLayer.opacity: 1
                                }
                            }
                            // Fades in; leaves at once.
                            transitions: Transition {
                                to: "selected"
                                NumberAnimation {
                                    property: "opacity"
                                    duration: 100
                                }
                            }
                        }

                        Rectangle {
                            objectName: "currentMark"
                            x: 2
                            width: 3
                            height: visible ? row.height - 10 : 3
                            anchors.verticalCenter: parent.verticalCenter
                            radius: 1.5
                            color: componentRoot.palette.accent
                            visible: row.ListView.isCurrentItem && listView.activeFocus

                            Behavior on height {
                                NumberAnimation {
                                    duration: 100
                                }
                            }
                        }

                        MouseArea {
                            anchors.fill: parent
                            acceptedButtons: Qt.LeftButton
                            onPressed: mouse => {
                                listView.currentIndex = row.index
                                row.forceActiveFocus()
                                const model = componentRoot.holidayModel
                                const modifiers = mouse.modifiers & (Qt.ShiftModifier | Qt.ControlModifier
                                                                     | Qt.AltModifier | Qt.MetaModifier)
                                if (model) {
                                    if (modifiers === Qt.ShiftModifier)
                                        model.toggleSelected(row.index, Qt.ShiftModifier)
                                    else if (modifiers === Qt.ControlModifier)
                                        model.toggleSelected(row.index, Qt.ControlModifier)
                                    else
                                        model.setSelected(row.index, true)
                                }
                                mouse.accepted = false
                            }
                        }

                        KxLabel {
                            objectName: "dateLabel"
                            width: listView.firstColumnHeaderWidth
                            height: row.height
                            leftPadding: 10
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            text: componentRoot.holidayModel ? componentRoot.holidayModel.localDateString(row.date)
                                                             : ""
                        }

                        Item {
                            x: listView.firstColumnHeaderWidth
                            width: listView.secondColumnHeaderWidth
                            height: row.height
                            clip: true

                            KxTextInput {
                                id: titleInput

                                objectName: "holidayTitleInput"
                                x: 5
                                anchors.verticalCenter: parent.verticalCenter
                                palette: componentRoot.palette
                                text: row.title

                                onActiveFocusChanged: {
                                    if (titleInput.activeFocus) {
                                        row.editDate = row.date
                                        row.editStartTitle = titleInput.text
                                        listView.editingRow = row
                                        if (componentRoot.holidayModel)
                                            componentRoot.holidayModel.setSelected(row.index, true)
                                        listView.currentIndex = row.index
                                    } else {
                                        row.commitTitle()
                                        listView.isEdittingTitle = false
                                    }
                                }
                                // Return ends the edit here and goes no
                                // further: passed on, it would start the
                                // next edit of the same row at once.
                                Keys.onPressed: event => {
                                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                                        row.forceActiveFocus()
                                        event.accepted = true
                                    }
                                }
                            }
                        }

                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: KxColor.setAlpha(componentRoot.palette.text, 0.3)
                        }
                    }
                }

                // Over the rows: it gives the list the focus and opens the list
                // menu, and lets every press go on to the row beneath. A right
                // press reaches no row, so it changes neither the current row
                // nor the selection.
                MouseArea {
                    objectName: "listMouseArea"
                    anchors.fill: listView
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onPressed: mouse => {
                        listView.forceActiveFocus()
                        const macMenuClick = Qt.platform.os === "osx" && mouse.button === Qt.LeftButton
                                             && (mouse.modifiers & (Qt.ShiftModifier | Qt.ControlModifier
                                                                    | Qt.AltModifier | Qt.MetaModifier))
                                                === Qt.MetaModifier
                        if (mouse.button === Qt.RightButton || macMenuClick)
                            listViewMenu.popup()
                        mouse.accepted = false
                    }
                }

                KxScrollBarButton {
                    id: upperButton

                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.topMargin: 1
                    anchors.rightMargin: 1
                    implicitWidth: 12
                    implicitHeight: 12
                    focusPolicy: Qt.NoFocus
                    palette: componentRoot.palette
                    view: listView
                    type: upperButton.topType
                }

                KxScrollBarButton {
                    id: lowerButton

                    anchors.bottom: parent.bottom
                    anchors.right: parent.right
                    anchors.bottomMargin: 1
                    anchors.rightMargin: 1
                    implicitWidth: 12
                    implicitHeight: 12
                    focusPolicy: Qt.NoFocus
                    palette: componentRoot.palette
                    view: listView
                    type: lowerButton.bottomType
                }
            }
        }
    }

    KxMenu {
        id: countryMenu

        objectName: "countryMenu"
        popupType: countryMenu.popupItemType
        onAboutToShow: componentRoot.onPopupMenuShown()
        onAboutToHide: componentRoot.onPopupMenuHidden()

        Action {
            text: qsTr("Add Country/Region...")
            onTriggered: componentRoot.openAddCountryDialog()
        }
        Action {
            text: qsTr("Delete Country/Region...")
            enabled: selectCountryBox.hasValue
            onTriggered: componentRoot.openDeleteCountryDialog()
        }
    }

    KxMenu {
        id: languageMenu

        objectName: "languageMenu"
        popupType: languageMenu.popupItemType
        onAboutToShow: componentRoot.onPopupMenuShown()
        onAboutToHide: componentRoot.onPopupMenuHidden()

        Action {
            text: qsTr("Add Language...")
            onTriggered: componentRoot.openAddLanguageDialog()
        }
        Action {
            text: qsTr("Delete Language...")
            enabled: selectLanguageBox.hasValue
            onTriggered: componentRoot.openDeleteLanguageDialog()
        }
        KxSepalator {}
        Action {
            id: defaultLanguageAction

            text: qsTr("Set as Default")
            checkable: true
            enabled: selectLanguageBox.hasValue && !selectLanguageBox.isCurrentDefault
            onTriggered: componentRoot.applyDefaultLanguage()
            Component.onCompleted: defaultLanguageAction.checked = selectLanguageBox.isCurrentDefault
        }
        KxSepalator {}
        Action {
            text: qsTr("Copy Data from Another Source...")
            onTriggered: componentRoot.openCopyHolidayDialog()
        }
    }

    KxMenu {
        id: listViewMenu

        objectName: "listViewMenu"
        popupType: listViewMenu.popupItemType

        Action {
            text: qsTr("Select All")
            enabled: selectAllButton.enabled
            onTriggered: componentRoot.holidayModel.setSelectedAll(true)
        }
        Action {
            text: qsTr("Unselect All")
            enabled: unselectAllButton.enabled
            onTriggered: componentRoot.holidayModel.setSelectedAll(false)
        }
        KxSepalator {}
        Action {
            text: qsTr("Add Holiday...")
            enabled: newHolidayToolButton.enabled
            onTriggered: componentRoot.openNewHolidayDialog()
        }
        Action {
            text: qsTr("Delete %1...").arg(componentRoot.deleteLabel())
            enabled: deleteHolidayToolButton.enabled
            onTriggered: componentRoot.openDeleteHolidayDialog()
        }
    }

    // While a menu of the selector row is open, a click that picks an entry
    // cannot reach the control beneath the menu.
    Item {
        id: mouseBlockItem

        objectName: "mouseBlockItem"
        parent: componentRoot
        anchors.fill: parent
        z: 100
        visible: false

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
    }
}
