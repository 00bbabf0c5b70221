pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quilvane.Control

// The licence-text window's content: a framed list of the licence texts,
// each under its file name, and "Close". An entry asks for its text when it
// is made; until the text arrives it keeps a tall placeholder height, so
// the list makes (and reads) only the entries near the visible ones.
KxPane {
    id: root

    implicitWidth: 480
    implicitHeight: 640
    palette: KxPalette {}

    KxLabel {
        id: label

        anchors.top: parent.top
        anchors.left: parent.left
        text: qsTr("License")
    }

    Rectangle {
        anchors.top: label.bottom
        anchors.topMargin: 9
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: closeButton.top
        anchors.bottomMargin: 9
        color: root.palette.base
        border.width: 1
        border.color: "darkGray"
        radius: 5
        clip: true

        Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            color: root.palette.base
            radius: 5
            clip: true

            ListView {
                id: listView

                objectName: "listView"
                anchors.fill: parent
                model: licenseModel
                clip: true
                cacheBuffer: 1000
                ScrollBar.vertical: KxScrollBar {}

                delegate: Item {
                    id: delegateRoot

                    required property string title
                    required property string text
                    readonly property string licenseTitle: delegateRoot.title
                    readonly property string licneseText: delegateRoot.text
                    // The message of the last failed read, until the text arrives.
                    property string errorText: ""

                    objectName: "entry_" + delegateRoot.licenseTitle
                    width: listView.width
                    // The height follows the wrapped text, also when the
                    // window's width changes; without text or message the
                    // placeholder keeps the entries below out of reach.
                    implicitHeight: delegateRoot.licneseText === "" && delegateRoot.errorText === ""
                                    ? 640
                                    : sepalator.height + 10 + titleLabel.height + 10
                                      + textAreaBody.height + 5

                    Connections {
                        target: licenseModel

                        function onLicenseReadingErrorOccurred(name, msg) {
                            if (name === delegateRoot.licenseTitle)
                                delegateRoot.errorText = msg
                        }
                    }

                    KxSepalator {
                        id: sepalator

                        leftPadding: 5
                        rightPadding: 5
                    }

                    KxLabel {
                        id: titleLabel

                        objectName: "titleLabel"
                        y: sepalator.y + 10
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 9
                        anchors.rightMargin: 9
                        text: delegateRoot.licenseTitle
                        font.bold: true
                    }

                    KxSepalator {
                        x: titleLabel.x
                        width: titleLabel.width
                        anchors.top: titleLabel.bottom
                        opacity: 0.7
                    }

                    TextArea {
                        id: textAreaBody

                        readonly property string body: delegateRoot.licneseText !== ""
                                                       ? delegateRoot.licneseText
                                                       : delegateRoot.errorText

                        objectName: "textAreaBody"
                        anchors.top: titleLabel.bottom
                        anchors.topMargin: 5
                        width: delegateRoot.width
                        readOnly: true
                        color: delegateRoot.licneseText !== "" ? root.palette.text : root.palette.placeholderText
                        wrapMode: TextEdit.Wrap
                        renderType: Text.NativeRendering
                        textFormat: TextEdit.PlainText
                        background: null
                        text: textAreaBody.body
                    }
                }
            }
        }
    }

    KxButton {
        id: closeButton

        objectName: "closeButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 24
        leftPadding: 24
        rightPadding: 24
        text: qsTr("Close")
        onClicked: view.close()
    }
}
