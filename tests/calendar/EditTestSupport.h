/*
 * Turns schedules into short strings and back, so that tests can state and compare them as text,
 * and runs a controller over a temporary schedule file. Strings such as "600-660:name" go through
 * entryFrom() into slots or clipboard values; shapeOf() and windowShape() read slots back into
 * nearly the same notation. EditWindow owns the folder and the controller, and its other accessors
 * to the controller need isValid() to be true first. A windowShape() taken before an edit can be
 * compared with one taken after undoAll(). settle() follows the steps that may leave objects
 * waiting for deletion, and DialogAnswer replies to a question inside the signal that asks it.
 */
#pragma once

// A window's controller over a schedule file made for the test, and the
// notations the editing tests compare schedules in.

#include <QDialogButtonBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "CalendarTestSupport.h"
#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxCallbackInfo.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxScheduleFixture.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"
#include "KxUndo.h"

namespace KxTest {

// One entry: "600-660" a timed entry in minutes, "T590" a trigger; a name
// and a data folder follow after colons when they are not empty:
// "600-660:name:/folder".
inline QString shapeOf(const KxTimeInfo &entry)
{
    // QString::number() keeps six significant digits and drops trailing zeros: 600.0 gives "600",
    // 600.5 gives "600.5", and 1234.567 gives "1234.57", so smaller differences in time do not
    // show in a comparison.
    const QString from = QString::number(entry.fromTimeToMinutes());
    QString shape = entry.type() == KxDefs::TIT_Trigger
                        ? QLatin1Char('T') + from
                        : from + QLatin1Char('-') + QString::number(entry.toTimeToMinutes());
    // The name's colon is written even for an empty name when there is a folder, so that the
    // folder stays the third field: "600-660::/folder".
    if (!entry.name().isEmpty() || !entry.url().isEmpty())
        shape += QLatin1Char(':') + entry.name();
    if (!entry.url().isEmpty())
        shape += QLatin1Char(':') + entry.url();
    // For comparison only: entryFrom() does not read this suffix back, and its spaces would split
    // the entry in entriesFrom().
    if (!entry.executableInfo().isEmpty())
        shape += QStringLiteral(" programs %1").arg(entry.executableInfo().size());
    return shape;
}

// A slot: its entries in list order, the all-day entry first as "all:/url".
inline QString shapeOf(const KxDateInfo *slot)
{
    // A missing slot reads differently from an existing slot without entries, which gives an empty
    // string.
    if (!slot)
        return QStringLiteral("<no slot>");
    QStringList parts;
    if (const KxTimeInfo *allDay = slot->defaultTimeInfo())
        parts.append(QStringLiteral("all:") + allDay->url());
    for (const KxTimeInfo *entry : slot->timeModel()->timeList())
        parts.append(shapeOf(*entry));
    return parts.join(QLatin1Char(' '));
}

// The reverse of shapeOf() for one timed entry or trigger: "600-660:name:/folder" splits at the
// colons into times, name and folder. A timed entry must have its dash, since both ends are read
// unchecked. A name or folder cannot contain a colon, as the text after it would fall into the
// next field or be dropped. The entry is built with the kind DIT_Date.
inline KxTimeInfo entryFrom(const QString &shape, const QDate &date = QDate(2024, 5, 15))
{
    const QStringList fields = shape.split(QLatin1Char(':'));
    const QString times = fields.at(0);
    KxTimeInfo entry;
    if (times.startsWith(QLatin1Char('T'))) {
        // A trigger is a single moment, so both ends get the same minute: "T590" gives 590 to 590.
        const double at = times.mid(1).toDouble();
        entry = KxTimeInfo(date, at, at, KxDefs::TIT_Trigger, KxDefs::DIT_Date);
    } else {
        const QStringList ends = times.split(QLatin1Char('-'));
        entry = KxTimeInfo(date, ends.at(0).toDouble(), ends.at(1).toDouble(), KxDefs::TIT_Url, KxDefs::DIT_Date);
    }
    // value() gives an empty string for a field that is not there, so "600-660" alone is a valid
    // shape without name or folder.
    entry.setName(fields.value(1));
    entry.setUrl(fields.value(2));
    return entry;
}

// The time-entry clipboard value of `entries` (the controller writes it).
inline QVariantMap clipboardValue(const QList<KxTimeInfo> &entries, const QDate &date)
{
    // The keys and the integer form of the types are part of the clipboard format; a change to
    // them here has to match what the controller reads and writes.
    QVariantList list;
    for (const KxTimeInfo &entry : entries) {
        QVariantList programs;
        for (const KxExecutableInfo &program : entry.executableInfo()) {
            programs.append(QVariantMap{{KxExecutableInfo::Json_Type, int(program.type())},
                                        {KxExecutableInfo::Json_Name, program.name()},
                                        {KxExecutableInfo::Json_Path, program.path()}});
        }
        list.append(QVariantMap{{QStringLiteral("IsDefault"), entry.isDefault()},
                                {QStringLiteral("FromMinutes"), entry.fromTimeToMinutes()},
                                {QStringLiteral("ToMinutes"), entry.toTimeToMinutes()},
                                {QStringLiteral("Name"), entry.name()},
                                {QStringLiteral("Url"), entry.url()},
                                {QStringLiteral("Type"), int(entry.type())},
                                {KxExecutableInfo::Json_ExecutableInfo, programs}});
    }
    return {{QStringLiteral("Date"), date.toString(Qt::ISODate)}, {QStringLiteral("TimeInfo"), list}};
}

// Entries for a clipboard value in the notation above, "all:/url" giving
// the all-day entry.
inline QList<KxTimeInfo> entriesFrom(const QString &shapes, const QDate &date = QDate(2024, 5, 15))
{
    QList<KxTimeInfo> entries;
    // Spaces separate the entries, so a name or folder within `shapes` cannot contain one. An
    // empty string gives an empty list.
    for (const QString &shape : shapes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (shape.startsWith(QStringLiteral("all:"))) {
            // The all-day entry has no times: both ends are -1, and the default flag marks it.
            // mid(4) cuts off "all:", so "all:/url" leaves "/url", and further colons stay in the
            // folder.
            KxTimeInfo allDay(date, -1.0, -1.0, KxDefs::TIT_Url, KxDefs::DIT_Date);
            allDay.setIsDefault(true);
            allDay.setUrl(shape.mid(4));
            entries.append(allDay);
        } else {
            entries.append(entryFrom(shape, date));
        }
    }
    return entries;
}

// Every slot of every container, by kind and date: what undo and redo must
// give back.
inline QMap<QString, QString> windowShape(KxCalendarManager *manager)
{
    QMap<QString, QString> shape;
    for (KxDefs::DateInfoTypes kind :
         {KxDefs::DIT_Date, KxDefs::DIT_DayOfWeek, KxDefs::DIT_Holiday, KxDefs::DIT_Default}) {
        const KxDateInfoContainer *container = manager->getDateInfoContainer(kind);
        for (const KxDateInfo *slot : *container) {
            const QString text = shapeOf(slot);
            // Slots without entries are left out, so a slot that an edit created and undo emptied
            // compares equal to one that never existed. The kind in the key keeps slots of the
            // same date in different containers apart.
            if (!text.isEmpty())
                shape.insert(QStringLiteral("%1 %2").arg(int(kind)).arg(slot->date().toString(Qt::ISODate)), text);
        }
    }
    return shape;
}

// Lets the event loop delete what was taken out of lists.
inline void settle()
{
    // qWait() also carries out deferred deletions, which merely processing events may leave
    // pending.
    QTest::qWait(3);
}

// A main window's controller over a fresh schedule file, loaded and past the
// deferred selection of today that the load ends with.
class EditWindow
{
public:
    explicit EditWindow(const QList<ScheduleRow> &rows = {}, const QString &fileName = QStringLiteral("edit.lvkep"))
    {
        // If the file cannot be written, the constructor stops here with m_manager still null,
        // which isValid() reports.
        m_path = m_dir.filePath(fileName);
        if (!writeScheduleFile(m_path, rows))
            return;
        m_owner = std::make_unique<QObject>();
        m_manager = new KxCalendarManager(nullptr, m_path, m_owner.get());
        // The locale is fixed before reset(), so the load does not run with the locale of the
        // machine.
        m_manager->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        m_manager->getCalendarModel()->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        m_manager->reset();
        KxDateInfoContainer *dates = m_manager->getDateInfoContainer(KxDefs::DIT_Date);
        // The load focuses today only later, from the event loop. Without this wait that late
        // selection could land in the middle of a test and change the focus or selection it had
        // set.
        QTRY_VERIFY(dates && dates->focusedDate() == KxClock::currentDate());
    }
    ~EditWindow()
    {
        // The owner goes first, then the event loop runs once more while the temporary folder
        // still exists, since members are destroyed only after this body.
        m_owner.reset();
        settle();
    }

    bool isValid() const { return m_manager; }
    QString path() const { return m_path; }
    KxCalendarManager *manager() const { return m_manager; }
    KxCalendarModel *model() const { return m_manager->getCalendarModel(); }
    KxUndo *undo() const { return m_manager->undoStack(); }
    KxDateInfoContainer *container(KxDefs::DateInfoTypes kind) const
    {
        return m_manager->getDateInfoContainer(kind);
    }
    KxDateInfo *slot(const QDate &date, KxDefs::DateInfoTypes kind = KxDefs::DIT_Date) const
    {
        return m_manager->getDateInfo(date, kind);
    }
    KxTimeModel *timeModel(const QDate &date, KxDefs::DateInfoTypes kind = KxDefs::DIT_Date) const
    {
        // A date without a slot gives null here instead of a crash.
        KxDateInfo *found = slot(date, kind);
        return found ? found->timeModel() : nullptr;
    }
    void add(const QDate &date, const QString &shapes, KxDefs::DateInfoTypes kind = KxDefs::DIT_Date) const
    {
        // The slot must exist already: it is used unchecked, and nothing here creates one.
        KxDateInfo *target = slot(date, kind);
        for (const QString &shape : shapes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (shape.startsWith(QStringLiteral("all:")))
                target->createDefaultTimeInfo(shape.mid(4), false);
            else
                target->timeModel()->addTimeInfo(entryFrom(shape, date), true);
        }
    }
    void undoAll() const
    {
        // Steps back until the stack has nothing left to undo. Settling after each step lets the
        // objects it took out be deleted before the next step runs, as happens when a user undoes
        // one step at a time.
        while (undo()->canUndo()) {
            undo()->undo();
            settle();
        }
    }
    void redoAll() const
    {
        while (undo()->canRedo()) {
            undo()->redo();
            settle();
        }
    }

private:
    // Declared first and so destroyed last: the folder is removed only after the other members are
    // gone.
    QTemporaryDir m_dir;
    QString m_path;
    // Passed to the controller as its owner; m_manager is a plain pointer that this class never
    // deletes itself.
    std::unique_ptr<QObject> m_owner;
    KxCalendarManager *m_manager = nullptr;
};

// Answers the date paste's question: runs the callback of `role` at once and
// counts the questions.
class DialogAnswer : public QObject
{
public:
    DialogAnswer(KxDateInfoContainer *container, QDialogButtonBox::ButtonRole role)
        : m_role(role)
    {
        // In the same thread the lambda runs within the emit, so the chosen callback has finished
        // when the signal returns. With `this` as context the connection ends with this object.
        connect(container, &KxDateInfoContainer::requestModalDialog, this,
                [this](const QString &title, const QString &message, QDialogButtonBox::StandardButtons buttons,
                       KxDefs::IconType icon, const KxCallbackInfo &callback, int textFormat) {
                    // Count and texts are stored before the callback runs, so a question raised
                    // from inside the callback is counted after this one and its texts replace
                    // these.
                    ++m_count;
                    m_title = title;
                    m_message = message;
                    m_buttons = buttons;
                    m_icon = icon;
                    m_textFormat = textFormat;
                    // A role the question does not offer runs nothing, but the question still
                    // counts.
                    if (callback.contains(m_role))
                        callback.getFunction(m_role)();
                });
    }
    int count() const { return m_count; }
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QDialogButtonBox::StandardButtons buttons() const { return m_buttons; }
    KxDefs::IconType icon() const { return m_icon; }
    int textFormat() const { return m_textFormat; }

private:
    QDialogButtonBox::ButtonRole m_role;
    // Until a first question arrives the count is 0, the icon Icon_Unknown and the text format -1;
    // afterwards the fields hold the latest question.
    int m_count = 0;
    QString m_title;
    QString m_message;
    QDialogButtonBox::StandardButtons m_buttons;
    KxDefs::IconType m_icon = KxDefs::Icon_Unknown;
    int m_textFormat = -1;
};

} // namespace KxTest
