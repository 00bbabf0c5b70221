import QtQuick
import QtQuick.Controls
import Quilvane.Control
import WoptCommon

// The menu bar of a main window where the platform has no native one: every
// entry mirrors an action of the window's action map (text, shortcut, check
// and enabled states) and triggers it. The Window menu also lists the open
// main windows, asked of the window each time it opens.
KxMenuBar {
    id: menuRoot

    handler: typeof menuHandler === "undefined" ? null : menuHandler

    KxMenu {
        title: qsTr("&File")

        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_AddTimeSchedule
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_AddTrigger
        }
        KxMenuSepalator {}
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_NewScheduleFile
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_OpenFile
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_OpenFileWithNewWindow
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_OpenDefaultSchdule
        }
        KxMenuSepalator {}
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_SaveFile
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_SaveFileAs
        }
        KxMenuSepalator {}
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_ShowFilePath
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_CheckStoredSchedule
        }
        KxMenuSepalator {}
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_RunLumivarta
        }
        KxMenuSepalator {}
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_Close
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_Quit
        }
    }

    KxMenu {
        title: qsTr("&Edit")

        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_EditTimeSchedule
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_Remove
        }
        KxMenuSepalator {}
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_Undo
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_Redo
        }
        KxMenuSepalator {}
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_Cut
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_Copy
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_Paste
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_PasteAsIs
        }
        KxMenuSepalator {}
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_SelectAll
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_DeselectAll
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_Find
        }
        KxMenuSepalator {}
        KxMenu {
            title: qsTr("Delete Schedule")

            KxAction {
                handler: menuRoot.handler
                actionType: MenuDefs.Act_RemoveAllSchedules
            }
            KxAction {
                handler: menuRoot.handler
                actionType: MenuDefs.Act_RemoveDateSpecificSchedules
            }
            KxAction {
                handler: menuRoot.handler
                actionType: MenuDefs.Act_RemoveHolidaySchedules
            }
            KxAction {
                handler: menuRoot.handler
                actionType: MenuDefs.Act_RemoveWeeklySchedules
            }
            KxAction {
                handler: menuRoot.handler
                actionType: MenuDefs.Act_RemoveDefaultSchedules
            }
        }
        KxMenuSepalator {}
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_Preferences
        }
    }

    KxMenu {
        title: qsTr("&View")

        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_DateView
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_HolidayView
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_DaysOfWeekView
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_DefaultView
        }
        KxMenuSepalator {}
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_Day
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_Week
        }
        KxMenuSepalator {}
        KxMenu {
            title: qsTr("Main View")

            KxAction {
                handler: menuRoot.handler
                actionType: MenuDefs.Act_MoveMainViewToNext
            }
            KxAction {
                handler: menuRoot.handler
                actionType: MenuDefs.Act_MoveMainViewToPrevious
            }
            KxAction {
                handler: menuRoot.handler
                actionType: MenuDefs.Act_MoveMainViewToStart
            }
            KxAction {
                handler: menuRoot.handler
                actionType: MenuDefs.Act_MoveMainViewToEnd
            }
        }
        KxMenu {
            title: qsTr("Month View")

            KxAction {
                handler: menuRoot.handler
                actionType: MenuDefs.Act_MoveMonthViewToNext
            }
            KxAction {
                handler: menuRoot.handler
                actionType: MenuDefs.Act_MoveMonthViewToPrevious
            }
            KxAction {
                handler: menuRoot.handler
                actionType: MenuDefs.Act_MoveMonthViewToStart
            }
            KxAction {
                handler: menuRoot.handler
                actionType: MenuDefs.Act_MoveMonthViewToEnd
            }
        }
        KxMenuSepalator {}
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_ShowEffectiveSchedule
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_ReturnToOriginalSchedule
        }
        KxMenuSepalator {}
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_MoveToFocusedDate
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_MoveToToday
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_MoveTo
        }
        KxMenuSepalator {}
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_MoveToSelectedTime
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_MoveToCurrentTime
        }
        KxMenuSepalator {}
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_ToggleSideViewPosition
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_ToggleMainViewHorizontalFlickEnabled
        }
    }

    KxMenu {
        id: windowMenu

        title: qsTr("&Window")

        objectName: "windowMenu"

        // The entries of the open main windows, added each time the menu
        // opens and taken away 200 ms after it closed.
        property bool operatingAdditionalMenu: false
        property var winActions: []
        property Component windowMenuComponent: Component {
            KxAction {}
        }
        property Timer removeTimer: Timer {
            interval: 200
            repeat: false
            onTriggered: windowMenu.removeWindowActions()
        }

        // Whether an entry of the menu already mirrors `act`.
        function hasAction(act): bool {
            for (let i = 0; i < windowMenu.count; ++i) {
                const action = windowMenu.actionAt(i)
                if (action && action.baseAction === act)
                    return true
            }
            return false
        }

        function createActions() {
            if (windowMenu.operatingAdditionalMenu)
                return
            windowMenu.operatingAdditionalMenu = true
            if (typeof MainWindow !== "undefined" && MainWindow) {
                const actions = MainWindow.getWindowMenuActions()
                const added = windowMenu.winActions.slice()
                for (let i = 0; i < actions.length; ++i) {
                    if (windowMenu.hasAction(actions[i]))
                        continue
                    const action = windowMenu.windowMenuComponent.createObject(null)
                    action.baseAction = actions[i]
                    windowMenu.addAction(action)
                    added.push(action)
                }
                windowMenu.winActions = added
            }
            windowMenu.operatingAdditionalMenu = false
        }

        // Menu.removeAction destroys the action it takes out.
        function removeWindowActions() {
            for (let i = 0; i < windowMenu.winActions.length; ++i)
                windowMenu.removeAction(windowMenu.winActions[i])
            windowMenu.winActions = []
            windowMenu.operatingAdditionalMenu = false
        }

        onAboutToShow: windowMenu.createActions()
        onAboutToHide: {
            windowMenu.operatingAdditionalMenu = true
            windowMenu.removeTimer.start()
        }

        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_MinWindow
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_FullScreen
        }
        KxMenuSepalator {}
    }

    KxMenu {
        title: qsTr("&Help")

        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_ReadManual
        }
        KxAction {
            handler: menuRoot.handler
            actionType: MenuDefs.Act_About
        }
    }
}
