import QtQuick
import QtQuick.Controls.Basic
import Quilvane.Control

// The vertical scroll bar of lists: a handle over a faint track that fade
// in while the list moves or the bar is used and fade out slowly after.
// Pointing at one of the list's step buttons keeps the bar shown.
ScrollBar {
    id: control

    property var palette: KxSystemColors.palette
    property bool isDarkTheme: control.palette.isDarkTheme
    property var scrollButtonUpper: null
    property var scrollButtonLower: null
    // Attached to a list or flickable, the bar is parented to it.
    property var view: control.parent
    property var flickable: {
        const view = control.view
        if (!view)
            return null
        if (view.contentY !== undefined)
            return view
        return view.contentItem !== undefined ? view.contentItem : null
    }
    property bool canScrollToUpper: control.flickable ? control.flickable.contentY > 0 : false
    property bool canScrollToLower: control.flickable
                                    ? control.flickable.contentHeight - control.flickable.contentY
                                      > control.flickable.height
                                    : false
    property bool canScroll: control.orientation === Qt.Vertical
                             && (control.canScrollToUpper || control.canScrollToLower)

    policy: ScrollBar.AsNeeded
    minimumSize: 0.1

    contentItem: Rectangle {
        id: handle

        objectName: "handle"
        implicitWidth: 10
        implicitHeight: 10
        radius: (control.orientation === Qt.Vertical ? handle.width : handle.height) / 2
        color: control.isDarkTheme ? Qt.rgba(1, 1, 1, 0.4) : Qt.rgba(0, 0, 0, 0.4)
        opacity: 0
    }

    background: Rectangle {
        implicitWidth: 10
        implicitHeight: 10
        color: "transparent"

        Rectangle {
            id: track

            objectName: "track"
            anchors.fill: parent
            anchors.topMargin: control.topPadding
            anchors.bottomMargin: control.bottomPadding
            anchors.leftMargin: 2
            anchors.rightMargin: 2
            radius: (control.orientation === Qt.Vertical ? track.width : track.height) / 3
            color: control.isDarkTheme ? Qt.rgba(1, 1, 1, 0.05) : Qt.rgba(0, 0, 0, 0.1)
            opacity: 0
        }
    }

    states: State {
        name: "active"
        when: control.active
              || (control.scrollButtonUpper !== null && control.scrollButtonUpper.hovered === true)
              || (control.scrollButtonLower !== null && control.scrollButtonLower.hovered === true)

        PropertyChanges {
            target: handle
            opacity: control.canScroll ? 1 : 0
        }
        PropertyChanges {
            target: track
            opacity: control.canScroll ? 1 : 0
        }
    }

    transitions: [
        Transition {
            to: "active"

            NumberAnimation {
                targets: [handle, track]
                property: "opacity"
                duration: 50
            }
        },
        Transition {
            from: "active"

            NumberAnimation {
                targets: [handle, track]
                property: "opacity"
                duration: 1200
            }
        }
    ]
}
