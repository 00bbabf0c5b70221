import QtQuick
import QtQuick.Controls
import QtTest
import WoptCommon

Item {
    id: root

    width: 400
    height: 200

    TestCase {
        name: "DropUrl"
        when: windowShown

        Component {
            id: fieldComponent
            TextField {
                property alias frame: frame
                width: 300
                height: 40
                text: "before"

                DropUrl {
                    id: frame
                }
            }
        }

        function test_drag_data() {
            return [
                { tag: "folder", urls: [fixture.folderUrl], accepted: true, text: fixture.folderPath },
                { tag: "file", urls: [fixture.fileUrl], accepted: true, text: fixture.filePath },
                { tag: "two folders: the first only", urls: [fixture.folderUrl, fixture.secondFolderUrl],
                  accepted: true, text: fixture.folderPath },
                { tag: "folder without handleDir", urls: [fixture.folderUrl], handleDir: false, accepted: false },
                { tag: "file without handleFile", urls: [fixture.fileUrl], handleFile: false, accepted: false },
                { tag: "first is a refused file", urls: [fixture.fileUrl, fixture.folderUrl], handleFile: false,
                  accepted: false },
                { tag: "missing path", urls: [fixture.missingUrl], accepted: false },
                { tag: "web address", urls: ["https://example.com/data/"], accepted: false },
                { tag: "plain text", text_: "/tmp", accepted: false },
            ]
        }

        function test_drag(data) {
            const field = createTemporaryObject(fieldComponent, root)
            const frame = field.frame
            frame.handleDir = data.handleDir ?? true
            frame.handleFile = data.handleFile ?? true
            const payload = data.urls ? { urls: data.urls } : { text: data.text_ }

            compare(dragSender.enter(field, 50, 20, payload), data.accepted)
            compare(frame.accept, data.accepted)
            if (data.accepted)
                tryCompare(frame.border, "color", Qt.rgba(0.3, 0.3, 1, 1))
            dragSender.drop(field, 50, 20)
            compare(frame.accept, false)
            compare(field.text, data.accepted ? data.text : "before")
        }

        function test_leavingEndsTheHighlight() {
            const field = createTemporaryObject(fieldComponent, root)
            verify(dragSender.enter(field, 50, 20, { urls: [fixture.folderUrl] }))
            verify(field.frame.accept)
            dragSender.leave(field)
            compare(field.frame.accept, false)
            compare(field.text, "before")
        }
    }
}
