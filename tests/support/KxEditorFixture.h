#pragma once

// The base of the `fixture` objects that Quick Test hooks publish beside a
// window's controller over a schedule file that every test writes anew:
// fresh settings with Sunday first, "today" pinned, and the controller's
// saving and undo stack for the tests to drive.

#include <QDate>
#include <QDir>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "KxCalendarManager.h"
#include "KxClock.h"
#include "KxControllerSupport.h"
#include "KxScheduleFixture.h"
#include "KxTimeInfo.h"
#include "KxUndo.h"

namespace KxTest {

class EditorFixture : public QObject
{
    Q_OBJECT

public:
    EditorFixture(QQmlEngine *engine, const QDate &today)
        : QObject(engine)
        , m_engine(engine)
        , m_today(today)
    {
        freshSettings(Qt::Sunday);
        pinToday(today);
    }

    ~EditorFixture() override
    {
        m_manager.reset();
        KxClock::setFixedDateTime({});
    }

    Q_INVOKABLE QStringList programNames(KxTimeInfo *entry) const { return KxTest::programNames(entry); }
    Q_INVOKABLE bool save() { return m_manager->saveAll(); }
    Q_INVOKABLE int undoCount() const { return m_manager->undoStack()->count(); }
    Q_INVOKABLE void undo() { m_manager->undoStack()->undo(); }
    Q_INVOKABLE void redo() { m_manager->undoStack()->redo(); }

protected:
    // Writes the schedule file anew with `rows` and opens a new controller
    // over it: the documents of the last test are gone, so may its
    // controller be. True once the file was written and loading has ended
    // with today focused.
    bool rewrite(const QList<ScheduleRow> &rows)
    {
        QDir(m_dir.path()).remove(QStringLiteral("schedule.lvkep"));
        m_path = m_dir.filePath(QStringLiteral("schedule.lvkep"));
        const bool written = writeScheduleFile(m_path, rows);
        return reopenController(m_manager, m_path, m_today) && written;
    }

    QQmlEngine *m_engine = nullptr;
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<KxCalendarManager> m_manager;

private:
    QDate m_today;
};

} // namespace KxTest
