#pragma once

#include <QFlags>
#include <QObject>

// The scheduler's shared enumerations. QML passes these values as plain
// integers to native methods typed with them, and the QML twin singletons
// repeat every name and value: change both sets together.
//
// Every enumeration has the fixed underlying type int: values arrive from
// schedule files, clipboards, settings and QML, and a value no enumerator
// names (a trigger kind of 135, an entry kind of 7) must stay an ordinary
// value that is kept and compared. Without a fixed type such a value could
// lie outside the enumeration's range, and holding it would be undefined.
namespace KxDefs {
Q_NAMESPACE

// Ids of an entry's parameters.
enum Params : int {
    Param_Date = 0,
    Param_TimeInfo = 1,
    Param_FromMinutes = 2,
    Param_ToMinutes = 3,
    Param_Name = 4,
    Param_Url = 5,
};
Q_ENUM_NS(Params)

// Kind of a status message; a kind and an emphasis combine by OR.
enum MessageType : int {
    MSG_Unknown = 0,
    MSG_Critical = 1,
    MSG_Warning = 2,
    MSG_Notice = 4,
    MSG_Info = 8,
    MSG_Question = 16,
    MSG_Strong = 32,
};
Q_ENUM_NS(MessageType)
Q_DECLARE_FLAGS(MessageTypes, MessageType)

enum ViewTypes : int {
    View_Day = 0,
    View_Week = 1,
    View_Month = 2,
    View_Year = 3,
};
Q_ENUM_NS(ViewTypes)

// Slot kinds. Distinct bits, so a value is both one kind and a mask of kinds;
// only Date, DayOfWeek, Holiday and Default are ever stored.
enum DateInfoTypes : int {
    DIT_Unknown = 0,
    DIT_Date = 1,
    DIT_DayOfWeek = 8,
    DIT_Holiday = 16,
    DIT_Default = 32,
    DIT_UserDefined = 128,
    DIT_All = DIT_Date | DIT_DayOfWeek | DIT_Holiday | DIT_Default | DIT_UserDefined,
};
Q_ENUM_NS(DateInfoTypes)

enum TimeInfoTypes : int {
    TIT_Unknown = 0,
    TIT_Url = 1,
    TIT_Trigger = 2,
    TIT_Info = 3,
};
Q_ENUM_NS(TimeInfoTypes)

enum TriggerTypes : int {
    TRG_Undefined = 0,
    TRG_Shutdown = 1,
    TRG_Restart = 2,
    TRG_Hibernate = 3,
    TRG_Suspend = 4,
    TRG_UserDefined = 127,
};
Q_ENUM_NS(TriggerTypes)

// Which slot kind governs a date in the calendar views.
enum ScheduleTypes : int {
    SCT_Unknown = 0,
    SCT_Blank = 1,
    SCT_Date = 2,
    SCT_DayOfWeek = 3,
    SCT_Holiday = 4,
    SCT_Default = 5,
    SCT_UserDefined = 6,
};
Q_ENUM_NS(ScheduleTypes)

// Menu action ids; the spellings are part of the QML interface.
enum Actions : int {
    Act_NewScheduleFile = 0,
    Act_OpenFile,
    Act_OpenFileWithNewWindow,
    Act_OpenDefaultSchdule,
    Act_openDefautlScheduleWithNewWindow,
    Act_SaveFile,
    Act_SaveFileAs,
    Act_Close,
    Act_AddTimeSchedule,
    Act_RunLumivarta,
    Act_EditTimeSchedule,
    Act_Remove,
    Act_Undo,
    Act_Redo,
    Act_Cut,
    Act_Copy,
    Act_Paste,
    Act_PasteAsIs,
    Act_SelectAll,
    Act_DeselectAll,
    Act_Preferences,
    Act_Quit,
    Act_Day,
    Act_Week,
    Act_Next,
    Act_Previous,
    Act_MoveToToday,
    Act_MoveTo,
    Act_MoveToCurrentTime,
    Act_MoveToSelectedTime,
    Act_MoveToFocusedDate,
    Act_MoveMainViewToNext,
    Act_MoveMainViewToPrevious,
    Act_MoveMonthViewToNext,
    Act_MoveMonthViewToPrevious,
    Act_MoveMainViewToStart,
    Act_MoveMainViewToEnd,
    Act_MoveMonthViewToStart,
    Act_MoveMonthViewToEnd,
    Act_ReadManual,
    Act_About,
    Act_NewWindow,
    Act_MinWindow,
    Act_MaxWindow,
    Act_FullScreen,
    Act_Edit,
    Act_New,
    Act_Add,
    Act_MoveUp,
    Act_MoveDown,
    Act_MoveToTop,
    Act_MoveToBottom,
    Act_AddTrigger,
    Act_ToggleSideViewPosition,
    Act_ToggleMainViewHorizontalFlickEnabled,
    Act_DateView,
    Act_HolidayView,
    Act_DaysOfWeekView,
    Act_DefaultView,
    Act_ShowFilePath,
    Act_RemoveAllSchedules,
    Act_RemoveDateSpecificSchedules,
    Act_RemoveWeeklySchedules,
    Act_RemoveHolidaySchedules,
    Act_RemoveDefaultSchedules,
    Act_Find,
    Act_ShowEffectiveSchedule,
    Act_ReturnToOriginalSchedule,
    Act_CheckStoredSchedule,
};
Q_ENUM_NS(Actions)

// Icon of a dialog; deliberately not published through the meta-object.
// KxUtils converts it to and from the dialog's icon names.
enum IconType : int {
    Icon_Unknown = 0,
    Icon_Warning = 1,
    Icon_Info = 2,
    Icon_Question = 3,
    Icon_QuestionOrange = 4,
};

} // namespace KxDefs

Q_DECLARE_OPERATORS_FOR_FLAGS(KxDefs::MessageTypes)
