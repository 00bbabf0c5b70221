import QtQuick
import QtQuick.Controls.Basic
import Quilvane.Control

// The themed text label: the palette's text colour, faded when disabled.
// Plain text unless a user asks for markup: labels show paths, names and
// messages from files, and Qt's automatic detection would draw such a text
// as markup and load the images it names.
Label {
    id: root

    property var palette: KxSystemColors.palette

    textFormat: Text.PlainText
    color: root.palette.text
    opacity: root.enabled ? 1 : 0.3
}
