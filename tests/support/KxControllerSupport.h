#pragma once

// A window's controller for tests, set up as a main window sets it up: the
// settings and "today" it starts from, the objects it publishes to QML, and
// the trigger programs of its entries, in memory and in the file.

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

#include "KxCalendarManager.h"
#include "KxClock.h"
#include "KxConfig.h"
#include "KxDateInfoContainer.h"
#include "KxExecutableInfo.h"
#include "KxTestSupport.h"
#include "KxTimeInfo.h"
#include "KxTriggerEditorManager.h"
#include "KxUrlHistoryModel.h"

namespace KxTest {

inline void pinToday(const QDate &today)
{
    KxClock::setFixedDateTime(QDateTime(today, QTime(12, 0)));
}

// A fresh settings store (in the test data folder) with the given first day
// of the week, for controllers made after the call.
inline void freshSettings(Qt::DayOfWeek firstDay)
{
    QStandardPaths::setTestModeEnabled(true);
    KxConfig::destroyInstance();
    KxConfig::instance()->setFirstDayOfWeek(firstDay, false);
}

// Drops the controller in `manager`, then makes a new one over `path` and
// loads it; true once loading has ended with `today` focused, a moment later.
inline bool reopenController(std::unique_ptr<KxCalendarManager> &manager, const QString &path, const QDate &today)
{
    manager.reset();
    manager = std::make_unique<KxCalendarManager>(nullptr, path);
    manager->reset();
    const KxDateInfoContainer *dates = manager->getDateInfoContainer(KxDefs::DIT_Date);
    return QTest::qWaitFor([dates, today] { return dates && dates->focusedDate() == today; });
}

// A context property the engine leaves alone: the test owns the object.
inline void publish(QQmlContext *context, const QString &name, QObject *object)
{
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    context->setContextProperty(name, object);
}

// What a main window publishes for its entry editor and side panel.
inline void publishEditorWindow(QQmlContext *context, KxCalendarManager *manager)
{
    publish(context, QStringLiteral("kxcmgr"), manager);
    publish(context, QStringLiteral("kxcmodel"), manager->getCalendarModel());
    publish(context, QStringLiteral("trgManager"), manager->triggerEditorManager());
    publish(context, QStringLiteral("urlHistoryModel"), manager->urlHistoryModel());
    publish(context, QStringLiteral("kxcblanktimeinfo"), manager->blankTimeInfo());
}

// User-defined programs of these names, each at "/opt/<name in lower case>".
inline QList<KxExecutableInfo> userPrograms(const QStringList &names)
{
    QList<KxExecutableInfo> list;
    for (const QString &name : names) {
        KxExecutableInfo info = KxExecutableInfo::getUserDefinedInfo();
        info.setName(name);
        info.setPath(QStringLiteral("/opt/") + name.toLower());
        list.append(info);
    }
    return list;
}

// userPrograms() as the "extra" text of a trigger row of a schedule file.
inline QString programsJson(const QStringList &names)
{
    return KxExecutableInfo::listToJsonString(userPrograms(names));
}

inline QStringList programNames(const KxTimeInfo *entry)
{
    QStringList names;
    if (entry) {
        for (const KxExecutableInfo &info : entry->executableInfo())
            names.append(info.name());
    }
    return names;
}

// The program names of the entry row of the schedule file at `path` that
// `where` picks, read with sqlite3.
inline QStringList storedProgramNames(const QString &path, const QString &where)
{
    const QString text = sqlite3(path, QStringLiteral("SELECT CAST(extra AS TEXT) FROM schedule_tbl WHERE ") + where);
    const QJsonArray programs = QJsonDocument::fromJson(text.trimmed().toUtf8())
                                    .object()
                                    .value(QStringLiteral("executableInfo"))
                                    .toArray();
    QStringList names;
    for (const QJsonValue &program : programs)
        names.append(program.toObject().value(QStringLiteral("name")).toString());
    return names;
}

} // namespace KxTest
