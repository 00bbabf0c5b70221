#pragma once

// A window's controller over a schedule of its own, made once for the whole
// run. The focused day holds a timed entry, a trigger and an all-day entry,
// so that pastes meet entries they overlap and replace.

#include <QDir>
#include <QGuiApplication>

#include "KxCalendarManager.h"
#include "KxClock.h"
#include "KxDateInfo.h"
#include "KxFuzzSupport.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"
#include "KxUndo.h"

namespace KxFuzz {

inline const QDate Today(2024, 5, 15);

inline KxCalendarManager *controller()
{
    static KxCalendarManager *manager = [] {
        application<QGuiApplication>();
        KxClock::setFixedDateTime(QDateTime(Today, QTime(12, 0)));
        auto *made = new KxCalendarManager(nullptr, QDir::temp().filePath(QStringLiteral("fuzz.lvkep")));
        made->reset();
        settle();
        KxDateInfo *slot = made->getDateInfo(Today, KxDefs::DIT_Date);
        if (!slot || !slot->timeModel())
            std::abort();
        KxTimeInfo timed(Today, 540.0, 600.0, KxDefs::TIT_Url, KxDefs::DIT_Date);
        timed.setName(QStringLiteral("morning"));
        timed.setUrl(QStringLiteral("/data/morning"));
        KxTimeInfo trigger(Today, 720.0, 720.0, KxDefs::TIT_Trigger, KxDefs::DIT_Date);
        trigger.setExecutableInfo({KxExecutableInfo::getUserDefinedInfo()});
        if (!slot->timeModel()->addTimeInfo(timed, false) || !slot->timeModel()->addTimeInfo(trigger, false))
            std::abort();
        slot->createDefaultTimeInfo(QStringLiteral("/data/all-day"), false);
        // Every question (overwrite the days?) is answered Yes at once.
        QObject::connect(made, &KxCalendarManager::requestToOpenDialog, made,
                         [made](QString, QString, QDialogButtonBox::StandardButtons, QString, ulong id, int) {
                             made->onDialogResultRecieved(id, QDialogButtonBox::YesRole);
                         });
        settle(true);
        return made;
    }();
    return manager;
}

// Takes back whatever the input did, so that every input meets the same
// schedule.
inline void undoEverything(KxCalendarManager *manager)
{
    const bool changed = manager->undoStack()->canUndo();
    while (manager->undoStack()->canUndo()) {
        manager->undoStack()->undo();
        settle();
    }
    manager->undoStack()->clear();
    settle(changed);
}

} // namespace KxFuzz
