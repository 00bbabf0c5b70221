import QtQuick
import QtQuick.Controls
import Quilvane.Control

// The line between groups of menu items. Its paddings are those of the
// style the application selects.
MenuSeparator {
    contentItem: KxSepalator {
        leftPadding: 0
        rightPadding: 0
    }
}
