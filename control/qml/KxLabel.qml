import QtQuick
import QtQuick.Controls.Basic
import Quilvane.Control

// The themed text label: the palette's text colour, faded when disabled.
Label {
    id: root

    property var palette: KxSystemColors.palette

    color: root.palette.text
    opacity: root.enabled ? 1 : 0.3
}
