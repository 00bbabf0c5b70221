import QtQuick
import QtTest
import Quilvane.Control

// The native singletons as the library's documents call them: arguments
// converted from QML values, overloads picked by argument count, lists of
// name-and-value objects handed to QML and back.
TestCase {
    id: testCase

    name: "Singletons"
    when: windowShown

    Component {
        id: iconComponent

        Image {
            id: icon

            width: 24
            height: 24
            sourceSize: Qt.size(24, 24)
            Component.onCompleted: {
                testCase.installed = ImManager.init(icon)
                source = "image://KxImageProvider/qrc:/Quilvane/Control/images/folder.svg?type=monochrome&color="
                        + encodeURIComponent(String(Qt.rgba(1, 0, 0, 1)))
            }
        }
    }

    property bool installed: false

    function test_colourArithmetic() {
        compare(KxColor.lightnessFromColor("#ff0000"), 0.5)
        const translucent = KxColor.setAlpha("#336699", 0.3)
        compare(translucent.r, Qt.color("#336699").r)
        fuzzyCompare(translucent.a, 0.3, 0.002)
        compare(KxColor.darker("#804020").hsvValue, Qt.color("#804020").hsvValue / 2)
        compare([KxColor.ColorScheme_Unknown, KxColor.ColorScheme_Light, KxColor.ColorScheme_Dark], [0, 1, 2])
        compare(KxColor.darkThreshold, 0.51)
        verify(KxColor.colorScheme === 1 || KxColor.colorScheme === 2)
    }

    function test_cursorTakesQtShapes() {
        // A shape arrives as Qt.CursorShape; an unconvertible argument would throw.
        KxCursorShape.setShape(Qt.SplitHCursor)
        KxCursorShape.setShape(Qt.SplitHCursor)
        KxCursorShape.restoreShape()
        KxCursorShape.restoreShape()
    }

    function test_pathHelpers() {
        const dir = FpManager.getDocumentPath()
        compare(FpManager.pathExists("/"), false)
        compare(FpManager.pathExists("/", true), true)
        compare(FpManager.getPathFromUrl(Qt.resolvedUrl("file:///tmp/a%20b")), "/tmp/a b")
        compare(FpManager.getPathFromUrl("file:///tmp/c", false), "/tmp/c")
        compare(FpManager.shortcutText(StandardKey.Undo), "Ctrl+Z")
        compare(FpManager.shortcutText("Ctrl+Shift+S"), "Ctrl+Shift+S")
        compare(FpManager.isPathString("file:///tmp"), true)
        compare(FpManager.urlIsEmpty(""), true)
        compare(FpManager.getFolderPath(""), dir)
    }

    function test_lastErrorIsReadAfterTheCheck() {
        verify(!KxUtils.isDirectory("/no/such/folder/here"))
        compare(KxUtils.lastError, "The path specified does not exist.")
        verify(KxUtils.isDirectory("/"))
        compare(KxUtils.lastError, "")
        compare(KxUtils.urlToLocalPath("file:///tmp/x"), "/tmp/x")
    }

    function test_nameLists() {
        const years = KxUtils.yearFullNames(new Date(2024, 5, 1), new Date(2026, 5, 1), Qt.locale("ja_JP"))
        compare(years.length, 3)
        compare([years[0].name, years[1].name, years[2].name], ["2024年", "2025年", "2026年"])
        compare(years[2].value, 2026)
        KxUtils.removeAll(years)

        const days = KxUtils.dayOfMonthFullNames(new Date(2024, 1, 10), Qt.locale("en_US"))
        compare(days.length, 29)
        compare(days[28].name, "29")
        KxUtils.removeAll(days)

        compare(KxUtils.monthFullNames(Qt.locale("de_DE"))[2], "März")
        compare(KxUtils.datePartsOrder(Qt.locale("ja_JP")), ["Y", "M", "D"])
        compare(KxUtils.datePartsOrder(Qt.locale("en_US")), ["M", "D", "Y"])
    }

    function test_iconThroughTheProvider() {
        const icon = createTemporaryObject(iconComponent, testCase)
        verify(icon)
        verify(testCase.installed)
        tryCompare(icon, "status", Image.Ready)
        compare(icon.implicitWidth, 24)
        compare(icon.implicitHeight, 24)
        waitForRendering(icon)

        // Qt 6.4's software scene graph frees an image's texture only when the
        // pixmap cache lets go of the image and a frame is rendered afterwards;
        // a window closed before that leaks the texture.
        icon.destroy()
        wait(0)
        testCase.Window.window.releaseResources()
        waitForRendering(testCase)
    }
}
