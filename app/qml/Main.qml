import QtQuick
import Quilvane.Control
import WoptCommon

// Root document of a main window.
Item {
    id: root
}
