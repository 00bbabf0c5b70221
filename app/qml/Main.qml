import QtQuick
import Quilvane.Control
import WoptCommon

// Root document of a main window. For now a plain pane that fills the view;
// the split view with its panes, the dialogs and the overlays grow here.
Rectangle {
    id: root

    SystemPalette {
        id: systemPalette
    }

    color: systemPalette.base
}
