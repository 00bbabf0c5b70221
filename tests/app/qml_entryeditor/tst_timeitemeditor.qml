import QtQuick
import QtQuick.Controls
import QtTest
import WoptCommon

// The entry editor over a real controller, hosted as the window hosts it:
// what it tells the controller, the trigger editor manager and the folder
// history when it shows and hides, its heights, the interlocking start and
// end boxes, one undo step per run of edits of one field, the trigger's
// minute and list, the blank entry after a deletion, the folder chooser,
// the file browser, the warning mark, the Tab chain and moving it; each
// edit checked in the saved file.
Item {
    id: root

    width: 800
    height: 600

    readonly property date today: new Date(2024, 4, 15)

    Component {
        id: hostComponent

        EditorHost {}
    }

    // Hands every call on to the controller and writes down, in order, the
    // calls and what the controller recorded.
    Component {
        id: recorderComponent

        QtObject {
            id: recorder

            property var calls: []

            signal timeInfoAboutToDelete(var obj)
            signal aboutToDelete(var obj)

            function log(text) {
                const list = recorder.calls
                list.push(text)
                recorder.calls = list
            }

            function setTimeItemEditorIsShown(shown) {
                kxcmgr.setTimeItemEditorIsShown(shown)
                recorder.log("shown " + shown)
            }
            function onTimeInfoEditorOpened() {
                kxcmgr.onTimeInfoEditorOpened()
                recorder.log("opened, record " + fixture.lastActivated().type)
            }
            function onTimeInfoEditorClosed() {
                kxcmgr.onTimeInfoEditorClosed()
                recorder.log("closed")
            }
            function onItemActivated(item) {
                kxcmgr.onItemActivated(item)
                recorder.log("activated " + item.objectName + ", record " + fixture.lastActivated().controlType)
            }
            function onItemInactivated() {
                kxcmgr.onItemInactivated()
                recorder.log("inactivated")
            }
            function setCanUndo(item, can) { kxcmgr.setCanUndo(item, can) }
            function setCanRedo(item, can) { kxcmgr.setCanRedo(item, can) }
            function setCanCopy(item, can) { kxcmgr.setCanCopy(item, can) }
            function setCanCut(item, can) { kxcmgr.setCanCut(item, can) }
            function setCanPaste(item, can) { kxcmgr.setCanPaste(item, can) }
        }
    }

    SignalSpy {
        id: canCopySpy

        signalName: "canCopyChanged"
    }

    SignalSpy {
        id: undoSpy

        signalName: "canUndoChanged"
    }

    // A fade-out as the window's style gives its popups.
    Component {
        id: fadeComponent

        Transition {
            NumberAnimation {
                property: "opacity"
                from: 1
                to: 0
                duration: 400
            }
        }
    }

    TestCase {
        id: testCase

        name: "TimeItemEditor"
        when: windowShown

        property var host: null

        function init() {
            verify(fixture.start())
            canCopySpy.target = kxcmgr
            canCopySpy.clear()
        }

        function cleanup() {
            if (testCase.host) {
                testCase.host.editor.close()
                tryVerify(() => !testCase.host.editor.visible)
                testCase.host.destroy()
            }
            testCase.host = null
            wait(0)
            root.Window.window.releaseResources()
            root.Window.window.update()
            waitForRendering(root)
        }

        function makeHost(properties) {
            testCase.host = hostComponent.createObject(root, properties || {})
            verify(testCase.host)
            return testCase.host
        }

        function child(name) {
            const found = findChild(testCase.host.editor.contentItem, name)
            verify(found, name)
            return found
        }

        function open(entry, withoutTimeMode) {
            if (!testCase.host)
                makeHost()
            const editor = testCase.host.editor
            testCase.host.openEditor(entry, withoutTimeMode)
            tryVerify(() => editor.opened)
            waitForRendering(editor.contentItem)
            return editor
        }

        function close(editor) {
            editor.hide()
            tryVerify(() => !editor.visible)
        }

        function entry(row) {
            return fixture.entry(root.today, row)
        }

        // What the editor tells the controller, the trigger editor manager
        // and the folder history, in order, with the controller's record
        // of the active item at each call.
        function test_lifecycle() {
            const recorder = recorderComponent.createObject(testCase)
            makeHost({ manager: recorder })
            const trgLog = () => recorder.log("trigger manager " + (trgManager.timeInfo ? trgManager.timeInfo.name
                                                                                           : "null")
                                               + ", steps " + fixture.undoCount())
            const historyLog = () => recorder.log("history " + urlHistoryModel.data(urlHistoryModel.index(0, 0),
                                                                                     257))
            trgManager.timeInfoChanged.connect(trgLog)
            urlHistoryModel.dataChanged.connect(historyLog)
            const early = entry(0)
            const editor = open(early)
            compare(recorder.calls, ["trigger manager early, steps 0", "shown true",
                                     "activated mainContentRect, record TimeItemEditor",
                                     "opened, record undefined"])
            verify(testCase.child("closeButton").activeFocus)

            recorder.calls = []
            // Right after opening, Return closes: the close button has the focus.
            keyClick(Qt.Key_Return)
            tryVerify(() => !editor.visible)
            compare(recorder.calls, ["shown false", "trigger manager null, steps 0", "inactivated", "closed",
                                     "history " + fixture.folders + "/early"])
            compare(urlHistoryModel.selectedIndex(), 0)
            // The editor keeps its entry; opening again gives it to the
            // trigger editor manager again.
            compare(editor.timeInfo, early)
            recorder.calls = []
            testCase.host.openEditor(early)
            tryVerify(() => editor.opened)
            compare(recorder.calls[0], "trigger manager early, steps 0")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !editor.visible)
            trgManager.timeInfoChanged.disconnect(trgLog)
            urlHistoryModel.dataChanged.disconnect(historyLog)
        }

        function test_heights_data() {
            return [
                { tag: "timed entry", row: 0, allDay: false, height: 300, sections: "10110" },
                { tag: "trigger", row: 2, allDay: false, height: 348, sections: "10101" },
                { tag: "all-day entry", row: -1, allDay: true, height: 200, sections: "01010" }
            ]
        }

        // Each kind opens at its own height whatever the last one was; the
        // width stays as the user left it. Sections: time, "All Day", name,
        // data folder, trigger list.
        function test_heights(data) {
            makeHost()
            const editor = testCase.host.editor
            const shown = data.row < 0 ? fixture.slot(root.today).defaultTimeInfo : entry(data.row)
            editor.width = 400
            editor.height = 250
            testCase.host.openEditor(shown, data.allDay)
            tryVerify(() => editor.opened)
            compare(editor.height, data.height)
            compare(editor.width, 400)
            const sections = ["timeSection", "allDayLabel", "nameSection", "folderSection", "triggerEditor"]
            compare(sections.map(name => testCase.child(name).visible ? "1" : "0").join(""), data.sections)
            compare(testCase.child("titleLabel").text, kxcmgr.getYearMonthDayWeekShortName(root.today))
            // The content scrolls when it is taller than the room.
            const flick = editor.flickable
            compare(flick.contentHeight, editor.calcHeight())
            close(editor)
        }

        function shown(box) {
            return box.hour + ":" + (box.minute < 10 ? "0" : "") + box.minute
        }

        function test_startAndEnd_data() {
            // "early" 8:00-9:30 (row 0) and "late" 10:00-11:00 (row 1) are the
            // day's timed entries; its triggers hold nothing back.
            return [
                { tag: "start hour into the earlier entry", row: 1, steps: [["from", "hour", 9]],
                  from: "9:30", to: "11:00", entry: [570, 660], undo: 1 },
                { tag: "start minute into the earlier entry", row: 1,
                  steps: [["from", "hour", 9], ["from", "minute", 20]], from: "9:30", to: "11:00",
                  entry: [570, 660], undo: 1 },
                { tag: "start hour at the end", row: 1, steps: [["from", "hour", 11]], from: "10:00", to: "11:00",
                  entry: [600, 660], undo: 0 },
                { tag: "start hour again and again before the earlier entry's end", row: 1,
                  steps: [["from", "hour", 9], ["from", "hour", 8], ["from", "hour", 7]], from: "9:30", to: "11:00",
                  entry: [570, 660], undo: 1 },
                { tag: "start hour past the end", row: 1, steps: [["from", "hour", 9], ["from", "hour", 11]],
                  from: "10:30", to: "11:00", entry: [630, 660], undo: 1 },
                { tag: "end hour before the start", row: 1, steps: [["to", "hour", 9]], from: "10:00", to: "11:00",
                  entry: [600, 660], undo: 0 },
                { tag: "end minute before the start", row: 0, steps: [["to", "hour", 8], ["to", "minute", 0]],
                  from: "8:00", to: "8:03", entry: [480, 483], undo: 1 },
                { tag: "end past the next entry", row: 0, steps: [["to", "hour", 12]], from: "8:00", to: "10:00",
                  entry: [480, 600], undo: 1 },
                { tag: "end three minutes after the start", row: 1,
                  steps: [["to", "hour", 12], ["from", "minute", 58], ["to", "minute", 59], ["to", "hour", 10]],
                  from: "10:58", to: "11:01", entry: [658, 661], undo: 3 }
            ]
        }

        // The start and end boxes hold each other back and take the entry's
        // own corrections; a change that passes reaches the entry as one
        // undo step per run of one box, and the saved file.
        function test_startAndEnd(data) {
            const edited = entry(data.row)
            const before = [edited.fromTimeMinutes, edited.toTimeMinutes]
            const name = edited.name
            open(edited)
            const boxes = { from: testCase.child("fromTimeBox"), to: testCase.child("toTimeBox") }
            for (let i = 0; i < data.steps.length; ++i) {
                const step = data.steps[i]
                boxes[step[0]][step[1]] = step[2]
            }
            compare(shown(boxes.from), data.from)
            compare(shown(boxes.to), data.to)
            compare([edited.fromTimeMinutes, edited.toTimeMinutes], data.entry)
            compare(fixture.undoCount(), data.undo)
            compare(fixture.isModified(), data.undo > 0)

            for (let i = 0; i < data.undo; ++i)
                fixture.undo()
            compare([edited.fromTimeMinutes, edited.toTimeMinutes], before)
            if (data.undo > 0)
                compare(shown(boxes.to), Math.floor(before[1] / 60) + ":" + String(before[1] % 60).padStart(2, "0"))
            for (let i = 0; i < data.undo; ++i)
                fixture.redo()
            compare([edited.fromTimeMinutes, edited.toTimeMinutes], data.entry)
            verify(fixture.save())
            compare(fixture.storedRow(name).split("|").slice(0, 2).map(Number), data.entry)
        }

        // The day's timed entries as [start, end] in minutes, in row order.
        function timedTimes() {
            const list = []
            for (let row = 0; entry(row); ++row) {
                if (entry(row).type !== KxTimeInfoDefs.TIT_Trigger)
                    list.push([entry(row).fromTimeMinutes, entry(row).toTimeMinutes])
            }
            return list
        }

        function clock(minutes) {
            return Math.floor(minutes / 60) + ":" + String(minutes % 60).padStart(2, "0")
        }

        function test_disagreeingCorrections_data() {
            // "late" ends at 10:58; "next" is made at 11:00 and "between" at
            // 10:58, which the next start cuts to two minutes: for its start
            // the rules give three minutes before its end but no earlier than
            // the end before it, for its end three minutes after its start but
            // no later than the next start. "last", made at 23:58 with nothing
            // after it, runs to the day's end, which comes before the three
            // minutes after its start that the rules ask for its end.
            return [
                { tag: "start minute up", name: "between", box: "fromTimeBox", keys: [Qt.Key_Up] },
                { tag: "start minute typed", name: "between", box: "fromTimeBox", keys: ["5", "9"] },
                { tag: "end minute up", name: "between", box: "toTimeBox", keys: [Qt.Key_Up] },
                { tag: "end minute typed", name: "between", box: "toTimeBox", keys: ["0", "1"] },
                { tag: "end minute down at the day's end", name: "last", box: "toTimeBox", keys: [Qt.Key_Down] },
                { tag: "end minute typed at the day's end", name: "last", box: "toTimeBox", keys: ["0", "5"] }
            ]
        }

        // An entry whose rules do not give their own answer back: the box
        // asked for a time the rules refuse settles on the entry's times, and
        // neither the entry nor its neighbours move.
        function test_disagreeingCorrections(data) {
            failOnWarning(/./)
            entry(1).changeToTime(658)
            const made = { next: fixture.newEntry(root.today, 660, "next"),
                           between: fixture.newEntry(root.today, 658, "between"),
                           last: fixture.newEntry(root.today, 1438, "last") }
            const edited = made[data.name]
            verify(edited)
            const before = timedTimes()
            compare(before, [[480, 570], [600, 658], [658, 660], [660, 720], [1438, 1440]])
            open(edited)
            const box = testCase.child(data.box)
            box.minuteInputItem.forceActiveFocus()
            for (let i = 0; i < data.keys.length; ++i)
                keyClick(data.keys[i])
            compare(timedTimes(), before)
            // The values and the fields' texts alike.
            const times = { fromTimeBox: edited.fromTimeMinutes, toTimeBox: edited.toTimeMinutes }
            for (const name in times) {
                const each = testCase.child(name)
                compare(shown(each), clock(times[name]), name)
                compare(each.hourInputItem.text + ":" + each.minuteInputItem.text, clock(times[name]), name)
            }
            verify(fixture.save())
            compare(fixture.storedRow(data.name).split("|").slice(0, 2).map(Number),
                    [edited.fromTimeMinutes, edited.toTimeMinutes])
        }

        function test_refusedTypedTime_data() {
            // "late" made 10:30-11:00. A digit that a second one can follow
            // waits for it.
            return [
                { tag: "end hour 0 then 9", from: 630, to: 660, box: "toTimeBox", keys: ["0", "9"], first: "0" },
                { tag: "end hour 1 then Tab", from: 630, to: 660, box: "toTimeBox", keys: ["1", Qt.Key_Tab],
                  first: "1" },
                { tag: "end hour 9", from: 630, to: 660, box: "toTimeBox", keys: ["9"] }
            ]
        }

        // A time typed into the start or end box that the rules refuse
        // leaves the entry and the file as they were, and both boxes show
        // the entry's times again, never the time refused; the first digit
        // waits in the field meanwhile.
        function test_refusedTypedTime(data) {
            failOnWarning(/./)
            const late = entry(1)
            late.changeToTime(data.to, false)
            late.changeFromTime(data.from, false)
            open(late)
            const boxes = [testCase.child("fromTimeBox"), testCase.child("toTimeBox")]
            const hour = testCase.child(data.box).hourInputItem
            hour.forceActiveFocus()
            for (let i = 0; i < data.keys.length; ++i) {
                keyClick(data.keys[i])
                if (i === 0 && data.first !== undefined)
                    compare(hour.text, data.first, "the first digit waits")
            }
            compare([late.fromTimeMinutes, late.toTimeMinutes], [data.from, data.to])
            compare(fixture.undoCount(), 0)
            const times = [data.from, data.to]
            for (let i = 0; i < boxes.length; ++i) {
                compare(shown(boxes[i]), clock(times[i]), boxes[i].objectName)
                compare(boxes[i].hourInputItem.text + ":" + boxes[i].minuteInputItem.text, clock(times[i]),
                        boxes[i].objectName)
            }
            verify(fixture.save())
            compare(fixture.storedRow(late.name).split("|").slice(0, 2).map(Number), [data.from, data.to])
        }

        // A trigger at 0:00 leaves the hidden start and end boxes at 0:00
        // too: the upper bound the start box takes from the end box still
        // does not fall below its lower one.
        function test_triggerAtMidnight() {
            failOnWarning(/./)
            const noon = entry(2)
            noon.changeFromTime(0, false)
            noon.changeToTime(0, false)
            open(noon)
            compare(shown(testCase.child("triggerTimeBox")), "0:00")
            const from = testCase.child("fromTimeBox")
            verify(from.maxTimeMinutes >= from.minTimeMinutes, from.maxTimeMinutes)
            compare(shown(from), "0:00")
            compare(shown(testCase.child("toTimeBox")), "0:00")
            compare(fixture.undoCount(), 0)
        }

        // A digit typed into a box waits for the next one and reaches the
        // entry only as a whole value: when the field is left, here by
        // closing the editor, it becomes the entry's in one undo step.
        function test_typedDigitWaitsForTheValue() {
            const late = entry(1)
            const editor = open(late)
            const minute = testCase.child("toTimeBox").minuteInputItem
            minute.forceActiveFocus()
            keyClick("5")
            compare(minute.text, "5")
            compare([late.fromTimeMinutes, late.toTimeMinutes], [600, 660])
            compare(fixture.undoCount(), 0)
            close(editor)
            compare([late.fromTimeMinutes, late.toTimeMinutes], [600, 665])
            compare(fixture.undoCount(), 1)
            verify(fixture.save())
            compare(fixture.storedRow(late.name).split("|").slice(0, 2).map(Number), [600, 665])
        }

        // Typing in one field is one undo step however many keys it takes;
        // the undo and redo keys of the time boxes undo and redo the
        // window's last step, here a typed folder.
        function test_fieldRuns() {
            const late = entry(1)
            const editor = open(late)
            const nameField = testCase.child("nameTextField")
            const urlField = testCase.child("urlTextField")
            const toBox = testCase.child("toTimeBox")
            const fromBox = testCase.child("fromTimeBox")

            mouseClick(nameField)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_X)
            keyClick(Qt.Key_Y)
            keyClick(Qt.Key_Z)
            compare(late.name, "xyz")
            compare(fixture.undoCount(), 1)

            toBox.minuteInputItem.forceActiveFocus()
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            compare(late.toTimeMinutes, 662)
            compare(fixture.undoCount(), 2)

            urlField.forceActiveFocus()
            keyClick(Qt.Key_Slash)
            keyClick(Qt.Key_D)
            compare(late.url, "/d")
            compare(fixture.undoCount(), 3)
            compare(fixture.lastActivated().object, urlField)

            fromBox.hourInputItem.forceActiveFocus()
            compare(fixture.lastActivated().type, "TimeInput")
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare(late.url, "")
            compare(urlField.text, "")
            compare(late.toTimeMinutes, 662)
            compare(fromBox.hourInputItem.text, "10")
            keyClick(Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier)
            compare(urlField.text, "/d")

            close(editor)
            verify(fixture.save())
            compare(fixture.storedRow("xyz"), "600.0|662.0|/d")
        }

        // The trigger's minute: one undo step for a run of changes, the day
        // back in start order after each; the undo and redo keys typed in
        // the box undo and redo it, as those of the start and end boxes do.
        function test_triggerTime() {
            const noon = entry(2)
            const editor = open(noon)
            const box = testCase.child("triggerTimeBox")
            compare(shown(box), "12:00")
            box.hour = 7
            compare(noon.fromTimeMinutes, 420)
            compare(noon.toTimeMinutes, 420)
            box.minute = 45
            compare(noon.fromTimeMinutes, 465)
            compare(fixture.names(root.today), ["noon", "early", "late", "-"])
            compare(fixture.undoCount(), 1)
            verify(fixture.isModified())
            box.minuteInputItem.forceActiveFocus()
            compare(fixture.lastActivated().object, box.minuteInputItem)
            keyClick(Qt.Key_Z, Qt.ControlModifier)
            compare([noon.fromTimeMinutes, noon.toTimeMinutes], [720, 720])
            compare(shown(box), "12:00")
            compare(fixture.names(root.today), ["early", "late", "noon", "-"])
            keyClick(Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier)
            compare([noon.fromTimeMinutes, noon.toTimeMinutes], [465, 465])
            compare(shown(box), "7:45")
            compare(fixture.names(root.today), ["noon", "early", "late", "-"])
            compare(fixture.undoCount(), 1)
            close(editor)
            verify(fixture.save())
            compare(fixture.storedRow("noon"), "465.0|465.0|")
        }

        // Edits of the trigger list are live in the entry and become one
        // undo step when the editor hides.
        function test_triggerListAtHide() {
            const noon = entry(2)
            const editor = open(noon)
            const list = findChild(testCase.child("triggerEditor"), "listView")
            trgManager.model.setSelection(0)
            list.forceActiveFocus()
            keyClick(Qt.Key_Delete)
            keyClick(Qt.Key_N, Qt.ControlModifier)
            compare(fixture.programNames(noon), ["New Data: 1", "B"])
            compare(fixture.undoCount(), 0)
            close(editor)
            compare(fixture.undoCount(), 1)
            fixture.undo()
            compare(fixture.programNames(noon), ["A", "B"])
            fixture.redo()
            verify(fixture.save())
            compare(fixture.storedProgramNames("noon"), ["New Data: 1", "B"])
        }

        // Taking another entry while open: the list edits made so far become
        // the first entry's undo step before the list changes hands.
        function test_anotherEntryWhileOpen() {
            const noon = entry(2)
            const editor = open(noon)
            trgManager.model.setSelection(0)
            trgManager.remove()
            compare(fixture.undoCount(), 0)
            testCase.host.openEditor(entry(3))
            compare(editor.timeInfo, entry(3))
            compare(fixture.undoCount(), 1)
            compare(trgManager.timeInfo, entry(3))
            close(editor)
            compare(fixture.undoCount(), 1)
            fixture.undo()
            compare(fixture.programNames(noon), ["A", "B"])
        }

        function test_titles_data() {
            return [
                { tag: "timed entry of a date", kind: DateInfoDefs.DIT_Date, date: "2024-05-15", allDay: false,
                  title: "" },
                { tag: "all-day entry of a date", kind: DateInfoDefs.DIT_Date, date: "2024-05-15", allDay: true,
                  title: "" },
                { tag: "day of the week", kind: DateInfoDefs.DIT_DayOfWeek, date: "2006-07-11", allDay: false,
                  title: "Tuesday" },
                { tag: "all-day entry of the holiday slot", kind: DateInfoDefs.DIT_Holiday, date: "2006-07-02",
                  allDay: true, title: "Holiday" },
                { tag: "all-day entry of the default slot", kind: DateInfoDefs.DIT_Default, date: "2006-07-01",
                  allDay: true, title: "Default" }
            ]
        }

        // A date slot's entry is titled with its day; the slots that stand
        // for no calendar day (their dates are fixed stand-ins) with the
        // slot's name.
        function test_titles(data) {
            const date = new Date(data.date + "T00:00:00")
            const slot = fixture.slot(date, data.kind)
            if (data.allDay && !slot.defaultTimeInfo)
                slot.createDefaultTimeInfo("")
            const editor = open(data.allDay ? slot.defaultTimeInfo : fixture.entry(date, 0, data.kind), data.allDay)
            // A day as the side panel names it, in the window's locale.
            compare(testCase.child("titleLabel").text,
                    data.title !== "" ? data.title : kxcmgr.getYearMonthDayWeekShortName(date))
            verify(testCase.child("titleLabel").text.indexOf("2024") >= 0 || data.title !== "")
            close(editor)
        }

        // Showing entries whose times carry seconds (new entries take them
        // from the clock), switching between them while open and closing
        // changes nothing: the boxes show whole minutes, the entries keep
        // theirs, and no undo step is made.
        function test_showingChangesNothing() {
            const late = entry(1)
            const noon = entry(2)
            late.changeToTime(660.75, false)
            late.changeFromTime(600.5, false)
            noon.changeFromTime(720.25, false)
            noon.changeToTime(720.25, false)
            const editor = open(noon)
            testCase.host.openEditor(late)
            compare(shown(testCase.child("fromTimeBox")), "10:00")
            compare(shown(testCase.child("toTimeBox")), "11:00")
            close(editor)
            open(noon)
            compare(shown(testCase.child("triggerTimeBox")), "12:00")
            close(editor)
            open(late)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !editor.visible)
            compare([late.fromTimeMinutes, late.toTimeMinutes, noon.fromTimeMinutes, noon.toTimeMinutes],
                    [600.5, 660.75, 720.25, 720.25])
            compare(fixture.undoCount(), 0)
        }

        // From the moment it starts to hide, not only once it has faded out,
        // the editor leaves the keyboard and the active item to the window:
        // Undo follows the window's stack again, also for a step made while
        // a field of the editor was active. Opened again while fading out,
        // it has the keyboard again.
        function test_hidingGivesTheWindowBack() {
            const editor = makeHost().editor
            editor.exit = fadeComponent.createObject(editor)
            open(entry(0))
            const nameField = testCase.child("nameTextField")
            nameField.forceActiveFocus()
            compare(fixture.lastActivated().object, nameField)
            undoSpy.target = kxcmgr
            undoSpy.clear()
            entry(1).renameWithUndo("renamed")
            compare(fixture.undoCount(), 1)

            editor.hide()
            verify(editor.visible)
            verify(!nameField.activeFocus)
            verify(!editor.activeFocus)
            compare(fixture.lastActivated().controlType, undefined)
            verify(undoSpy.count > 0)
            compare(undoSpy.signalArguments[undoSpy.count - 1][0], true)

            testCase.host.openEditor(entry(1))
            tryVerify(() => editor.opened)
            verify(testCase.child("closeButton").activeFocus)
            editor.hide()
            tryVerify(() => !editor.visible)
            compare(fixture.lastActivated().controlType, undefined)
        }

        // A field the user clicks while the editor still fades in keeps the
        // keyboard once it has opened: what they type goes on into it.
        function test_typingWhileFadingIn() {
            const editor = makeHost().editor
            editor.enter = fadeComponent.createObject(editor)
            testCase.host.openEditor(entry(1))
            verify(editor.visible && !editor.opened)
            const urlField = testCase.child("urlTextField")
            urlField.forceActiveFocus()
            tryVerify(() => editor.opened)
            verify(urlField.activeFocus)
            verify(!testCase.child("closeButton").activeFocus)
        }

        function test_propertyEditorGivesTheKeyboardBack_data() {
            return [
                { tag: "closing at once", fade: false },
                { tag: "fading out", fade: true }
            ]
        }

        // Once the trigger property editor opened from the trigger list has
        // closed on Escape, the entry editor has the keyboard again: the
        // next Escape closes it without a click on it first.
        function test_propertyEditorGivesTheKeyboardBack(data) {
            const editor = open(entry(2))
            const triggerEditor = testCase.child("triggerEditor")
            trgManager.model.setSelection(0)
            findChild(triggerEditor, "listView").forceActiveFocus()
            keyClick(Qt.Key_Return, Qt.ControlModifier)
            tryVerify(() => !!triggerEditor.openEditor && triggerEditor.openEditor.opened)
            const propertyEditor = triggerEditor.openEditor
            if (data.fade)
                propertyEditor.exit = fadeComponent.createObject(propertyEditor)
            verify(!editor.activeFocus)
            keyClick(Qt.Key_Escape)
            tryVerify(() => triggerEditor.openEditor === null)
            verify(editor.visible)
            verify(editor.activeFocus)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !editor.visible)
            compare(fixture.programNames(entry(2)), ["A", "B"])
        }

        function test_entryDeleted_data() {
            return [
                { tag: "timed entry", row: 1 },
                { tag: "trigger with list edits", row: 2 }
            ]
        }

        // Deleting the edited entry hides the editor and leaves it on the
        // blank entry; nothing goes into the deleted entry's undo history.
        function test_entryDeleted(data) {
            const edited = entry(data.row)
            const editor = open(edited)
            if (data.row === 2) {
                trgManager.model.setSelection(0)
                trgManager.remove()
            }
            edited.selected = true
            verify(kxcmodel.removeTimeInfoWithUndo(kxcmodel.indexOf(root.today)))
            tryVerify(() => !editor.visible)
            compare(editor.timeInfo, kxcblanktimeinfo)
            compare(testCase.child("nameTextField").text, "")
            compare(testCase.child("urlTextField").text, "")
            compare(trgManager.timeInfo, null)
            compare(fixture.undoCount(), 1)
            // Changes go nowhere and the editor stays usable.
            open(kxcblanktimeinfo)
            testCase.child("nameTextField").text = "nobody"
            compare(fixture.undoCount(), 1)
            close(editor)
            fixture.undo()
            compare(fixture.names(root.today), ["early", "late", "noon", "-"])
        }

        function test_folderChooser_data() {
            return [
                { tag: "empty field, cancelled", row: 1, answer: "", start: "pictures", url: "", undo: 0 },
                { tag: "empty field, chosen", row: 1, answer: "other", start: "pictures", url: "other", undo: 1 },
                { tag: "a folder, chosen", row: 0, answer: "other", start: "early", url: "other", undo: 1 },
                { tag: "a folder, cancelled", row: 0, answer: "", start: "early", url: "early", undo: 0 },
                { tag: "a file", row: 1, typed: "file.txt", answer: "", start: "pictures", url: "file.txt", undo: 1 },
                { tag: "the all-day entry", row: -1, answer: "other", start: "allday", url: "other", undo: 1 }
            ]
        }

        // The folder button asks the dialog seam, starting in the field's
        // folder (the default folder when there is none); a chosen folder is
        // one undo step, and closing puts the field's folder at the front
        // of the history.
        function test_folderChooser(data) {
            const folder = name => name === "" ? "" : fixture.folders + "/" + name
            const edited = data.row < 0 ? fixture.slot(root.today).defaultTimeInfo : entry(data.row)
            const editor = open(edited, data.row < 0)
            const field = testCase.child("urlTextField")
            if (data.typed) {
                field.text = folder(data.typed)
                fixture.redo()
            }
            fixture.folderAnswer = folder(data.answer)
            mouseClick(testCase.child("browseFolderButton"))
            compare(fixture.chooserTitles, ["Select Data Folder"])
            compare(fixture.chooserStarts, [data.start === "pictures" ? kxcmgr.defaultDataFolderPath()
                                                                     : folder(data.start)])
            compare(edited.url, folder(data.url))
            compare(field.text, folder(data.url))
            compare(fixture.undoCount(), data.undo)
            close(editor)
            const first = urlHistoryModel.data(urlHistoryModel.index(0, 0), 257)
            compare(first, data.url === "" ? kxcmgr.defaultDataFolderPath() : folder(data.url))
            compare(urlHistoryModel.rowCount(), data.url === "" ? 1 : 2)
            verify(fixture.save())
            compare(fixture.storedRow(edited.name, data.row < 0 ? "2024-05-15" : "").split("|")[2],
                    folder(data.url))
        }

        function test_openInFileBrowser_data() {
            return [
                { tag: "a folder", path: "other", enabled: true },
                { tag: "a file", path: "file.txt", enabled: false },
                { tag: "nothing there", path: "missing", enabled: false },
                { tag: "an empty field", path: "", enabled: false },
                { tag: "a folder gone before the click", path: "other", enabled: true, removed: true }
            ]
        }

        // The field's menu item hands a folder to the desktop's file browser;
        // it is off for anything else, and a file is never handed over (the
        // desktop would launch it).
        function test_openInFileBrowser(data) {
            const late = entry(1)
            const path = data.path === "" ? "" : fixture.folders + "/" + data.path
            late.changeUrlWithUndo(path)
            open(late)
            const field = testCase.child("urlTextField")
            compare(field.text, path)
            mouseClick(field, 20, 10, Qt.RightButton)
            const menu = findChild(field, "contextMenu")
            tryVerify(() => menu.opened)
            compare(menu.implicitHeight, menu.menuHeight + 24)
            const item = menu.itemAt(menu.count - 1)
            compare(item.text, "Open in File Browser")
            compare(item.enabled, data.enabled)
            if (data.removed)
                verify(fixture.removeFolder(path))
            item.triggered()
            compare(fixture.openedUrls, data.enabled && !data.removed ? ["file://" + path] : [])
            menu.close()
            tryVerify(() => !menu.visible)
        }

        // Where the desktop has no file browser the user is told so, once
        // the menu has closed.
        function test_openInFileBrowserWithoutOne() {
            const late = entry(1)
            const path = fixture.folders + "/other"
            late.changeUrlWithUndo(path)
            open(late)
            fixture.setFileBrowser(false)
            ignoreWarning(new RegExp("does not support QPlatformServices::open"))
            const field = testCase.child("urlTextField")
            mouseClick(field, 20, 10, Qt.RightButton)
            const menu = findChild(field, "contextMenu")
            tryVerify(() => menu.opened)
            menu.itemAt(menu.count - 1).triggered()
            menu.close()
            tryCompare(fixture, "warnings", ["The folder could not be shown.|No program to open the folder "
                                             + path + " was found."])
            compare(fixture.openedUrls, [])
            tryVerify(() => !menu.visible)
        }

        function test_warningMark_data() {
            return [
                { tag: "a folder", paths: ["other"], enabled: false },
                { tag: "a file", paths: ["file.txt"], enabled: true, message: "The path specified is not a directory." },
                { tag: "nothing there", paths: ["missing"], enabled: true,
                  message: "The path specified does not exist." },
                { tag: "typed on from one wrong path to another", paths: ["file.txt", "missing"], enabled: true,
                  message: "The path specified is not a directory." },
                { tag: "back to a folder", paths: ["file.txt", "early"], enabled: false }
            ]
        }

        // The warning mark shows while the folder is not one, with the
        // reason it had when it appeared; the folder is stored anyway.
        function test_warningMark(data) {
            const early = entry(0)
            open(early)
            const mark = testCase.child("exclamationImage")
            const field = testCase.child("urlTextField")
            verify(!mark.enabled)
            for (let i = 0; i < data.paths.length; ++i)
                field.text = fixture.folders + "/" + data.paths[i]
            compare(early.url, fixture.folders + "/" + data.paths[data.paths.length - 1])
            compare(mark.enabled, data.enabled)
            tryCompare(mark, "opacity", data.enabled ? 1 : 0)
            if (!data.enabled)
                return
            compare(mark.message, data.message)
            const tip = findChild(mark, "exclamationToolTip")
            mouseMove(mark, 4, 8)
            tryVerify(() => tip.opened, 3000)
            tryVerify(() => tip.opened)
            compare(tip.text, data.message)
        }

        function test_tabChain_data() {
            const tab = Qt.Key_Tab
            const back = Qt.Key_Backtab
            return [
                { tag: "close button, timed", row: 0, from: "closeButton", key: tab, to: "fromTimeBox/hourInput" },
                { tag: "close button, trigger", row: 2, from: "closeButton", key: tab,
                  to: "triggerTimeBox/hourInput" },
                { tag: "close button, all-day", row: -1, from: "closeButton", key: tab, to: "urlTextField" },
                { tag: "start to end", row: 0, from: "fromTimeBox/minuteInput", key: tab, to: "toTimeBox/hourInput" },
                { tag: "end to name", row: 0, from: "toTimeBox/minuteInput", key: tab, to: "nameTextField" },
                { tag: "trigger time to name", row: 2, from: "triggerTimeBox/minuteInput", key: tab,
                  to: "nameTextField" },
                { tag: "name to folder", row: 0, from: "nameTextField", key: tab, to: "urlTextField" },
                { tag: "name to trigger list", row: 2, from: "nameTextField", key: tab, to: "triggerEditor/listView" },
                { tag: "name back, timed", row: 0, from: "nameTextField", key: back, to: "toTimeBox/minuteInput" },
                { tag: "name back, trigger", row: 2, from: "nameTextField", key: back,
                  to: "triggerTimeBox/minuteInput" },
                { tag: "folder to history", row: 0, from: "urlTextField", key: tab, to: "historyButton" },
                { tag: "folder back", row: 0, from: "urlTextField", key: back, to: "nameTextField" },
                { tag: "history to chooser", row: 0, from: "historyButton", key: tab, to: "browseFolderButton" },
                { tag: "chooser past the hidden list", row: 0, from: "browseFolderButton", key: tab,
                  to: "closeButton" },
                { tag: "trigger list to close", row: 2, from: "triggerEditor/listView", key: tab, to: "closeButton" },
                { tag: "trigger list back past hidden folder", row: 2, from: "triggerEditor/listView", key: back,
                  to: "nameTextField" },
                { tag: "the editor itself", row: 0, from: "", key: tab, to: "fromTimeBox/hourInput" }
            ]
        }

        function item(path) {
            const parts = path.split("/")
            let found = testCase.child(parts[0])
            for (let i = 1; i < parts.length; ++i)
                found = findChild(found, parts[i])
            verify(found, path)
            return found
        }

        function test_tabChain(data) {
            const shownEntry = data.row < 0 ? fixture.slot(root.today).defaultTimeInfo : entry(data.row)
            const editor = open(shownEntry, data.row < 0)
            if (data.from === "") {
                mouseClick(testCase.child("movingMouseArea"), 150, 10)
                verify(testCase.host.editor.contentItem.activeFocus, "focus on " + root.Window.activeFocusItem)
            } else {
                item(data.from).forceActiveFocus()
            }
            keyClick(data.key)
            // The focus lands on the item or inside it (a list keeps it in its view).
            const target = item(data.to)
            let focused = root.Window.activeFocusItem
            while (focused && focused !== target)
                focused = focused.parent
            verify(focused, "focus on " + root.Window.activeFocusItem)
        }

        // The frame moves the editor while the pointer is held; a move that
        // would leave less than 48 px of it in the window sideways or 32 px
        // at the bottom leaves that coordinate where it was. (Qt 6.4's
        // popups also stay right of the window's left edge and below its
        // top.)
        function test_moving() {
            const editor = open(entry(0))
            editor.x = 200
            editor.y = 100
            const area = testCase.child("movingMouseArea")
            // Pointer positions in the window, which does not move.
            const start = area.mapToItem(root, 150, 10)
            const at = (dx, dy) => [start.x + dx, start.y + dy]
            mousePress(root, ...at(0, 0))
            verify(testCase.child("closeButton").activeFocus)
            mouseMove(root, ...at(-50, -50))
            compare([editor.x, editor.y], [150, 50])
            mouseMove(root, ...at(-300, -50))
            compare([editor.x, editor.y], [0, 50])
            mouseMove(root, ...at(700, 700))
            compare([editor.x, editor.y], [0, 50])
            const steps = [400, 460, 466, 468, 470, 550, 552, 554, 600]
            for (let i = 0; i < steps.length; ++i)
                mouseMove(root, ...at(steps[i], steps[i]))
            compare([editor.x, editor.y], [root.width - 48, root.height - 32])
            mouseRelease(root, ...at(600, 600))
            mouseClick(area, 40, 10)
            verify(testCase.host.editor.contentItem.activeFocus)
        }

        function test_drops_data() {
            return [
                { tag: "text on the name", field: "nameTextField", property: "name",
                  drag: { text: "dropped name" }, value: "dropped name" },
                { tag: "an address as text on the name", field: "nameTextField", property: "name",
                  drag: { text: "file:///opt/as-is" }, value: "file:///opt/as-is" },
                { tag: "a folder on the data folder", field: "urlTextField", property: "url",
                  drag: { urls: ["file:///srv/first", "file:///srv/second"] }, value: "/srv/first" },
                { tag: "text on the data folder", field: "urlTextField", property: "url",
                  drag: { text: "/srv/typed" }, value: "/srv/typed" }
            ]
        }

        // A drop fills a field as typing would, one undo step, and the field
        // goes on following the entry shown.
        function test_drops(data) {
            const early = entry(0)
            open(early)
            const field = testCase.child(data.field)
            verify(dragSender.enter(field, 20, 10, data.drag))
            dragSender.drop(field, 20, 10)
            compare(field.text, data.value)
            compare(early[data.property], data.value)
            compare(fixture.undoCount(), 1)
            testCase.host.openEditor(entry(1))
            compare(field.text, data.property === "name" ? "late" : "")
        }

        // The fields report themselves and their edit states to the
        // controller, which makes the menu follow the field in use.
        function test_fieldReports() {
            open(entry(0))
            const field = testCase.child("nameTextField")
            field.forceActiveFocus()
            compare(fixture.lastActivated().object, field)
            compare(fixture.lastActivated().controlType, "TimeItemEditor")
            canCopySpy.clear()
            field.selectAll()
            compare(canCopySpy.count, 1)
            compare(canCopySpy.signalArguments[0][0], true)
            testCase.child("closeButton").forceActiveFocus()
            compare(fixture.lastActivated().object, testCase.child("mainContentRect"))

            const minute = testCase.child("toTimeBox").minuteInputItem
            minute.forceActiveFocus()
            compare(fixture.lastActivated().object, minute)
            canCopySpy.clear()
            minute.deselect()
            compare(canCopySpy.count, 1)
            compare(canCopySpy.signalArguments[0][0], false)
        }

        // The window's Select All, Copy, Cut and Paste act on the field in use.
        function test_menuCommandsOnTheField() {
            const early = entry(0)
            open(early)
            const field = testCase.child("nameTextField")
            field.forceActiveFocus()
            field.deselect()
            kxcmgr.selectAll()
            compare(field.selectedText, "early")
            kxcmgr.copy()
            compare(fixture.clipboardText(), "early")
            kxcmgr.cut()
            compare(early.name, "")
            kxcmgr.paste()
            kxcmgr.paste()
            compare(early.name, "earlyearly")
            compare(fixture.undoCount(), 1)
        }
    }
}
