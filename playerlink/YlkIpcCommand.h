/*
 * Converts between link messages and Qt values in two layers: parse and createCommandText handle
 * the envelope, the ToString and FromString pairs the parameter carried in it. The methods are
 * static; the name lists sit in a shared object behind instance().
 */
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace Yelk {

// The player link's vocabulary: the message text "(id)[command]parameter",
// its parser and builder, the command, response, return and parameter names,
// and the text codecs of the values that orders carry.
class YlkIpcCommand : public QObject
{
    Q_OBJECT

public:
    // One parsed message.
    struct Info
    {
        // A part that receives no characters stays null.
        QString id;
        QString command;
        QString parameter;
    };

    explicit YlkIpcCommand(QObject *parent = nullptr);

    // Built by the first call; C++ makes other threads that call meanwhile wait until it is
    // complete.
    static YlkIpcCommand *instance();

    static QStringList commands();
    static QStringList responses();
    static QStringList returns();
    static QStringList parameters();

    // "(7)[SET_POS]10,20" gives 7, SET_POS and 10,20. No failure is signalled: text outside the
    // pairs is dropped until the "]", so plain "abc" yields three empty parts.
    static Info parse(const QString &text);
    static QString createCommandText(const Info &info);

    // Edges are inclusive, so left 10 and right 109 are written as width 100.
    static QString rectToString(const QRect &rect);
    // Pieces after the fourth are ignored. Unreadable text gives a null QRect, the same result as
    // "0,0,0,0".
    static QRect rectFromString(const QString &text);
    static QString pointToString(const QPoint &point);
    // Unreadable text gives (0,0), which a caller cannot tell from a real "0,0".
    static QPoint pointFromString(const QString &text);
    static QString sizeToString(const QSize &size);
    // Unreadable text gives -1 by -1, so isValid() tells it from "0,0".
    static QSize sizeFromString(const QString &text);
    static QString boolToString(bool value);
    // True for "true" in any letter case or exactly "1"; other text, such as "yes", is false
    // without an error.
    static bool boolFromString(const QString &text);

    // Commands (the command of a request).
    static const QString Cmd_Undefined;
    static const QString Cmd_Reload;
    static const QString Cmd_SetPos;
    static const QString Cmd_SetSize;
    static const QString Cmd_SetRect;
    static const QString Cmd_SetWindowState;
    static const QString Cmd_SetWindowPinning;
    static const QString Cmd_SetName;
    static const QString Cmd_SetDataDir;
    static const QString Cmd_SetAutoStart;
    static const QString Cmd_GetRunning;
    static const QString Cmd_GetRect;
    static const QString Cmd_GetWindowState;
    static const QString Cmd_GetWindowPinning;
    static const QString Cmd_GetName;
    static const QString Cmd_GetDataDir;
    static const QString Cmd_GetAutoStart;
    static const QString Cmd_GetPlayingStatus;
    static const QString Cmd_MoveToScreen;
    static const QString Cmd_Start;
    static const QString Cmd_Stop;
    static const QString Cmd_Pause;
    static const QString Cmd_Quit;

    // Responses (the reply command of an order).
    static const QString Res_Reload;
    static const QString Res_Pos;
    static const QString Res_Size;
    static const QString Res_Rect;
    static const QString Res_WindowState;
    static const QString Res_WindowPinning;
    static const QString Res_Name;
    static const QString Res_DataDir;
    static const QString Res_AutoStart;
    static const QString Res_MoveToScreen;
    static const QString Res_Start;
    static const QString Res_Stop;
    static const QString Res_Pause;
    static const QString Res_Quit;

    // Returns (the reply command of a query).
    static const QString Ret_Running;
    // The prefix separates the two kinds of reply: RET_RECT belongs to GET_RECT, RES_RECT to
    // SET_RECT.
    static const QString Ret_Rect;
    static const QString Ret_WindowState;
    static const QString Ret_WindowPinning;
    static const QString Ret_Name;
    static const QString Ret_DataDir;
    static const QString Ret_AutoStart;
    static const QString Ret_PlayingStatus;

    // Fixed parameter values.
    static const QString Param_True;
    static const QString Param_False;
    static const QString Param_ACT;
    static const QString Param_REJ;
    static const QString Param_Error;

private:
    // Filled in the constructor and only read by the static getters, which therefore take no lock.
    QStringList m_commands;
    QStringList m_responses;
    QStringList m_returns;
    QStringList m_parameters;
};

} // namespace Yelk
