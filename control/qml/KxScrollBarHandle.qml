import QtQuick

// The thin rounded handle of the scroll view's bars: hidden at rest, quick
// to appear while the bar is in use and slower to go.
Rectangle {
    id: handle

    property bool active: false
    // The scroll view that places the handle passes its palette's flag.
    property bool isDarkTheme: false

    implicitWidth: 6
    implicitHeight: 6
    radius: 3
    color: handle.isDarkTheme ? Qt.rgba(0.5, 0.5, 0.5, 0.6) : Qt.rgba(0.3, 0.3, 0.3, 0.6)
    opacity: 0

    states: State {
        name: "active"
        when: handle.active

        PropertyChanges {
            target: handle
            opacity: 1
        }
    }

    transitions: [
        Transition {
            to: "active"

            NumberAnimation {
                property: "opacity"
                duration: 100
            }
        },
        Transition {
            from: "active"

            NumberAnimation {
                property: "opacity"
                duration: 200
            }
        }
    ]
}
