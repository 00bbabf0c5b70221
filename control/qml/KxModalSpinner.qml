import QtQuick
import QtQuick.Controls.Basic
import Quilvane.Control

// A busy indicator that blocks the window while a long task runs: a modal
// dialog whose whole face is a spinner. Only close() closes it. A longer
// centre text enlarges it, as a square, so that the text fits inside the
// ring; it never shrinks again.
KxDialog {
    id: control

    property bool autoResizing: true

    property alias topText: spinner.topText
    property alias centerText: spinner.centerText
    property alias bottomText: spinner.bottomText
    property alias topTextFont: spinner.topTextFont
    property alias centerTextFont: spinner.centerTextFont
    property alias bottomTextFont: spinner.bottomTextFont
    property alias topTextHorizontalAlignment: spinner.topTextHorizontalAlignment
    property alias topTextVerticalAlignment: spinner.topTextVerticalAlignment
    property alias centerTextHorizontalAlignment: spinner.centerTextHorizontalAlignment
    property alias centerTextVerticalAlignment: spinner.centerTextVerticalAlignment
    property alias bottomTextHorizontalAlignment: spinner.bottomTextHorizontalAlignment
    property alias bottomTextVerticalAlignment: spinner.bottomTextVerticalAlignment
    property alias topTextColor: spinner.topTextColor
    property alias centerTextColor: spinner.centerTextColor
    property alias bottomTextColor: spinner.bottomTextColor
    property alias centerTextWrapMode: spinner.centerTextWrapMode
    property alias topTextWrapMode: spinner.topTextWrapMode
    property alias bottomTextWrapMode: spinner.bottomTextWrapMode
    property alias centerTextTopPadding: spinner.centerTextTopPadding
    property alias centerTextBottomPadding: spinner.centerTextBottomPadding
    property alias centerTextLeftPadding: spinner.centerTextLeftPadding
    property alias centerTextRightPadding: spinner.centerTextRightPadding
    property alias centerTextPadding: spinner.centerTextPadding
    property alias topTextTopPadding: spinner.topTextTopPadding
    property alias topTextBottomPadding: spinner.topTextBottomPadding
    property alias topTextLeftPadding: spinner.topTextLeftPadding
    property alias topTextRightPadding: spinner.topTextRightPadding
    property alias topTextPadding: spinner.topTextPadding
    property alias bottomTextTopPadding: spinner.bottomTextTopPadding
    property alias bottomTextBottomPadding: spinner.bottomTextBottomPadding
    property alias bottomTextLeftPadding: spinner.bottomTextLeftPadding
    property alias bottomTextRightPadding: spinner.bottomTextRightPadding
    property alias bottomTextPadding: spinner.bottomTextPadding
    property alias radiusX: spinner.radiusX
    property alias radiusY: spinner.radiusY
    property alias strokeWidth: spinner.strokeWidth
    property alias palette: spinner.palette
    property alias translucentGray: spinner.translucentGray
    property alias strokeBackgroundColor: spinner.strokeBackgroundColor
    property alias strokeColor: spinner.strokeColor
    property alias backgroundColor: spinner.backgroundColor
    property alias backgroundRaius: spinner.backgroundRaius
    property alias backgroundBorderWidth: spinner.backgroundBorderWidth
    property alias backgroundBorderColor: spinner.backgroundBorderColor
    property alias shortArcAngle: spinner.shortArcAngle
    property alias duration: spinner.duration

    function start() {
        spinner.start()
    }

    function pause() {
        spinner.pause()
    }

    // The side of the square that holds the centre text inside the ring.
    function fitCenterTextWidth(): real {
        centerMetrics.font = spinner.centerTextFont
        centerMetrics.text = spinner.centerText
        const padding = Math.max(2 * spinner.centerTextPadding,
                                 spinner.centerTextLeftPadding + spinner.centerTextRightPadding)
        return centerMetrics.advanceWidth + padding + 2 * spinner.strokeWidth + 16
    }

    function fitCenterText() {
        if (!control.autoResizing)
            return
        const wanted = control.fitCenterTextWidth()
        if (control.width < wanted) {
            control.width = wanted
            control.height = wanted
        }
    }

    implicitWidth: 96
    implicitHeight: 96
    shadowEnabled: false
    modal: true
    closePolicy: Popup.NoAutoClose

    onCenterTextChanged: control.fitCenterText()
    Component.onCompleted: control.fitCenterText()

    TextMetrics {
        id: centerMetrics
    }

    contentItem: KxSpinner {
        id: spinner

        objectName: "spinner"
    }
}
