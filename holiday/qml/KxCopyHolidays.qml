import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quilvane.Control

// Chooses where the holidays of the shown table are copied from: another
// territory and language, and whether dates the table has already are
// overwritten. A source equal to the destination, or a territory without a
// language, cannot be chosen. The host starts the copy once accepted.
KxDialog {
    id: dialog

    property string destCountry: ""
    property string destLanguage: ""
    property alias currentCountryCode: countries.currentValue
    property alias currentLanguageCode: languages.currentValue
    property var copyButton: dialog.additionalButtonItems.length > 0 ? dialog.additionalButton("copy") : null
    readonly property bool sameAsDestination: dialog.currentCountryCode === dialog.destCountry
                                              && dialog.currentLanguageCode === dialog.destLanguage
    readonly property bool copyDisabled: dialog.sameAsDestination || !languages.enabled
    property alias overwrite: overwriteRadioButton.checked
    // The facade of the page that made the dialog, and the country model
    // the dialog has from it until it closes.
    readonly property var facade: typeof manager !== "undefined" ? manager : null
    property var countryModel: null

    function updateCopyButton() {
        if (dialog.copyButton)
            dialog.copyButton.enabled = !dialog.copyDisabled
    }

    function releaseCountryModel() {
        const model = dialog.countryModel
        if (!model)
            return
        dialog.countryModel = null
        countries.model = null
        languages.model = null
        if (dialog.facade)
            dialog.facade.destroyObject(model)
    }

    objectName: "copyHolidaysDialog"
    title: qsTr("Copy Data from Another Source")
    focus: true
    modal: true
    standardButtons: DialogButtonBox.Cancel
    additionalButtons: [{ key: "copy", label: qsTr("Copy"), role: DialogButtonBox.AcceptRole }]
    buttonAlignment: Qt.AlignCenter

    onCopyDisabledChanged: dialog.updateCopyButton()
    onCopyButtonChanged: dialog.updateCopyButton()
    onClosed: dialog.releaseCountryModel()
    // A dialog taken away with its page, without closing, gives its model
    // back all the same.
    Component.onDestruction: dialog.releaseCountryModel()

    Component.onCompleted: {
        const model = dialog.facade ? dialog.facade.createHolidayCountryModel() : null
        if (!model)
            return
        dialog.countryModel = model
        // The language box listens before the territory box picks its first
        // row, which loads that territory's languages.
        if (typeof model.languageModel === "function")
            languages.model = model.languageModel()
        countries.model = model
    }

    Connections {
        target: languages.model
        ignoreUnknownSignals: true

        function onDefaultLanguageIndexChanged(index) {
            if (languages.currentIndex !== index)
                languages.currentIndex = index
        }

        function onCurrentIndexChanged(index) {
            languages.currentIndex = index
        }

        function onDataReset() {
            languages.enabled = languages.model.rowCount() > 0
        }
    }

    contents: Item {
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight
        width: column.implicitWidth
        height: column.implicitHeight

        ColumnLayout {
            id: column

            spacing: 0

            KxLabel {
                palette: dialog.palette
                text: qsTr("Select the source country/region and language")
            }

            Item {
                implicitWidth: 16
                implicitHeight: 8
            }

            RowLayout {
                id: selectingArea

                spacing: 0

                Item {
                    implicitWidth: 2
                    implicitHeight: 3
                }

                ColumnLayout {
                    spacing: 5

                    KxLabel {
                        palette: dialog.palette
                        text: qsTr("Country/Region")
                    }

                    KxComboBox {
                        id: countries

                        objectName: "countries"
                        palette: dialog.palette
                        model: null
                        textRole: "displayText"
                        valueRole: "code"
                        onCurrentValueChanged: {
                            if (countries.model && typeof countries.currentValue === "string")
                                countries.model.currentCode = countries.currentValue
                        }
                    }
                }

                Item {
                    implicitWidth: 5
                    implicitHeight: 5
                }

                ColumnLayout {
                    spacing: 5

                    KxLabel {
                        palette: dialog.palette
                        text: qsTr("Language")
                    }

                    KxComboBox {
                        id: languages

                        objectName: "languages"
                        palette: dialog.palette
                        model: null
                        textRole: "displayText"
                        valueRole: "code"
                    }
                }

                Item {
                    implicitWidth: 2
                    implicitHeight: 3
                }
            }

            KxMessageArea {
                objectName: "noLanguageMessage"
                Layout.leftMargin: 7
                Layout.rightMargin: 5
                implicitWidth: selectingArea.implicitWidth - 10
                palette: dialog.palette
                text: qsTr("Copying is unavailable because no language is set for the selected country/region.")
                shown: !languages.enabled
            }

            KxMessageArea {
                objectName: "sameSourceMessage"
                Layout.leftMargin: 7
                Layout.rightMargin: 5
                implicitWidth: selectingArea.implicitWidth - 10
                palette: dialog.palette
                text: qsTr("Copying cannot be performed because the selected country/region and language match the destination.")
                shown: dialog.sameAsDestination
            }

            RowLayout {
                spacing: 5

                KxRadioButton {
                    id: deltaRadioButton

                    objectName: "deltaRadioButton"
                    palette: dialog.palette
                    text: qsTr("Delta")
                    checked: true

                    KxToolTip {
                        palette: dialog.palette
                        delay: 2000
                        visible: deltaRadioButton.hovered
                        text: qsTr("If the same date already exists in the destination, it will not be copied.")
                    }
                }

                KxRadioButton {
                    id: overwriteRadioButton

                    objectName: "overwriteRadioButton"
                    palette: dialog.palette
                    text: qsTr("Overwrite")

                    KxToolTip {
                        palette: dialog.palette
                        delay: 2000
                        visible: overwriteRadioButton.hovered
                        text: qsTr("If the same date already exists in the destination, it will be overwritten.")
                    }
                }
            }

            Item {
                implicitWidth: 16
                implicitHeight: 16
            }
        }
    }
}
