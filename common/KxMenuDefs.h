/*
 * Makes a table of action numbers readable from QML through a singleton named MenuDefs. The object
 * has no state or behaviour of its own; it gives the QML engine a type on which to look the
 * enumerators up. Documents refer to them by name, so a renamed enumerator still compiles here but
 * no longer resolves there.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// QML twin of KxDefs::Actions (menu action ids, the keys of a main window's action map).
// Documents name the enumerators here and hand them as plain integers to
// native methods typed with KxDefs: every name and value equals its namesake.
class KxMenuDefs : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MenuDefs)
    QML_SINGLETON

public:
    // The values run from 0 to 68 without a gap or a repeat. Each is written out, so a line added
    // in the middle shifts no other; the next free number is 69.
    enum Actions : int {
        // Zero is a real action, so it cannot stand for "no action".
        Act_NewScheduleFile = 0,
        Act_OpenFile = 1,
        Act_OpenFileWithNewWindow = 2,
        Act_OpenDefaultSchdule = 3,
        Act_openDefautlScheduleWithNewWindow = 4,
        Act_SaveFile = 5,
        Act_SaveFileAs = 6,
        Act_Close = 7,
        Act_AddTimeSchedule = 8,
        Act_RunLumivarta = 9,
        Act_EditTimeSchedule = 10,
        Act_Remove = 11,
        Act_Undo = 12,
        Act_Redo = 13,
        Act_Cut = 14,
        Act_Copy = 15,
        Act_Paste = 16,
        Act_PasteAsIs = 17,
        Act_SelectAll = 18,
        Act_DeselectAll = 19,
        Act_Preferences = 20,
        Act_Quit = 21,
        Act_Day = 22,
        Act_Week = 23,
        Act_Next = 24,
        Act_Previous = 25,
        Act_MoveToToday = 26,
        Act_MoveTo = 27,
        Act_MoveToCurrentTime = 28,
        Act_MoveToSelectedTime = 29,
        Act_MoveToFocusedDate = 30,
        Act_MoveMainViewToNext = 31,
        Act_MoveMainViewToPrevious = 32,
        Act_MoveMonthViewToNext = 33,
        Act_MoveMonthViewToPrevious = 34,
        Act_MoveMainViewToStart = 35,
        Act_MoveMainViewToEnd = 36,
        Act_MoveMonthViewToStart = 37,
        Act_MoveMonthViewToEnd = 38,
        Act_ReadManual = 39,
        Act_About = 40,
        Act_NewWindow = 41,
        Act_MinWindow = 42,
        Act_MaxWindow = 43,
        Act_FullScreen = 44,
        Act_Edit = 45,
        Act_New = 46,
        Act_Add = 47,
        Act_MoveUp = 48,
        Act_MoveDown = 49,
        Act_MoveToTop = 50,
        Act_MoveToBottom = 51,
        Act_AddTrigger = 52,
        Act_ToggleSideViewPosition = 53,
        Act_ToggleMainViewHorizontalFlickEnabled = 54,
        Act_DateView = 55,
        Act_HolidayView = 56,
        Act_DaysOfWeekView = 57,
        Act_DefaultView = 58,
        Act_ShowFilePath = 59,
        Act_RemoveAllSchedules = 60,
        Act_RemoveDateSpecificSchedules = 61,
        Act_RemoveWeeklySchedules = 62,
        Act_RemoveHolidaySchedules = 63,
        Act_RemoveDefaultSchedules = 64,
        Act_Find = 65,
        Act_ShowEffectiveSchedule = 66,
        Act_ReturnToOriginalSchedule = 67,
        Act_CheckStoredSchedule = 68,
    };
    // Puts the names and numbers into the meta-object, where QML finds them: MenuDefs.Act_MoveUp
    // reads as 48, which can be passed to a slot such as KxTriggerEditorManager::getAction().
    Q_ENUM(Actions)

    explicit KxMenuDefs(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
};
