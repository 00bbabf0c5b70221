import QtQuick
import Quilvane.Control

KxResizeArea {
    edge: topRightCorner
}
