import QtQuick

// A frame over a text field that takes a dropped file or folder and writes
// its local path into the field, highlighted while an acceptable drag is
// over it. Only the first URL of a drag counts. What the URL names comes
// from the settings window's `configManager`, so the frame works in the
// documents of that window.
Rectangle {
    id: root

    property var target: root.parent
    property bool accept: false
    property bool handleDir: true
    property bool handleFile: true

    anchors.fill: parent
    color: "transparent"
    border.width: 3
    border.color: "transparent"

    states: State {
        name: "accept"
        when: root.accept
        PropertyChanges { target: root; border.color: Qt.rgba(0.3, 0.3, 1, 1) }
    }

    transitions: Transition {
        ColorAnimation { duration: 120 }
    }

    DropArea {
        anchors.fill: parent

        onEntered: (drag) => {
            const url = drag.hasUrls ? drag.urls[0].toString() : ""
            const usable = url !== ""
                && ((root.handleDir && configManager.isDirectory(url))
                    || (root.handleFile && configManager.isFile(url)))
            drag.accepted = usable
            root.accept = usable
        }
        onExited: root.accept = false
        onDropped: (drop) => {
            root.accept = false
            if (!drop.hasUrls)
                return
            const path = configManager.getLocalPathFromUrl(drop.urls[0].toString())
            if (path === "")
                return
            drop.acceptProposedAction()
            root.target.clear()
            root.target.text = path
        }
    }
}
