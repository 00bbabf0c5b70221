import QtQuick
import QtTest
import Quilvane.Control

// The tinted icon: its provider URL, the colour that reaches the pixels,
// and its use as a plain image.
Item {
    id: root

    width: 300
    height: 200

    TestCase {
        id: testCase

        name: "KxIconImage"
        when: windowShown

        readonly property string picture: "qrc:/Quilvane/Control/images/info.svg"

        Component {
            id: iconComponent

            KxIconImage {}
        }

        function cleanup() {
            applicationPalette.restore()
        }

        // Images leave the window before it closes (see tests/CMakeLists.txt).
        function release(item) {
            item.destroy()
            wait(0)
            root.Window.window.releaseResources()
            waitForRendering(root)
        }

        // The centre of the picture is opaque: its colour after tinting.
        function centreColour(item) {
            return grabImage(item).pixel(item.width / 2, item.height / 2)
        }

        function test_defaultColourFollowsTheTheme() {
            applicationPalette.setColors({ "text": "#102030" })
            const icon = createTemporaryObject(iconComponent, root, { iconUrl: testCase.picture })
            compare(String(icon.source),
                    "image://kximageprovider/" + testCase.picture + "?type=monochrome&color=%23102030")
            compare(icon.sourceSize, Qt.size(24, 24))
            tryCompare(icon, "status", Image.Ready)
            verify(Qt.colorEqual(centreColour(icon), "#102030"), String(centreColour(icon)))

            applicationPalette.setColors({ "text": "#e0f0d0" })
            compare(icon.colorName, "%23e0f0d0")
            tryCompare(icon, "status", Image.Ready)
            tryVerify(() => Qt.colorEqual(centreColour(icon), "#e0f0d0"))
            release(icon)
        }

        function test_colourAndSize_data() {
            return [
                { tag: "opaque", color: "#ff0000", name: "%23ff0000" },
                // The colour's alpha is sent but the picture keeps its own.
                { tag: "translucent", color: "#80ff0000", name: "%2380ff0000" },
            ]
        }

        function test_colourAndSize(data) {
            const icon = createTemporaryObject(iconComponent, root,
                                               { iconUrl: testCase.picture, iconColor: data.color,
                                                 width: 16, height: 12 })
            compare(icon.colorName, data.name)
            compare(String(icon.source),
                    "image://kximageprovider/" + testCase.picture + "?type=monochrome&color=" + data.name)
            compare(icon.sourceSize, Qt.size(16, 12))
            tryCompare(icon, "status", Image.Ready)
            verify(Qt.colorEqual(centreColour(icon), "#ff0000"), String(centreColour(icon)))

            icon.width = 32
            compare(icon.sourceSize, Qt.size(32, 12))
            tryCompare(icon, "status", Image.Ready)
            release(icon)
        }

        function test_emptyUrlRequestsNothing() {
            const icon = createTemporaryObject(iconComponent, root)
            verify(icon.inited)
            compare(String(icon.source), "")
            compare(icon.status, Image.Null)
            icon.iconUrl = testCase.picture
            verify(String(icon.source) !== "")
            icon.iconUrl = ""
            compare(String(icon.source), "")
        }

        // As the waiting screen uses it: the picture as it is.
        function test_assignedSourceIsUntinted() {
            const icon = createTemporaryObject(iconComponent, root,
                                               { source: testCase.picture, sourceSize: Qt.size(24, 24),
                                                 iconColor: "#ff0000" })
            verify(icon.inited)
            compare(String(icon.source), testCase.picture)
            tryCompare(icon, "status", Image.Ready)
            verify(Qt.colorEqual(centreColour(icon), "#ffffff"), String(centreColour(icon)))
            release(icon)
        }

        function test_missingPictureIsAnError() {
            ignoreWarning(/Failed to get image from provider/)
            const icon = createTemporaryObject(iconComponent, root,
                                               { iconUrl: "qrc:/Quilvane/Control/images/none.svg" })
            tryCompare(icon, "status", Image.Error)
        }
    }
}
