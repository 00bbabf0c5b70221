import QtQuick
import QtQuick.Controls
import Quilvane.Control
import WoptCommon

// The floating box that edits one trigger program: a copy of one record of
// the trigger list, handed out by the trigger editor manager. Every change
// goes into that copy at once; the host hands the copy back when the box
// closes (there is no Cancel: the entry editor's undo step takes edits
// back), or the box applies it at once when the user confirms a test run.
KxFloatingBox {
    id: root

    // The record being edited; native-owned, never deleted here.
    property var info: null
    // The record's row in the trigger list; -1 while it is not in the list.
    property int index: -1

    readonly property bool isMacOS: Qt.platform.os === "osx" || Qt.platform.os === "macos"
    // As the entry editor says (kx.app.editor): Escape closes the box once
    // it has opened, and reaches the entry editor below once it has closed.
    readonly property LoggingCategory editorLog: LoggingCategory {
        name: "kx.app.editor"
        defaultLogLevel: LoggingCategory.Info
    }
    readonly property real fieldMargin: 5
    readonly property real labelGap: 9

    // The host's trigger editor manager, reached by name from the scope the
    // box was created in.
    function hostManager() {
        return typeof manager === "undefined" ? null : manager
    }

    function controller() {
        return typeof kxcmgr === "undefined" ? null : kxcmgr
    }

    function changeItemsProperty() {
        const record = root.info
        if (!record)
            return
        const fields = [nameTextField, executableFileTextField, argumentsTextField, workingDirectoryTextField,
                        descriptionTextEdit]
        const defined = record.type !== KxTriggerDefs.TRG_Undefined
        for (let i = 0; i < fields.length; ++i)
            fields[i].enabled = defined
        if (!defined || !record.innerFunction)
            return
        executableFileEditableButton.checked = false
        argumentsEditableButton.checked = false
        workingDirectoryEditableButton.checked = false
        executableFileTextField.enabled = false
        argumentsTextField.enabled = false
        workingDirectoryTextField.enabled = false
    }

    function applyValues() {
        const manager = root.hostManager()
        if (manager && root.info)
            root.index = manager.setModifiedInfo(root.info, root.index, false)
    }

    // The first item of a drop that is not empty, or undefined.
    function firstDropped(data) {
        for (let i = 0; i < data.length; ++i) {
            const item = String(data[i])
            if (item !== "")
                return item
        }
        return undefined
    }

    // A drop reaches the record as typed text would; the field shows it by
    // following the record, and goes on following it afterwards.
    function dropInto(recordProperty, data) {
        const item = root.firstDropped(data)
        if (item !== undefined && root.info)
            root.info[recordProperty] = item
    }

    dim: false
    modal: true
    width: 316
    height: 480
    title: root.index < 0 ? qsTr("New Trigger") : qsTr("Trigger Property")

    onInfoChanged: {
        if (!root.info)
            return
        triggerComboBox.setType(root.info.type)
        root.changeItemsProperty()
    }

    // Opens at the host's top-left corner, lifted until its bottom meets the
    // window's; a window too low for it gets a box of its own height.
    onAboutToShow: {
        const host = root.parent
        const win = host ? host.Window.window : null
        if (!host || !win)
            return
        const origin = host.mapToItem(null, 0, 0)
        const overlayHeight = win.contentItem ? win.contentItem.height : win.height
        if (origin.y + root.height > overlayHeight) {
            const lifted = overlayHeight - root.height - origin.y
            if (origin.y + lifted < 0) {
                root.y = 0
                root.height = overlayHeight
            } else {
                root.y = lifted
            }
        }
    }

    Connections {
        target: root.info
        ignoreUnknownSignals: true

        function onTypeChanged() {
            root.changeItemsProperty()
        }
    }

    Connections {
        target: root.controller()
        ignoreUnknownSignals: true

        function onApplyTriggerInfoRequested() {
            root.applyValues()
        }

        function onCloseTriggerInfoEditorRequested() {
            root.close()
        }
    }

    // Draws the accent frame of a field while an acceptable drag hovers it.
    component DropFrame: Rectangle {
        property var area: null

        objectName: "dropFrame"
        anchors.fill: parent
        color: "transparent"
        radius: 5
        border.width: 2
        border.color: root.palette.accent
        opacity: area ? area.borderOpacity : 0
    }

    // A single-line field showing one property of the record and writing
    // every change of its text back into it.
    component RecordField: KxTextField {
        id: field

        property string recordProperty: ""
        property bool isChanging: false
        property alias dropArea: drop
        property alias dataTypes: drop.dataTypes

        text: root.info ? root.info[field.recordProperty] : ""
        palette: root.palette
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.fieldMargin
        anchors.rightMargin: root.fieldMargin
        onTextChanged: {
            if (field.isChanging || !root.info)
                return
            field.isChanging = true
            root.info[field.recordProperty] = field.text
            field.isChanging = false
        }
        // When the field takes the keys, and when it no longer does
        // (kx.app.editor).
        onActiveFocusChanged: console.debug(root.editorLog, field.recordProperty, "field",
                                            field.activeFocus ? "has the focus" : "has lost the focus")

        KxDropArea {
            id: drop

            useInnerBorder: false
            onDataDropped: data => root.dropInto(field.recordProperty, data)
        }

        DropFrame {
            area: drop
        }
    }

    // A tool button of a label row.
    component RowButton: KxToolButton {
        implicitWidth: 24
        implicitHeight: 24
        iconWidth: 14
        iconHeight: 14
        palette: root.palette
    }

    KxScrollView {
        id: scrollView

        objectName: "scrollView"
        anchors.fill: parent
        anchors.bottomMargin: 5
        clip: true
        scrollDirection: scrollView.directionVertical
        verticalScrollBarBottomMargin: 0
        palette: root.palette

        Item {
            id: column

            objectName: "column"
            width: scrollView.availableWidth
            implicitWidth: scrollView.availableWidth
            // The twelve controls of the left column with their top margins,
            // the description's handle and 3 px below it.
            implicitHeight: {
                const items = [triggerTypeLabel, triggerComboBox, nameLabel, nameTextField, executableFileLabel,
                               executableFileTextField, argumentsLabel, argumentsTextField, workingDirectoryLabel,
                               workingDirectoryTextField, descriptionLabel, descriptionTextEdit]
                let height = 0
                for (let i = 0; i < items.length; ++i)
                    height += items[i].height + items[i].anchors.topMargin
                return height + movingDescriptionHandle.height + 3
            }

            // A click where no control lies hands the focus to the close button.
            MouseArea {
                anchors.fill: parent
                onClicked: root.forceFocusCloseButton()
            }

            KxLabel {
                id: triggerTypeLabel

                objectName: "triggerTypeLabel"
                anchors.top: parent.top
                anchors.topMargin: root.labelGap
                anchors.left: parent.left
                text: qsTr("Trigger Type")
                palette: root.palette
            }

            RowButton {
                id: triggerTypeEditableButton

                objectName: "triggerTypeEditableButton"
                anchors.left: triggerTypeLabel.right
                anchors.leftMargin: 5
                anchors.verticalCenter: triggerTypeLabel.verticalCenter
                checkable: true
                icon.source: "qrc:/images/edit_black.svg"
                toolTipText: triggerTypeEditableButton.checked ? qsTr("Disable type change")
                                                               : qsTr("Enable type change")
                visible: root.index > -1
            }

            KxComboBox {
                id: triggerComboBox

                property bool isChanging: false

                // Selects the row of `type` without applying that type's
                // predefined values; a type without a row keeps the current row.
                function setType(type) {
                    const rows = triggerComboBox.model
                    for (let i = 0; i < rows.length; ++i) {
                        if (rows[i].value === type) {
                            triggerComboBox.isChanging = true
                            triggerComboBox.currentIndex = i
                            triggerComboBox.isChanging = false
                            return
                        }
                    }
                }

                objectName: "triggerComboBox"
                anchors.top: triggerTypeLabel.bottom
                anchors.topMargin: 5
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: root.fieldMargin
                anchors.rightMargin: root.fieldMargin
                palette: root.palette
                textRole: "name"
                valueRole: "value"
                // A listed trigger keeps its type unless the user unlocks it.
                enabled: root.index < 0 || triggerTypeEditableButton.checked
                model: [
                    { name: qsTr("Select a trigger..."), value: KxTriggerDefs.TRG_Undefined },
                    { name: qsTr("Shutdown"), value: KxTriggerDefs.TRG_Shutdown },
                    { name: qsTr("Restart"), value: KxTriggerDefs.TRG_Restart },
                    { name: root.isMacOS ? qsTr("Sleep") : qsTr("Hibernate"), value: KxTriggerDefs.TRG_Hibernate },
                    { name: qsTr("Custom Trigger"), value: KxTriggerDefs.TRG_UserDefined }
                ]

                // A chosen type replaces every field with its predefined values.
                onCurrentValueChanged: {
                    if (triggerComboBox.isChanging || !root.info)
                        return
                    triggerComboBox.isChanging = true
                    root.info.applyWithPredefinedInfo(triggerComboBox.currentValue)
                    triggerComboBox.isChanging = false
                }
            }

            KxLabel {
                id: nameLabel

                objectName: "nameLabel"
                anchors.top: triggerComboBox.bottom
                anchors.topMargin: root.labelGap
                anchors.left: parent.left
                anchors.right: parent.right
                text: qsTr("Name")
                palette: root.palette
            }

            RecordField {
                id: nameTextField

                objectName: "nameTextField"
                recordProperty: "name"
                anchors.top: nameLabel.bottom
                anchors.topMargin: 5
                placeholderText: qsTr("Name - Optional")
                dataTypes: nameTextField.dropArea.type_Text
                // A name is taken as dropped, even when it reads like an address.
                dropArea.localPathConversion: false
            }

            KxLabel {
                id: executableFileLabel

                objectName: "executableFileLabel"
                anchors.top: nameTextField.bottom
                anchors.topMargin: root.labelGap
                anchors.left: parent.left
                text: qsTr("Executable File")
                palette: root.palette
            }

            RowButton {
                id: executableFileEditableButton

                objectName: "executableFileEditableButton"
                anchors.left: executableFileLabel.right
                anchors.leftMargin: 5
                anchors.verticalCenter: executableFileLabel.verticalCenter
                checkable: true
                icon.source: "qrc:/images/edit_black.svg"
                toolTipText: executableFileEditableButton.checked ? qsTr("Disable executable file path editting")
                                                                  : qsTr("Enable executable file path editting")
                visible: !!root.info && root.info.innerFunction
                onCheckedChanged: executableFileTextField.enabled = executableFileEditableButton.checked
            }

            RowButton {
                id: executableFileResetButton

                objectName: "executableFileResetButton"
                anchors.left: executableFileEditableButton.right
                anchors.verticalCenter: executableFileLabel.verticalCenter
                icon.source: "qrc:/images/reset_to_default.svg"
                toolTipText: qsTr("Reset to Default")
                visible: executableFileEditableButton.visible
                enabled: !!root.info && root.info.defaultPath !== root.info.path
                onClicked: {
                    if (root.info)
                        root.info.setPathAsDefault()
                }
            }

            RowButton {
                id: executeButton

                objectName: "executeButton"
                anchors.right: parent.right
                anchors.rightMargin: 5
                anchors.verticalCenter: executableFileLabel.verticalCenter
                icon.source: "qrc:/images/run.svg"
                toolTipText: qsTr("Run...")
                enabled: executableFileTextField.text !== ""
                onClicked: {
                    const controller = root.controller()
                    if (controller && root.info)
                        controller.runTrigger(root.info)
                }
            }

            RecordField {
                id: executableFileTextField

                objectName: "executableFileTextField"
                recordProperty: "path"
                anchors.top: executableFileLabel.bottom
                anchors.topMargin: 5
                placeholderText: qsTr("File Path or Command")
            }

            KxLabel {
                id: argumentsLabel

                objectName: "argumentsLabel"
                anchors.top: executableFileTextField.bottom
                anchors.topMargin: root.labelGap
                anchors.left: parent.left
                text: qsTr("Arguments")
                palette: root.palette
            }

            RowButton {
                id: argumentsEditableButton

                objectName: "argumentsEditableButton"
                anchors.left: argumentsLabel.right
                anchors.leftMargin: 5
                anchors.verticalCenter: argumentsLabel.verticalCenter
                checkable: true
                icon.source: "qrc:/images/edit_black.svg"
                toolTipText: argumentsEditableButton.checked ? qsTr("Disable arguments editting")
                                                             : qsTr("Enable arguments editting")
                visible: !!root.info && root.info.innerFunction
                onCheckedChanged: argumentsTextField.enabled = argumentsEditableButton.checked
            }

            RowButton {
                id: argumentsResetButton

                objectName: "argumentsResetButton"
                anchors.left: argumentsEditableButton.right
                anchors.verticalCenter: argumentsLabel.verticalCenter
                icon.source: "qrc:/images/reset_to_default.svg"
                toolTipText: qsTr("Reset to Default")
                visible: argumentsEditableButton.visible
                enabled: !!root.info && root.info.defaultArguments !== root.info.arguments
                onClicked: {
                    if (root.info)
                        root.info.setArgumentsAsDefault()
                }
            }

            RecordField {
                id: argumentsTextField

                objectName: "argumentsTextField"
                recordProperty: "arguments"
                anchors.top: argumentsLabel.bottom
                anchors.topMargin: 5
                placeholderText: qsTr("Arguments - Optional")
            }

            KxLabel {
                id: workingDirectoryLabel

                objectName: "workingDirectoryLabel"
                anchors.top: argumentsTextField.bottom
                anchors.topMargin: root.labelGap
                anchors.left: parent.left
                text: qsTr("Working Folder")
                palette: root.palette
            }

            RowButton {
                id: workingDirectoryEditableButton

                objectName: "workingDirectoryEditableButton"
                anchors.left: workingDirectoryLabel.right
                anchors.leftMargin: 5
                anchors.verticalCenter: workingDirectoryLabel.verticalCenter
                checkable: true
                icon.source: "qrc:/images/edit_black.svg"
                toolTipText: workingDirectoryEditableButton.checked ? qsTr("Disable woking folder editting")
                                                                    : qsTr("Enable working folder editting")
                visible: !!root.info && root.info.innerFunction
                onCheckedChanged: workingDirectoryTextField.enabled = workingDirectoryEditableButton.checked
            }

            RowButton {
                id: workingDirectoryResetButton

                objectName: "workingDirectoryResetButton"
                anchors.left: workingDirectoryEditableButton.right
                anchors.verticalCenter: workingDirectoryLabel.verticalCenter
                icon.source: "qrc:/images/reset_to_default.svg"
                toolTipText: qsTr("Reset to Default")
                visible: workingDirectoryEditableButton.visible
                enabled: !!root.info && root.info.defaultWorkingDirectory !== root.info.workingDirectory
                onClicked: {
                    if (root.info)
                        root.info.setWorkingDirectoryAsDefault()
                }
            }

            RecordField {
                id: workingDirectoryTextField

                objectName: "workingDirectoryTextField"
                recordProperty: "workingDirectory"
                anchors.top: workingDirectoryLabel.bottom
                anchors.topMargin: 5
                placeholderText: qsTr("Working Folder - Optional")
            }

            KxLabel {
                id: descriptionLabel

                objectName: "descriptionLabel"
                anchors.top: workingDirectoryTextField.bottom
                anchors.topMargin: root.labelGap
                anchors.left: parent.left
                anchors.right: parent.right
                text: qsTr("Description")
                palette: root.palette
            }

            KxTextEdit {
                id: descriptionTextEdit

                property bool isChanging: false

                objectName: "descriptionTextEdit"
                anchors.top: descriptionLabel.bottom
                anchors.topMargin: 5
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: root.fieldMargin
                anchors.rightMargin: root.fieldMargin
                palette: root.palette
                wrapMode: TextEdit.WordWrap
                placeholderText: qsTr("Description - Optional")
                text: root.info ? root.info.description : ""
                onTextChanged: {
                    if (descriptionTextEdit.isChanging || !root.info)
                        return
                    descriptionTextEdit.isChanging = true
                    root.info.description = descriptionTextEdit.text
                    descriptionTextEdit.isChanging = false
                }

                KxDropArea {
                    id: descriptionDrop

                    objectName: "descriptionDropArea"
                    dataTypes: descriptionDrop.type_Text
                    localPathConversion: false
                    onDataDropped: data => root.dropInto("description", data)
                }
            }

            KxMovingHorizontalHandle {
                id: movingDescriptionHandle

                objectName: "movingDescriptionHandle"
                place: movingDescriptionHandle.placeBottom
                controlItem: descriptionTextEdit
            }
        }
    }

    onOpened: console.debug(root.editorLog, "trigger property editor opened")
    onClosed: console.debug(root.editorLog, "trigger property editor closed")
}
