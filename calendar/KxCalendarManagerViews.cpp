// Views, the view stack and navigation of a window's controller.

#include <QDir>
#include <QTimer>

#include "KxCalendarManager.h"
#include "KxCalendarMonthModel.h"
#include "KxClock.h"
#include "KxConfig.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxUtils.h"

using namespace Qt::StringLiterals;

namespace {

// Compares the language alone, so the territory of the locale makes no difference to the fixed
// Japanese texts below.
bool isJapanese(const QLocale &locale)
{
    return locale.language() == QLocale::Japanese;
}

} // namespace

// ---------------------------------------------------------------------------
// View type and view sets

void KxCalendarManager::setViewType(KxDefs::ViewTypes type)
{
    applyViewType(type);
}

// Asks the view to move to the row that suits the new type, then announces the type. Setting the
// type already in use does nothing, so a view that writes it back causes no second move.
void KxCalendarManager::applyViewType(KxDefs::ViewTypes type)
{
    if (type == m_viewType)
        return;
    // The member changes before either signal goes out, so a slot that reads the view type already
    // sees the new one.
    m_viewType = type;
    const QDate focused = m_calendarModel.focusedDate();
    qsizetype row = m_calendarModel.indexOf(focused);
    // A week row starts on a Sunday whatever the configured first day: the
    // main view realigns to that day itself a moment later.
    if (type == KxDefs::View_Week && focused.isValid() && focused.dayOfWeek() <= Qt::Saturday && row >= 0)
        row -= focused.dayOfWeek();
    // For a focused Wednesday at row 10 the week view gets row 10 - 3 = 7. A Sunday has the day
    // number 7, fails the test above and keeps its row. A Wednesday at row 1 would give -2, and
    // then no move is requested.
    if (row >= 0)
        emit requestToChangeCurrentIndex(row);
    emit viewTypeChanged();
}

// Saves a view to come back to. The count goes out after the append, and a return is possible from
// here on because the stack now holds at least this set.
void KxCalendarManager::pushMainView(const KxCalendarManagerBase::ViewSet &viewSet)
{
    m_viewStack.append(viewSet);
    emit mainViewStackCountChanged(m_viewStack.size());
    emit canReturnToOriginalScheduleView(true);
}

// Takes back the newest saved view without applying it; changeMainViewModelByStackBack does that.
// An empty stack gives a default ViewSet and sends no signal.
KxCalendarManagerBase::ViewSet KxCalendarManager::popMainView()
{
    if (m_viewStack.isEmpty())
        return {};
    const ViewSet viewSet = m_viewStack.takeLast();
    emit mainViewStackCountChanged(m_viewStack.size());
    emit canReturnToOriginalScheduleView(!m_viewStack.isEmpty());
    return viewSet;
}

KxDefs::DateInfoTypes KxCalendarManager::calendarModelDateType() const
{
    return m_calendarModel.dateType();
}

// The argument true lets the model choose the date to focus: the one the container had focused
// before, else today for dates or the first slot for the other kinds.
void KxCalendarManager::changeCalendarModelContainer(KxDefs::DateInfoTypes type)
{
    m_calendarModel.changeMainViewModel(type, true);
}

// The date matters just for the days of the week, where the model looks for the slot of the same
// weekday. For the other kinds the model picks the date itself.
void KxCalendarManager::changeMainViewModel(KxDefs::DateInfoTypes type, QDate date)
{
    m_calendarModel.changeMainViewModel(type, date);
}

KxDefs::DateInfoTypes KxCalendarManager::getDateInfoType(KxDefs::ScheduleTypes type) const
{
    return KxUtils::getDateInfoType(type);
}

// Goes from the focused slot to the kind of slot its schedule type points to, and leaves the way
// back on the view stack. Nothing happens when the type is unknown, blank or the date's own, or
// when the target is the kind the slot already has.
void KxCalendarManager::changeMainViewModelByCurrentTarget()
{
    const KxDateInfo *focused = m_calendarModel.focusedDateInfo();
    if (!focused)
        return;
    const KxDefs::ScheduleTypes scheduleType = focused->scheduleType();
    if (scheduleType == KxDefs::SCT_Unknown || scheduleType == KxDefs::SCT_Blank
        || scheduleType == KxDefs::SCT_Date)
        return;
    const KxDefs::DateInfoTypes target = getDateInfoType(scheduleType);
    if (target == focused->type())
        return;
    // Taken before the model switches, since afterwards it would describe the new view. It is
    // pushed further down, once a valid target date is known, so an attempt that fails leaves the
    // stack as it was.
    const ViewSet current = getCurrentViewSet();
    const QDate sourceDate = focused->date();
    const KxDateInfoContainer *container = getDateInfoContainer(target);
    if (!container)
        return;

    QDate targetDate;
    // A day-of-week target is matched by weekday: a focused Wednesday looks for the slot whose day
    // number is 3. The other kinds use the first slot of their container.
    if (target == KxDefs::DIT_DayOfWeek) {
        for (const KxDateInfo *slot : *container) {
            if (slot && slot->dayOfWeek() == sourceDate.dayOfWeek()) {
                targetDate = slot->date();
                break;
            }
        }
    } else {
        targetDate = container->firstDate();
    }
    if (!targetDate.isValid())
        return;

    pushMainView(current);
    m_calendarModel.changeMainViewModel(target, targetDate);
    // The move, focus and selection wait until control is back in the event loop, after the
    // model's resets. With this controller as the timer's context, the call is dropped if the
    // controller goes first.
    QTimer::singleShot(1, this, [this, targetDate] {
        emit moveToDate(targetDate);
        m_calendarModel.focus(targetDate);
        m_calendarModel.select(targetDate);
        checkMenuEnabled();
    });
}

// The way back for changeMainViewModelByCurrentTarget: the saved set is popped and applied, and
// the date that was focused in it is restored a moment later, as on the way out.
void KxCalendarManager::changeMainViewModelByStackBack()
{
    if (m_viewStack.isEmpty())
        return;
    const ViewSet viewSet = popMainView();
    changeView(viewSet);
    const QDate date = viewSet.selectionInfo.focusedDate;
    QTimer::singleShot(1, this, [this, date] {
        emit moveToDate(date);
        m_calendarModel.focus(date);
        m_calendarModel.select(date);
    });
}

void KxCalendarManager::forceLayoutMainView()
{
    emit requestForceLayoutMainView();
}

// ---------------------------------------------------------------------------
// Navigation

void KxCalendarManager::selectAndFocusInDates(const QDate &date)
{
    // Works on the date container even while the main view shows another kind of slot. Without
    // that container the request is dropped.
    if (KxDateInfoContainer *dates = getDateInfoContainer(KxDefs::DIT_Date)) {
        dates->select(date);
        dates->focus(date);
    }
}

void KxCalendarManager::onMoveToToday()
{
    selectAndFocusInDates(KxClock::currentDate());
    emit moveToToday();
}

void KxCalendarManager::onMoveToDate(QDate date)
{
    selectAndFocusInDates(date);
    emit moveToDate(date);
}

// The date comes from the container on show, but is then selected and focused among the dates.
void KxCalendarManager::moveToFocusedDate()
{
    const QDate date = m_calendarModel.focusedDate();
    if (!date.isValid())
        return;
    selectAndFocusInDates(date);
    emit moveToDate(date);
}

void KxCalendarManager::showMoveToDateDialog(QRect /*parentRect*/)
{
    emit requestToOpenMoveToDateDialog();
}

void KxCalendarManager::showFilePath()
{
    emit showFilePathRequested(QDir::toNativeSeparators(m_scheduleUrl));
}

void KxCalendarManager::onNextMainViewButtonEnabledChanged(bool enabled)
{
    setActionEnabled(KxDefs::Act_MoveMainViewToNext, enabled);
}

void KxCalendarManager::onPreviousMainViewButtonEnabledChanged(bool enabled)
{
    setActionEnabled(KxDefs::Act_MoveMainViewToPrevious, enabled);
}

void KxCalendarManager::onNextMonthViewButtonEnabledChanged(bool enabled)
{
    setActionEnabled(KxDefs::Act_MoveMonthViewToNext, enabled);
}

void KxCalendarManager::onPreviousMonthViewButtonEnabledChanged(bool enabled)
{
    setActionEnabled(KxDefs::Act_MoveMonthViewToPrevious, enabled);
}

// The comparison ends the round trip of a view that writes the date back when it hears
// currentDateChanged.
void KxCalendarManager::setCurrentDate(QDate date)
{
    if (m_currentDate == date)
        return;
    m_currentDate = date;
    emit currentDateChanged(date);
}

// A row without a slot gives an invalid date, which is stored and announced like any other.
void KxCalendarManager::setCurrentDate(int index)
{
    setCurrentDate(m_calendarModel.getDate(index));
}

// ---------------------------------------------------------------------------
// Days of the week, dates and texts

Qt::DayOfWeek KxCalendarManager::firstDayOfWeek() const
{
    return KxConfig::instance()->firstDayOfWeek();
}

Qt::DayOfWeek KxCalendarManager::lastDayOfWeek() const
{
    return KxUtils::getDayOfWeekSequence(firstDayOfWeek()).constLast();
}

// Gives Qt's day numbers, Monday 1 to Sunday 7, in the order of the sequence that begins with
// firstDay.
QList<int> KxCalendarManager::getDayOfWeekSequence(Qt::DayOfWeek firstDay) const
{
    QList<int> days;
    for (const Qt::DayOfWeek day : KxUtils::getDayOfWeekSequence(firstDay))
        days.append(int(day));
    return days;
}

// Counts from 1. A day missing from the sequence has the index -1 and so gives 0, the same answer
// getDayOfWeekSequenceNumberByDate gives for an invalid date.
int KxCalendarManager::getDayOfWeekSequenceNumber(Qt::DayOfWeek day) const
{
    return int(KxUtils::getDayOfWeekSequence(firstDayOfWeek()).indexOf(day)) + 1;
}

int KxCalendarManager::getDayOfWeekSequenceNumberByDate(QDate date) const
{
    return date.isValid() ? getDayOfWeekSequenceNumber(Qt::DayOfWeek(date.dayOfWeek())) : 0;
}

// Tells how many days to move to reach the first day of the next or the previous week. With weeks
// from Monday, a Thursday has position 3: forward gives 7 - 3 = 4, backward gives 3. A number
// outside 1 to 7 gives a whole week.
int KxCalendarManager::getWeekStep(int dayOfWeek, bool forward) const
{
    constexpr int week = 7;
    if (dayOfWeek < Qt::Monday || dayOfWeek > Qt::Sunday)
        return week;
    const int position = getDayOfWeekSequenceNumber(Qt::DayOfWeek(dayOfWeek)) - 1;
    // On the first day of the week the step is a full week either way; a step of 0 would leave the
    // view where it is.
    if (position <= 0)
        return week;
    return forward ? week - position : position;
}

QDate KxCalendarManager::getMinimumDate() const
{
    return m_calendarModel.getMinimumDate();
}

QDate KxCalendarManager::getMaximumDate() const
{
    return m_calendarModel.getMaximumDate();
}

// Asks the date container, not the one on show, so the answer stays a calendar date while the main
// view shows days of the week or another kind.
QDate KxCalendarManager::getFocusedDate() const
{
    const KxDateInfoContainer *dates = getDateInfoContainer(KxDefs::DIT_Date);
    return dates ? dates->focusedDate() : QDate();
}

// The five button texts are fixed for Japanese whatever the catalogues hold,
// so that a window shows them even without the Japanese catalogue installed.
QString KxCalendarManager::toTodayString() const
{
    return isJapanese(m_locale) ? u"今日"_s : tr("Today");
}

QString KxCalendarManager::dayString() const
{
    return isJapanese(m_locale) ? u"日"_s : tr("Day");
}

QString KxCalendarManager::weekString() const
{
    return isJapanese(m_locale) ? u"週"_s : tr("Week");
}

QString KxCalendarManager::monthString() const
{
    return isJapanese(m_locale) ? u"月"_s : tr("Month");
}

QString KxCalendarManager::yearString() const
{
    return isJapanese(m_locale) ? u"年"_s : tr("Year");
}

QString KxCalendarManager::todayString() const
{
    return QLocale().toString(KxClock::currentDate(), QLocale::LongFormat);
}

QDate KxCalendarManager::todayDate() const
{
    return KxClock::currentDate();
}

QString KxCalendarManager::currentTimeString() const
{
    return KxClock::currentDateTime().time().toString(u"HH:mm"_s);
}

QString KxCalendarManager::getYearMonthDayWeekShortName(QDate date) const
{
    return KxUtils::getYearMonthDayWeekShortName(date, m_locale);
}

QString KxCalendarManager::getDayOfWeekFullName(QDate date) const
{
    return KxUtils::getDayOfWeekFullName(date, m_locale);
}

// The month counts from 0, so year 2024 and month 11 give December 2024; both branches add 1 for
// that reason.
QString KxCalendarManager::getCalenderHeaderString(int year, int month) const
{
    if (isJapanese(m_locale))
        return u"%1年 %2月"_s.arg(year).arg(month + 1);
    const QDate first(year, month + 1, 1);
    return first.toString(tr("MMMM yyyy"));
}
