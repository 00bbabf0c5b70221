import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import Quilvane.Control

// The path of one file or one folder: a text field with a browse button
// that opens the platform's file or folder dialog. Dropped files and path
// text are taken; a path that cannot be found is marked with a caution icon.
Item {
    id: root

    property string placeholderText: qsTr("Enter %1 Path").arg(root.dirMode ? qsTr("Directory") : qsTr("File"))
    property bool dirMode: false
    property var nameFilters: ["All Files (*)"]
    property alias text: field.text
    readonly property bool isValidPath: root.enabled && field.validPath && field.text !== ""
    property alias cautionIconOffsetX: caution.x
    property alias cautionIconOffsetY: caution.y

    // The first dropped URL that names a local path, else "".
    function pathOfUrls(urls) {
        for (let i = 0; i < urls.length; ++i) {
            const path = FpManager.getPathFromUrl(urls[i], true)
            if (FpManager.isPathString(path))
                return path
        }
        return ""
    }

    implicitWidth: 161
    implicitHeight: 32

    Row {
        anchors.fill: parent
        spacing: 1

        KxTextField {
            id: field

            property bool validPath: true

            objectName: "field"
            width: root.width - field.height - 1
            height: root.height
            placeholderText: root.placeholderText
            // An empty field is not marked, though it is no valid path either.
            onTextChanged: field.validPath = field.text === "" || FpManager.pathExists(field.text, root.dirMode)

            DropArea {
                objectName: "dropArea"
                anchors.fill: parent
                onEntered: drag => {
                    const accepted = (drag.hasUrls && root.pathOfUrls(drag.urls) !== "")
                                     || (drag.hasText && FpManager.isPathString(drag.text))
                    if (accepted) {
                        field.state = "focus"
                        drag.accept()
                    } else {
                        drag.accepted = false
                    }
                }
                onExited: field.state = ""
                // A drop whose URLs name no path but whose text does was
                // accepted on entry for the text, so the text is taken then.
                onDropped: drop => {
                    const path = drop.hasUrls ? root.pathOfUrls(drop.urls) : ""
                    if (path !== "")
                        field.text = path
                    else if (drop.hasText && FpManager.isPathString(drop.text))
                        field.text = FpManager.getLocalPath(drop.text)
                    field.state = ""
                    drop.accept()
                }
            }

            Image {
                id: caution

                objectName: "caution"
                x: 2
                y: 2
                width: 8
                height: 16
                sourceSize: Qt.size(8, 16)
                source: "qrc:/Quilvane/Control/images/exclamation.svg"
                opacity: 0

                states: State {
                    name: "shown"
                    when: !field.validPath
                    PropertyChanges {
                        caution.opacity: 1
                    }
                }

                MouseArea {
                    id: cautionArea

                    property bool hovered: false

                    anchors.fill: parent
                    hoverEnabled: true
                    onEntered: cautionArea.hovered = true
                    onExited: cautionArea.hovered = false
                }

                KxToolTip {
                    objectName: "cautionToolTip"
                    parent: caution
                    x: caution.width + 5
                    y: -10
                    delay: 1000
                    timeout: 10000
                    visible: cautionArea.hovered && caution.state === "shown"
                    text: qsTr("The %1 you specified cannot be found.").arg(root.dirMode ? qsTr("folder") : qsTr("file"))
                }
            }
        }

        KxToolButton {
            id: browse

            objectName: "browse"
            height: field.height
            width: browse.height
            icon.source: "qrc:/Quilvane/Control/images/%1.svg".arg(root.dirMode ? "folder" : "select_file")
            iconWidth: 20
            iconHeight: 20
            toolTipText: qsTr("Open %1 Dialog").arg(root.dirMode ? qsTr("Folder") : qsTr("File"))
            onClicked: {
                if (root.dirMode) {
                    if (FpManager.pathExists(field.text, true))
                        folderDialog.selectedFolder = FpManager.getUrlFromPath(field.text)
                    folderDialog.open()
                } else {
                    if (FpManager.pathExists(field.text, false))
                        fileDialog.selectedFile = FpManager.getUrlFromPath(field.text)
                    fileDialog.open()
                }
            }
        }
    }

    FileDialog {
        id: fileDialog

        objectName: "fileDialog"
        currentFolder: FpManager.pathExists(field.text, false) ? FpManager.getFolderUrl(field.text)
                                                               : FpManager.getUrlFromPath(FpManager.getDocumentPath())
        nameFilters: root.nameFilters
        onAccepted: field.text = FpManager.getPathFromUrl(fileDialog.selectedFile, true)
    }

    FolderDialog {
        id: folderDialog

        objectName: "folderDialog"
        currentFolder: FpManager.getFolderUrl(field.text)
        onAccepted: field.text = FpManager.getPathFromUrl(folderDialog.selectedFolder, true)
    }
}
