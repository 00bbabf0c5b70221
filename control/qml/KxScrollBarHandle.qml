import QtQuick
import Quilvane.Control

// The thin rounded handle of the scroll view's bars: hidden at rest, quick
// to appear while the bar is in use and slower to go.
Rectangle {
    id: handle

    property bool active: false

    implicitWidth: 6
    implicitHeight: 6
    radius: 3
    // No palette of its own: the theme is that of the control whose document
    // places the handle, reached by its id `control` through the creating
    // context (the scroll view for its bars). A handle placed where there is
    // no such control follows the system palette it inherits.
    color: {
        const owner = typeof control !== "undefined" ? control : null
        const dark = owner && owner.palette && owner.palette.isDarkTheme !== undefined
            ? owner.palette.isDarkTheme
            : KxSystemColors.isDarkText(handle.palette.text, KxColor.darkThreshold)
        return dark ? Qt.rgba(0.5, 0.5, 0.5, 0.6) : Qt.rgba(0.3, 0.3, 0.3, 0.6)
    }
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
