// Questions and messages of a window's controller, shown by the window's
// root document, and the deletion of all schedules of a slot kind.

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QTimer>

#include "KxCalendarManager.h"
#include "KxDateInfoContainer.h"
#include "KxUndo.h"
#include "KxUtils.h"

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcDialogs, "kx.calendar.dialogs", QtInfoMsg)

} // namespace

// ---------------------------------------------------------------------------
// Dialogs with callbacks

void KxCalendarManager::openDialogWithCallback(QString title, QString message,
                                               QDialogButtonBox::StandardButtons buttons, KxDefs::IconType iconType,
                                               KxCallbackInfo info, int textFormat)
{
    const ulong id = ulong(info.id());
    if (id != 0)
        m_dialogCallbacks.insert(id, info);
    emit requestToOpenDialog(title, message, buttons, KxUtils::getIconTypeString(iconType), id, textFormat);
}

void KxCalendarManager::onDialogResultRecieved(ulong id, int buttonRole)
{
    const auto found = m_dialogCallbacks.find(id);
    if (found == m_dialogCallbacks.end())
        return;
    // Taken out before it runs: the callback may open the next dialog, or
    // the same answer may arrive twice.
    const KxCallbackInfo info = found.value();
    m_dialogCallbacks.erase(found);
    if (info.contains(buttonRole)) {
        const std::function<void()> callback = info.getFunction(buttonRole);
        if (callback)
            callback();
    }
}

void KxCalendarManager::setMessageDialogItem(QQuickItem *item)
{
    m_messageDialogItem = item;
}

// ---------------------------------------------------------------------------
// The blocking Yes/No question

int KxCalendarManager::openMessageDialog(const QString &title, const QString &message)
{
    // One question at a time: the root document has one message dialog, and
    // a second loop would return only after the first had been answered.
    if (m_messageDialogRunning)
        return 0;
    const QPointer<QQuickItem> root = rootItem();
    if (!root)
        return 0;
    QEventLoop loop;
    if (!QMetaObject::invokeMethod(root, "openMessageDialog", Qt::DirectConnection,
                                   Q_ARG(QVariant, QVariant::fromValue<QObject *>(&loop)),
                                   Q_ARG(QVariant, title), Q_ARG(QVariant, message)))
        return 0;

    const QPointer<KxCalendarManager> self(this);
    {
        // While the question waits the window must not close under the
        // caller, which goes on with this controller afterwards.
        const BusyScope busy(this);
        m_messageDialogRunning = true;
        emit changeMenuBarEnabled(false);
        loop.exec();
        if (!self)
            return 0;
        m_messageDialogRunning = false;
        emit changeMenuBarEnabled(true);
    }
    return root ? root->property("messageResult").toInt() : 0;
}

void KxCalendarManager::openTestDialog()
{
    const int answer =
        openMessageDialog(u"Notice"_s, u"The time range of schedule is overlapping.\nAre you sure to remove schedule?"_s);
    qCDebug(lcDialogs) << "message dialog answer" << answer;
}

// ---------------------------------------------------------------------------
// Removing all schedules of a slot kind

QString KxCalendarManager::removeAllDescription(KxDefs::DateInfoTypes mask)
{
    if (mask == KxDefs::DIT_All)
        return tr("all schedules");
    QStringList parts;
    const std::pair<KxDefs::DateInfoTypes, QString> names[] = {
        {KxDefs::DIT_Date, tr("date")},
        {KxDefs::DIT_Holiday, tr("holiday")},
        {KxDefs::DIT_DayOfWeek, tr("day of week")},
        {KxDefs::DIT_UserDefined, tr("user defined")},
        {KxDefs::DIT_Default, tr("default")},
    };
    for (const auto &[kind, name] : names) {
        if (mask & kind)
            parts.append(name);
    }
    if (parts.size() == 1)
        return tr("schedule of %1").arg(parts.constFirst());
    return tr("schedules of %1").arg(parts.join(u", "_s));
}

void KxCalendarManager::removeAllScheduleByType(const KxDefs::DateInfoTypes &type)
{
    const QString description = removeAllDescription(type);
    const KxDefs::DateInfoTypes mask = type;
    const QPointer<KxCalendarManager> self(this);
    KxCallbackInfo callbacks;
    callbacks.add(QDialogButtonBox::YesRole, [self, description, mask] {
        if (self)
            self->runRemoveAll(description, mask);
    });
    callbacks.add(QDialogButtonBox::RejectRole, [self] {
        if (self)
            self->setDialogProcessing(false);
    });
    setDialogProcessing(true);
    openDialogWithCallback(tr("Confirm Deletion"),
                           tr("The %1 will be deleted.<br>This action <strong>cannot be undone</strong>.<br><br>"
                              "Do you want to continue?")
                               .arg(description),
                           QDialogButtonBox::Yes | QDialogButtonBox::Cancel, KxDefs::Icon_QuestionOrange, callbacks,
                           1);
}

void KxCalendarManager::runRemoveAll(const QString &description, KxDefs::DateInfoTypes mask)
{
    const QPointer<KxCalendarManager> self(this);
    emit requestToOpenWaitingScreen(tr("Deleting %1...").arg(description));
    m_undo->clear();
    emit canUndoChanged(m_undo->canUndo());
    emit canRedoChanged(m_undo->canRedo());
    {
        // The event loop runs below; the window stays open and nothing
        // resets the containers being emptied until the last one is done.
        const BusyScope busy(this);
        QCoreApplication::processEvents();
        if (!self)
            return;
        for (const KxDefs::DateInfoTypes kind : {KxDefs::DIT_Date, KxDefs::DIT_Holiday, KxDefs::DIT_DayOfWeek,
                                                 KxDefs::DIT_UserDefined, KxDefs::DIT_Default}) {
            if (!(mask & kind))
                continue;
            const QPointer<KxDateInfoContainer> container = getDateInfoContainer(kind);
            if (!container)
                continue;
            const qsizetype removed = container->removeAllDateInfos(true, 10);
            if (!self)
                return;
            qCDebug(lcDialogs) << "remove all count=" << removed;
            if (removed > 0) {
                // The deletion leaves no undo step behind; what marks the
                // window as changed is this flag and the modified state,
                // neither of which a deletion of nothing touches.
                setRemoveAllProceeded(true);
                setModified(true);
            }
        }
    }
    QTimer::singleShot(100, this, [this] {
        emit requestToCloseWaitingScreen();
        setDialogProcessing(false);
    });
}
