import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.Material
import Quilvane.Control
import WoptCommon

// The module's widgets side by side, on the window colour of the current
// palette; the host switches the application palette between light and dark.
Rectangle {
    id: gallery

    property var palette: KxPalette {}

    width: 520
    height: 300
    color: gallery.palette.window
    Material.theme: gallery.palette.isDarkTheme ? Material.Dark : Material.Light

    PopupMessage {
        objectName: "infoPopup"
        x: 16
        y: 16
        text: "The schedule has been saved."
        visible: true
    }

    PopupMessage {
        objectName: "cautionPopup"
        x: 16
        y: 76
        text: "Holiday retrieval via the internet has failed."
        imageIndex: 1
        visible: true
    }

    Row {
        x: 16
        y: 150
        spacing: 24

        WaitingCircle {}

        WaitingCircle {
            width: 48
            height: 48
        }
    }

    KxTextField {
        x: 16
        y: 220
        width: 320
        height: 32
        text: "/Users/signage/data"

        DropUrl {
            accept: true
        }
    }
}
