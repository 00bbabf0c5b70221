import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Quilvane.Control

// The in-window dialog and the modal spinner built on it: which button takes
// the focus, which signals a click gives, look-ups, size, icon, dragging by
// the face, modal centring, closing without a result, and the spinner's
// growth to fit its centre text.
Item {
    id: root

    width: 640
    height: 480

    Component {
        id: dialogComponent

        KxDialog {
            property var seen: []

            onAccepted: seen.push("accepted")
            onRejected: seen.push("rejected")
            onApplied: seen.push("applied")
            onDiscarded: seen.push("discarded")
            onHelpRequested: seen.push("helpRequested")
            onReset: seen.push("reset")
            onClicked: (button) => seen.push("clicked")
        }
    }

    Component {
        id: contentsComponent

        Rectangle {
            width: 200
            height: 60
            color: "transparent"
        }
    }

    // A message as the program's dialogs show one: a label as wide as its
    // longest line, wrapped only where that would run past the window.
    Component {
        id: messageComponent

        KxDialog {
            id: messageDialog

            property alias text: messageLabel.text

            modal: true
            contents: KxLabel {
                id: messageLabel

                objectName: "messageLabel"
                width: Math.min(implicitWidth, messageDialog.maximumContentWidth)
                wrapMode: Text.Wrap
            }
        }
    }

    Component {
        id: spinnerComponent

        KxModalSpinner {}
    }

    // Started together with a fade, it runs on the same animation clock:
    // `elapsed` is how far into 200 ms that clock has gone.
    QtObject {
        id: probe

        property real elapsed: 0
    }

    NumberAnimation {
        id: probeRun

        target: probe
        property: "elapsed"
        from: 0
        to: 200
        duration: 200
    }

    TestCase {
        id: testCase

        name: "KxDialog"
        when: windowShown

        function openDialog(properties) {
            const dialog = createTemporaryObject(dialogComponent, root, properties)
            dialog.open()
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function test_initialFocus_data() {
            return [
                { tag: "default accept role, Ok", buttons: DialogButtonBox.Ok | DialogButtonBox.Cancel, extra: [],
                  role: DialogButtonBox.AcceptRole, focused: "standard", flag: DialogButtonBox.Ok },
                { tag: "Cancel only and an additional accept button", buttons: DialogButtonBox.Cancel,
                  extra: [{ key: "move", label: "Move", role: DialogButtonBox.AcceptRole }],
                  role: DialogButtonBox.AcceptRole, focused: "none" },
                { tag: "reject role, Close", buttons: DialogButtonBox.Close, extra: [],
                  role: DialogButtonBox.RejectRole, focused: "standard", flag: DialogButtonBox.Close },
                { tag: "no role", buttons: DialogButtonBox.Yes | DialogButtonBox.No, extra: [],
                  role: DialogButtonBox.NoRole, focused: "none" },
                { tag: "accept role takes Save before Retry", buttons: DialogButtonBox.Retry | DialogButtonBox.Save,
                  extra: [], role: DialogButtonBox.AcceptRole, focused: "standard", flag: DialogButtonBox.Save },
                { tag: "action role, additional", buttons: DialogButtonBox.Ok,
                  extra: [{ key: "a", label: "A", role: DialogButtonBox.ApplyRole },
                          { key: "b", label: "B", role: DialogButtonBox.ActionRole }],
                  role: DialogButtonBox.ActionRole, focused: "additional", key: "b" },
                { tag: "yes role", buttons: DialogButtonBox.YesToAll | DialogButtonBox.No, extra: [],
                  role: DialogButtonBox.YesRole, focused: "standard", flag: DialogButtonBox.YesToAll },
            ]
        }

        function test_initialFocus(data) {
            const dialog = openDialog({ standardButtons: data.buttons, additionalButtons: data.extra,
                                        buttonFocusByRole: data.role })
            let expected = null
            if (data.focused === "standard")
                expected = dialog.standardButton(data.flag)
            else if (data.focused === "additional")
                expected = dialog.additionalButton(data.key)
            if (expected) {
                verify(expected.activeFocus)
                compare(dialog.getButtonByRole(data.role), expected)
            } else {
                const active = root.Window.activeFocusItem
                verify(!active || !(active instanceof KxButton), active)
            }
        }

        function test_noRoleLookUpFindsTheNoButton() {
            const dialog = openDialog({ standardButtons: DialogButtonBox.Yes | DialogButtonBox.No,
                                        buttonFocusByRole: DialogButtonBox.NoRole })
            compare(dialog.getButtonByRole(DialogButtonBox.NoRole), dialog.standardButton(DialogButtonBox.No))
            compare(dialog.getButtonByRole(DialogButtonBox.InvalidRole), null)
            compare(dialog.standardButton(DialogButtonBox.Ok), null)
            compare(dialog.additionalButton("nothing"), null)
        }

        function test_signals_data() {
            return [
                { tag: "Yes", flag: DialogButtonBox.Yes, seen: ["accepted", "clicked"] },
                { tag: "No", flag: DialogButtonBox.No, seen: ["rejected", "clicked"] },
                { tag: "Ok", flag: DialogButtonBox.Ok, seen: ["accepted", "clicked"] },
                { tag: "Cancel", flag: DialogButtonBox.Cancel, seen: ["rejected", "clicked"] },
                { tag: "Apply", flag: DialogButtonBox.Apply, seen: ["applied", "clicked"] },
                { tag: "Discard", flag: DialogButtonBox.Discard, seen: ["discarded", "clicked"] },
                { tag: "Help", flag: DialogButtonBox.Help, seen: ["helpRequested", "clicked"] },
                { tag: "Reset", flag: DialogButtonBox.Reset, seen: ["reset", "clicked"] },
            ]
        }

        function test_signals(data) {
            const dialog = openDialog({ standardButtons: data.flag, buttonFocusByRole: DialogButtonBox.NoRole })
            const button = dialog.standardButton(data.flag)
            verify(button)
            mouseClick(button)
            compare(dialog.seen.slice().sort(), data.seen.slice().sort())
            // A click reports and leaves the closing to the caller.
            verify(dialog.visible)
        }

        function test_additionalButtons() {
            const dialog = openDialog({
                standardButtons: DialogButtonBox.Cancel,
                additionalButtons: [{ key: "move", label: "Move", role: DialogButtonBox.AcceptRole },
                                    { key: "later", label: "Later", role: DialogButtonBox.ActionRole }]
            })
            const move = dialog.additionalButton("move")
            compare(move.text, "Move")
            compare(move.DialogButtonBox.buttonRole, DialogButtonBox.AcceptRole)
            mouseClick(move)
            compare(dialog.seen.slice().sort(), ["accepted", "clicked"])
            dialog.seen = []
            mouseClick(dialog.additionalButton("later"))
            compare(dialog.seen, ["clicked"])
            // The role map leaves additional buttons out for mapped roles.
            compare(dialog.getButtonByRole(DialogButtonBox.AcceptRole), null)
            compare(dialog.getButtonByRole(DialogButtonBox.ActionRole), dialog.additionalButton("later"))
        }

        function test_size() {
            const bare = createTemporaryObject(dialogComponent, root)
            compare(Qt.size(bare.contentWidth, bare.contentHeight), Qt.size(320, 240))
            bare.standardButtons = DialogButtonBox.Ok
            compare(Qt.size(bare.contentWidth, bare.contentHeight), Qt.size(320, 240))
            compare([bare.leftPadding, bare.topPadding], [10, 10])

            const contents = createTemporaryObject(contentsComponent, root)
            const dialog = openDialog({ contents: contents })
            compare(dialog.contentWidth, 220)
            const header = findChild(dialog.contentItem, "header")
            const box = findChild(dialog.contentItem, "buttonBox")
            compare(dialog.contentHeight, 60 + header.height + 1 + box.height + 40 + 20 + 24)
            compare(contents.parent, findChild(dialog.contentItem, "mainContent"))
            compare(Qt.point(contents.x, contents.y), Qt.point(0, 0))
        }

        // Why a text item of an open dialog does not show every line whole,
        // or "" when it does: its painted lines fit the item, the item the
        // dialog's face, and the dialog the window.
        function cutOf(dialog, text) {
            const face = dialog.contentItem
            const topLeft = text.mapToItem(face, 0, 0)
            if (text.contentWidth > text.width + 0.5)
                return text.objectName + " paints " + text.contentWidth + " px in " + text.width
            if (topLeft.x < 0 || topLeft.x + text.width > face.width + 0.5)
                return text.objectName + " reaches " + (topLeft.x + text.width) + " of a face " + face.width + " wide"
            const inRoot = face.mapToItem(root, 0, 0)
            if (inRoot.x < -0.5 || inRoot.x + face.width > root.width + 0.5)
                return "the dialog spans " + inRoot.x + " to " + (inRoot.x + face.width) + " of " + root.width
            return ""
        }

        function test_longLinesShowWhole_data() {
            const longEnglish = "The schedule could not be written because the folder it is kept in was removed, "
                              + "renamed or made read-only by another program while the window was open."
            const longJapanese = "ウインドウを開いている間に別のプログラムが保存先のフォルダを削除したか、"
                               + "名前を変えたか、読み取り専用にしたため、スケジュールを書き込めませんでした。"
            return [
                { tag: "short", title: "Error", text: "Failed." },
                { tag: "long title", title: "Lumivarta Scheduler cannot open a schedule and ends.", text: "Failed." },
                { tag: "long text", title: "Change File Error", text: longEnglish },
                { tag: "long Japanese", title: "ファイル変更エラー", text: longJapanese },
                { tag: "long Japanese title", title: longJapanese, text: "失敗しました。" },
                { tag: "many buttons", title: "Confirm", text: "Go?",
                  buttons: DialogButtonBox.Save | DialogButtonBox.Discard | DialogButtonBox.Cancel
                           | DialogButtonBox.Apply | DialogButtonBox.Reset },
            ]
        }

        function test_longLinesShowWhole(data) {
            const dialog = createTemporaryObject(messageComponent, root, {
                title: data.title, text: data.text, iconType: "warning",
                standardButtons: data.buttons === undefined ? DialogButtonBox.Ok : data.buttons
            })
            dialog.open()
            tryCompare(dialog, "opened", true)
            const header = findChild(dialog.contentItem, "header")
            const label = findChild(dialog.contentItem, "messageLabel")
            const box = findChild(dialog.contentItem, "buttonBox")
            compare(cutOf(dialog, header), "")
            compare(cutOf(dialog, label), "")
            const boxAt = box.mapToItem(dialog.contentItem, 0, 0)
            verify(boxAt.x + box.implicitWidth <= dialog.contentItem.width + 0.5,
                   "buttons " + box.implicitWidth + " wide in a face " + dialog.contentItem.width + " wide")
            // A line that fits is not broken.
            if (label.implicitWidth <= dialog.maximumContentWidth)
                compare(label.lineCount, 1)
        }

        function test_icon_data() {
            return [
                { tag: "warning, capital W", type: "Warning", source: "qrc:/Quilvane/Control/images/caution2.svg" },
                { tag: "info", type: "info", source: "qrc:/Quilvane/Control/images/info.svg" },
                { tag: "question", type: "QUESTION", source: "qrc:/Quilvane/Control/images/question.svg" },
                { tag: "question orange", type: "question_orange", source: "qrc:/Quilvane/Control/images/question_orange.svg" },
                { tag: "unknown", type: "error", source: "" },
                { tag: "none", type: "", source: "" },
            ]
        }

        function test_icon(data) {
            const dialog = createTemporaryObject(dialogComponent, root, { iconType: data.type })
            const icon = findChild(dialog.contentItem, "icon")
            compare(String(icon.source), data.source)
            compare(icon.visible, data.type !== "" && dialog.visible)
            compare(dialog.iconSource(data.type), data.source)
        }

        function test_dragAndModalCentring() {
            const dialog = openDialog({ modal: true, buttonFocusByRole: DialogButtonBox.NoRole })
            const centre = Qt.point((root.width - dialog.width) / 2, (root.height - dialog.height) / 2)
            fuzzyCompare(dialog.x, centre.x, 0.5)
            fuzzyCompare(dialog.y, centre.y, 0.5)

            // Free space on the face, right of the title.
            const face = dialog.contentItem
            // The pointer's path in the window: the face moves under it.
            const start = face.mapToItem(root, face.width - 20, 20)
            mousePress(root, start.x, start.y)
            mouseMove(root, start.x + 1, start.y + 5)
            mouseMove(root, start.x, start.y + 40)
            mouseRelease(root, start.x, start.y + 40)
            fuzzyCompare(dialog.x, centre.x, 0.5)
            fuzzyCompare(dialog.y, centre.y + 40, 0.5)
            // The press took the focus to the face.
            verify(face.activeFocus)

            dialog.close()
            tryCompare(dialog, "visible", false)
            dialog.open()
            tryCompare(dialog, "opened", true)
            fuzzyCompare(dialog.x, centre.x, 0.5)
            fuzzyCompare(dialog.y, centre.y, 0.5)
        }

        function test_escapeClosesWithoutResult() {
            const dialog = openDialog({ modal: true, standardButtons: DialogButtonBox.Ok | DialogButtonBox.Cancel })
            verify(dialog.standardButton(DialogButtonBox.Ok).activeFocus)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(dialog.seen, [])
        }

        // Opening fades the dialog in: its opacity passes values between 0
        // and 1. Every value it takes is noted, since a loaded machine may
        // draw only a few frames of the fade, or (after a long stall) none;
        // then it is opened once more.
        function test_fades() {
            const dialog = createTemporaryObject(dialogComponent, root)
            let values = []
            const note = () => values.push(dialog.opacity)
            dialog.opacityChanged.connect(note)
            let faded = false
            for (let attempt = 0; attempt < 3 && !faded; ++attempt) {
                values = []
                dialog.open()
                tryCompare(dialog, "opacity", 1, 2000)
                faded = values.some(v => v > 0 && v < 1)
                dialog.close()
                tryCompare(dialog, "visible", false)
            }
            dialog.opacityChanged.disconnect(note)
            verify(faded, JSON.stringify(values))
        }

        function test_spinnerGrowsToFitItsText_data() {
            return [
                { tag: "short text keeps 96", text: "Hi", grows: false },
                { tag: "long text grows", text: "Importing a great many holidays...", grows: true },
            ]
        }

        function test_spinnerGrowsToFitItsText(data) {
            const spinner = createTemporaryObject(spinnerComponent, root)
            compare(Qt.size(spinner.width, spinner.height), Qt.size(96, 96))
            spinner.strokeWidth = 5
            spinner.centerText = data.text
            const wanted = spinner.fitCenterTextWidth()
            if (data.grows) {
                verify(wanted > 96)
                compare(Qt.size(spinner.width, spinner.height), Qt.size(wanted, wanted))
                // A shorter text later leaves the size as it is.
                spinner.centerText = "..."
                compare(Qt.size(spinner.width, spinner.height), Qt.size(wanted, wanted))
            } else {
                verify(wanted <= 96)
                compare(Qt.size(spinner.width, spinner.height), Qt.size(96, 96))
            }
        }

        function test_spinnerWithoutAutoResizing() {
            const spinner = createTemporaryObject(spinnerComponent, root, { autoResizing: false })
            spinner.centerText = "Importing a great many holidays..."
            compare(Qt.size(spinner.width, spinner.height), Qt.size(96, 96))
        }

        function test_spinnerOnlyClosesOnRequest() {
            const spinner = createTemporaryObject(spinnerComponent, root)
            spinner.centerText = "Copying a great many holidays..."
            spinner.open()
            tryCompare(spinner, "opened", true)
            // Centred with the size the text gave it.
            fuzzyCompare(spinner.x, (root.width - spinner.width) / 2, 0.5)
            fuzzyCompare(spinner.y, (root.height - spinner.height) / 2, 0.5)
            verify(spinner.modal)
            compare(spinner.shadowEnabled, false)
            compare(findChild(spinner, "spinner"), spinner.contentItem)
            keyClick(Qt.Key_Escape)
            mouseClick(root, 5, 5)
            wait(50)
            verify(spinner.opened)
            // It fades out linearly over 200 ms of the animation clock, which
            // a loaded machine steps in fewer and larger frames than an idle
            // one, and which can run ahead of the wall clock: each frame
            // drawn, the opacity stands where the probe started with it says,
            // and the spinner goes when the probe ends, not before. A machine
            // that stalls for the whole fade draws no frame within it and
            // leaves nothing to judge; the fade is then watched once more.
            const window = root.Window.window
            let midway = false
            for (let attempt = 0; attempt < 3 && !midway; ++attempt) {
                if (attempt > 0) {
                    spinner.open()
                    tryCompare(spinner, "opened", true)
                }
                const frames = []
                const note = () => frames.push({ opacity: spinner.opacity, gone: probe.elapsed / 200,
                                                 visible: spinner.visible })
                window.afterAnimating.connect(note)
                spinner.close()
                probeRun.start()
                verify(spinner.visible)
                tryCompare(spinner, "visible", false)
                window.afterAnimating.disconnect(note)
                compare(probeRun.running, false)
                const seen = JSON.stringify(frames)
                for (const f of frames) {
                    if (f.visible)
                        fuzzyCompare(f.opacity, 1 - f.gone, 0.02, seen)
                    else
                        compare(f.gone, 1, seen)
                }
                midway = frames.some(f => f.gone > 0 && f.gone < 1 && f.visible)
            }
            verify(midway, "no frame drawn within the fade")
        }
    }
}
