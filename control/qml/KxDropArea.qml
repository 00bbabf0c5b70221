import QtQuick
import Quilvane.Control

// Makes the field it lies on a drop target for plain text and for file and
// folder URLs. While an accepted drag is over it an accent frame fades in;
// a drop hands the dropped URLs and text, in that order, to dataDropped(),
// file URLs turned into local paths unless localPathConversion is off.
DropArea {
    id: dropArea

    readonly property int type_None: 0
    readonly property int type_Text: 1
    readonly property int type_Path: 2
    property int dataTypes: dropArea.type_Text | dropArea.type_Path
    property bool localPathConversion: true
    property bool useInnerBorder: true
    property bool isDropAccept: false
    property alias radius: dropAreaRect.radius
    property alias border: dropAreaRect.border
    // Animated also while the frame is hidden, for users that draw a frame
    // of their own.
    readonly property alias borderOpacity: dropAreaRect.opacity

    signal dataDropped(var data)

    function endDrop() {
        dropArea.isDropAccept = false
    }

    anchors.fill: dropArea.parent
    keys: {
        const accepted = []
        if (dropArea.dataTypes & dropArea.type_Text)
            accepted.push("text/plain")
        if (dropArea.dataTypes & dropArea.type_Path)
            accepted.push("text/uri-list")
        return accepted
    }

    onEntered: (drag) => {
        if ((dropArea.dataTypes & dropArea.type_Path) && drag.hasUrls) {
            dropArea.isDropAccept = true
            drag.accept(drag.proposedAction)
        } else if ((dropArea.dataTypes & dropArea.type_Text) && drag.hasText) {
            dropArea.isDropAccept = true
            drag.accept(drag.proposedAction)
        } else if (dropArea.dataTypes === dropArea.type_None) {
            // No kinds leave no keys, which a drop area takes as no
            // restriction at all: refused here, nothing can be dropped.
            drag.accepted = false
        }
    }
    onExited: dropArea.isDropAccept = false
    // The kinds were already sifted by the keys; a drag offering text may
    // carry URLs as well, and they come first.
    onDropped: (drop) => {
        const data = []
        if (drop.hasUrls) {
            for (let i = 0; i < drop.urls.length; ++i) {
                const url = drop.urls[i]
                data.push(dropArea.localPathConversion ? KxUtils.urlToLocalPath(String(url)) : url)
            }
        }
        if (drop.hasText && drop.text !== "")
            data.push(dropArea.localPathConversion ? KxUtils.urlToLocalPath(drop.text) : drop.text)
        if (data.length > 0)
            dropArea.dataDropped(data)
        // The frame fades out once the drop's own handling is over.
        Qt.callLater(dropArea.endDrop)
    }

    Rectangle {
        id: dropAreaRect

        objectName: "dropAreaRect"
        anchors.fill: parent
        color: "transparent"
        radius: 5
        border.width: 2
        // Qt 6.4's palettes have no accent role, and an item keeps no link
        // to a KxPalette assigned to it: the system accent stands in, which
        // is what a KxPalette would give.
        border.color: KxSystemColors.accent
        opacity: 0
        visible: dropArea.useInnerBorder

        states: [
            State {
                name: "entered"
                when: dropArea.isDropAccept

                PropertyChanges {
                    target: dropAreaRect
                    opacity: 1
                }
            },
            State {
                name: "normal"
                when: !dropArea.isDropAccept

                PropertyChanges {
                    target: dropAreaRect
                    opacity: 0
                }
            }
        ]

        // Quick to show, slower to go. Transitions rather than a behaviour:
        // a state change bypasses behaviours.
        transitions: [
            Transition {
                to: "entered"

                NumberAnimation {
                    property: "opacity"
                    duration: 100
                    easing.type: Easing.Linear
                }
            },
            Transition {
                to: "normal"

                NumberAnimation {
                    property: "opacity"
                    duration: 300
                    easing.type: Easing.OutCurve
                }
            }
        ]
    }
}
