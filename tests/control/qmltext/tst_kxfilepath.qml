import QtQuick
import QtTest
import Quilvane.Control

// The path field: the existence mark, the words of file and folder mode,
// and drops of URLs and of path text.
Item {
    id: root

    width: 400
    height: 200

    TestCase {
        id: testCase

        name: "KxFilePath"
        when: windowShown

        Component {
            id: pathComponent

            KxFilePath {
                width: 240
            }
        }

        // Paths every Linux system has.
        readonly property string existingFile: "/etc/passwd"
        readonly property string existingFolder: "/etc"
        readonly property string missing: "/no/such/place"

        // Images go before the window closes: Qt 6.4's software renderer
        // would otherwise keep their textures.
        function releaseImages(item) {
            item.destroy()
            wait(0)
            root.Window.window.releaseResources()
            waitForRendering(root)
        }

        function makePath(properties) {
            const path = pathComponent.createObject(root, properties)
            verify(path)
            return path
        }

        function test_existence_data() {
            return [
                { tag: "empty", dirMode: false, text: "", valid: false, caution: false },
                { tag: "file", dirMode: false, text: existingFile, valid: true, caution: false },
                { tag: "folder in file mode", dirMode: false, text: existingFolder, valid: false, caution: true },
                { tag: "folder", dirMode: true, text: existingFolder, valid: true, caution: false },
                { tag: "file in folder mode", dirMode: true, text: existingFile, valid: false, caution: true },
                { tag: "missing", dirMode: false, text: missing, valid: false, caution: true },
            ]
        }

        function test_existence(data) {
            const path = makePath({ dirMode: data.dirMode })
            path.text = data.text
            compare(path.isValidPath, data.valid)
            compare(findChild(path, "caution").opacity, data.caution ? 1 : 0)
            path.enabled = false
            verify(!path.isValidPath)
            compare(findChild(path, "field").opacity, 0.3)
            releaseImages(path)
        }

        function test_modeWords() {
            const path = makePath({ text: existingFolder })
            compare(path.placeholderText, "Enter File Path")
            compare(findChild(path, "browse").toolTipText, "Open File Dialog")
            compare(findChild(path, "cautionToolTip").text, "The file you specified cannot be found.")
            verify(!path.isValidPath)
            // The check runs on text changes only.
            path.dirMode = true
            compare(path.placeholderText, "Enter Directory Path")
            compare(findChild(path, "browse").toolTipText, "Open Folder Dialog")
            compare(findChild(path, "cautionToolTip").text, "The folder you specified cannot be found.")
            verify(!path.isValidPath)
            path.text = existingFolder + "/"
            verify(path.isValidPath)
            releaseImages(path)
        }

        function test_drops_data() {
            return [
                { tag: "files", mime: { "text/uri-list": "file:///etc/passwd\r\nfile:///etc/hosts\r\n" }, accepted: true, text: "/etc/passwd" },
                { tag: "web address and file", mime: { "text/uri-list": "https://example.org/\r\nfile:///etc/hosts\r\n" }, accepted: true, text: "/etc/hosts" },
                { tag: "path text", mime: { "text/plain": "/etc/passwd" }, accepted: true, text: "/etc/passwd" },
                { tag: "file URL text", mime: { "text/plain": "FILE:///etc/hosts" }, accepted: true, text: "/etc/hosts" },
                { tag: "web address only", mime: { "text/uri-list": "https://example.org/\r\n" }, accepted: false, text: "" },
                { tag: "plain words", mime: { "text/plain": "hello" }, accepted: false, text: "" },
            ]
        }

        // Brings a drag from outside the program over the field; true when
        // the field takes it.
        function dragOver(field, mime) {
            dragSender.enter(field, 20, 10, { formats: mime })
            return dragSender.move(field, 20, 10)
        }

        function test_drops(data) {
            const path = makePath({})
            const field = findChild(path, "field")
            compare(dragOver(field, data.mime), data.accepted)
            compare(field.state, data.accepted ? "focus" : "")
            if (data.accepted) {
                verify(dragSender.drop(field, 20, 10))
            } else {
                dragSender.leave(field)
            }
            compare(path.text, data.text)
            compare(field.state, "")
            releaseImages(path)
        }

        function test_leavingClearsTheHighlight() {
            const path = makePath({})
            const field = findChild(path, "field")
            verify(dragOver(field, { "text/plain": "/etc" }))
            compare(field.state, "focus")
            dragSender.leave(field)
            compare(field.state, "")
            compare(path.text, "")
            releaseImages(path)
        }
    }
}
