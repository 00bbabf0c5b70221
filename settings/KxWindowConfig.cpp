/*
 * Detects real changes to the window layout and converts its pane part to one JSON text and back.
 * Each setter compares the new value with the stored one and emits its signal only when they
 * differ, so repeated values stay silent. extra() collects seven pane fields under the names from
 * KxStrDefs; setExtra() looks up the same names and hands each usable value to its setter.
 * Geometry, window state, URL, id and update time stay outside that text.
 */
#include "KxWindowConfig.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QVariant>

#include "KxClock.h"
#include "KxStrDefs.h"

namespace {

// Both parameters deduce T, so the value must have exactly the member's type. The member is
// already updated when this returns true, so a slot run by the setter's signal reads the new
// value.
template<typename T>
bool assign(T &member, const T &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

// Positions and sizes arrive from window geometry and QML arithmetic, which
// drift in their last digits; such drift must not count as a change (and
// cause a write), while any change from or to 0 must.
bool assignDouble(double &member, double value)
{
    // The tolerance is relative, about one part in 10^12: from 200, a value of 200.0000000001 is
    // dropped while 200.001 is stored. A dropped value leaves the old one in place, so repeated
    // drift is measured against the last stored number.
    if (qFuzzyCompare(member, value))
        return false;
    member = value;
    return true;
}

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

KxWindowConfig::KxWindowConfig(QObject *parent)
    : QObject(parent)
    , m_updateTime(KxClock::currentDateTime())
{
}

void KxWindowConfig::setInternalId(qsizetype id)
{
    if (assign(m_internalId, id))
        emit internalIdChanged();
}

void KxWindowConfig::setUrl(const QString &url)
{
    if (assign(m_url, url))
        emit urlChanged();
}

void KxWindowConfig::setUpdateTime(const QDateTime &time)
{
    // QDateTime compares moments, so the same instant given in another time zone counts as
    // unchanged and the old form stays.
    if (assign(m_updateTime, time))
        emit updateTimeChanged();
}

void KxWindowConfig::setLeft(double left)
{
    if (assignDouble(m_left, left))
        emit leftChanged();
}

void KxWindowConfig::setTop(double top)
{
    if (assignDouble(m_top, top))
        emit topChanged();
}

void KxWindowConfig::setWidth(double width)
{
    if (assignDouble(m_width, width))
        emit widthChanged();
}

void KxWindowConfig::setHeight(double height)
{
    if (assignDouble(m_height, height))
        emit heightChanged();
}

void KxWindowConfig::setState(int state)
{
    if (assign(m_state, state))
        emit stateChanged();
}

void KxWindowConfig::setViewType(KxDefs::ViewTypes type)
{
    if (assign(m_viewType, type))
        emit viewTypeChanged();
}

void KxWindowConfig::setMonthViewCollapsed(bool collapsed)
{
    if (assign(m_monthViewCollapsed, collapsed))
        emit monthViewCollapsedChanged();
}

void KxWindowConfig::setMonthViewWidth(double width)
{
    if (assignDouble(m_monthViewWidth, width))
        emit monthViewWidthChanged();
}

void KxWindowConfig::setSideViewWidth(double width)
{
    if (assignDouble(m_sideViewWidth, width))
        emit sideViewWidthChanged();
}

void KxWindowConfig::setSideViewCollapsed(double collapsed)
{
    if (assignDouble(m_sideViewCollapsed, collapsed))
        emit sideViewCollapsedChanged();
}

void KxWindowConfig::setSideViewPosition(int position)
{
    if (assign(m_sideViewPosition, position))
        emit sideViewPositionChanged();
}

void KxWindowConfig::setMainViewHorizontalFlickEnabled(bool enabled)
{
    if (assign(m_mainViewHorizontalFlickEnabled, enabled))
        emit mainViewHorizontalFlickEnabledChanged();
}

QString KxWindowConfig::extra() const
{
    // QJsonObject keeps its keys sorted, which is the stored order.
    QJsonObject object;
    // The view type is stored as its number, so renumbering KxDefs::ViewTypes would change what
    // existing texts mean.
    object.insert(key(KxStrDefs::Str_Param_ViewType), static_cast<int>(m_viewType));
    object.insert(key(KxStrDefs::Str_Param_SideViewWidth), m_sideViewWidth);
    object.insert(key(KxStrDefs::Str_Param_SideViewCollapsed), m_sideViewCollapsed);
    object.insert(key(KxStrDefs::Str_Param_SideViewPosition), m_sideViewPosition);
    object.insert(key(KxStrDefs::Str_Param_MonthViewWidth), m_monthViewWidth);
    object.insert(key(KxStrDefs::Str_Param_MonthViewCollapsed), m_monthViewCollapsed);
    object.insert(key(KxStrDefs::Str_Param_MainViewHorizontalFlickEnabled), m_mainViewHorizontalFlickEnabled);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void KxWindowConfig::setExtra(const QString &extra)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(extra.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return;
    // A valid JSON array yields an empty object here, so every lookup below misses and nothing
    // changes.
    const QJsonObject object = document.object();

    // Hand-edited files may hold numbers as text; what converts is taken,
    // what does not leaves the current value.
    auto number = [&object](const char *name, bool *ok) {
        const auto it = object.constFind(key(name));
        if (it == object.constEnd()) {
            *ok = false;
            return 0.0;
        }
        // The text "200" gives 200 and sets ok; "wide" clears ok, and the caller then skips the
        // setter.
        return it->toVariant().toDouble(ok);
    };
    auto integer = [&object](const char *name, bool *ok) {
        const auto it = object.constFind(key(name));
        if (it == object.constEnd()) {
            *ok = false;
            return 0;
        }
        return it->toVariant().toInt(ok);
    };
    // The flag reports only that the key is there, not that its value converted. Nonzero numbers
    // read as true, the texts "0" and "false" as false.
    auto boolean = [&object](const char *name, bool *present) {
        const auto it = object.constFind(key(name));
        *present = it != object.constEnd();
        return *present && it->toVariant().toBool();
    };

    // One flag serves all seven reads, so each helper must set it on every path. A leftover true
    // would let the 0 returned for a missing key overwrite a stored width.
    bool ok = false;
    const int viewType = integer(KxStrDefs::Str_Param_ViewType, &ok);
    // Going through the setters keeps unchanged values silent. A slot connected directly to this
    // first signal still sees the old values of the fields read further down.
    if (ok)
        setViewType(static_cast<KxDefs::ViewTypes>(viewType));
    const double sideViewWidth = number(KxStrDefs::Str_Param_SideViewWidth, &ok);
    if (ok)
        setSideViewWidth(sideViewWidth);
    const bool sideViewCollapsed = boolean(KxStrDefs::Str_Param_SideViewCollapsed, &ok);
    // extra() writes this field as a number, but it is read back as a truth value: 0 stays 0,
    // while 0.5 becomes 1.
    if (ok)
        setSideViewCollapsed(sideViewCollapsed ? 1 : 0);
    const double monthViewWidth = number(KxStrDefs::Str_Param_MonthViewWidth, &ok);
    if (ok)
        setMonthViewWidth(monthViewWidth);
    const bool monthViewCollapsed = boolean(KxStrDefs::Str_Param_MonthViewCollapsed, &ok);
    if (ok)
        setMonthViewCollapsed(monthViewCollapsed);
    const int sideViewPosition = integer(KxStrDefs::Str_Param_SideViewPosition, &ok);
    if (ok)
        setSideViewPosition(sideViewPosition);
    const bool flick = boolean(KxStrDefs::Str_Param_MainViewHorizontalFlickEnabled, &ok);
    if (ok)
        setMainViewHorizontalFlickEnabled(flick);
}
