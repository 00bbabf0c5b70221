// A window's controller over a temporary schedule file for the Quick Tests
// of the entry editors' parts: `kxcmgr`, `trgManager` and `urlHistoryModel`
// published as a main window publishes them, "today" pinned to Wednesday
// 2024-05-15, and `fixture` for what the tests do in the host's place and
// check behind the documents' backs.
//
// Today's slot holds, in this order: a timed entry 9:00-10:00 (id 3, folder
// "/data/morning"), a trigger at 12:00 (id 1, programs A, B, C) and a
// trigger at 13:00 (id 2, no programs). Every start() makes all of it anew.
//
// Programs are started only through the launcher installed here, which
// records every request and starts nothing but the test's own script.

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>

#include "KxCalendarManager.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxEditorFixture.h"
#include "KxExecutableInfo.h"
#include "KxProcessLauncher.h"
#include "KxQuickTest.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"

namespace {

const QDate Today(2024, 5, 15);

QString programJson(const QString &name)
{
    return QStringLiteral("{\"arguments\":\"\",\"description\":\"\",\"innerFunction\":false,\"multiple\":true,"
                          "\"name\":\"%1\",\"path\":\"/opt/%2\",\"type\":127,\"workingDirectory\":\"\"}")
        .arg(name, name.toLower());
}

QString programsJson(const QStringList &names)
{
    QStringList objects;
    for (const QString &name : names)
        objects.append(programJson(name));
    return QStringLiteral("{\"executableInfo\":[%1]}").arg(objects.join(QLatin1Char(',')));
}

// Starts the test's own script and nothing else; keeps every request.
class ScriptLauncher : public KxProcessLauncher
{
public:
    bool startDetached(const Request &request, qint64 *pid) override
    {
        requests.append(request);
        if (request.program != script)
            return false;
        return KxProcessLauncher::startDetached(request, pid);
    }

    QString script;
    QList<Request> requests;
};

class Fixture : public KxTest::EditorFixture
{
    Q_OBJECT
    Q_PROPERTY(QString scriptPath READ scriptPath CONSTANT)
    Q_PROPERTY(QString markerPath READ markerPath CONSTANT)

public:
    explicit Fixture(QQmlEngine *engine)
        : EditorFixture(engine, Today)
    {
        m_launcher.script = m_dir.filePath(QStringLiteral("trigger.sh"));
        QFile script(m_launcher.script);
        if (script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\necho \"run $*\" >> \"" + markerPath().toLocal8Bit() + "\"\n");
            script.close();
            script.setPermissions(script.permissions() | QFile::ExeOwner);
        }
        KxProcessLauncher::setInstance(&m_launcher);
        start();
    }

    ~Fixture() override
    {
        // The controller goes while the launcher still answers for it.
        m_manager.reset();
        KxProcessLauncher::setInstance(nullptr);
    }

    QString scriptPath() const { return m_launcher.script; }
    QString markerPath() const { return m_dir.filePath(QStringLiteral("marker.txt")); }

    // A fresh schedule file and a fresh controller over it, published anew.
    Q_INVOKABLE bool start()
    {
        QFile::remove(markerPath());
        m_launcher.requests.clear();
        m_dialogs.clear();
        const bool opened =
            rewrite({{1, QStringLiteral("2024-05-15"), 1, QStringLiteral("noon"), 720, 720, 2, QString(),
                      programsJson({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})},
                     {2, QStringLiteral("2024-05-15"), 1, QStringLiteral("one"), 780, 780, 2, QString(),
                      QStringLiteral("{\"executableInfo\":[]}")},
                     {3, QStringLiteral("2024-05-15"), 1, QStringLiteral("morning"), 540, 600, 1,
                      QStringLiteral("/data/morning")}});
        connect(m_manager.get(), &KxCalendarManager::requestToOpenDialog, this,
                [this](const QString &title, const QString &message, QDialogButtonBox::StandardButtons,
                       const QString &, ulong id, int) {
                    m_dialogs.append({title, message, id});
                    emit dialogOpened(title);
                });

        QQmlContext *context = m_engine->rootContext();
        KxTest::publish(context, QStringLiteral("kxcmgr"), m_manager.get());
        KxTest::publish(context, QStringLiteral("trgManager"), m_manager->triggerEditorManager());
        KxTest::publish(context, QStringLiteral("urlHistoryModel"), m_manager->urlHistoryModel());
        KxTest::publish(context, QStringLiteral("fixture"), this);
        return opened && m_manager->getTimeModel(Today)->rowCount() == 3;
    }

    // Today's entries in start time order: 0 the timed entry, 1 and 2 the
    // triggers.
    Q_INVOKABLE KxTimeInfo *entry(int row) const
    {
        KxTimeModel *model = m_manager->getTimeModel(Today);
        return model ? model->getTimeInfo(qsizetype(row)) : nullptr;
    }

    // Gives an entry custom programs of these names ("A B C"), before a test
    // hands the entry to the trigger editor manager.
    Q_INVOKABLE void setPrograms(KxTimeInfo *entry, const QString &names) const
    {
        if (entry)
            entry->setExecutableInfo(KxTest::userPrograms(names.split(QLatin1Char(' '), Qt::SkipEmptyParts)));
    }

    // Appends the predefined program of `type` to an entry's programs.
    Q_INVOKABLE void addPredefined(KxTimeInfo *entry, int type) const
    {
        if (!entry)
            return;
        QList<KxExecutableInfo> list = entry->executableInfo();
        list.append(KxExecutableInfo::getInfo(KxDefs::TriggerTypes(type)));
        entry->setExecutableInfo(list);
    }

    // Every stored field of the programs of one entry: "name|type|path|args|folder".
    Q_INVOKABLE QStringList programFields(KxTimeInfo *entry) const
    {
        QStringList rows;
        if (entry) {
            for (const KxExecutableInfo &info : entry->executableInfo())
                rows.append(QStringLiteral("%1|%2|%3|%4|%5").arg(info.name(), QString::number(int(info.type())),
                                                              info.path(), info.arguments(), info.workingDirectory()));
        }
        return rows;
    }

    // The program names of a row of the schedule file, read with sqlite3.
    Q_INVOKABLE QStringList storedProgramNames(int id) const
    {
        return KxTest::storedProgramNames(m_path, QStringLiteral("id = %1").arg(id));
    }

    Q_INVOKABLE QString storedUrl(int id) const
    {
        return KxTest::sqlite3(m_path, QStringLiteral("SELECT url FROM schedule_tbl WHERE id = %1").arg(id))
            .trimmed();
    }

    Q_INVOKABLE QString fileChecksum() const { return QString::fromLatin1(KxTest::fileChecksum(m_path)); }

    Q_INVOKABLE int launches() const { return int(m_launcher.requests.size()); }
    Q_INVOKABLE QStringList launchedArguments(int i) const { return m_launcher.requests.value(i).arguments; }
    Q_INVOKABLE QStringList markerLines() const
    {
        QFile file(markerPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The dialogs the controller asked the window for, by title; answered
    // only through answer().
    Q_INVOKABLE QStringList dialogTitles() const
    {
        QStringList titles;
        for (const Dialog &dialog : m_dialogs)
            titles.append(dialog.title);
        return titles;
    }
    Q_INVOKABLE QString lastDialogMessage() const { return m_dialogs.isEmpty() ? QString() : m_dialogs.last().message; }
    // Answers the latest dialog with a button of `role` (QDialogButtonBox::ButtonRole).
    Q_INVOKABLE void answer(int role)
    {
        if (!m_dialogs.isEmpty())
            m_manager->onDialogResultRecieved(m_dialogs.last().id, role);
    }

signals:
    void dialogOpened(const QString &title);

private:
    struct Dialog
    {
        QString title;
        QString message;
        ulong id = 0;
    };

    ScriptLauncher m_launcher;
    QList<Dialog> m_dialogs;
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) { new Fixture(engine); });

} // namespace

#include "EntryEditorHook.moc"
