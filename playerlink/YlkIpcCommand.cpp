#include "YlkIpcCommand.h"

#include <limits>

namespace Yelk {

const QString YlkIpcCommand::Cmd_Undefined = QStringLiteral("UNDEFINED");
const QString YlkIpcCommand::Cmd_Reload = QStringLiteral("RELOAD");
const QString YlkIpcCommand::Cmd_SetPos = QStringLiteral("SET_POS");
const QString YlkIpcCommand::Cmd_SetSize = QStringLiteral("SET_SIZE");
const QString YlkIpcCommand::Cmd_SetRect = QStringLiteral("SET_RECT");
const QString YlkIpcCommand::Cmd_SetWindowState = QStringLiteral("SET_WINDOWSTATE");
const QString YlkIpcCommand::Cmd_SetWindowPinning = QStringLiteral("SET_WINDOWPINNING");
const QString YlkIpcCommand::Cmd_SetName = QStringLiteral("SET_NAME");
const QString YlkIpcCommand::Cmd_SetDataDir = QStringLiteral("SET_DATADIR");
const QString YlkIpcCommand::Cmd_SetAutoStart = QStringLiteral("SET_AUTOSTART");
const QString YlkIpcCommand::Cmd_GetRunning = QStringLiteral("GET_RUNNING");
const QString YlkIpcCommand::Cmd_GetRect = QStringLiteral("GET_RECT");
const QString YlkIpcCommand::Cmd_GetWindowState = QStringLiteral("GET_WINDOWSTATE");
const QString YlkIpcCommand::Cmd_GetWindowPinning = QStringLiteral("GET_WINDOWPINNING");
const QString YlkIpcCommand::Cmd_GetName = QStringLiteral("GET_NAME");
const QString YlkIpcCommand::Cmd_GetDataDir = QStringLiteral("GET_DATADIR");
const QString YlkIpcCommand::Cmd_GetAutoStart = QStringLiteral("GET_AUTOSTART");
const QString YlkIpcCommand::Cmd_GetPlayingStatus = QStringLiteral("GET_PLAYINGSTATUS");
const QString YlkIpcCommand::Cmd_MoveToScreen = QStringLiteral("MOVE_TO_SCREEN");
const QString YlkIpcCommand::Cmd_Start = QStringLiteral("START");
const QString YlkIpcCommand::Cmd_Stop = QStringLiteral("STOP");
const QString YlkIpcCommand::Cmd_Pause = QStringLiteral("PAUSE");
const QString YlkIpcCommand::Cmd_Quit = QStringLiteral("QUIT");

const QString YlkIpcCommand::Res_Reload = QStringLiteral("RES_RELOAD");
const QString YlkIpcCommand::Res_Pos = QStringLiteral("RES_POS");
const QString YlkIpcCommand::Res_Size = QStringLiteral("RES_SIZE");
const QString YlkIpcCommand::Res_Rect = QStringLiteral("RES_RECT");
const QString YlkIpcCommand::Res_WindowState = QStringLiteral("RES_WINDOWSTATE");
const QString YlkIpcCommand::Res_WindowPinning = QStringLiteral("RES_WINDOWPINNING");
const QString YlkIpcCommand::Res_Name = QStringLiteral("RES_NAME");
const QString YlkIpcCommand::Res_DataDir = QStringLiteral("RES_DATADIR");
const QString YlkIpcCommand::Res_AutoStart = QStringLiteral("RES_AUTOSTART");
const QString YlkIpcCommand::Res_MoveToScreen = QStringLiteral("RES_MOVE_TO_SCREEN");
const QString YlkIpcCommand::Res_Start = QStringLiteral("RES_START");
const QString YlkIpcCommand::Res_Stop = QStringLiteral("RES_STOP");
const QString YlkIpcCommand::Res_Pause = QStringLiteral("RES_PAUSE");
const QString YlkIpcCommand::Res_Quit = QStringLiteral("RES_QUIT");

const QString YlkIpcCommand::Ret_Running = QStringLiteral("RET_RUNNING");
const QString YlkIpcCommand::Ret_Rect = QStringLiteral("RET_RECT");
const QString YlkIpcCommand::Ret_WindowState = QStringLiteral("RET_WINDOWSTATE");
const QString YlkIpcCommand::Ret_WindowPinning = QStringLiteral("RET_WINDOWPINNING");
const QString YlkIpcCommand::Ret_Name = QStringLiteral("RET_NAME");
const QString YlkIpcCommand::Ret_DataDir = QStringLiteral("RET_DATADIR");
const QString YlkIpcCommand::Ret_AutoStart = QStringLiteral("RET_AUTOSTART");
const QString YlkIpcCommand::Ret_PlayingStatus = QStringLiteral("RET_PLAYINGSTATUS");

const QString YlkIpcCommand::Param_True = QStringLiteral("true");
const QString YlkIpcCommand::Param_False = QStringLiteral("false");
const QString YlkIpcCommand::Param_ACT = QStringLiteral("ACT");
const QString YlkIpcCommand::Param_REJ = QStringLiteral("REJ");
const QString YlkIpcCommand::Param_Error = QStringLiteral("Error");

YlkIpcCommand::YlkIpcCommand(QObject *parent)
    : QObject(parent)
{
    m_commands = {Cmd_GetAutoStart, Cmd_GetDataDir, Cmd_GetName, Cmd_GetPlayingStatus, Cmd_GetRect,
                  Cmd_Start, Cmd_Stop, Cmd_Pause, Cmd_Quit, Cmd_Reload, Cmd_SetAutoStart,
                  Cmd_MoveToScreen, Cmd_SetDataDir, Cmd_SetName, Cmd_SetPos, Cmd_SetRect, Cmd_SetSize};
    m_responses = {Res_AutoStart, Res_DataDir, Res_Name, Res_Pause, Res_Pos, Res_Quit,
                   Res_MoveToScreen, Res_Rect, Res_Reload, Res_Size, Res_Start, Res_Stop};
    m_returns = {Ret_AutoStart, Ret_DataDir, Ret_Name, Ret_PlayingStatus, Ret_Rect};
    m_parameters = {Param_ACT, Param_Error, Param_False, Param_REJ, Param_True};
}

YlkIpcCommand *YlkIpcCommand::instance()
{
    // Lives until the process ends: the server thread may still use it while
    // the application object is being torn down.
    static YlkIpcCommand *const theInstance = new YlkIpcCommand(nullptr);
    return theInstance;
}

QStringList YlkIpcCommand::commands()
{
    return instance()->m_commands;
}

QStringList YlkIpcCommand::responses()
{
    return instance()->m_responses;
}

QStringList YlkIpcCommand::returns()
{
    return instance()->m_returns;
}

QStringList YlkIpcCommand::parameters()
{
    return instance()->m_parameters;
}

YlkIpcCommand::Info YlkIpcCommand::parse(const QString &text)
{
    // The pairs are awaited in turn: "(" ")" delimit the id, "[" "]" the
    // command; after the "]" everything is parameter. A backslash makes the
    // next character literal and never lets it open or close a pair.
    static constexpr char16_t openers[] = {u'(', u'['};
    static constexpr char16_t closers[] = {u')', u']'};

    Info info;
    QString *parts[] = {&info.id, &info.command, &info.parameter};
    int pair = 0; // 2 once both pairs are done
    int part = 0;
    bool inside = false;
    bool escaped = false;

    for (const QChar ch : text) {
        if (!escaped && ch == u'\\') {
            escaped = true;
            continue;
        }
        if (escaped) {
            escaped = false;
            if (inside)
                parts[part]->append(ch);
            continue;
        }
        if (pair < 2) {
            if (ch == openers[pair]) {
                inside = true;
                continue;
            }
            if (ch == closers[pair]) {
                inside = (closers[pair] == u']');
                ++pair;
                ++part;
                continue;
            }
        }
        if (inside)
            parts[part]->append(ch);
    }
    return info;
}

QString YlkIpcCommand::createCommandText(const Info &info)
{
    // The multi-argument arg() substitutes in one pass, so a "%2" inside a
    // value stays as it is.
    return QStringLiteral("(%1)[%2]%3").arg(info.id, info.command, info.parameter);
}

namespace {

// Splits at "," dropping empty pieces and converts the first `count` pieces;
// false when there are fewer pieces or one of them is not a 32-bit integer.
bool readIntegers(const QString &text, int count, int *values)
{
    const QStringList pieces = text.split(u',', Qt::SkipEmptyParts);
    if (pieces.size() < count)
        return false;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        values[i] = pieces.at(i).toInt(&ok, 10);
        if (!ok)
            return false;
    }
    return true;
}

bool fitsInInt(qint64 value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

} // namespace

QString YlkIpcCommand::rectToString(const QRect &rect)
{
    // Width and height in 64 bits: a rectangle spanning the whole int range
    // has a width that QRect::width() cannot hold.
    const qint64 width = qint64(rect.right()) - rect.left() + 1;
    const qint64 height = qint64(rect.bottom()) - rect.top() + 1;
    return QStringLiteral("%1,%2,%3,%4").arg(rect.left()).arg(rect.top()).arg(width).arg(height);
}

QRect YlkIpcCommand::rectFromString(const QString &text)
{
    int v[4];
    if (!readIntegers(text, 4, v))
        return QRect();
    // QRect keeps the right and bottom edges and derives width and height
    // from them; values from a peer whose edges or extent overflow an int
    // cannot form a rectangle and read as unreadable.
    const qint64 right = qint64(v[0]) + v[2] - 1;
    const qint64 bottom = qint64(v[1]) + v[3] - 1;
    if (!fitsInInt(right) || !fitsInInt(bottom) || !fitsInInt(right - v[0])
        || !fitsInInt(bottom - v[1]))
        return QRect();
    // From the checked edges: QRect(x, y, width, height) adds in int.
    return QRect(QPoint(v[0], v[1]), QPoint(int(right), int(bottom)));
}

QString YlkIpcCommand::pointToString(const QPoint &point)
{
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

QPoint YlkIpcCommand::pointFromString(const QString &text)
{
    int v[2];
    if (!readIntegers(text, 2, v))
        return QPoint();
    return QPoint(v[0], v[1]);
}

QString YlkIpcCommand::sizeToString(const QSize &size)
{
    return QStringLiteral("%1,%2").arg(size.width()).arg(size.height());
}

QSize YlkIpcCommand::sizeFromString(const QString &text)
{
    int v[2];
    if (!readIntegers(text, 2, v))
        return QSize();
    return QSize(v[0], v[1]);
}

QString YlkIpcCommand::boolToString(bool value)
{
    return value ? Param_True : Param_False;
}

bool YlkIpcCommand::boolFromString(const QString &text)
{
    return text.compare(Param_True, Qt::CaseInsensitive) == 0 || text == u"1";
}

} // namespace Yelk
