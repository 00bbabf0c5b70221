/*
 * Keeps each string once, as a static character array that native code can use without an object.
 * For the strings that QML needs, a macro-made getter converts the array to a QString and a
 * CONSTANT property publishes the getter. Publishing another string therefore takes three matching
 * entries: the array, a KX_STRDEFS_GETTER line and a Q_PROPERTY line. The object carries no state
 * of its own, so every instance hands out the same strings.
 */
#pragma once

#include <QObject>
#include <QString>

// String constants shared by native code and QML: clipboard formats and keys,
// settings keys, pane ids, the schedule-file name and the dialog icon names.
// Native code reads the character arrays directly; QML reads the properties.
class KxStrDefs : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Str_Param_Type READ _Str_Param_Type CONSTANT)
    Q_PROPERTY(QString Str_Param_Date READ _Str_Param_Date CONSTANT)
    Q_PROPERTY(QString Str_Param_TimeInfo READ _Str_Param_TimeInfo CONSTANT)
    Q_PROPERTY(QString Str_Param_FromMinutes READ _Str_Param_FromMinutes CONSTANT)
    Q_PROPERTY(QString Str_Param_ToMinutes READ _Str_Param_ToMinutes CONSTANT)
    Q_PROPERTY(QString Str_Param_Name READ _Str_Param_Name CONSTANT)
    Q_PROPERTY(QString Str_Param_Url READ _Str_Param_Url CONSTANT)
    Q_PROPERTY(QString Str_Param_IsDefault READ _Str_Param_IsDefault CONSTANT)
    Q_PROPERTY(QString Str_Param_ViewType READ _Str_Param_ViewType CONSTANT)
    Q_PROPERTY(QString Str_Param_FirstDayOfWeek READ _Str_Param_FirstDayOfWeek CONSTANT)
    Q_PROPERTY(QString Str_Param_SideViewWidth READ _Str_Param_SideViewWidth CONSTANT)
    Q_PROPERTY(QString Str_Param_SideViewCollapsed READ _Str_Param_SideViewCollapsed CONSTANT)
    Q_PROPERTY(QString Str_Param_MonthViewWidth READ _Str_Param_MonthViewWidth CONSTANT)
    Q_PROPERTY(QString Str_Param_MonthViewCollapsed READ _Str_Param_MonthViewCollapsed CONSTANT)
    Q_PROPERTY(QString Str_Param_Extra READ _Str_Param_Extra CONSTANT)
    Q_PROPERTY(QString Str_Param_MainViewHorizontalFlickEnabled READ _Str_Param_MainViewHorizontalFlickEnabled CONSTANT)
    Q_PROPERTY(QString Str_Param_SideViewPosition READ _Str_Param_SideViewPosition CONSTANT)
    Q_PROPERTY(QString Str_Format_Mime_TimeInfo READ _Str_Format_Mime_TimeInfo CONSTANT)
    Q_PROPERTY(QString Str_Default_Schedule_File_Extention READ _Str_Default_Schedule_File_Extention CONSTANT)
    Q_PROPERTY(QString Str_Default_Schedule_File_Base_Name READ _Str_Default_Schedule_File_Base_Name CONSTANT)
    Q_PROPERTY(QString Str_Default_Schedule_File_Name READ _Str_Default_Schedule_File_Name CONSTANT)
    Q_PROPERTY(QString Str_IconType_Unknown READ _Str_IconType_Unknown CONSTANT)
    Q_PROPERTY(QString Str_IconType_Warning READ _Str_IconType_Warning CONSTANT)
    Q_PROPERTY(QString Str_IconType_Info READ _Str_IconType_Info CONSTANT)
    Q_PROPERTY(QString Str_IconType_Question READ _Str_IconType_Question CONSTANT)
    Q_PROPERTY(QString Str_IconType_QuestionOrange READ _Str_IconType_QuestionOrange CONSTANT)
    Q_PROPERTY(QString Str_ItemId_SideView READ _Str_ItemId_SideView CONSTANT)
    Q_PROPERTY(QString Str_ItemId_MainView READ _Str_ItemId_MainView CONSTANT)
    Q_PROPERTY(QString Str_ItemId_MonthView READ _Str_ItemId_MonthView CONSTANT)

public:
    // Needed only where QML reads the properties; the arrays below are static and can be read
    // without an instance.
    explicit KxStrDefs(QObject *parent = nullptr);

    // Clipboard keys and MIME types.
    static constexpr char Str_Param_Type[] = "Type";
    // Static constexpr members are implicitly inline since C++17, so these arrays need no second
    // definition in the source file, even where their address is taken.
    static constexpr char Str_Param_Date[] = "Date";
    static constexpr char Str_Param_TimeInfo[] = "TimeInfo";
    // The two ends of a range have separate keys, so a writer has to store both and a reader has
    // to look up both.
    static constexpr char Str_Param_FromMinutes[] = "FromMinutes";
    static constexpr char Str_Param_ToMinutes[] = "ToMinutes";
    static constexpr char Str_Param_Name[] = "Name";
    static constexpr char Str_Param_Url[] = "Url";
    static constexpr char Str_Param_IsDefault[] = "IsDefault";
    // Native code alone can name this key; a QML document that needs it must first be given a
    // getter and a property.
    static constexpr char Str_Param_DateInfo[] = "DateInfo";   // no QML property
    static constexpr char Str_Param_Index[] = "Index";         // no QML property
    // Writer and reader of the clipboard must use the same type string: data stored under one MIME
    // type is not found under another, so a change here also cuts off a program still running with
    // the old string.
    static constexpr char Str_Format_Mime_TimeInfo[] = "application/yelk-timeinfo";
    // Differs from the type above in one word only, which keeps the two kinds of clipboard data
    // apart: a check for one does not match the other.
    static constexpr char Str_Format_Mime_DateInfo[] = "application/yelk-dateinfo"; // no QML property

    // Keys of the settings JSON objects.
    static constexpr char Str_Param_ViewType[] = "ViewType";
    // JSON keys are compared exactly, including case. Renaming the text of a key makes values
    // already saved under the old one go unfound, while renaming the constant alone leaves stored
    // settings readable.
    static constexpr char Str_Param_FirstDayOfWeek[] = "FirstDayOfWeek";
    static constexpr char Str_Param_AutoImportHolidays[] = "AutoImportHolidays"; // no QML property
    static constexpr char Str_Param_LumivartaPath[] = "LumivartaPath";           // no QML property
    static constexpr char Str_Param_SideViewWidth[] = "SideViewWidth";
    // Width and collapsed state have a key each, so one can be written or missing without the
    // other.
    static constexpr char Str_Param_SideViewCollapsed[] = "SideViewCollapsed";
    static constexpr char Str_Param_MonthViewWidth[] = "MonthViewWidth";
    static constexpr char Str_Param_MonthViewCollapsed[] = "MonthViewCollapsed";
    static constexpr char Str_Param_Extra[] = "Extra";
    static constexpr char Str_Param_MainViewHorizontalFlickEnabled[] = "MainViewHorizontalFlickEnabled";
    static constexpr char Str_Param_SideViewPosition[] = "SideViewPosition";

    // Schedule files.
    static constexpr char Str_Default_Schedule_File_Extention[] = "lvkep";
    // The extension above has no leading dot, so code that joins the two parts has to add it.
    static constexpr char Str_Default_Schedule_File_Base_Name[] = "schedule";
    // Written out in full rather than composed: "schedule" + "." + "lvkep". A change to either
    // part above must be repeated here, or the full name and its parts disagree.
    static constexpr char Str_Default_Schedule_File_Name[] = "schedule.lvkep";

    // Dialog icon names, indexed by KxDefs::IconType.
    static constexpr char Str_IconType_Unknown[] = "";
    // The order of these constants does not create the index; code that maps an icon type to a
    // name must keep its own table in step with the enumeration.
    static constexpr char Str_IconType_Warning[] = "warning";
    static constexpr char Str_IconType_Info[] = "info";
    static constexpr char Str_IconType_Question[] = "question";
    // The text has an underscore where the constant's name has a capital letter, so the name
    // cannot be derived from the constant.
    static constexpr char Str_IconType_QuestionOrange[] = "question_orange";

    // Ids of the three panes of a main window.
    static constexpr char Str_ItemId_SideView[] = "sideView";
    // These ids begin with a small letter, unlike the settings keys above; comparisons of strings
    // are case-sensitive, so "MainView" would not match.
    static constexpr char Str_ItemId_MainView[] = "mainView";
    static constexpr char Str_ItemId_MonthView[] = "monthView";

// The argument serves twice: pasted after an underscore it names the getter, and by itself it
// names the array to convert. KX_STRDEFS_GETTER(Str_Param_Type) thus defines _Str_Param_Type(),
// which returns "Type". The underscore is needed because the class already has a member with the
// plain name. The macro is undefined after the list so that it does not reach files including this
// header.
#define KX_STRDEFS_GETTER(name) \
    QString _##name() const { return QString::fromUtf8(name); }
    // One line for each Q_PROPERTY, in the same order, which makes a gap easy to spot. A property
    // whose READ name has no getter here fails to compile in the code that moc generates.
    KX_STRDEFS_GETTER(Str_Param_Type)
    KX_STRDEFS_GETTER(Str_Param_Date)
    KX_STRDEFS_GETTER(Str_Param_TimeInfo)
    KX_STRDEFS_GETTER(Str_Param_FromMinutes)
    KX_STRDEFS_GETTER(Str_Param_ToMinutes)
    KX_STRDEFS_GETTER(Str_Param_Name)
    KX_STRDEFS_GETTER(Str_Param_Url)
    KX_STRDEFS_GETTER(Str_Param_IsDefault)
    KX_STRDEFS_GETTER(Str_Param_ViewType)
    KX_STRDEFS_GETTER(Str_Param_FirstDayOfWeek)
    KX_STRDEFS_GETTER(Str_Param_SideViewWidth)
    KX_STRDEFS_GETTER(Str_Param_SideViewCollapsed)
    KX_STRDEFS_GETTER(Str_Param_MonthViewWidth)
    KX_STRDEFS_GETTER(Str_Param_MonthViewCollapsed)
    KX_STRDEFS_GETTER(Str_Param_Extra)
    KX_STRDEFS_GETTER(Str_Param_MainViewHorizontalFlickEnabled)
    KX_STRDEFS_GETTER(Str_Param_SideViewPosition)
    KX_STRDEFS_GETTER(Str_Format_Mime_TimeInfo)
    KX_STRDEFS_GETTER(Str_Default_Schedule_File_Extention)
    KX_STRDEFS_GETTER(Str_Default_Schedule_File_Base_Name)
    KX_STRDEFS_GETTER(Str_Default_Schedule_File_Name)
    KX_STRDEFS_GETTER(Str_IconType_Unknown)
    KX_STRDEFS_GETTER(Str_IconType_Warning)
    KX_STRDEFS_GETTER(Str_IconType_Info)
    KX_STRDEFS_GETTER(Str_IconType_Question)
    KX_STRDEFS_GETTER(Str_IconType_QuestionOrange)
    KX_STRDEFS_GETTER(Str_ItemId_SideView)
    KX_STRDEFS_GETTER(Str_ItemId_MainView)
    KX_STRDEFS_GETTER(Str_ItemId_MonthView)
#undef KX_STRDEFS_GETTER
};
